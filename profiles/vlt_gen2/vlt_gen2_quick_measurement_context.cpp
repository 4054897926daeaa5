/*
 * Supplies the command sequences and the level offset for sweeping one speaker at a time. The
 * caller enters, asks for a sweep per speaker and then exits, which is a sweep request for no
 * speaker. Profiles and speakers are fixed at construction, while the firmware version and
 * reference level are filled in later from the device's answers.
 */
#include "profiles/vlt_gen2/vlt_gen2_quick_measurement_context.h"

#include "profiles/vlt_gen2/vlt_gen2_commands.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"

namespace zov::gen2_priv {

quick_measurement_context_implementation::quick_measurement_context_implementation(
    int32_t type, std::vector<const speaker_profile*> profile_list, std::vector<const speaker*> speakers)
    : model_type(type), profiles(std::move(profile_list)), all_speakers(std::move(speakers)) {}

std::vector<const speaker_profile*> quick_measurement_context_implementation::speaker_profiles() const {
    return profiles;
}

// Computed anew on each call, so it follows the latest device_version and reference_level. Both
// should be filled in before the result is used.
double quick_measurement_context_implementation::chirp_level_offset(const speaker_profile*,
                                                                    const speaker*) const {
    return gen2_supported_chirp_level_offset(model_type, device_version, reference_level);
}

std::vector<const speaker*> quick_measurement_context_implementation::speakers(const speaker_profile*) const {
    return all_speakers;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::chirp_commands(bool, const speaker_profile*, const speaker* who) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    gen->add(gen2_chirp_command(who));
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::enter_commands(bool, const speaker_profile*) {
    // Later generations get an empty generator, not null, so callers can run the result without a
    // check.
    auto gen = std::make_unique<basic_pcommand_generator>();
    if (gen2_is_gen1_model(model_type))
        append_gen1_mute_bracket(*gen);
    return gen;
}

std::unique_ptr<command_generator>
quick_measurement_context_implementation::exit_commands(bool apply_processing,
                                                        const speaker_profile* profile) {
    return chirp_commands(apply_processing, profile, basic_speaker::none());
}

} // namespace zov::gen2_priv
