/*
 * Builds the command sequences that measure, control, erase and program a range of subwoofers, and
 * packs a correction filter into the single block the device takes. Each model row supplies a
 * bootloader name, a model code and a block layout. Upload and erase share one path: enter the
 * bootloader, set and read back the layout values, send the block, program it, then return to
 * normal operation. Mode checks ask the device who it is and move the generator's position to skip
 * a switch that is not needed, so each check has to sit directly before the command it guards.
 * Sweeps and control use the tone steps, which belong to normal operation.
 */
#include "profiles/usb_subs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "core/brand.h"
#include "core/time_source.h"
#include "device/commands/coefficient_packing.h"
#include "device/properties/property_names.h"
#include "dsp/engine/crc32.h"
#include "profiles/single_subwoofer_context.h"

namespace zov {

using namespace std::chrono_literals;

namespace usb_subs_detail {

// The values are given by position, so reordering the fields of the struct would silently change
// what is sent.
const usb_subs_eq_layout eq_layout_1{512, 0, 112, 0};
const usb_subs_eq_layout eq_layout_2{224, 0, 30, 256};

namespace {

// Used for the set and the get half of each command here.
constexpr auto request_timeout = 5000ms;
// The tags take the place of a query text in the get half of a command, where the device's echo is
// checked instead of an answer to a question.
constexpr std::string_view tag_get = "<GET>";
constexpr std::string_view tag_get_ignore = "<GET_IGNORE_FAILURE>";
constexpr std::string_view tag_get_drop = "<GET_IGNORE_FAILURE_BUT_READ_500ms>";
// Four 16-bit fields for the numerator and its shift, then two 32-bit feedback coefficients: 4 x 2
// + 2 x 4.
constexpr size_t section_bytes = 16;
constexpr size_t checksum_bytes = 4;

// The text without its closing ";".
std::string_view without_last(std::string_view text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}

void put_u16(uint8_t* out, int32_t value) {
    // The mask keeps the low 16 bits, so a negative value is stored in two's complement: -1
    // becomes FF FF. A value outside 16 bits would lose its upper part.
    const auto v = static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF);
    out[0] = static_cast<uint8_t>(v & 0xFF);
    out[1] = static_cast<uint8_t>(v >> 8);
}

// The high 16-bit word first, each word least significant byte first.
void put_q30(uint8_t* out, double coefficient) {
    // Feedback coefficients are stored negated, with 1.0 at about 2^30. The half in the factor
    // makes -2.0 land exactly on 2147483647, the largest int32, so the range up to 2 in size fits.
    // Example: -0.5 becomes 0x20000000 and is written as 00 20 00 00.
    const auto q = static_cast<uint32_t>(nearest_int32(coefficient * -1073741823.5));
    out[0] = static_cast<uint8_t>((q >> 16) & 0xFF);
    out[1] = static_cast<uint8_t>((q >> 24) & 0xFF);
    out[2] = static_cast<uint8_t>(q & 0xFF);
    out[3] = static_cast<uint8_t>((q >> 8) & 0xFF);
}

void add_helper(basic_pcommand_generator& gen, std::string text, std::string_view tag,
                std::string description) {
    gen.add(std::make_unique<CommandHelper>(std::move(text), std::string(tag), std::move(description)));
}

} // namespace

// A command confirmed by its echo: the text goes out in the set half, and the get half waits for
// the same text back. The delay, if given, is served after a matching echo.
CommandHelper::CommandHelper(std::string text, std::string tag, std::string description,
                             std::chrono::milliseconds delay)
    : text_(std::move(text)), tag_(std::move(tag)), description_(std::move(description)), delay_(delay) {}

command::request_t CommandHelper::setter() {
    return {text_, request_timeout, true};
}

command::request_t CommandHelper::getter() {
    // An empty tag clears the last flag of the request, which is how make_block_size_command goes
    // without the echo.
    return {tag_, request_timeout, !tag_.empty()};
}

command::VSR CommandHelper::verify_setter(std::string_view reply) {
    // The set half expects no answer. Text that turns up at this point belongs to something else
    // and is passed over.
    return reply.empty() ? VSR::accepted : VSR::unrelated;
}

command::VGR CommandHelper::verify_getter(std::string_view reply) {
    // The echo comes without the semicolon, so "t0;" is confirmed by "t0". A different reply fails
    // the command at once, without a retry.
    if (reply != without_last(text_))
        return VGR::failed;
    // Waiting before reporting done holds back the command that follows.
    if (delay_ > 0ms)
        sleep_for(delay_);
    return VGR::done;
}

// Sets a value and reads it back with a query of its own. It has an empty description.
expected_result_command_helper::expected_result_command_helper(std::string set_text, std::string query_text,
                                                               std::string expected)
    : CommandHelper(std::move(set_text), std::move(query_text), ""), expected_(std::move(expected)) {}

command::VGR expected_result_command_helper::verify_getter(std::string_view reply) {
    // A wrong value asks for the set to be repeated instead of failing, unlike the echo check in
    // the base class.
    return reply == expected_ ? VGR::done : VGR::repeat_set;
}

// The pointer refers back to the generator that holds this command. It is not owned, and the
// command must stay in that generator, since it changes the generator's position.
verify_and_skip_next_if_not_equal::verify_and_skip_next_if_not_equal(basic_pcommand_generator* owner,
                                                                     std::string skip_reply,
                                                                     std::string accept_reply)
    : owner_(owner), skip_reply_(std::move(skip_reply)), accept_reply_(std::move(accept_reply)) {}

command::request_t verify_and_skip_next_if_not_equal::setter() {
    // Nothing is set; the work is all in the query and its reply.
    return {{}, request_timeout, true};
}

command::request_t verify_and_skip_next_if_not_equal::getter() {
    return {"V2;", request_timeout, true};
}

command::VGR verify_and_skip_next_if_not_equal::verify_getter(std::string_view reply) {
    // Moving the position on by one drops the command queued right after this check. The bound
    // keeps the position from passing the end when the check is last in the list.
    if (reply == skip_reply_) {
        if (owner_->position < owner_->size())
            owner_->set_position(owner_->position + 1);
        return VGR::done;
    }
    // The accepted reply lets the next command run as usual. A reply that is neither of the two
    // names is treated as unrelated, so it neither skips nor fails.
    return reply == accept_reply_ ? VGR::done : VGR::unrelated;
}

// Appends the commands for one tone state. Each step adds one command except release, which adds
// two.
void add_tone_state_commands(basic_pcommand_generator& gen, tone_step step) {
    switch (step) {
    case tone_step::verify_t0:
        add_helper(gen, "t0;", tag_get, "Verifying state");
        return;
    case tone_step::release:
        add_helper(gen, "t1;", tag_get, "Verifying state (step 1)");
        // Release ends in t0 after passing through t1. This second command carries the tag that
        // tolerates failure, while the first does not.
        add_helper(gen, "t0;", tag_get_ignore, "Verifying state (step 2)");
        return;
    case tone_step::verify_t1:
        add_helper(gen, "t1;", tag_get, "Verifying state");
        return;
    case tone_step::mute:
        add_helper(gen, "t4;", tag_get, "Muting");
        return;
    case tone_step::chirp:
        add_helper(gen, "t3;", tag_get, "Starting the ZOV chirp");
        return;
    case tone_step::chirp_with_eq:
        add_helper(gen, "t2;", tag_get, "Starting the ZOV chirp with EQ");
        return;
    }
}

// The command keeps the address of gen, so gen must not move while the command lives. The callers
// create it on the heap and pass on the unique_ptr, which leaves the object in place.
void make_connection_check(basic_pcommand_generator& gen, std::string skip_reply, std::string accept_reply) {
    gen.add(std::make_unique<verify_and_skip_next_if_not_equal>(&gen, std::move(skip_reply),
                                                                std::move(accept_reply)));
}

void enter_programming_mode(basic_pcommand_generator& gen, const std::string& bootloader_name,
                            const std::string& model_code) {
    // A device already in its bootloader skips each "b;".
    for (int i = 0; i < 2; ++i) {
        // In normal operation the device answers with its model code, for example K101, and "b;"
        // is sent; with KSBL1 it is skipped. The second round sends "b;" again if the first had no
        // effect.
        make_connection_check(gen, bootloader_name, model_code);
        add_helper(gen, "b;", tag_get, "Switching to programming mode");
    }
}

void return_to_normal_operation(basic_pcommand_generator& gen, const std::string& bootloader_name,
                                const std::string& model_code, tone_step step) {
    // The names are swapped compared with entering: the model code now means that the switch can
    // be skipped.
    make_connection_check(gen, model_code, bootloader_name);
    add_helper(gen, "B;", tag_get_drop, "Switching to normal operation");
    // The tone state comes after the switch and is sent whether or not the switch was skipped.
    add_tone_state_commands(gen, step);
}

// Sends the layout values one by one, each read back and repeated until it matches. Numbers are in
// hex without padding, and the expected reply must use the same letter case as the text sent.
void add_eq_setup_commands(basic_pcommand_generator& gen, const usb_subs_eq_layout& layout) {
    gen.add(std::make_unique<expected_result_command_helper>(fmt::format("h{:X};", layout.h_value), "H;",
                                                             fmt::format("{:X}", layout.h_value)));
    // The device reads this one in lower case.
    gen.add(std::make_unique<expected_result_command_helper>(fmt::format("s{:x};", layout.s_value), "S;",
                                                             fmt::format("{:x}", layout.s_value)));
    // This value is sent as half its size, so 256 would go out as "a80;" and must read back as
    // "80".
    gen.add(std::make_unique<expected_result_command_helper>(fmt::format("a{:X};", layout.a_value / 2), "A;",
                                                             fmt::format("{:X}", layout.a_value / 2)));
    // Just the plain case, a 512-byte block with a zero a_value, goes without this step. The
    // second layout holds no 512 at all, so it always includes it.
    if (layout.block_size != 512 || layout.a_value != 0)
        add_helper(gen, "M;", tag_get, "");
}

std::unique_ptr<command> make_block_size_command(uint32_t block_size) {
    // The size is halved like a_value above: 512 bytes become "u100;". With an empty tag there is
    // no echo to match.
    return std::make_unique<CommandHelper>(fmt::format("<SEND_WITH_FAKE_RX_LF>u{:X};", block_size / 2), "",
                                           "");
}

// Writes the block as hex text, preceded by its length and followed by a CRC over the whole block.
// This CRC covers the transfer and is separate from the one encode_biquads stores inside the
// block.
std::unique_ptr<command> make_block_command(const std::vector<uint8_t>& block) {
    const uint32_t crc = crc32_buffer(block.data(), block.size());
    // The length counts the four CRC bytes as well: a 512-byte block gives 516, written as 0204.
    std::string text = fmt::format("<RAW_SEND>{:04X}", block.size() + checksum_bytes);
    text.reserve(text.size() + 2 * (block.size() + checksum_bytes) + 1);
    for (uint8_t byte : block)
        text += fmt::format("{:02X}", byte);
    // The CRC goes out least significant byte first, the same order as inside the block.
    for (int i = 0; i < 4; ++i)
        text += fmt::format("{:02X}", (crc >> (8 * i)) & 0xFF);
    text += ';';
    return std::make_unique<CommandHelper>(std::move(text), std::string(tag_get), "Sending block");
}

std::unique_ptr<command> make_program_coefficients_command() {
    return std::make_unique<CommandHelper>("m;", std::string(tag_get), "Programming coefficients");
}

// Scales the numerator so that its largest coefficient lies between half and full 16-bit scale,
// and stores the shift that undoes this. The feedback coefficients have a fixed scale and take no
// part in it.
void encode_biquad(const biquad& section, uint8_t* out) {
    const double m = std::max({std::fabs(section.b0), std::fabs(section.b1), std::fabs(section.b2)});
    int shift = 0;
    // Large numerators get a zero or negative shift. With m = 3, log2(1.5) rounds up to 1, so the
    // shift is -1, the scale 1/4 and the stored peak 0.75.
    if (m >= 2)
        shift = -static_cast<int>(std::ceil(std::log2(m / 2)));
    else if (m < 1 && m > 0) // an all-zero numerator has nothing to scale
        shift = static_cast<int>(std::floor(-std::log2(m / 2)));
    // With shift 0, for m from 1 to 2, the scale is 1/2. A peak of 0.5 gives shift 2 and scale 2,
    // so it is stored as full scale, 32767.
    const double scale = 1 / std::exp2(1 - shift);
    // The order is b2, b1, b0, shift, a2, a1; put_q30 also turns the sign of the last two.
    put_u16(out + 0, nearest_int32(scale * section.b2 * 32767));
    put_u16(out + 2, nearest_int32(scale * section.b1 * 32767));
    put_u16(out + 4, nearest_int32(scale * section.b0 * 32767));
    put_u16(out + 6, shift);
    put_q30(out + 8, section.a2);
    put_q30(out + 12, section.a1);
}

std::vector<uint8_t> encode_biquads(const std::vector<biquad>& sections, uint32_t block_size) {
    // The first test must come first: with a block smaller than the checksum, the unsigned
    // subtraction would wrap and let too many sections through. A 512-byte block holds (512 - 4) /
    // 16 = 31 sections.
    if (block_size < checksum_bytes || sections.size() > (block_size - checksum_bytes) / section_bytes)
        throw std::invalid_argument(
            fmt::format("{} filter sections do not fit a block of {} bytes", sections.size(), block_size));
    // Bytes behind the last section stay FF, and the checksum covers them too.
    std::vector<uint8_t> block(block_size, 0xFF);
    for (size_t i = 0; i < sections.size(); ++i)
        encode_biquad(sections[i], block.data() + i * section_bytes);
    // Covers all but the last four bytes, which then receive the result. It has to run after the
    // sections are written.
    const uint32_t crc = crc32_buffer(block.data(), block_size - checksum_bytes);
    for (size_t i = 0; i < checksum_bytes; ++i)
        block[block_size - checksum_bytes + i] = static_cast<uint8_t>((crc >> (8 * i)) & 0xFF);
    return block;
}

namespace {

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    // Keeps a reference to the profile, which must outlive this context; the rows of the model
    // table have static lifetime.
    explicit quick_measurement_context_implementation(const usb_subs& owner) : owner_(owner) {}

    std::vector<const speaker_profile*> speaker_profiles() const override {
        return {basic_speaker_profile::profile_1()};
    }
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override { return 0.0; }
    std::vector<const speaker*> speakers(const speaker_profile*) const override {
        return {basic_speaker::subwoofer(), &usb_subs_zov_on_speaker};
    }
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile*,
                                                      const speaker* who) override {
        // "ZOV on" is reached through the subwoofer with processing applied.
        if (who == basic_speaker::subwoofer())
            return owner_.tone_commands(apply_processing ? &usb_subs_zov_on_speaker : who);
        if (who == basic_speaker::none())
            return owner_.tone_commands(who);
        return nullptr;
    }
    std::unique_ptr<command_generator> enter_commands(bool, const speaker_profile*) override {
        // Entering mutes the device, so no sweep starts until chirp_commands asks for one; leaving
        // goes through the two release commands.
        return tone(tone_step::mute);
    }
    std::unique_ptr<command_generator> exit_commands(bool, const speaker_profile*) override {
        return tone(tone_step::release);
    }

private:
    static std::unique_ptr<command_generator> tone(tone_step step) {
        auto gen = std::make_unique<basic_pcommand_generator>();
        add_tone_state_commands(*gen, step);
        return gen;
    }

    const usb_subs& owner_;
};

using measurement_context_implementation = subwoofer_detail::single_subwoofer_context;

} // namespace

} // namespace usb_subs_detail

using namespace usb_subs_detail;

// Recognised by its address in tone_commands, so code must pass this object itself and not a copy.
const usb_subs_hacked_asic_speaker usb_subs_zov_on_speaker("ZOV on", basic_speaker_combination::subwoofers());
// Measurement contexts receive a pointer to this object, which therefore needs static lifetime.
const crossover_options usb_subs_crossover_options = subwoofer_detail::subwoofer_crossover_options();

// The layout is kept as a pointer, not copied, so it must outlive the profile. The settings name
// the same 3k rate that upload_commands looks up later.
usb_subs::usb_subs(int brand, std::string model_id, std::string display_name, std::string bootloader_name,
                   std::string model_code, const usb_subs_eq_layout* eq_layout)
    : base_target_profile(brand, std::move(model_id), std::move(display_name)),
      bootloader_name_(std::move(bootloader_name)), model_code_(std::move(model_code)), eq_layout_(eq_layout),
      settings_(subwoofer_detail::single_subwoofer_settings(basic_sampling_frequency::fs_3k(), 10)) {}

std::unique_ptr<measurement_context> usb_subs::load_measurement_context(const nlohmann::json& stored) const {
    return measurement_context_implementation::load(&usb_subs_crossover_options, stored);
}

nlohmann::json usb_subs::save_measurement_context(const measurement_context& context) const {
    return measurement_context_implementation::save(context);
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
usb_subs::pre_measurement_commands() const {
    // The device is not asked anything beforehand, so the generator is empty but not null.
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<measurement_context_implementation>(&usb_subs_crossover_options)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
usb_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<quick_measurement_context_implementation>(*this)};
}

std::unique_ptr<command_generator> usb_subs::tone_commands(const speaker* who) const {
    tone_step step;
    // The speakers are told apart by address. One that matches none of the three returns null
    // before a generator is made.
    if (who == basic_speaker::none())
        step = tone_step::mute;
    else if (who == basic_speaker::subwoofer())
        step = tone_step::chirp;
    else if (who == &usb_subs_zov_on_speaker)
        step = tone_step::chirp_with_eq;
    else
        return nullptr;
    auto gen = std::make_unique<basic_pcommand_generator>();
    add_tone_state_commands(*gen, step);
    return gen;
}

std::unique_ptr<command_generator> usb_subs::chirp_commands(const measurement_context&, const speaker* who,
                                                            bool) const {
    return tone_commands(who);
}

std::unique_ptr<command_generator> usb_subs::control_commands(bool enter, bool,
                                                              const measurement_context*) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    // Both directions first bring the device out of its bootloader if it is still there, because
    // the tone commands follow the switch. Entering then mutes, and leaving releases.
    return_to_normal_operation(*gen, bootloader_name_, model_code_,
                               enter ? tone_step::mute : tone_step::release);
    return gen;
}

// The shared path of upload and erase. The block must match the layout's size, because the size
// announced comes from the layout while the length in the block text comes from the vector.
std::unique_ptr<command_generator> usb_subs::block_commands(const std::vector<uint8_t>& block,
                                                            tone_step last) const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    enter_programming_mode(*gen, bootloader_name_, model_code_);
    add_eq_setup_commands(*gen, *eq_layout_);
    // The size goes out before the data, and "m;" follows once the block has been sent.
    gen->add(make_block_size_command(eq_layout_->block_size));
    gen->add(make_block_command(block));
    gen->add(make_program_coefficients_command());
    // Brings the device back even after an erase; the caller chooses which tone state has to
    // confirm it.
    return_to_normal_operation(*gen, bootloader_name_, model_code_, last);
    return gen;
}

std::unique_ptr<command_generator>
usb_subs::upload_commands(std::string, const measurement_context*, const levels_per_profile&, distance_units,
                          const distances_per_profile&, const phase_filters_per_profile&,
                          const target_customizations_map&, const rate_filters_per_profile& filters,
                          const profile_enables_t&, const profile_names_t&) const {
    // A missing profile, speaker or rate throws out_of_range here, before a command exists.
    const biquad_set& filter = filters.at(basic_speaker_profile::profile_1())
                                   .at(basic_speaker::subwoofer())
                                   .at(basic_sampling_frequency::fs_3k());
    // The gain goes into the last section's numerator; without a section it would be lost.
    if (filter.sections.empty())
        throw std::invalid_argument("the subwoofer filter has no section");
    // The gain is folded into the sections before encoding, since the block has no field for it.
    // Too many sections for the layout throw invalid_argument.
    return block_commands(
        encode_biquads(subwoofer_detail::sections_with_gain(filter), eq_layout_->block_size),
        tone_step::verify_t0);
}

std::unique_ptr<command_generator> usb_subs::erase_commands() const {
    // All FF, the inner checksum included.
    return block_commands(std::vector<uint8_t>(eq_layout_->block_size, 0xFF), tone_step::verify_t1);
}

std::vector<std::string_view> usb_subs::property_names() const {
    return {property_names::zov_eq, property_names::zov_val, property_names::firmware_version,
            property_names::supports_zov_mobile};
}

std::shared_ptr<target_property> usb_subs::lookup_property(std::string_view name) const {
    return subwoofer_detail::subwoofer_static_property(name, false);
}

// The model table: rows of one family share their product id and bootloader.
namespace usb_subs_models {
// The bootloader name alone does not identify a model: the three KSBL1 rows differ in their model
// code, which the device gives in normal operation. A wrong code here would make the mode checks
// treat the reply as unrelated.
const usb_subs ksb_101(DALVREN, "KSB-101", "KSB 101 Subwoofer", "KSBL1", "K101", &eq_layout_1);
const usb_subs ksb_102(DALVREN, "KSB-102", "KSB 102 Subwoofer", "KSBL1", "K102", &eq_layout_1);
const usb_subs ksb_103(DALVREN, "KSB-103", "KSB 103 Subwoofer", "KSBL1", "K103", &eq_layout_1);
const usb_subs ksb_104(DALVREN, "KSB-104", "KSB 104 Subwoofer", "KSBL2", "K104", &eq_layout_1);
const usb_subs ksb_105(DALVREN, "KSB-105", "KSB 105 Subwoofer", "KSBL2", "K105", &eq_layout_1);
const usb_subs ksb_106(DALVREN, "KSB-106", "KSB 106 Subwoofer", "KSBL2", "K106", &eq_layout_1);
const usb_subs ksb_107(DALVREN, "KSB-107", "KSB 107 Subwoofer", "KSBL3", "K107", &eq_layout_1);
const usb_subs ksb_108(DALVREN, "KSB-108", "KSB 108 Subwoofer", "KSBL3", "K108", &eq_layout_1);
const usb_subs ksb_109(DALVREN, "KSB-109", "KSB 109 Subwoofer", "KSBL3", "K109", &eq_layout_1);
const usb_subs ksb_110(DALVREN, "KSB-110", "KSB 110 Subwoofer", "KSBL4", "K110", &eq_layout_1);
const usb_subs ksb_111(DALVREN, "KSB-111", "KSB 111 Subwoofer", "KSBL4", "K111", &eq_layout_1);
const usb_subs ksb_112(DALVREN, "KSB-112", "KSB 112 Subwoofer", "KSBL4", "K112", &eq_layout_1);
const usb_subs ksb_113(DALVREN, "KSB-113", "KSB 113 Subwoofer", "KSBL5", "K113", &eq_layout_1);
const usb_subs ksb_114(DALVREN, "KSB-114", "KSB 114 Subwoofer", "KSBL5", "K114", &eq_layout_1);
// From this row on the models use the second layout, with a smaller block and the extra "M;" step.
const usb_subs ksb_115(DALVREN, "KSB-115", "KSB 115 Subwoofer", "KSBL6", "K115", &eq_layout_2);
const usb_subs ksb_116(DALVREN, "KSB-116", "KSB 116 Subwoofer", "KSBL6", "K116", &eq_layout_2);
const usb_subs ksb_117(DALVREN, "KSB-117", "KSB 117 Subwoofer", "KSBL7", "K117", &eq_layout_2);
const usb_subs ksb_118(DALVREN, "KSB-118", "KSB 118 Subwoofer", "KSBL7", "K118", &eq_layout_2);
const usb_subs ksb_119(DALVREN, "KSB-119", "KSB 119 Subwoofer", "KSBL8", "K119", &eq_layout_2);
const usb_subs ksb_120(DALVREN, "KSB-120", "KSB 120 Subwoofer", "KSBL8", "K120", &eq_layout_2);
const usb_subs ksb_121(DALVREN, "KSB-121", "KSB 121 Subwoofer", "KSBL9", "K121", &eq_layout_2);
// Shares its bootloader name with the row above although the brand differs, so the brand plays no
// part in the mode checks.
const usb_subs ksb_122(VELTRANE, "KSB-122", "KSB 122 Subwoofer", "KSBL9", "K122", &eq_layout_2);
} // namespace usb_subs_models

} // namespace zov
