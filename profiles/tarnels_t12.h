#pragma once
// The device profile of the active speaker "Tarnel T12": one unit alone, or
// two as a left/right pair reached through the connected unit. The pairing
// flag the device reports decides whether each unit command goes once,
// unprefixed, or to the "l" and then the "r" unit.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/profile/base_target_profile.h"

namespace zov {

// The crossover choices of every speaker of the line: 120 to 300 Hz in steps of 5, default 80.
extern const crossover_options tarnels_t12_crossover_options;

class tarnels_t12 : public base_target_profile {
public:
    // product_id: the USB vendor id in the high half, the product id in the low half.
    tarnels_t12(std::string model_id, std::string display_name, uint32_t product_id);
    ~tarnels_t12() override;

    // "Subwoofers" is this line's own combination.
    const speaker_combination* lookup_speaker_combination(std::string_view name) const override;
    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // Power on and the pairing check, which fills the new context.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    // The correction and pairing checks, then exclusive control and power for
    // whichever set-up the device reports.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> power_on_commands() const override;
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    // The correction of every unit; throws std::runtime_error "Critical internal
    // error, EQ capability mismatch" for a filter of the wrong length.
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
    // Every property addresses the connected unit.
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    uint32_t product_id() const { return product_id_; }

private:
    uint32_t product_id_;
    zov::measurement_settings settings_;
};

// The measurement settings of the line.
measurement_settings make_tt12_measurement_settings();

// The registered model object (DALVREN).
namespace tarnels_t12_models {
extern const tarnels_t12 trn12;
} // namespace tarnels_t12_models

} // namespace zov
