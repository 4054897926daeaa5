#pragma once
// The device profile of the electrostatic speakers, sold single or as a
// left/right pair. Only the woofer section is corrected: "Left Woofer" on the
// main unit and, for a pair, "Right Woofer" on the paired unit, which the main
// unit reaches for every mnemonic prefixed "F1".

#include <memory>
#include <string>

#include "core/version_t.h"
#include "device/profile/base_target_profile.h"
#include "device/profile/measurement_context.h"
#include "device/profile/quick_measurement_context.h"
#include "profiles/sister_lines.h"

namespace zov {

class wv_udh : public base_target_profile {
public:
    wv_udh(uint32_t firmware_product, version_t offered_version, std::string model_id,
           std::string firmware_file_name, std::string model_name, bool is_pair);

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // Nothing is asked: the plan follows from the model.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    // Measurement mode on the main unit, then on the paired one.
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    // Both units are programmed before either is told to finish.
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

    bool is_pair() const { return is_pair_; }

    // One unit's erase, header and data blocks appended to `gen`; returns its finish command.
    basic_command append_unit_upload(basic_command_generator& gen, const std::string& prefix,
                                     const speaker* woofer, const rate_filters_per_profile& filters,
                                     const profile_enables_t& profile_enables) const;

private:
    bool is_pair_;
    zov::measurement_settings settings_;
};

namespace wv_udh_detail {

// Sweep start (or, for None, stop) on the unit of the woofer.
std::unique_ptr<command_generator> sweep_commands(const speaker* who, bool is_pair);

class measurement_context_implementation : public sister_lines::single_profile_context {
public:
    explicit measurement_context_implementation(bool pair) : is_pair(pair) {}

    std::unique_ptr<measurement_context> clone() const override;
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // Left Woofer, and Right Woofer for a pair.
    std::vector<const speaker*> speaker_list() const override;

    bool is_pair;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool pair) : is_pair(pair) {}

    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override { return 0.0; }
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    bool is_pair;
};

} // namespace wv_udh_detail

// The registered models: each model single and as a pair ("x2").
namespace wv_udh_models {
inline constexpr std::size_t count = 8;
extern const wv_udh all[count];
} // namespace wv_udh_models

} // namespace zov
