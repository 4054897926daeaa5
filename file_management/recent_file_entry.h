#pragma once
// One line of the recently used documents list, and its JSON form in the
// list file.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "calculations/device_description.h"

namespace zov {

struct recent_file_entry {
    std::string file_name;        // display name: the last path part without ".zov3"
    std::string file_path;        // exactly as saved or opened
    std::int64_t last_access = 0; // 100-ns ticks since 1970-01-01 UTC
    device_description info;

    friend bool operator==(const recent_file_entry&, const recent_file_entry&) = default;
};

// The four texts as an object; all four are required when reading.
void to_json(nlohmann::json& j, const device_description& info);
void from_json(const nlohmann::json& j, device_description& info);

// "last_access" is stored in whole milliseconds.
void to_json(nlohmann::json& j, const recent_file_entry& entry);
// Every key is required; throws the JSON library's errors.
void from_json(const nlohmann::json& j, recent_file_entry& entry);

// The display name of a document path: the text after its last "/", up to the
// first ".zov3" in it.
std::string recent_file_name(std::string_view path);

// Now, in 100-ns ticks since 1970-01-01 UTC, from the system clock.
std::int64_t ticks_since_epoch_now();

// Milliseconds as stored in files to 100-ns ticks; throws the JSON library's
// out-of-range error when the result would not fit.
std::int64_t ticks_from_json_milliseconds(const nlohmann::json& j);

} // namespace zov
