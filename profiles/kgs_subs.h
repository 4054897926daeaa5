#pragma once
// The device profile of the two sister brands' powered subwoofers on the text
// protocol. Generation 0 corrects at 46.875 kHz with 10 sections and no sweep
// level; generation 1 at 48 kHz with 15 sections and an adjustable sweep level.

#include <memory>
#include <string>

#include "core/version_t.h"
#include "device/profile/auto_level_manager.h"
#include "device/profile/base_target_profile.h"
#include "device/profile/measurement_context.h"
#include "device/profile/quick_measurement_context.h"
#include "device/properties/basic_property_impl.h"
#include "profiles/sister_lines.h"

namespace zov {

// One catalogue row.
struct kgs_subs_row {
    uint32_t usb_id; // vendor id in the upper 16 bits, product id in the lower
    int brand;
    const char* model_id;
    const char* model_name;
    uint32_t firmware_variant;
    version_t offered_version;
    int generation;
    bool has_touch_panel_lockout;
    bool update_file_named_after_display_name;
};

class kgs_subs : public base_target_profile {
public:
    explicit kgs_subs(const kgs_subs_row& row);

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
    // "ZOVCLS-20" then the sweep.
    std::unique_ptr<command_generator> calibration_chirp_commands() const override;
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
    // Generation 1 only.
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;

    int generation() const { return generation_; }
    bool has_touch_panel_lockout() const { return has_touch_panel_lockout_; }
    uint32_t usb_id() const { return usb_id_; }

    // "check_passcode" on "CPC"; its commands carry the passcode and are logged masked.
    static std::unique_ptr<basic_property_impl> make_check_passcode_property();

private:
    int generation_;
    bool has_touch_panel_lockout_;
    uint32_t usb_id_;
    zov::measurement_settings settings_;
};

namespace kgs_subs_detail {

// The unit settings the sister-brand subwoofers share with the active speaker:
// the correction switch and state, the firmware version, volume, tone, mode,
// low-pass, phase, polarity, low bass, name, passcode, factory reset and serial
// number. Null for any other name.
std::shared_ptr<target_property> make_unit_setting_property(std::string_view name);

class measurement_context_implementation : public sister_lines::single_profile_context {
public:
    explicit measurement_context_implementation(int generation) : generation(generation) {}

    std::unique_ptr<measurement_context> clone() const override;
    // The stored level from generation 1 on; generation 0 takes no sweep level.
    double chirp_level_offset() const override { return generation != 0 ? level : 0.0; }
    void set_chirp_level_offset(double offset_db) override { level = offset_db; }
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // [Subwoofer].
    std::vector<const speaker*> speaker_list() const override;

    int generation;
    double level = 0.0;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(int generation) : generation(generation) {}

    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile*) const override { return zov_valid; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override {
        return generation != 0 ? -6.0 : 0.0;
    }
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    // The sweep level, then the sweep.
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    bool zov_valid = false;
    int generation;
};

// Sets and reads the sweep level through "ZOVCLS".
class kft_subs_auto_level_manager : public auto_level_manager {
public:
    std::unique_ptr<command_generator> update_chirp_level_offset(double& level) override;
    std::unique_ptr<command_generator> chirp_level_check_commands(double& level) override;
};

} // namespace kgs_subs_detail

// The registered models, in catalogue order.
namespace kgs_models {
inline constexpr std::size_t count = 26;
extern const kgs_subs all[count];
} // namespace kgs_models

} // namespace zov
