#pragma once
// The device profile of the generation-1 and generation-2 receivers, the
// generation-2 processor and four wireless products of the sister brands that
// speak the receivers' text protocol. One class serves them all; the model
// type chosen at construction decides the speaker layout, the profiles, the
// sampling rates, the level handling and the selections the device has.

#include <cstdint>
#include <memory>
#include <string>

#include "device/profile/base_target_profile.h"

namespace zov {

class vlt_gen2_base : public base_target_profile {
public:
    // The model text is both model id and display name.
    vlt_gen2_base(int32_t model_type, int brand, std::string model_text);
    ~vlt_gen2_base() override;

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // Power on, enter the ZOV mode, read the speaker setup, leave the ZOV mode.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    // Power on, enter the ZOV mode and read the version and reference level; stays in the ZOV mode.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    // Generation 1 sweeps muted once before each start; a start waits 1.5 s unless no_wait.
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    // None.
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    // Only `enter` is read.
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
    // Query "IDS", "poke".
    std::unique_ptr<command_generator> keep_alive_commands() const override;

    int32_t model_type() const { return model_type_; }

private:
    int32_t model_type_;
    zov::measurement_settings settings_;
};

// The registered model objects.
namespace gen2_models {
extern const vlt_gen2_base vlt_ga;  // type 8
extern const vlt_gen2_base vlt_gb;  // type 9
extern const vlt_gen2_base vlt_gc;  // type 10
extern const vlt_gen2_base vlt_ja;  // type 0
extern const vlt_gen2_base vlt_jb;  // type 1
extern const vlt_gen2_base vlt_jc;  // type 2
extern const vlt_gen2_base hux_na;  // type 3
extern const vlt_gen2_base dv_air1; // type 4
extern const vlt_gen2_base dv_air2; // type 5
extern const vlt_gen2_base wv_air1; // type 6
extern const vlt_gen2_base wv_air2; // type 7
} // namespace gen2_models

} // namespace zov
