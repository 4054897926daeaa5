/*
 * Drives a quick sweep measurement by wrapping the ordinary measurement context and adding a
 * reference level per profile and one flag for a stored correction. The constructor prepares the
 * profiles, build_queries makes the commands whose replies fill the state, and the remaining
 * methods answer from that state or build command sequences. Speakers and the sweep level come
 * from the wrapped context, so they reflect the device only after the queries have run. Entering
 * sets the correction switches, chirp commands start a sweep, and exiting reuses the chirp path
 * with the "none" speaker.
 */
#include "profiles/vlt_gen3/vlt_gen3_quick_measurement_context.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "device/commands/lookup_code.h"
#include "device/commands/selection_parser.h"
#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov::gen3_priv {

vlt_gen3_quick_measurement_context::vlt_gen3_quick_measurement_context(int32_t model_type)
    : context(model_type) {
    for (const speaker_profile* profile : gen3_speaker_profiles(model_type)) {
        // Keeps one entry per profile even if the model's list repeats one. The lookup in
        // build_queries takes the first match, so a second entry would never be filled.
        const bool present = std::any_of(calibration_levels.begin(), calibration_levels.end(),
                                         [&](const auto& entry) { return entry.first == profile; });
        if (!present)
            calibration_levels.emplace_back(profile, 0.0);
    }
    // A quick measurement may sweep any speaker the device reports, in any profile.
    for (auto& [profile, layout] : context.values.profiles)
        layout.enabled = true;
}

std::vector<const speaker_profile*> vlt_gen3_quick_measurement_context::speaker_profiles() const {
    return gen3_speaker_profiles(context.model_type());
}

// The device is asked for one validity flag only, so the profile makes no difference.
bool vlt_gen3_quick_measurement_context::profile_flag(const speaker_profile*) const {
    return is_zov_valid;
}

double vlt_gen3_quick_measurement_context::chirp_level_offset(const speaker_profile*, const speaker*) const {
    return context.chirp_level_offset();
}

std::vector<const speaker*>
vlt_gen3_quick_measurement_context::speakers(const speaker_profile* profile) const {
    return context.profile_speakers(profile);
}

// The processing flag and the profile do not affect the sweep command; whether the correction
// applies is settled beforehand by enter_commands.
std::unique_ptr<command_generator>
vlt_gen3_quick_measurement_context::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(gen3_chirp_command(who));
    return gen;
}

std::unique_ptr<command_generator>
vlt_gen3_quick_measurement_context::enter_commands(bool apply_processing, const speaker_profile* profile) {
    // The profile is looked up only when processing is wanted. With index 2 both switches are sent
    // "2"; without processing both are sent "0", whatever the profile.
    const int value = apply_processing ? lookup_code(gen3_profile_indexes(), profile) : 0;
    const std::string text = fmt::format("{}", value);
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::getter, "Enable/Disable EQ", "Z1ZOVMEN", text);
    gen->add_set(command_mode::getter, "Enable/Disable Processing", "Z1ZOVPRC", text);
    return gen;
}

std::unique_ptr<command_generator>
vlt_gen3_quick_measurement_context::exit_commands(bool apply_processing, const speaker_profile* profile) {
    return chirp_commands(apply_processing, profile, basic_speaker::none());
}

std::vector<std::shared_ptr<command>> vlt_gen3_quick_measurement_context::build_queries() {
    // The wrapped context's queries come first, so its unit conversion is complete before the
    // levels are read.
    std::vector<std::shared_ptr<command>> out = context.build_queries();
    for (const speaker_profile* profile : speaker_profiles()) {
        const auto entry = std::find_if(calibration_levels.begin(), calibration_levels.end(),
                                        [&](const auto& e) { return e.first == profile; });
        if (entry == calibration_levels.end())
            throw std::out_of_range("container does not have an element with the specified key");
        // The parser is bound to the level inside the vector entry. Adding or removing entries
        // before the query has run could move that level and leave the parser with a dangling
        // target.
        out.push_back(std::make_shared<parsed_query_command>(
            command_mode::getter, "reference level check",
            fmt::format("LCSP{}0", lookup_code(gen3_profile_indexes(), profile)),
            selection_parser(entry->second)));
    }
    out.push_back(std::make_shared<parsed_query_command>(command_mode::getter, "ZOV valid check", "Z1ZOVVAL",
                                                         selection_parser(is_zov_valid)));
    return out;
}

} // namespace zov::gen3_priv
