#pragma once
// The device profile of the generation-3 receivers, processors, the sister
// brand's two-channel amplifier and two development boards. One class serves
// them all; the model type chosen at construction decides the speaker layout,
// the speaker profiles, the firmware minimums and the coefficient image.

#include <cstdint>
#include <memory>
#include <string>

#include "device/profile/base_target_profile.h"

namespace zov {

class vlt_gen3_auto_phase_manager;

class vlt_gen3_base : public base_target_profile {
public:
    // A catalogue row: the model text is both model id and display name.
    vlt_gen3_base(int32_t model_type, int brand, std::string model_text);
    // A development board: brand VELTRANE, whatever the board.
    vlt_gen3_base(int32_t model_type, std::string model_id, std::string display_name);
    ~vlt_gen3_base() override;

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // The device queries and the context they fill.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    // None.
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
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
    std::unique_ptr<command_generator> keep_alive_commands() const override;
    auto_phase_manager* get_auto_phase_manager() const override;
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;
    // A new online self-update manager with the model type's minimum version.
    std::unique_ptr<self_update_firmware_manager> make_self_update_fw_manager() const override;

    int32_t model_type() const { return model_type_; }

private:
    vlt_gen3_base(int32_t model_type, int brand, std::string model_id, std::string display_name);

    int32_t model_type_;
    zov::measurement_settings settings_;
    std::unique_ptr<vlt_gen3_auto_phase_manager> phase_manager_;
};

// The registered model objects.
namespace gen3_models {
extern const vlt_gen3_base vlt_ka;   // type 0
extern const vlt_gen3_base vlt_kb;   // type 1
extern const vlt_gen3_base vlt_kc;   // type 2
extern const vlt_gen3_base hux_pb;   // type 3
extern const vlt_gen3_base hux_pc;   // type 4
extern const vlt_gen3_base vlt_nano; // type 5
extern const vlt_gen3_base dv_amp2;  // type 6
extern const vlt_gen3_base nano_dev; // type 5 development board
extern const vlt_gen3_base amp2_dev; // type 6 development board
} // namespace gen3_models

} // namespace zov
