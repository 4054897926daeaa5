#pragma once
// The VELTRANE powered subwoofers reached over HID. A command is a string of
// hexadecimal byte pairs: a one-byte code written twice, then its arguments;
// the correction goes up one section per command as binary64 numbers.

#include <memory>
#include <string>
#include <vector>

#include "core/biquad_set.h"
#include "device/commands/command_generator.h"
#include "device/profile/base_target_profile.h"

namespace zov {

namespace wv_hj_subs_detail {

// Byte pairs appended to a command payload.
void append_command_code(std::string& payload, uint8_t code);
// The 8 bytes of an IEEE 754 binary64 value, least significant first.
void append_double(std::string& payload, double value);
// Code 9 twice, the index twice, b0, b1, b2, a1, a2 and their sum.
void append_biquad_payload(std::string& payload, uint8_t index, const biquad& section);

void add_hid_command(basic_pcommand_generator& gen, std::string payload, std::string description);
void add_remove_eq_command(basic_pcommand_generator& gen);

} // namespace wv_hj_subs_detail

extern const crossover_options wv_hj_subs_crossover_options;

class wv_hj_subs : public base_target_profile {
public:
    wv_hj_subs(std::string model_id, std::string display_name);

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

private:
    zov::measurement_settings settings_;
};

// The registered models: the two model strings the HID finder accepts.
namespace wv_hj_subs_models {
extern const wv_hj_subs tkr401;
extern const wv_hj_subs tkr402;
} // namespace wv_hj_subs_models

} // namespace zov
