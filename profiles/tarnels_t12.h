#pragma once
// The DALVREN active speaker: one unit alone, or two units as a left/right
// pair reached through the connected unit with unit prefixes.

#include <memory>
#include <string>
#include <vector>

#include "device/profile/base_target_profile.h"

namespace zov {

extern const crossover_options tarnels_t12_crossover_options;

class tarnels_t12 : public base_target_profile {
public:
    tarnels_t12(std::string model_id, std::string display_name);

    // "Subwoofers" is this speaker's own combination.
    const speaker_combination* lookup_speaker_combination(std::string_view name) const override;

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> power_on_commands() const override;
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    std::unique_ptr<command_generator> upload_commands(std::string name, const measurement_context* context,
                                                       const levels_per_profile& levels, distance_units units,
                                                       const distances_per_profile& distances,
                                                       const phase_filters_per_profile& phase_filters,
                                                       const target_customizations_map& customizations,
                                                       const rate_filters_per_profile& filters,
                                                       const profile_enables_t& profile_enables,
                                                       const profile_names_t& profile_names) const override;
    std::unique_ptr<command_generator> erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

private:
    zov::measurement_settings settings_;
};

namespace tarnels_t12_models {
extern const tarnels_t12 trn12;
} // namespace tarnels_t12_models

} // namespace zov
