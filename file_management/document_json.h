#pragma once
// The ZOV document as JSON: the device, its measurement context and curves,
// and the user's choices per speaker profile, with the older forms still read.
// Names inside the document resolve through the profile of its model from the
// moment its metadata has been read.

#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "calculations/file.h"
#include "calculations/persisted_file.h"

namespace zov {

// Throws std::runtime_error "Invalid/Unsupported model" when the model is not
// registered, and whatever the profile's context writer throws.
void to_json(nlohmann::json& j, const file& document);
// Fills a default-constructed document; throws on the first failure, leaving
// it incomplete. Holds the serializer lock for the whole read.
void from_json(const nlohmann::json& j, file& document);

// The document as a file holds it: compact JSON with sorted keys. Throws as to_json does.
std::string document_text(const file& document);

// Writes the document atomically. False when the file could not be written
// (`error` then says why); conversion errors reach the caller before the file
// is touched.
bool write_document(const file& document, std::string_view path, std::error_code& error);
bool write_document(const file& document, std::string_view path);

} // namespace zov
