/*
 * Turns requests to play a test tone, upload a correction or erase one into hexadecimal command
 * strings for a powered subwoofer. Full and quick measurements both reach the tone through
 * tone_commands, where the none speaker asks for a stop. An upload looks up one filter set, for
 * profile 1, the subwoofer and 48 kHz, folds its gain into the sections, then queues the removal
 * of the old correction followed by one command per section. No mode change is sent, so the
 * preparing and control steps return empty generators.
 */
#include "profiles/wv_hj_subs.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "core/brand.h"
#include "device/properties/property_names.h"
#include "profiles/single_subwoofer_context.h"

namespace zov {

namespace wv_hj_subs_detail {

namespace {

// append_command_code writes each code twice, so 5 goes out as "0505" and 41 as "2929".
constexpr uint8_t code_start_tone = 5;
constexpr uint8_t code_stop_tone = 6;
constexpr uint8_t code_biquad = 9;
constexpr uint8_t code_remove_eq = 41;
// An index above this would wrap in its one byte.
constexpr size_t most_sections = 256;

// The fixed width of two digits keeps the byte pairs aligned: 5 becomes "05", not "5".
void append_byte(std::string& payload, uint8_t byte) {
    payload += fmt::format("{:02X}", byte);
}

std::string command_payload(uint8_t code) {
    std::string payload;
    append_command_code(payload, code);
    return payload;
}

std::unique_ptr<command_generator> single(uint8_t code, std::string description) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    add_hid_command(*gen, command_payload(code), std::move(description));
    return gen;
}

// Answers null for a speaker that is neither none nor the subwoofer. The profile's chirp_commands
// turns that null into an empty generator, while the quick context hands it on, so its callers
// must be ready for null.
std::unique_ptr<command_generator> tone_commands(const speaker* who) {
    if (who == basic_speaker::none())
        return single(code_stop_tone, "Stopping test tone");
    if (who == basic_speaker::subwoofer())
        return single(code_start_tone, "Starting test tone");
    return nullptr;
}

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<const speaker_profile*> speaker_profiles() const override {
        return {basic_speaker_profile::profile_1()};
    }
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override { return 0.0; }
    std::vector<const speaker*> speakers(const speaker_profile*) const override {
        return {basic_speaker::subwoofer()};
    }
    std::unique_ptr<command_generator> chirp_commands(bool, const speaker_profile*,
                                                      const speaker* who) override {
        return tone_commands(who);
    }
    std::unique_ptr<command_generator> enter_commands(bool, const speaker_profile*) override {
        return std::make_unique<basic_pcommand_generator>();
    }
    // The none speaker selects the stop branch of tone_commands, so leaving sends "0606" whatever
    // was playing.
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override {
        return chirp_commands(apply_processing, profile, basic_speaker::none());
    }
};

using measurement_context_implementation = subwoofer_detail::single_subwoofer_context;

} // namespace

void append_command_code(std::string& payload, uint8_t code) {
    append_byte(payload, code);
    append_byte(payload, code);
}

// The value 1.0 has the bits 3FF0000000000000 and is appended as "000000000000F03F".
void append_double(std::string& payload, double value) {
    // Little-endian on the wire whatever the host order.
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(std::begin(bytes), std::end(bytes));
    for (uint8_t byte : bytes)
        append_byte(payload, byte);
}

// Appends 52 bytes, or 104 digits: two of code, two of index and six 8-byte numbers. Index 3
// starts them with "09090303".
void append_biquad_payload(std::string& payload, uint8_t index, const biquad& section) {
    append_command_code(payload, code_biquad);
    append_byte(payload, index);
    append_byte(payload, index);
    for (double c : {section.b0, section.b1, section.b2, section.a1, section.a2})
        append_double(payload, c);
    // Added strictly from left to right in the order sent. Floating-point addition is not
    // associative, so another grouping could change the last bits of the sum.
    append_double(payload, (((section.b0 + section.b1) + section.b2) + section.a1) + section.a2);
}

void add_hid_command(basic_pcommand_generator& gen, std::string payload, std::string description) {
    gen.add(std::make_unique<basic_command>(send_only, command_mode::both, std::move(description),
                                            std::move(payload)));
}

void add_remove_eq_command(basic_pcommand_generator& gen) {
    add_hid_command(gen, command_payload(code_remove_eq), "Removing old eq");
}

} // namespace wv_hj_subs_detail

using namespace wv_hj_subs_detail;

// Contexts are handed the address of this object, so it has to outlive them; static storage sees
// to that.
const crossover_options wv_hj_subs_crossover_options = subwoofer_detail::subwoofer_crossover_options();

// The 48 kHz given here is the rate upload_commands looks up. The two must change together, or the
// upload may find no filter and throw.
wv_hj_subs::wv_hj_subs(std::string model_id, std::string display_name)
    : base_target_profile(VELTRANE, std::move(model_id), std::move(display_name)),
      settings_(subwoofer_detail::single_subwoofer_settings(basic_sampling_frequency::fs_48k(), 8)) {}

std::unique_ptr<measurement_context>
wv_hj_subs::load_measurement_context(const nlohmann::json& stored) const {
    return measurement_context_implementation::load(&wv_hj_subs_crossover_options, stored);
}

nlohmann::json wv_hj_subs::save_measurement_context(const measurement_context& context) const {
    return measurement_context_implementation::save(context);
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
wv_hj_subs::pre_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<measurement_context_implementation>(&wv_hj_subs_crossover_options)};
}

std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
wv_hj_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<quick_measurement_context_implementation>()};
}

std::unique_ptr<command_generator> wv_hj_subs::chirp_commands(const measurement_context&, const speaker* who,
                                                              bool) const {
    auto gen = tone_commands(who);
    if (!gen)
        return std::make_unique<basic_pcommand_generator>();
    return gen;
}

std::unique_ptr<command_generator> wv_hj_subs::control_commands(bool, bool,
                                                                const measurement_context*) const {
    return std::make_unique<basic_pcommand_generator>();
}

std::unique_ptr<command_generator>
wv_hj_subs::upload_commands(std::string, const measurement_context*, const levels_per_profile&,
                            distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                            const target_customizations_map&, const rate_filters_per_profile& filters,
                            const profile_enables_t&, const profile_names_t&) const {
    // Stays null if the profile, the speaker or the rate is missing, and the three cases end in
    // the same exception. Otherwise it points into the caller's filters and is not kept after this
    // call.
    const biquad_set* filter = nullptr;
    if (const auto* per_speaker = filters.try_get(basic_speaker_profile::profile_1()))
        if (const auto* per_rate = per_speaker->try_get(basic_speaker::subwoofer()))
            filter = per_rate->try_get(basic_sampling_frequency::fs_48k());
    if (!filter)
        throw std::invalid_argument("bad eq");
    // The gain goes into the last section's numerator; without a section it
    // would be lost, and past 256 sections the one-byte index would wrap.
    if (filter->sections.empty() || filter->sections.size() > most_sections)
        throw std::invalid_argument("bad eq");
    const std::vector<biquad> sections = subwoofer_detail::sections_with_gain(*filter);

    auto gen = std::make_unique<basic_pcommand_generator>();
    // The old correction goes before the first new section; the other way round, the removal would
    // undo the upload. Three sections make four commands: "2929", then the biquads with indexes
    // 00, 01 and 02.
    add_remove_eq_command(*gen);
    for (size_t i = 0; i < sections.size(); ++i) {
        std::string payload;
        // The size check keeps i at 255 or below, so the cast loses nothing as long as
        // sections_with_gain returns as many sections as it was given.
        append_biquad_payload(payload, static_cast<uint8_t>(i), sections[i]);
        add_hid_command(*gen, std::move(payload), "uploading biquad");
    }
    return gen;
}

// The first step of an upload on its own, with no sections to follow.
std::unique_ptr<command_generator> wv_hj_subs::erase_commands() const {
    auto gen = std::make_unique<basic_pcommand_generator>();
    add_remove_eq_command(*gen);
    return gen;
}

std::vector<std::string_view> wv_hj_subs::property_names() const {
    return {property_names::zov_eq, property_names::zov_val, property_names::firmware_version,
            property_names::supports_zov_mobile};
}

std::shared_ptr<target_property> wv_hj_subs::lookup_property(std::string_view name) const {
    return subwoofer_detail::subwoofer_static_property(name, true);
}

namespace wv_hj_subs_models {
// The two models differ in id and display name and share their behaviour and settings.
const wv_hj_subs tkr401("TKR401", "TKR 401 Subwoofer");
const wv_hj_subs tkr402("TKR402", "TKR 402 Subwoofer");
} // namespace wv_hj_subs_models

} // namespace zov
