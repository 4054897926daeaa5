#pragma once
// The stereo line: a preamplifier and an integrated amplifier measured as two
// fronts and up to two subwoofers, with four stored corrections (speaker
// profiles) that the user selects on the device.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/firmware/base_firmware_manager.h"
#include "device/profile/base_target_profile.h"

namespace zov {

// Tables of the line, searched with lookup_code.
template <class Key, class Code> using qln_code_table = std::vector<std::pair<const Key*, Code>>;

const qln_code_table<speaker_combination, int>& qln_combination_codes();
// Speaker profile to the device's profile index, 0 to 3.
const qln_code_table<speaker_profile, int>& qln_profile_codes();
// Speaker to the channel code of level, distance, phase and polarity commands.
const qln_code_table<speaker, int>& qln_speaker_codes();
// Speaker to the sweep mask.
const qln_code_table<speaker, uint32_t>& qln_speaker_masks();

extern const crossover_options qln_crossover_options;

// The firmware manager of a stereo model, which also checks the host version
// at connection.
class stereo_amp_and_preamp__firmware_manager : public base_firmware_manager {
public:
    using base_firmware_manager::base_firmware_manager;
    bool has_minimum_version_check() override { return true; }
    // One "IDS" query: `meets` turns true for a host version of at least 1.8.30;
    // an unreadable version fails the query. `meets` must outlive the commands.
    std::unique_ptr<command_generator> minimum_version_check(bool& meets) override;
};

// Files of the model type (9 preamplifier, 10 integrated amplifier), blocks of
// 128 bytes, power and exclusive control before an update.
std::unique_ptr<base_firmware_manager> make_fw_manager(const std::string& model_code, unsigned model_type);

// The measurement settings both models share.
measurement_settings make_qln_measurement_settings();

class stereo_amp_and_preamp : public base_target_profile {
public:
    stereo_amp_and_preamp(std::unique_ptr<base_firmware_manager> fw, int brand, std::string model_id,
                          std::string display_name);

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
    // One phase manager serves both models.
    auto_phase_manager* get_auto_phase_manager() const override;
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;

private:
    zov::measurement_settings settings_;
};

namespace qln_amp_and_preamp {
// A sweep through one speaker (None stops it); null for a speaker without a mask.
std::unique_ptr<command_generator> make_sweep_commands(const speaker* who);

// Reads and sets the sweep level ("ZOVCLS").
class qln_auto_level_manager : public auto_level_manager {
public:
    std::unique_ptr<command_generator> update_chirp_level_offset(double& level) override;
    std::unique_ptr<command_generator> chirp_level_check_commands(double& level) override;
};

// Plans which mains play with each subwoofer and sets the trial phase.
class stereo_amp_and_preamp_auto_phase_manager : public auto_phase_manager {
public:
    std::vector<auto_phase::plan_entry>
    measurement_plan(const measurement_context& context,
                     const target_customizations_map& customizations) const override;
    std::unique_ptr<command_generator> measurement_commands(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> check_uploaded_commands(const measurement_context& context,
                                                               bool& uploaded) const override;
    // Phase and polarity only: a trial changes nothing else that stays.
    auto_phase::held_keys trial_keys(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                        const auto_phase::held_keys& keys) const override;
    std::unique_ptr<command_generator> read_keys_commands(const auto_phase::measurement& m,
                                                          const auto_phase::held_keys& which,
                                                          auto_phase::held_keys& keys) const override;
};

// The checker of the host-version query.
struct stereo_amp_and_preamp_version_minimum {
    version_t minimum;
    bool* meets = nullptr;
    std::optional<version_t> operator()(std::string_view payload) const;
};

// The device property of a name; null for a name the line does not know.
std::shared_ptr<target_property> make_qln_property(std::string_view name);
} // namespace qln_amp_and_preamp

// The registered models.
namespace qln_models {
extern const stereo_amp_and_preamp preamplifier;
extern const stereo_amp_and_preamp integrated_amplifier;
} // namespace qln_models

} // namespace zov
