/*
 * Turns a stored name into a pointer to a speaker-model object. The four readers differ only in
 * the two lookups they hand to resolve, which chooses between the installed profile and the
 * built-in table. Each reader locks just for its own lookup, so reading a whole document through
 * one profile means holding serializer_lock() from installing it until the last name is read.
 */
#include "device/profile/name_json.h"

#include "device/profile/target_profile.h"

namespace zov {
namespace {

// Created on first use, so code running during static initialization can lock it too.
std::recursive_mutex& serializer_mutex() {
    static std::recursive_mutex m;
    return m;
}

// Not owned: a profile must stay alive while it is installed. Guarded by serializer_mutex().
const target_profile* installed = nullptr;

// Resolves through the installed profile, else through the speaker model's table.
template <class Result, class ViaProfile, class ViaTable>
const Result* resolve(const nlohmann::json& value, ViaProfile via_profile, ViaTable via_table) {
    // A value of the wrong type throws here, before the lock is taken.
    const auto name = value.get<std::string>();
    const auto lock = serializer_lock();
    // The lock lasts until the lookup returns, so the profile cannot be swapped in between.
    return installed ? via_profile(*installed, name) : via_table(name);
}

} // namespace

const target_profile* installed_serializer() {
    // The lock ends on return; a caller that acts on the result must hold its own.
    const auto lock = serializer_lock();
    return installed;
}

void set_installed_serializer(const target_profile* profile) {
    const auto lock = serializer_lock();
    installed = profile;
}

std::unique_lock<std::recursive_mutex> serializer_lock() {
    return std::unique_lock(serializer_mutex());
}

const speaker_profile* speaker_profile_from_json(const nlohmann::json& value) {
    return resolve<speaker_profile>(
        value, [](const target_profile& p, std::string_view n) { return p.lookup_speaker_profile(n); },
        [](std::string_view n) { return basic_speaker_profile::lookup(n); });
}

const speaker* speaker_from_json(const nlohmann::json& value) {
    return resolve<speaker>(
        value, [](const target_profile& p, std::string_view n) { return p.lookup_speaker(n); },
        [](std::string_view n) { return basic_speaker::lookup(n); });
}

const speaker_combination* speaker_combination_from_json(const nlohmann::json& value) {
    return resolve<speaker_combination>(
        value, [](const target_profile& p, std::string_view n) { return p.lookup_speaker_combination(n); },
        [](std::string_view n) { return basic_speaker_combination::lookup(n); });
}

const measurement_position* measurement_position_from_json(const nlohmann::json& value) {
    return resolve<measurement_position>(
        value, [](const target_profile& p, std::string_view n) { return p.lookup_measurement_position(n); },
        [](std::string_view n) { return basic_measurement_position::lookup(n); });
}

} // namespace zov
