#pragma once
// The common base of every device profile: its identity, its managers and
// the answers most profiles share.

#include <memory>
#include <string>

#include "device/profile/target_profile.h"

namespace zov {

class base_target_profile : public target_profile {
public:
    base_target_profile(int brand, std::string model_id, std::string model_name);
    base_target_profile(std::unique_ptr<firmware_manager> fw, int brand, std::string model_id,
                        std::string model_name);
    // Takes ownership of both managers; either may be null.
    base_target_profile(std::unique_ptr<firmware_manager> fw, std::unique_ptr<pairing_manager> pairing,
                        int brand, std::string model_id, std::string model_name);
    base_target_profile(const base_target_profile&) = delete;
    base_target_profile& operator=(const base_target_profile&) = delete;
    virtual ~base_target_profile();

    // The speaker model's own lookups.
    const speaker_profile* lookup_speaker_profile(std::string_view name) const override;
    const measurement_position* lookup_measurement_position(std::string_view name) const override;
    const sampling_frequency* lookup_sampling_frequency(std::string_view name) const override;
    const speaker_combination* lookup_speaker_combination(std::string_view name) const override;
    const speaker* lookup_speaker(std::string_view name) const override;

    // Views of the stored texts, valid as long as the profile.
    std::string_view model_id() const override { return model_id_; }
    std::string_view model_name() const override { return model_name_; }
    int brand() const override { return brand_; }
    std::string_view brand_name() const override { return brand_name_; }

    const std::unique_ptr<firmware_manager>& fw_manager() const override { return firmware_manager_; }
    const std::unique_ptr<pairing_manager>& get_pairing_manager() const override { return pairing_manager_; }
    // None.
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;
    // An empty generator.
    std::unique_ptr<command_generator> keep_alive_commands() const override;

protected:
    std::unique_ptr<firmware_manager> firmware_manager_;
    std::unique_ptr<pairing_manager> pairing_manager_;
    int brand_;
    std::string model_id_;
    std::string model_name_;
    std::string brand_name_;
};

} // namespace zov
