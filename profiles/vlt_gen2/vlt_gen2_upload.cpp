/*
 * Builds the complete command list that loads filters, levels and crossovers into the device, or
 * clears its valid flag. upload_commands enters the session, sets ZOVVAL to 0 and has
 * upload_builder turn the channels of each profile into fixed-point words, which the formatter
 * packs into blocks and checksummed groups. Builder and formatter append to the same list, so the
 * order of calls is the order of commands. Wireless models get no settings commands; their levels
 * go into the filter gain instead. The list is finished before it is returned, so after an
 * exception no partial upload is handed out.
 */
#include "profiles/vlt_gen2/vlt_gen2_upload.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "dsp/engine/crc32.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen2/vlt_gen2_base.h"
#include "profiles/vlt_gen2/vlt_gen2_commands.h"
#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using comb = basic_speaker_combination;
using gen2_priv::vlt_measurement_context;

// Applied only when a group's checksum is formatted; the running crc stays without it.
constexpr uint32_t crc_final_xor = 0x04C11DB7;
// Joined with the run length minus one to form the upper half of a run header: a full run of 32
// gives F51F.
constexpr uint32_t run_header_tag = 0xF500;
// Writing a slot to flash takes the device a while.
constexpr std::chrono::milliseconds flash_check_timeout = 30s;
// A factor, not dB: a boost above 2 (about 6 dB) is spread over several sections.
constexpr double gain_limit_per_section = 2.0;
constexpr double highest_channel_level_db = 12.0;
constexpr double highest_calibration_level_db = 15.0;
constexpr unsigned lfe_low_pass_hz = 120;
constexpr std::size_t profile_name_length = 8;

// A query whose payload must be exactly `expected`.
std::shared_ptr<parsed_query_command> exact_reply_query(std::string description, std::string mnemonic,
                                                        std::string expected) {
    return std::make_shared<parsed_query_command>(
        command_mode::both, description.c_str(), std::move(mnemonic),
        [expected = std::move(expected)](std::string_view payload) { return payload == expected; });
}

std::shared_ptr<command> confirm(std::string description, std::string mnemonic, std::string value) {
    return std::make_shared<basic_command>(command_mode::both, std::move(description), std::move(mnemonic),
                                           std::move(value));
}

// The pointer form of the cast yields null for a foreign context and for a null argument, so both
// end in the same exception.
const vlt_measurement_context& gen2_context_of(const measurement_context* context) {
    const auto* gen2 = dynamic_cast<const vlt_measurement_context*>(context);
    if (!gen2)
        throw std::invalid_argument("upload needs a generation-2 measurement context");
    return *gen2;
}

// A speaker without an entry counts as 0 dB.
double level_offset(const levels_t& levels, const speaker* who) {
    const level_entry* entry = levels.speaker_level.try_get(who);
    return entry ? entry->db_offset : 0.0;
}

// The upload's commands from one document, appended in the device's order.
class upload_builder {
public:
    // The settings are copied, so the back speakers added here stay out of the caller's speaker
    // list. The command list is held by reference, here and in the formatter, and must outlive
    // both.
    upload_builder(int32_t type, const measurement_settings& s, const vlt_measurement_context& c,
                   vlt_gen2_upload_formatter::command_list& list)
        : model_type(type), wireless(gen2_is_wireless_model(type)), settings(s), context(c), commands(list),
          formatter(list) {
        // The 5-channel models keep back slots in their image.
        if (type == 0 || type == 8) {
            // Speaker order fixes the word order of the image, so the position of the pair
            // matters. Without a subwoofer, find returns end() and the pair is appended.
            const auto sub = std::find(settings.speakers.begin(), settings.speakers.end(), spk::subwoofer());
            settings.speakers.insert(sub, {spk::back_left(), spk::back_right()});
        }
    }

    // A disabled profile is uploaded with the first profile's data, so its place in the image is
    // still filled and the sets after it keep their slots.
    const speaker_profile* source(const profile_enables_t& enables, const speaker_profile* profile) const {
        return enables.at(profile) ? profile : settings.speaker_profiles.front();
    }

    void add_coefficients(const profile_enables_t& enables, const rate_filters_per_profile& filters,
                          const levels_per_profile& levels, const target_customizations_map& customizations);
    void add_selections();
    void add_profile_settings(const speaker_profile* profile, const std::string& name, const levels_t& levels,
                              const customization_info& c);
    vlt_gen2_upload_formatter& finisher() { return formatter; }

private:
    std::vector<biquad> channel_sections(const speaker_profile* source, const speaker* who,
                                         const sampling_frequency* rate,
                                         const rate_filters_per_profile& filters,
                                         const levels_per_profile& levels,
                                         const target_customizations_map& customizations) const;
    void add_full_range(const std::string& profile_name, int p, int c,
                        const speaker_combination* combination);

    int32_t model_type;
    bool wireless;
    measurement_settings settings;
    const vlt_measurement_context& context;
    vlt_gen2_upload_formatter::command_list& commands;
    vlt_gen2_upload_formatter formatter;
};

std::vector<biquad> upload_builder::channel_sections(const speaker_profile* source, const speaker* who,
                                                     const sampling_frequency* rate,
                                                     const rate_filters_per_profile& filters,
                                                     const levels_per_profile& levels,
                                                     const target_customizations_map& customizations) const {
    double gain = 1.0;
    const biquad_set* filter = find_rate_filter(filters, source, who, rate);
    // Wireless models get no ZOVSLS commands from add_profile_settings, so the level has to travel
    // inside the coefficients: -6 dB becomes a factor of about 0.501.
    if (wireless) {
        // A wireless surround without a filter of its own plays the front's.
        if (!filter && (who == spk::surround_left() || who == spk::surround_right())) {
            // Reassigning who makes the level looked up below the front's as well, and takes the
            // channel out of the surround exception at the end.
            who = who == spk::surround_left() ? spk::front_left() : spk::front_right();
            filter = find_rate_filter(filters, source, who, rate);
        }
        const levels_t* profile_levels = levels.try_get(source);
        double db = profile_levels ? level_offset(*profile_levels, who) : 0.0;
        const customization_info& c = customizations.at(source);
        if (who->is_sub())
            db += c.room_curve.room_gain_level;
        gain = std::pow(10.0, db / 20.0);
    }
    // Without a filter a channel gets the non-up-firing fixed sections, whatever its position.
    const bool up_firing = filter && context.is_up_firing_height(who->combination());
    std::vector<biquad> sections =
        filter ? filter->sections : biquad_set(static_cast<std::size_t>(settings.max_filters)).sections;
    const std::vector<biquad> fixed = gen2_fixed_biquads_for(rate, up_firing);
    // The insert may reallocate, so the span over the correction can only be formed after it.
    sections.insert(sections.end(), fixed.begin(), fixed.end());
    // The fixed sections already use nearly all of their words' range: the gain
    // goes into the correction's own sections before them.
    const std::span<biquad> correction(sections.data(), sections.size() - fixed.size());
    gain *= filter ? filter->gain : 1.0;
    if (!wireless) {
        // Numerators multiply through the cascade, so halving one section lowers the whole channel
        // by about 6 dB. It comes before the gain step, which then measures the first section's
        // room from the halved values.
        if (!sections.empty()) {
            sections.front().b0 *= 0.5;
            sections.front().b1 *= 0.5;
            sections.front().b2 *= 0.5;
        }
        apply_gain_to_sections(correction, gain, gain_limit_per_section);
    } else if (!((who == spk::surround_left() || who == spk::surround_right()) && gain >= 1.0)) {
        // Reached by each wireless channel except a surround whose gain is 1 or more. That boost,
        // including the filter's own gain, is left out; a cut is still applied.
        apply_gain_to_sections(correction, gain, gain_limit_per_section);
    }
    return sections;
}

void upload_builder::add_coefficients(const profile_enables_t& enables,
                                      const rate_filters_per_profile& filters,
                                      const levels_per_profile& levels,
                                      const target_customizations_map& customizations) {
    // Announced before any channel is worked out, so the sections from channel_sections must add
    // up to exactly this many words: AddDataWord throws on one too many, FinishCommands on a
    // shortfall. Two rates, 8 speakers and 10 filters make 800.
    const unsigned count =
        static_cast<unsigned>(settings.sampling_frequencies.size() * settings.speakers.size() *
                              static_cast<std::size_t>(settings.max_filters) * 5);
    for (const speaker_profile* profile : settings.speaker_profiles) {
        const speaker_profile* from = source(enables, profile);
        formatter.StartCommands(count);
        // The nesting is the image layout: rate, speaker, section, then the five coefficients.
        // Reordering the loops would keep the word count, so no check here would notice.
        for (const sampling_frequency* rate : settings.sampling_frequencies)
            for (const speaker* who : settings.speakers)
                for (const biquad& section :
                     channel_sections(from, who, rate, filters, levels, customizations)) {
                    const fixed_biquad q = to_fixed_point_biquad(section);
                    // The cast keeps the two's complement bits: -1 travels as FFFFFFFF.
                    for (const int32_t word : {q.b0, q.b1, q.b2, q.a1, q.a2})
                        formatter.AddDataWord(static_cast<uint32_t>(word));
                }
        formatter.FinishCommands();
    }
    formatter.AppendFlashChecks();
}

void upload_builder::add_selections() {
    const gen2_priv::gen2_context_values& v = context.values;
    // The enumerator's number is sent as the device code, so the enums must keep their order:
    // Height 1 "Off" goes out as 9. A not_set value adds no command.
    const auto add = [&](auto value, auto not_used, const char* mnemonic, const char* caption) {
        if (value != not_used)
            commands.push_back(confirm(fmt::format("Setting the '{}' selection", caption), mnemonic,
                                       fmt::format("{}", static_cast<int32_t>(value))));
    };
    add(v.backAmpSelection, gen2_priv::Gen2BackAmpSelection::not_set, "ZOVBAS", "Back Amp");
    add(v.height2AmpSelection, gen2_priv::Gen2Height2AmpSelection::not_set, "ZOVH2A", "Height 2 Amp");
    add(v.height1Selection, gen2_priv::Gen2Height1Selection::not_set, "ZOVH1S", "Height 1");
    add(v.height2Selection, gen2_priv::Gen2Height2Selection::not_set, "ZOVH2S", "Height 2");
}

void upload_builder::add_full_range(const std::string& profile_name, int p, int c,
                                    const speaker_combination* combination) {
    commands.push_back(std::make_shared<alternative_value_cmd>(
        fmt::format("{}: Setting the {} to full range", profile_name, combination->name()),
        fmt::format("ZOVXOS{}{}", p, c), "000", "?00"));
}

// The profile supplies the device index and the texts, while levels and c may belong to another
// profile, the one picked by source().
void upload_builder::add_profile_settings(const speaker_profile* profile, const std::string& name,
                                          const levels_t& levels, const customization_info& c) {
    const int p = lookup_code(gen2_profile_indexes(), profile);
    const std::string shown(profile->name());
    const std::string device_name = sanitize_device_text(name, profile_name_length);
    commands.push_back(confirm(fmt::format("{}: Setting the profile name to {}", shown, device_name),
                               fmt::format("ZOVPNM{}", p), device_name));
    for (const speaker_combination* combination : settings.speaker_combinations) {
        const int index = lookup_code(gen2_combination_indexes(), combination);
        const unsigned fx = customization_crossover(c, combination);
        // A crossover of 0 marks a combination as absent. The fronts get no on/off command.
        if (combination != comb::fronts()) {
            const bool on = fx != 0;
            commands.push_back(confirm(
                fmt::format("{}: {} the {}", shown, on ? "Enabling" : "Disabling", combination->name()),
                fmt::format("ZOVSES{}{}", p, index), on ? "1" : "0"));
        }
        // A combination without stored info is not taken as full range here; its crossover value
        // decides below.
        const speaker_info_t* info = c.speaker_combination_infos.try_get(combination);
        if (!combination->is_sub() && info && info->high_pass_order_ordinal != speaker_info_t::small) {
            add_full_range(shown, p, index, combination);
            continue;
        }
        // The subwoofer gets 120 Hz whatever its crossover, which only decided above whether it is
        // enabled. Another combination at 80 Hz is sent as "080"; a disabled one has 0 and is set
        // to full range.
        const unsigned hz = combination->is_sub() ? lfe_low_pass_hz : fx;
        if (hz == 0) {
            add_full_range(shown, p, index, combination);
            continue;
        }
        commands.push_back(confirm(fmt::format("{}: Setting the {} for the {} to {} Hz", shown,
                                               combination->is_sub() ? "LFE low pass filter" : "X-Over",
                                               combination->name(), hz),
                                   fmt::format("ZOVXOS{}{}", p, index), fmt::format("{:03}", hz)));
    }
    for (const speaker* who : settings.speakers) {
        // Sent in whole dB: a subwoofer at -2.5 dB with 4 dB of room gain comes to 1.5 and is sent
        // as 2, while 14.2 would be held at 12.
        double db = level_offset(levels, who) + (who->is_sub() ? c.room_curve.room_gain_level : 0.0);
        const int level =
            static_cast<int>(std::clamp(std::round(db), -highest_channel_level_db, highest_channel_level_db));
        commands.push_back(
            confirm(fmt::format("{}: Setting the {} level to {} dB", shown, who->name(), level),
                    fmt::format("ZOVSLS{}{:X}", p, lookup_code(gen2_speaker_codes(), who)),
                    fmt::format("{}", level)));
    }
    const level_entry& reference = levels.reference_level;
    const double measured = reference.db_spl + reference.db_offset;
    // Stays 0 outside level mode 1, and that 0 is still sent, replacing the value of an earlier
    // upload. With a reference of 75 dB and 78.2 dB measured, -3.2 goes into quantize_level.
    double x = 0.0;
    if (settings.level_mode == 1 && settings.reference_level_db != measured)
        x = quantize_level(settings, settings.reference_level_db - measured);
    const int offset = static_cast<int>(
        std::clamp(std::round(x), -highest_calibration_level_db, highest_calibration_level_db));
    commands.push_back(
        confirm(fmt::format("{}: Setting the 'Dolby Offset'/'Calibration Level' to {} dB", shown, offset),
                fmt::format("ZOVCLS{}", p), fmt::format("{}", offset)));
}

} // namespace

alternative_value_cmd::alternative_value_cmd(std::string description, std::string mnemonic, std::string value,
                                             std::string alternative)
    : basic_command(command_mode::both, std::move(description), std::move(mnemonic), std::move(value)),
      alternative_value(std::move(alternative)) {}

command::VGR alternative_value_cmd::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    // The size test makes the match exact; without it, a reply with extra characters between
    // mnemonic and value would pass too.
    if (result != VGR::done && reply.size() == mnemonic.size() + alternative_value.size() &&
        reply.starts_with(mnemonic) && reply.ends_with(alternative_value))
        return VGR::done;
    return result;
}

// Scaling a section's three numerator coefficients scales its output, so the gain can be split as
// long as the factors multiply to it. Given enough room and a limit of 2, a gain of 5 becomes 2 in
// the last section, 2 in the one before and 1.25 in the next. A cut goes whole into the last
// section. A remainder within 1 percent of unity is ignored.
void apply_gain_to_sections(std::span<biquad> sections, double gain, double limit) {
    bool held_back = false;
    for (auto s = sections.rbegin(); s != sections.rend() && (gain > 1.01 || gain < 0.99); ++s) {
        const double wanted = gain < limit ? gain : limit;
        // An all-zero numerator would divide by zero, so it simply takes the wanted factor.
        // Otherwise room is at least 1: a section already at its maximum stays unchanged and the
        // boost moves on to the one before it.
        const double largest = std::max({std::fabs(s->b0), std::fabs(s->b1), std::fabs(s->b2)});
        // A cut always fits; a boost only as far as the section's words allow.
        const double room = largest > 0.0 ? std::max(1.0, gen2_largest_numerator / largest) : wanted;
        const double factor = std::min(wanted, room);
        // Only noted here, because an earlier section of the cascade may still take up the rest.
        held_back = held_back || factor < wanted;
        s->b0 *= factor;
        s->b1 *= factor;
        s->b2 *= factor;
        // The comparison also keeps a gain of 0 from turning into 0/0.
        gain = factor == gain ? 1.0 : gain / factor;
    }
    if (held_back && gain > 1.01)
        throw std::out_of_range(
            fmt::format("the correction gain does not fit its filter sections ({:.3f} left)", gain));
}

vlt_gen2_upload_formatter::vlt_gen2_upload_formatter(command_list& list) : commands(list) {
    block_text.reserve(500);
}

// The number is the block's word offset within its group: the fourth block starts with 0060. The
// modulo is needed for the call right after block 32, when group_blocks has not been reset yet.
void vlt_gen2_upload_formatter::start_block_text() {
    block_text = fmt::format("ZOVBLK{:04X}", (group_blocks % blocks_per_group) * words_per_block);
}

// Leaves group_index and the collected flash checks alone, so the next set continues in the
// following slots. The length word counts the data words plus one header per run of 32: 800
// coefficients give 802 data words, 26 headers and a length of 828. It includes neither itself nor
// the padding.
void vlt_gen2_upload_formatter::StartCommands(unsigned coefficient_count) {
    data_words = coefficient_count + 2;
    length_word = data_words + (data_words + words_per_block - 1) / words_per_block;
    block_words = 0;
    group_blocks = 0;
    words_added = 0;
    crc = 0xFFFFFFFF;
    start_block_text();
    AddRawWord(length_word);
    AddDataWord(0);
    AddDataWord(0);
}

void vlt_gen2_upload_formatter::AddDataWord(uint32_t word) {
    if (words_added >= data_words)
        throw std::logic_error("Can't add more words than the total count");
    // A header precedes each run and holds the run length minus one and the index of its first
    // word. With 802 data words the first is F51F0000 and the last, for two words from index 800,
    // is F5010320. The index has 16 bits, so a set must not exceed 65536 data words.
    if (words_added % words_per_block == 0) {
        const unsigned run = std::min(words_per_block, data_words - words_added);
        AddRawWord((((run - 1) | run_header_tag) << 16) | words_added);
    }
    AddRawWord(word);
    ++words_added;
}

// Length word, headers, data and padding all pass through here, so the checksum covers them all.
// Blocks count raw words and runs count data words, so a full run with its header spills into the
// next block.
void vlt_gen2_upload_formatter::AddRawWord(uint32_t word) {
    crc = crc32_step(word, crc);
    fmt::format_to(std::back_inserter(block_text), "{:08X}", word);
    if (++block_words < words_per_block)
        return;
    commands.push_back(std::make_shared<basic_command>(send_only, command_mode::both, "", block_text));
    commands.push_back(confirm("Dummy query", "ZOVREQ", "1"));
    ++group_blocks;
    block_words = 0;
    start_block_text();
    if (group_blocks == blocks_per_group)
        check_and_write_group();
}

// The checksum query stands before the write command, so a mismatch shows before the slot is
// written. The flash query reuses the same text, since crc restarts for the next group.
void vlt_gen2_upload_formatter::check_and_write_group() {
    const std::string checksum = fmt::format("{:08X}", crc ^ crc_final_xor);
    commands.push_back(exact_reply_query("", "ZOVBCK", checksum));
    auto flash =
        exact_reply_query("Verifying coefficients...", fmt::format("ZOVFCK{:08X}", group_index), checksum);
    flash->timeout = flash_check_timeout;
    flash_checks.push_back(std::move(flash));
    crc = 0xFFFFFFFF;
    commands.push_back(confirm(fmt::format("Writing block #{} of ZOV coefficients", group_index + 1),
                               "ZOVBWR", fmt::format("{:08X}", group_index)));
    // Zero-based slot number that keeps counting across sets; only the displayed text adds 1.
    ++group_index;
    group_blocks = 0;
}

void vlt_gen2_upload_formatter::FinishCommands() {
    if (words_added != data_words)
        throw std::logic_error("Can't FinishCommands if not all required data words have been added");
    // Only a full group triggers the check and the write, so the rest is filled with zeros. After
    // 800 coefficients 829 raw words are out, and 195 zeros complete the 1024. A set that ends on
    // the boundary needs none, as both counters are already 0.
    while (group_blocks != 0 || block_words != 0)
        AddRawWord(0);
}

void vlt_gen2_upload_formatter::AppendFlashChecks() {
    commands.insert(commands.end(), std::make_move_iterator(flash_checks.begin()),
                    std::make_move_iterator(flash_checks.end()));
    // The moved-from pointers are null; without the clear, a second call would append them as
    // commands.
    flash_checks.clear();
}

// ZOVVAL goes to 1 at the very end, so an upload that stops earlier never sends it and the 0 from
// the start stands.
void vlt_gen2_upload_formatter::FinishUpload(const std::string& name, bool wireless) {
    if (!wireless) {
        commands.push_back(
            std::make_shared<basic_command>(make_upload_time_command("ZOVUPL", command_mode::both)));
        commands.push_back(
            std::make_shared<basic_command>(make_zov_name_command("ZOVNAM", name, command_mode::both)));
    }
    commands.push_back(std::make_shared<basic_command>(send_only, command_mode::both,
                                                       "Enabling ZOV for all inputs", "ZOVENS991"));
    commands.push_back(confirm("Finalizing upload", "ZOVVAL", "1"));
}

std::unique_ptr<command_generator> vlt_gen2_base::upload_commands(
    std::string name, const measurement_context* context, const levels_per_profile& levels, distance_units,
    const distances_per_profile&, const phase_filters_per_profile&,
    const target_customizations_map& customizations, const rate_filters_per_profile& filters,
    const profile_enables_t& profile_enables, const profile_names_t& profile_names) const {
    const vlt_measurement_context& gen2 = gen2_context_of(context);
    const bool wireless = gen2_is_wireless_model(model_type_);
    // Declared before the builder, which keeps a reference to it, and moved from only when the
    // builder has nothing more to add.
    vlt_gen2_upload_formatter::command_list commands;
    commands.push_back(std::make_shared<basic_command>(gen2_enter_zov_command()));
    upload_builder builder(model_type_, settings_, gen2, commands);
    commands.push_back(confirm("Preparing for upload", "ZOVVAL", "0"));
    builder.add_coefficients(profile_enables, filters, levels, customizations);
    if (!wireless && !gen2_is_gen1_model(model_type_))
        builder.add_selections();
    if (!wireless) {
        for (const speaker_profile* profile : settings_.speaker_profiles) {
            // Levels and customisation follow the source so that they match the coefficients
            // uploaded for this profile; index and name remain its own.
            const speaker_profile* from = builder.source(profile_enables, profile);
            const customization_info& c = customizations.at(from);
            builder.add_profile_settings(profile, profile_names.at(profile), levels.at(from), c);
        }
    }
    builder.finisher().FinishUpload(name, wireless);
    commands.push_back(gen2_exit_zov_command());
    return std::make_unique<ref_command_generator>(std::move(commands));
}

// Only sets the valid flag to 0; no coefficient block is sent or written.
std::unique_ptr<command_generator> vlt_gen2_base::erase_commands() const {
    std::vector<std::shared_ptr<command>> commands;
    commands.push_back(std::make_shared<basic_command>(gen2_enter_zov_command()));
    commands.push_back(confirm("Erasing ZOV", "ZOVVAL", "0"));
    commands.push_back(gen2_exit_zov_command());
    return std::make_unique<ref_command_generator>(std::move(commands));
}

} // namespace zov
