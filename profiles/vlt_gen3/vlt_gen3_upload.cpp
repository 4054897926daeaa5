/*
 * Turns a calculated correction into the ordered command list that programs a generation-3 device,
 * and builds the short list that erases one. After checking its inputs, the upload has one builder
 * append coefficient blocks and profile settings to a single generator, between an invalid mark
 * and a valid one. The coefficient image is assembled in memory first, then cut into hex blocks
 * closed by a size and CRC-32 command. A disabled profile still gets its slot and settings, filled
 * with the first profile's values, which is why many steps take both a target profile and a
 * source.
 */
#include "profiles/vlt_gen3/vlt_gen3_upload.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/device_safe_text.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "dsp/engine/crc32.h"
#include "profiles/receiver_layouts.h"
#include "profiles/vlt_gen2/vlt_gen2_model.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_commands.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {
namespace gen3_priv {
namespace {

using namespace std::chrono_literals;
using spk = basic_speaker;
using comb = basic_speaker_combination;

// Start marker (8 bytes), CRC-32 (4 bytes) and a word set to 1 (4 bytes). The channel records
// begin right after it.
constexpr std::size_t full_header_size = 16;
constexpr std::array<uint8_t, 8> start_marker = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};
// Follows the last channel record directly, wherever that ends in the slot, and is covered by the
// slot's CRC; the start marker is not.
constexpr std::array<uint8_t, 8> end_marker = {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};
// The device's own programming time-outs.
constexpr std::chrono::milliseconds programming_timeout = 30s;
// One status query per this many blocks keeps the stream in step with the device.
constexpr std::size_t blocks_per_status_query = 20;
// A crossover code of "full range".
constexpr const char* full_range_code = "30";
// Bass management takes crossovers and phase-filter frequencies from 40 to 120 Hz.
constexpr unsigned lowest_bass_hz = 40;
constexpr unsigned highest_bass_hz = 120;
// Fixed crossover sent for the subwoofers as a group. On type 6 it is used only when the speakers
// beside them run full range.
constexpr unsigned subwoofers_crossover_hz = 120;
constexpr double highest_calibration_level_db = 15.0;

// Least significant byte first: 0x00020004 is stored as 04 00 02 00. It overwrites bytes in place,
// so the image must already reach `at` + 4.
void put_u32(std::vector<uint8_t>& image, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Little-endian IEEE single precision, whatever the host's byte order.
void put_f32(std::vector<uint8_t>& image, std::size_t& at, double value) {
    const float f = static_cast<float>(value);
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    // Copying the bytes keeps the exact bit pattern, which a numeric cast would not: 1.0 becomes
    // 0x3F800000 and is stored as 00 00 80 3F.
    std::memcpy(&bits, &f, sizeof bits);
    put_u32(image, at, bits);
    // Moves the caller's own cursor, so values, records and channels end up back to back without
    // position bookkeeping elsewhere.
    at += 4;
}

// Appends one channel record at `at`.
void write_channel(std::vector<uint8_t>& image, std::size_t& at, biquad_set set, bool up_firing,
                   const sampling_frequency* rate, bool compact, unsigned sections_per_channel) {
    // The fixed sections exist only for some rates. Where they do, they are appended after the
    // calculated ones, so the calculated set has to be shorter by that number; at a rate without
    // them it must be complete by itself.
    if (up_firing)
        if (const std::array<biquad, 2>* fixed = gen3_fixed_biquads_for(rate)) {
            const auto normalized = normalize_dc_gain({fixed->begin(), fixed->end()});
            set.sections.insert(set.sections.end(), normalized.begin(), normalized.end());
        }
    // A record carries no length field, so one of a different size would shift every channel after
    // it in the slot. A mismatch therefore stops the whole upload.
    if (set.sections.size() != sections_per_channel)
        throw std::runtime_error("Critical internal error, EQ capability mismatch");
    // Compact record: five floats a section, 20 bytes, and no separate gain. The gain is folded
    // into the last section's numerator, which scales the output of the whole cascade equally:
    // with gain 0.5, a last section of 1, 2, 1 becomes 0.5, 1, 0.5. The set was passed by value,
    // so the caller's filters stay unscaled.
    if (compact) {
        biquad& last = set.sections.back();
        last.b0 *= set.gain;
        last.b1 *= set.gain;
        last.b2 *= set.gain;
        for (const biquad& s : set.sections)
            for (const double v : {s.b0, s.b1, s.b2, -s.a1, -s.a2})
                put_f32(image, at, v);
        return;
    }
    // Full record: one gain, then four floats a section, 4 + 16 bytes per section. Each b0 is
    // factored out into the gain and not sent, so it must not be zero. With gain 1 and b0, b1, b2
    // of 2, 4, 1, the gain becomes 2 and the section 1, 2, 0.5, with the same response.
    double gain = set.gain;
    for (biquad& s : set.sections) {
        gain *= s.b0;
        // b1 and b2 are divided before b0 is overwritten with 1.0; the other way round they would
        // keep their unscaled values.
        s.b1 /= s.b0;
        s.b2 /= s.b0;
        s.b0 = 1.0;
    }
    put_f32(image, at, gain);
    // a1 and a2 are stored with their sign flipped, as in the compact record, while b0 is left out
    // because it is now 1 everywhere.
    for (const biquad& s : set.sections)
        for (const double v : {s.b1, s.b2, -s.a1, -s.a2})
            put_f32(image, at, v);
}

// A profile reads its own data only when its enable entry exists and is true. A missing entry
// counts as disabled and gives the model's first profile.
const speaker_profile* source_profile(int32_t model_type, const profile_enables_t& enables,
                                      const speaker_profile* profile) {
    const bool* enabled = enables.try_get(profile);
    return enabled && *enabled ? profile : gen3_speaker_profiles(model_type).front();
}

const vlt_gen3_measurement_context& gen3_context_of(const measurement_context* context) {
    // The pointer form of dynamic_cast yields null both for another context type and for a null
    // context, so both end in the same exception.
    const auto* gen3 = dynamic_cast<const vlt_gen3_measurement_context*>(context);
    if (!gen3)
        throw std::invalid_argument("upload needs a generation-3 measurement context");
    return *gen3;
}

// Hex pairs of the bytes, upper case, appended to `out`.
void append_hex(std::string& out, const uint8_t* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
}

// The finish command completes on a query reply of "PRGF0" that ends in "1".
bool finish_reply_parser(std::string_view reply, std::string_view) {
    // The closing "1" is what signals success: a bare "PRGF0" ends in "0" and is not accepted. The
    // second argument plays no part.
    return reply.starts_with("PRGF0") && reply.ends_with('1');
}

// Appends the upload's commands, read from one request, to its generator.
class upload_builder {
public:
    // Converts the context here, so a wrong one throws before the builder has added a command.
    upload_builder(int32_t type, const measurement_settings& s, const gen3_upload_request& r,
                   basic_command_generator& g)
        : model_type(type), settings(s), request(r), context(gen3_context_of(r.context)), gen(g) {}

    void add_image();
    void add_profile(const speaker_profile* profile);

private:
    // Single exit for the per-profile settings: the mnemonic addresses the setting, the value is
    // its text, and the description is what the step is called.
    void confirm(std::string description, std::string mnemonic, std::string value) {
        gen.add_set(command_mode::getter, std::move(description), std::move(mnemonic), std::move(value));
    }

    void add_profile_name(const speaker_profile* profile, int idx);
    void add_crossovers(const speaker_profile* profile, const speaker_profile* source, int idx);
    void add_type_6_crossovers(const speaker_profile* profile, const speaker_profile* source);
    void add_bass_management(const speaker_profile* source, int idx, const std::vector<const speaker*>& list);
    void add_levels_and_distances(const speaker_profile* profile, const speaker_profile* source, int idx,
                                  const std::vector<const speaker*>& list);
    void add_calibration_level(const speaker_profile* profile, const speaker_profile* source, int idx);

    // The speakers whose bass management, levels and distances a profile sends.
    std::vector<const speaker*> profile_list(const speaker_profile* source) const {
        return model_type == 6 ? context.profile_speakers(source) : gen3_speakers(model_type);
    }
    bool combination_enabled(const customization_info& c, const speaker_combination* combination) const;
    // Quantised to the device's level steps within half the level span.
    double quantize_level(double db) const { return zov::quantize_level(settings, db); }

    int32_t model_type;
    // Settings, request, context and generator are held by reference and must outlive the builder,
    // which make_gen3_upload_commands ensures by keeping it local.
    const measurement_settings& settings;
    const gen3_upload_request& request;
    const vlt_gen3_measurement_context& context;
    basic_command_generator& gen;
};

void upload_builder::add_image() {
    const std::vector<uint8_t> image =
        build_gen3_coefficient_image(model_type, context, *request.filters, *request.profile_enables,
                                     static_cast<unsigned>(settings.max_filters));
    // Rounds up so that a partial last block is still sent. The full image of 131076 bytes gives
    // 513 blocks, the last of 4 bytes; the compact one of 50404 gives 197, the last of 228.
    const std::size_t blocks = (image.size() + gen3_block_size - 1) / gen3_block_size;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t offset = b * gen3_block_size;
        const std::size_t n = std::min(gen3_block_size, image.size() - offset);
        // Header of a block: a zero digit, the byte offset in 8 hex digits and the byte count in
        // 4, followed by the data. The second block of 256 bytes starts "PRGB0" "00000100" "0100".
        // The count is in bytes, not hex digits.
        std::string text = fmt::format("PRGB{:1X}{:08X}{:04X}", 0, offset, n);
        text.reserve(text.size() + 2 * n);
        append_hex(text, image.data() + offset, n);
        // True for b = 0, 20, 40 and so on. Only these blocks carry a description, such as
        // "Programming block 21", and are followed by a status query.
        const bool paced = b % blocks_per_status_query == 0;
        gen.add(basic_command(send_only, command_mode::none,
                              paced ? fmt::format("Programming block {}", b + 1) : std::string(),
                              std::move(text)));
        if (paced)
            gen.add_query(command_mode::getter, "check stats", "IDS");
    }
    // Runs over the whole image, including the checksums already stored inside it, and goes out
    // with the size as 16 hex digits. For the full image the size part is "00020004".
    const uint32_t crc = crc32_buffer(image.data(), image.size());
    gen.add(basic_command(command_mode::getter, "Setting startup information...", fmt::format("PRGF{:1X}", 0),
                          fmt::format("{:08X}{:08X}", image.size(), crc), finish_reply_parser,
                          programming_timeout));
}

// The index always belongs to the target profile, while the values come from the source. If
// profile 3 is disabled, profile 1's values are sent under index 3. Type 6 gets no profile name.
void upload_builder::add_profile(const speaker_profile* profile) {
    const int idx = lookup_code(gen3_profile_indexes(), profile);
    const speaker_profile* source = source_profile(model_type, *request.profile_enables, profile);
    const std::vector<const speaker*> list = profile_list(source);
    if (model_type != 6) {
        add_profile_name(profile, idx);
        add_crossovers(profile, source, idx);
    } else {
        add_type_6_crossovers(profile, source);
    }
    add_bass_management(source, idx, list);
    add_levels_and_distances(profile, source, idx, list);
    add_calibration_level(profile, source, idx);
}

// The name is the target profile's own even when the profile is disabled, unlike its other
// settings.
void upload_builder::add_profile_name(const speaker_profile* profile, int idx) {
    const std::string& name = request.profile_names->at(profile);
    // The compact models store the name hex-encoded; it is made safe first all the same.
    const std::string value = gen3_is_full_model(model_type)
                                  ? sanitize_device_text_whitelisted(name, settings.max_profile_name_length)
                                  : hex_encode(device_safe_text(name, 32), 32);
    confirm(fmt::format("{}: Setting the profile name to {}", profile->name(), value),
            fmt::format("SSSP{}0", idx), value);
}

// A combination counts as enabled only when it has an entry with a non-zero fx. Subwoofers are
// looked up in a separate map, hence the split.
bool upload_builder::combination_enabled(const customization_info& c,
                                         const speaker_combination* combination) const {
    if (combination->is_sub()) {
        const subwoofer_info_t* info = c.subwoofer_combination_infos.try_get(combination);
        return info && info->fx != 0;
    }
    const speaker_info_t* info = c.speaker_combination_infos.try_get(combination);
    return info && info->fx != 0;
}

// Walks the model's combinations and sends, for each one in use, whether it is present and then
// its crossover. Combinations that the height selections rule out are skipped without even a
// "disable" command.
void upload_builder::add_crossovers(const speaker_profile* profile, const speaker_profile* source, int idx) {
    const customization_info& c = request.customizations->at(source);
    const gen3_context_values& v = context.values;
    const bool nano = model_type == 5;
    bool first_sub = true;
    for (const speaker_combination* o : gen3_speaker_combinations(model_type)) {
        // Type 5 has one selection for both surrounds and first heights, so at most one of the two
        // is sent: `surround` keeps the surrounds, `front_bi_amp` drops both, and other values
        // keep the heights. The other models look at their separate first-height selection.
        if (o == comb::heights_1() &&
            (nano ? (v.sound3DHeightSelection_1H_nano == Sound3DHeightSelection_1H_NANO::surround ||
                     v.sound3DHeightSelection_1H_nano == Sound3DHeightSelection_1H_NANO::front_bi_amp)
                  : v.sound3DHeight1Selection == Sound3DHeight1Selection::off))
            continue;
        if (o == comb::heights_2() && v.sound3DHeight2Selection == Sound3DHeight2Selection::off)
            continue;
        if (o == comb::heights_3() && v.sound3DHeight3Selection == Sound3DHeight3Selection::off)
            continue;
        if (o == comb::surrounds() && nano &&
            v.sound3DHeightSelection_1H_nano != Sound3DHeightSelection_1H_NANO::surround)
            continue;
        if (o->is_sub()) {
            // Subwoofers are configured once as a group, so the first subwoofer combination sends
            // the count and one shared crossover and later ones add nothing. A count of 0 is still
            // sent, without a crossover.
            if (!first_sub)
                continue;
            first_sub = false;
            const std::size_t n = c.subwoofer_combination_infos.size();
            confirm(fmt::format("{}: Settings the subwoofer count to {}", profile->name(), n),
                    fmt::format("SSSP{}1", idx), fmt::format("{}", n));
            if (n > 0) {
                const speaker_combination* subs = comb::subwoofers();
                confirm(fmt::format("{}: Setting the crossover for the {} to {} Hz", profile->name(),
                                    subs->name(), subwoofers_crossover_hz),
                        fmt::format("BMSP{}{:X}", idx, lookup_code(gen3_combination_codes(), subs)),
                        fmt::format("{}", subwoofers_crossover_hz));
            }
            continue;
        }
        const int code = lookup_code(gen3_combination_codes(), o);
        const speaker_info_t* info = c.speaker_combination_infos.try_get(o);
        const bool enabled = info && info->fx != 0;
        // The fronts have no on/off command; only their crossover is sent, and only when they are
        // enabled.
        if (o != comb::fronts())
            confirm(
                fmt::format("{}: {} the {}", profile->name(), enabled ? "Enabling" : "Disabling", o->name()),
                fmt::format("SSSP{}{:X}", idx, code), enabled ? "1" : "0");
        if (!enabled)
            continue;
        const std::string mnemonic = fmt::format("BMSP{}{:X}", idx, code);
        // `info` cannot be null here, because a combination without an entry was left out as not
        // enabled. Anything but `small` is sent as full range, whatever its fx.
        if (info->high_pass_order_ordinal != speaker_info_t::small)
            confirm(fmt::format("{}: Setting the {} to full range", profile->name(), o->name()), mnemonic,
                    full_range_code);
        else
            confirm(fmt::format("{}: Setting the crossover for the {} to {} Hz", profile->name(), o->name(),
                                info->fx),
                    mnemonic, fmt::format("{}", info->fx));
    }
}

// Type 6 addresses crossovers by combination code, not by profile index: the code comes first,
// then 5 for speakers or 0 for subwoofers. Profiles that share a combination therefore send the
// same mnemonic, each with its own value.
void upload_builder::add_type_6_crossovers(const speaker_profile* profile, const speaker_profile* source) {
    const customization_info& c = request.customizations->at(source);
    std::vector<const speaker_combination*> combinations;
    const speaker_combination* companion = nullptr;
    for (const speaker* who : context.profile_speakers(source)) {
        const speaker_combination* o = who->combination();
        // Both speakers of a pair share a combination, so it is kept once, in order of first
        // appearance.
        if (std::find(combinations.begin(), combinations.end(), o) == combinations.end())
            combinations.push_back(o);
        // The last combination that is not a subwoofer stays as the companion, whose crossover the
        // subwoofers take over below.
        if (!who->is_sub())
            companion = o;
    }
    // Full range, or the crossover when it has one.
    const auto send = [&](const speaker_combination* o, const std::string& mnemonic, unsigned fx) {
        if (fx == 0)
            confirm(fmt::format("{}: Setting the {} to full range", profile->name(), o->name()), mnemonic,
                    full_range_code);
        else
            confirm(
                fmt::format("{}: Setting the crossover for the {} to {} Hz", profile->name(), o->name(), fx),
                mnemonic, fmt::format("{}", fx));
    };
    const auto full_range_and_fx = [&](const speaker_combination* o) -> std::pair<bool, unsigned> {
        const speaker_info_t* info = c.speaker_combination_infos.try_get(o);
        if (!info)
            return {false, 0};
        return {info->high_pass_order_ordinal != speaker_info_t::small, info->fx};
    };
    for (const speaker_combination* o : combinations) {
        const int code = lookup_code(gen3_combination_codes(), o);
        if (!o->is_sub()) {
            const auto [full_range, fx] = full_range_and_fx(o);
            send(o, fmt::format("BMSP{}{:X}", code, 5), full_range ? 0 : fx);
            continue;
        }
        if (!companion)
            continue;
        // The subwoofer follows its companion: a small companion at 80 Hz gives 80 for both, and a
        // full-range one gives "30" for the speakers and 120 for the subwoofer. Without a
        // companion nothing is sent.
        const auto [full_range, fx] = full_range_and_fx(companion);
        send(o, fmt::format("BMSP{}{:X}", code, 0), full_range ? subwoofers_crossover_hz : fx);
    }
}

void upload_builder::add_bass_management(const speaker_profile* source, int idx,
                                         const std::vector<const speaker*>& list) {
    // Filters are kept per combination but sent per subwoofer channel, as three settings ending in
    // 0 for frequency, 1 for phase and 2 for polarity. A subwoofer without a filter is skipped,
    // leaving its settings untouched by this step.
    const auto* filters = request.phase_filters->try_get(source);
    if (!filters)
        return;
    for (const speaker* who : list) {
        if (!who->is_sub())
            continue;
        const basic_phase_filter* filter = filters->try_get(who->combination());
        if (!filter)
            continue;
        // Phases past half a turn are sent as the rest with the polarity inverted.
        const bool polarity = filter->phase > 180.0;
        // 270 degrees is sent as 90 with polarity 1. Exactly 180 stays 180 with polarity 0, as the
        // comparison is strict.
        const double phase = polarity ? filter->phase - 180.0 : filter->phase;
        // A frequency outside the range is moved to the nearest limit, so 150 is sent as 120
        // instead of being dropped.
        const unsigned frequency = std::clamp<unsigned>(filter->freq, lowest_bass_hz, highest_bass_hz);
        const char channel = lookup_code(gen3_speaker_channel_chars(), who);
        confirm(fmt::format("Setting frequency to {}", frequency), fmt::format("BMSP{}{}0", idx, channel),
                fmt::format("{}", frequency));
        confirm(fmt::format("Setting phase to {}", phase), fmt::format("BMSP{}{}1", idx, channel),
                fmt::format("{}", phase));
        confirm(fmt::format("Setting polarity to {}", polarity ? 1 : 0),
                fmt::format("BMSP{}{}2", idx, channel), polarity ? "1" : "0");
    }
}

void upload_builder::add_levels_and_distances(const speaker_profile* profile, const speaker_profile* source,
                                              int idx, const std::vector<const speaker*>& list) {
    const customization_info& c = request.customizations->at(source);
    const levels_t* levels = request.levels->try_get(source);
    const speaker_distances_t* distances = request.distances->try_get(source);
    // Several subwoofers add up: each is trimmed by two thirds of their allowance.
    static constexpr double allowance_db[] = {0.0, 0.0, 6.0, 9.5, 12.0};
    // Type 6 counts as having no subwoofers, so it gets no trim. More than four use the last table
    // entry, which keeps the index in range.
    const std::size_t n = model_type == 6 ? 0 : c.subwoofer_combination_infos.size();
    const double allowance = allowance_db[std::min<std::size_t>(n, std::size(allowance_db) - 1)];
    const distance_units_table& table = settings.distance_units;
    // Every unit other than imperial is treated as metric, the same split as in the "GCDU"
    // command, so the steps match the units the device was told.
    const distance_units units =
        request.units == distance_units::imperial ? distance_units::imperial : distance_units::metric;
    for (const speaker* who : list) {
        if (!combination_enabled(c, who->combination()))
            continue;
        const char channel = lookup_code(gen3_speaker_channel_chars(), who);
        const level_entry* entry = levels ? levels->speaker_level.try_get(who) : nullptr;
        // A speaker without a level entry still gets a level, starting from 0 dB, whereas one
        // without a distance gets no distance command.
        double level = entry ? entry->db_offset : 0.0;
        // With two subwoofers the trim is 6.0 * 2 / 3 = 4 dB, so an offset of -1 and a room gain
        // of 3 give -2 dB before quantising. Four subwoofers are trimmed by 8 dB.
        if (who->is_sub())
            level += c.room_curve.room_gain_level - allowance * 2.0 / 3.0;
        const std::string level_text = fmt::format("{:.1f}", quantize_level(level));
        confirm(fmt::format("{}: Setting the {} level to {} dB", profile->name(), who->name(), level_text),
                fmt::format("LCSP{}{}", idx, channel), level_text);
        const double* distance = distances ? distances->try_get(who) : nullptr;
        if (!distance)
            continue;
        const double ms = table.scale_value(*distance, static_cast<int32_t>(units));
        // The quantised value is rounded to the nearest whole number, not truncated, because the
        // command takes an integer.
        const long steps = std::lround(table.quantize(ms, units));
        confirm(fmt::format("{}: Setting the {} distance to {}", profile->name(), who->name(), steps),
                fmt::format("LPSP{}{}", idx, channel), fmt::format("{:d}", steps));
    }
}

// Sends the gap between the configured reference level and the source's measured one. With a
// reference of 75, a sum of 80 gives -5 dB before quantising, a sum of 70 gives 0.0, and a sum of
// 95 is held at -15.0. An exact match sends nothing.
void upload_builder::add_calibration_level(const speaker_profile* profile, const speaker_profile* source,
                                           int idx) {
    if (settings.level_mode != 1)
        return;
    // A profile without levels reads as a reference of 0 dB, which sends 0.0.
    const levels_t* levels = request.levels->try_get(source);
    const level_entry reference = levels ? levels->reference_level : level_entry{};
    const double sum = reference.db_spl + reference.db_offset;
    if (sum == settings.reference_level_db)
        return;
    const double difference = settings.reference_level_db - sum;
    // The device only takes the calibration level down.
    const double value = std::clamp(difference < 0.0 ? quantize_level(difference) : 0.0,
                                    -highest_calibration_level_db, highest_calibration_level_db);
    const std::string text = fmt::format("{:.1f}", value);
    confirm(fmt::format("{}: Setting the 'Calibration Level' to {} dB", profile->name(), text),
            fmt::format("LCSP{}0", idx), text);
}

} // namespace

std::vector<uint8_t> build_gen3_coefficient_image(int32_t model_type,
                                                  const vlt_gen3_measurement_context& context,
                                                  const rate_filters_per_profile& filters,
                                                  const profile_enables_t& profile_enables,
                                                  unsigned sections_per_channel) {
    const bool compact = gen3_is_compact_model(model_type);
    // Zero-filled from the start, so whatever the records do not reach in a slot, and the last 4
    // bytes of the full image, stay zero.
    std::vector<uint8_t> image(compact ? gen3_compact_image_size : gen3_full_image_size, 0);
    const std::size_t slot_size = compact ? gen3_compact_slot_size : gen3_full_slot_size;
    const auto rates = gen3_sampling_frequencies();
    for (const auto& [profile, index] : gen3_profile_indexes()) {
        const speaker_profile* source = source_profile(model_type, profile_enables, profile);
        // Indexes start at 1. Index 3 starts at byte 65536 of the full image and at 25200 of the
        // compact one.
        const std::size_t base = static_cast<std::size_t>(index - 1) * slot_size;
        std::size_t at = base;
        if (!compact) {
            std::copy(start_marker.begin(), start_marker.end(),
                      image.begin() + static_cast<std::ptrdiff_t>(base));
            at = base + full_header_size;
        }
        const auto* source_filters = filters.try_get(source);
        // The presence of left-surround filters decides which channel list the context returns, so
        // the layout follows the source profile's filters.
        const bool uses_surrounds = source_filters && source_filters->contains(spk::surround_left());
        const auto channels = context.upload_speakers(source, uses_surrounds);
        // The nesting sets the record order: all channels of the first rate, then all of the
        // second. Records carry no labels, so changing this order would assign filters to the
        // wrong channels.
        for (const sampling_frequency* rate : rates)
            for (const speaker* who : channels) {
                const biquad_set* set = find_rate_filter(filters, source, who, rate);
                if (set)
                    write_channel(image, at, *set, context.is_up_firing_height(who), rate, compact,
                                  sections_per_channel);
                else // a channel without filters passes through, with no fixed sections
                    write_channel(image, at, biquad_set(sections_per_channel), false, rate, compact,
                                  sections_per_channel);
            }
        if (compact)
            continue;
        // The end marker must be in place before the CRC is taken, since the CRC covers everything
        // from the first record to the end of the marker. The header stays outside it, so its
        // fields can be filled afterwards.
        std::copy(end_marker.begin(), end_marker.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
        at += end_marker.size();
        const std::size_t payload = base + full_header_size;
        put_u32(image, base + 8, crc32_buffer(image.data() + payload, at - payload));
        put_u32(image, base + 12, 1);
    }
    // One checksum covers all four slots and is stored right behind them, so it can only be
    // computed once the loop has filled every slot.
    if (compact)
        put_u32(image, gen3_compact_checksum_offset,
                crc32_buffer(image.data(), gen3_compact_checksum_offset));
    return image;
}

std::unique_ptr<command_generator> make_gen3_upload_commands(int32_t model_type,
                                                             const measurement_settings& settings,
                                                             const gen3_upload_request& request) {
    // Every profile's name and the customisation it reads (its own, or Profile 1's
    // while it is disabled) are there before anything is built. A disabled profile
    // has no customisation of its own: the calculation gives one only to the profiles
    // it plans, and the upload never reads it.
    for (const speaker_profile* profile : gen3_speaker_profiles(model_type)) {
        // at() is called only for its exception: a missing name or customisation throws
        // std::out_of_range here. Names are required for type 6 too, although it sends none.
        request.profile_names->at(profile);
        request.customizations->at(source_profile(model_type, *request.profile_enables, profile));
    }
    auto gen = std::make_unique<basic_command_generator>();
    upload_builder builder(model_type, settings, request, *gen);
    const bool full = gen3_is_full_model(model_type);
    // The mark is cleared before the erase and set again by the very last command, so an upload
    // that stops halfway leaves the device marked as invalid.
    gen->add_set(command_mode::getter, "Marking zov as invalid...", "Z1ZOVVAL", "0");
    gen->add(basic_command(command_mode::getter, "Erasing old coefficients...", fmt::format("PRGS{:1X}", 0),
                           "1", programming_timeout));
    builder.add_image();
    gen3_context_of(request.context).append_speaker_setup_commands(model_type, *gen);
    // The units are sent only when some profile has distances, and before the profiles, whose
    // distance steps are counted in them.
    const bool any_distance = std::any_of(request.distances->begin(), request.distances->end(),
                                          [](const auto& entry) { return !entry.second.empty(); });
    if (any_distance) {
        const int units = request.units == distance_units::imperial ? 0 : 1;
        gen->add_set(command_mode::getter, fmt::format("Setting the units to {:d}", units), "GCDU",
                     fmt::format("{:d}", units));
    }
    for (const speaker_profile* profile : gen3_speaker_profiles(model_type))
        builder.add_profile(profile);
    // The full models take the upload time and name as whitelisted text, the others as hex,
    // matching how add_profile_name encodes profile names.
    const device_text_form form = full ? device_text_form::whitelisted : device_text_form::hex;
    gen->add(make_upload_time_command("Z1ZOVUPL", command_mode::getter, form));
    gen->add(make_zov_name_command("Z1ZOVNAM", request.name, command_mode::getter, form));
    gen->add_set(command_mode::getter, "Marking zov as valid...", "Z1ZOVVAL", "1");
    return gen;
}

// Only the validity mark, date and name are reset; no command here erases the coefficients. The
// control commands with true and false enclose the changes, so the second must stay last.
std::unique_ptr<command_generator> make_gen3_erase_commands() {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(gen3_control_command(true));
    gen->add_set(command_mode::getter, "Marking zov as invalid...", "Z1ZOVVAL", "0");
    gen->add_set(command_mode::getter, "Upload Date", "Z1ZOVUPL", "");
    gen->add(make_zov_name_command("Z1ZOVNAM", "", command_mode::getter, device_text_form::whitelisted));
    gen->add(gen3_control_command(false));
    return gen;
}

} // namespace gen3_priv

std::unique_ptr<command_generator> vlt_gen3_base::upload_commands(
    std::string name, const measurement_context* context, const levels_per_profile& levels,
    distance_units units, const distances_per_profile& distances,
    const phase_filters_per_profile& phase_filters, const target_customizations_map& customizations,
    const rate_filters_per_profile& filters, const profile_enables_t& profile_enables,
    const profile_names_t& profile_names) const {
    // Filled by position, so the order must follow the fields of gen3_upload_request. Apart from
    // the name and units, the request only points at the caller's objects, which must stay alive
    // during the call.
    const gen3_priv::gen3_upload_request request{std::move(name),  context,        &levels,         units,
                                                 &distances,       &phase_filters, &customizations, &filters,
                                                 &profile_enables, &profile_names};
    return gen3_priv::make_gen3_upload_commands(model_type_, settings_, request);
}

std::unique_ptr<command_generator> vlt_gen3_base::erase_commands() const {
    return gen3_priv::make_gen3_erase_commands();
}

} // namespace zov
