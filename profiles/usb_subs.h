#pragma once
// The older powered subwoofers reached only over USB. They speak one-letter
// commands ending in ";", play the sweep from a tone state, and take their
// correction as one block of fixed-point sections written while the
// bootloader runs (programming mode), guarded by two CRC-32 checksums.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/biquad_set.h"
#include "device/commands/command_generator.h"
#include "device/profile/base_target_profile.h"

namespace zov {

// Where a model keeps its coefficients.
struct usb_subs_eq_layout {
    uint32_t block_size; // bytes in the block, its inner checksum included
    uint32_t h_value;    // value of "h{:X};"
    uint32_t s_value;    // value of "s{:x};"
    uint32_t a_value;    // twice the value of "a{:X};"
};

namespace usb_subs_detail {

// The subwoofer measured with its correction active.
class usb_subs_hacked_asic_speaker : public basic_speaker {
public:
    using basic_speaker::basic_speaker;
};

extern const usb_subs_eq_layout eq_layout_1; // 512, 0, 112, 0
extern const usb_subs_eq_layout eq_layout_2; // 224, 0, 30, 256

// A command echoed by the directive layer: the text is sent, the tag (if any)
// asks the layer for the echo, which must repeat the text.
class CommandHelper : public command {
public:
    CommandHelper(std::string text, std::string tag, std::string description,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    request_t setter() override;
    request_t getter() override;
    // An empty reply is the device's acknowledgement; anything else is unrelated.
    VSR verify_setter(std::string_view reply) override;
    // The echo of the text without its ";", then the delay.
    VGR verify_getter(std::string_view reply) override;
    std::string_view reply() override { return {}; }
    std::string_view description() override { return description_; }

    const std::string& text() const { return text_; }
    const std::string& tag() const { return tag_; }

private:
    std::string text_;
    std::string tag_;
    std::string description_;
    std::chrono::milliseconds delay_;
};

// A setting read back with its own query; a different value repeats the set.
class expected_result_command_helper : public CommandHelper {
public:
    expected_result_command_helper(std::string set_text, std::string query_text, std::string expected);

    VGR verify_getter(std::string_view reply) override;

private:
    std::string expected_;
};

// Asks "V2;" which program runs. The skip reply skips the generator's next
// command; the accept reply lets it run.
class verify_and_skip_next_if_not_equal : public command {
public:
    verify_and_skip_next_if_not_equal(basic_pcommand_generator* owner, std::string skip_reply,
                                      std::string accept_reply);

    request_t setter() override;
    request_t getter() override;
    VSR verify_setter(std::string_view) override { return VSR::accepted; }
    VGR verify_getter(std::string_view reply) override;
    std::string_view reply() override { return {}; }
    std::string_view description() override { return "Checking connection"; }

private:
    basic_pcommand_generator* owner_;
    std::string skip_reply_;
    std::string accept_reply_;
};

// The tone states the device is switched to.
enum class tone_step { verify_t0, release, verify_t1, mute, chirp, chirp_with_eq };

void add_tone_state_commands(basic_pcommand_generator& gen, tone_step step);
void make_connection_check(basic_pcommand_generator& gen, std::string skip_reply, std::string accept_reply);
void enter_programming_mode(basic_pcommand_generator& gen, const std::string& bootloader_name,
                            const std::string& model_code);
void return_to_normal_operation(basic_pcommand_generator& gen, const std::string& bootloader_name,
                                const std::string& model_code, tone_step step);
void add_eq_setup_commands(basic_pcommand_generator& gen, const usb_subs_eq_layout& layout);
std::unique_ptr<command> make_block_size_command(uint32_t block_size);
std::unique_ptr<command> make_block_command(const std::vector<uint8_t>& block);
std::unique_ptr<command> make_program_coefficients_command();

// The 16 bytes of one section: numerators in Q15 with a shared shift, then the
// feedback coefficients in Q30, high word first.
void encode_biquad(const biquad& section, uint8_t* out);
// Sections from offset 0 of a block of `block_size` bytes of 0xFF, the last 4
// bytes the CRC-32 of the rest. Throws std::invalid_argument when the
// sections do not fit before the checksum.
std::vector<uint8_t> encode_biquads(const std::vector<biquad>& sections, uint32_t block_size);

} // namespace usb_subs_detail

extern const usb_subs_detail::usb_subs_hacked_asic_speaker usb_subs_zov_on_speaker;
extern const crossover_options usb_subs_crossover_options;

class usb_subs : public base_target_profile {
public:
    // bootloader_name: what the device reports while its bootloader runs;
    // model_code: what it reports in normal operation.
    usb_subs(int brand, std::string model_id, std::string display_name, std::string bootloader_name,
             std::string model_code, const usb_subs_eq_layout* eq_layout);

    const std::string& bootloader_name() const { return bootloader_name_; }
    const std::string& model_code() const { return model_code_; }
    const usb_subs_eq_layout& eq_layout() const { return *eq_layout_; }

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

    // The sweep through a speaker: the subwoofer, "ZOV on", or None to mute;
    // null for any other speaker.
    std::unique_ptr<command_generator> tone_commands(const speaker* who) const;

private:
    std::unique_ptr<command_generator> block_commands(const std::vector<uint8_t>& block,
                                                      usb_subs_detail::tone_step last) const;

    std::string bootloader_name_;
    std::string model_code_;
    const usb_subs_eq_layout* eq_layout_;
    zov::measurement_settings settings_;
};

// The registered models.
namespace usb_subs_models {
extern const usb_subs ksb_101, ksb_102, ksb_103, ksb_104, ksb_105, ksb_106, ksb_107, ksb_108, ksb_109,
    ksb_110, ksb_111, ksb_112, ksb_113, ksb_114, ksb_115, ksb_116, ksb_117, ksb_118, ksb_119, ksb_120,
    ksb_121, ksb_122;
} // namespace usb_subs_models

} // namespace zov
