#pragma once
// Speaker-model constants in stored documents: written as their name, read
// back by name through the profile of the document being read, or through the
// speaker model's own tables while no profile is installed.

#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"

namespace zov {

class target_profile;

// The profile whose lookups resolve names, or null. Every read and change of
// it happens under serializer_lock().
const target_profile* installed_serializer();
void set_installed_serializer(const target_profile* profile);
// A recursive lock: a document reader holds it while its name readers take it again.
std::unique_lock<std::recursive_mutex> serializer_lock();

// A JSON string holding the object's name.
template <class Named> nlohmann::json name_to_json(const Named& object) {
    return std::string(object.name());
}
template <class Named> nlohmann::json name_to_json(const Named* object) {
    return name_to_json(*object);
}

// Never null: a value that is no string throws the JSON library's type error,
// an unknown name target_profile_serializer::lookup_error.
const speaker_profile* speaker_profile_from_json(const nlohmann::json& value);
const speaker* speaker_from_json(const nlohmann::json& value);
const speaker_combination* speaker_combination_from_json(const nlohmann::json& value);
const measurement_position* measurement_position_from_json(const nlohmann::json& value);

} // namespace zov
