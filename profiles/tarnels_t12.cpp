#include "profiles/tarnels_t12.h"

#include "core/brand.h"
#include "device/commands/shared_commands.h"
#include "profiles/single_subwoofer_context.h"

namespace zov {

using namespace std::chrono_literals;

namespace {

using sp = basic_speaker;

// One speaker profile at 48 kHz like the subwoofers, with the speakers of the pair.
measurement_settings make_settings() {
    measurement_settings s =
        subwoofer_detail::single_subwoofer_settings(basic_sampling_frequency::fs_48k(), 15);
    s.correction_max_hz = 150.0;
    s.speakers = {sp::tarnel_t12(), sp::tarnel_t12_left(), sp::tarnel_t12_right()};
    s.reference_speakers = s.speakers;
    s.speaker_combinations = {basic_speaker_combination::tarnels_t12()};
    return s;
}

} // namespace

const crossover_options tarnels_t12_crossover_options = subwoofer_detail::subwoofer_crossover_options();

tarnels_t12::tarnels_t12(std::string model_id, std::string display_name)
    : base_target_profile(DALVREN, std::move(model_id), std::move(display_name)), settings_(make_settings()) {
}

const speaker_combination* tarnels_t12::lookup_speaker_combination(std::string_view name) const {
    if (name == "Subwoofers")
        return basic_speaker_combination::tarnels_t12();
    return base_target_profile::lookup_speaker_combination(name);
}

// The measurement contexts, the upload and the pairing and firmware managers
// are not built yet: the profile answers with nothing to do.
std::unique_ptr<measurement_context> tarnels_t12::load_measurement_context(const nlohmann::json&) const {
    return nullptr;
}

nlohmann::json tarnels_t12::save_measurement_context(const measurement_context&) const {
    return nullptr;
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
tarnels_t12::pre_measurement_commands() const {
    return {};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
tarnels_t12::pre_quick_measurement_commands() const {
    return {};
}

std::unique_ptr<command_generator> tarnels_t12::chirp_commands(const measurement_context&, const speaker*,
                                                               bool) const {
    return nullptr;
}

std::unique_ptr<command_generator> tarnels_t12::control_commands(bool, bool,
                                                                 const measurement_context*) const {
    return nullptr;
}

std::unique_ptr<command_generator>
tarnels_t12::upload_commands(std::string, const measurement_context*, const levels_per_profile&,
                             distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                             const target_customizations_map&, const rate_filters_per_profile&,
                             const profile_enables_t&, const profile_names_t&) const {
    return nullptr;
}

std::vector<std::string_view> tarnels_t12::property_names() const {
    return {};
}

std::shared_ptr<target_property> tarnels_t12::lookup_property(std::string_view) const {
    return nullptr;
}

std::unique_ptr<command_generator> tarnels_t12::power_on_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_power_on(command_mode::both, 30s);
    return gen;
}

std::unique_ptr<command_generator> tarnels_t12::erase_commands() const {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Erasing ZOV", "PRGS1", "1");
    return gen;
}

namespace tarnels_t12_models {
const tarnels_t12 trn12("TRN12", "Tarnel T12");
} // namespace tarnels_t12_models

} // namespace zov
