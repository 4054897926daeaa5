#pragma once
// The profile of devices that are only kept up to date: found and connected
// like any other, updated from a firmware file, never measured.

#include <cstdint>
#include <string>

#include "device/profile/base_target_profile.h"

namespace zov {

class firmware_manager;

// The file-update manager of a firmware-only model: file "<model id> v0.0.0.upd",
// nothing offered, blocks of 128 bytes, exclusive control around an update.
std::unique_ptr<firmware_manager> make_fw_manager(const std::string& model_id, uint32_t product_id,
                                                  uint32_t variant);

class fw_only : public base_target_profile {
public:
    // product_id: the USB vendor id in the high half, the product id in the low half.
    fw_only(uint32_t product_id, int brand, std::string model_id, std::string display_name, uint32_t variant);

    uint32_t product_id() const { return product_id_; }
    uint32_t product_variant() const { return variant_; }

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
    std::unique_ptr<command_generator> erase_commands() const override { return nullptr; }
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

private:
    uint32_t product_id_;
    uint32_t variant_;
    zov::measurement_settings settings_;
};

// The registered firmware-only models.
namespace fw_only_models {
extern const fw_only dwk_fw1; // CORVITH
extern const fw_only jrb_fw1; // VELTRANE
} // namespace fw_only_models

} // namespace zov
