// The stereo line's upload: one coefficient image of the four speaker
// profiles written in blocks with CRC-32 checks, then per profile its name,
// subwoofer mode, crossover and per channel level, distance, phase and polarity.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "dsp/engine/crc32.h"
#include "profiles/stereo_amp_and_preamp.h"
#include "profiles/stereo_context.h"

namespace zov {

namespace qln_amp_and_preamp {

namespace {

using sp = basic_speaker;

constexpr size_t block_bytes = 128;
// The image starts right behind the header, three 32-bit words at address 0, so this must stay
// equal to the bytes put into the header block or the two would overlap or leave a gap.
constexpr uint32_t header_bytes = 12;
constexpr int main_sections = 15;
constexpr int sub_sections = 10;
constexpr double level_limit_db = 12.0;
constexpr double two_mono_offset_db = -4.0;

// Appends the value low byte first whatever the byte order of the host: 0x12345678 becomes 78 56
// 34 12.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

std::string hex(const uint8_t* bytes, size_t n) {
    std::string out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i)
        out += fmt::format("{:02X}", bytes[i]);
    return out;
}

// Address, length and CRC are printed as numbers, high digit first, while the data bytes keep
// their buffer order. The CRC covers the data alone. A full block has the length field 0080, a
// last one of 44 bytes 002C.
std::string block_text(uint32_t address, const uint8_t* bytes, size_t n) {
    return fmt::format("PRGB1{:08X}{:04X}{}{:08X}", address, n, hex(bytes, n), crc32_buffer(bytes, n));
}

// The device count row of the units: imperial 2, metric 3, else 1.
int32_t count_key(distance_units units) {
    const auto u = static_cast<int32_t>(units);
    return u == 0 ? 2 : u == 1 ? 3 : 1;
}

// Filters are kept per speaker combination, so speakers sharing one get the same filter. A profile
// or combination without an entry gives null, and neither phase nor polarity is then sent.
const basic_phase_filter* phase_of(const phase_filters_per_profile& filters, const speaker_profile* p,
                                   const speaker* who) {
    const auto* per_combination = filters.try_get(p);
    return per_combination ? per_combination->try_get(who->combination()) : nullptr;
}

// One output of the device and the source of its values: device_speaker selects the code in the
// command, measured is the key for level, distance and phase, and offset_db is added before the
// level is clamped.
struct channel {
    const speaker* device_speaker;
    const speaker* measured;
    double offset_db;
};

} // namespace

// Picks the first and the last subwoofer, in the order of settings.speakers, that has a level in
// the profile. A lone subwoofer fills both places. With none both stay null and the entry is still
// stored, so users of the map must check for null as pair_of does.
subwoofer_pairs map_measured_subwoofers(const measurement_settings& settings,
                                        const levels_per_profile& levels) {
    subwoofer_pairs pairs;
    for (const auto& [profile, level] : levels) {
        std::pair<const speaker*, const speaker*> pair{nullptr, nullptr};
        for (const speaker* s : settings.speakers) {
            if (!s->is_sub() || !level.speaker_level.try_get(s))
                continue;
            pair.second = s;
            if (!pair.first)
                pair.first = s;
        }
        pairs.insert_or_assign(profile, pair);
    }
    return pairs;
}

// Clamps the sum first, then rounds to the nearest half dB, halves away from zero. Gain 3.0,
// offset -4.0 and trim -1.7 sum to -2.7, doubled -5.4, rounded -5, giving -2.5; a sum of 14
// becomes 12. The limit is itself a multiple of 0.5, so rounding cannot pass it.
double channel_level(double room_gain_db, double offset_db, double trim_db) {
    const double level = std::clamp(room_gain_db + offset_db + trim_db, -level_limit_db, level_limit_db);
    return static_cast<double>(std::llround(level * 2)) * 0.5;
}

// Lays the words out by channel, then rate, then section, with no markers between them, so only
// the position tells what a coefficient belongs to. Each section takes six words, 24 bytes.
std::vector<uint8_t>
coefficient_image(const measurement_settings& settings, const rate_filters_per_profile& filters,
                  const std::vector<std::pair<const speaker_profile*, const speaker*>>& channels) {
    std::vector<uint8_t> image;
    for (const auto& [source, who] : channels) {
        for (const sampling_frequency* rate : settings.sampling_frequencies) {
            const size_t n = who->is_sub() ? sub_sections : main_sections;
            // The default set of n sections is used when the profile, speaker or rate has no
            // filter, so the channels behind it keep their places in the image.
            biquad_set set(n);
            if (const auto* per_speaker = filters.try_get(source))
                if (const auto* per_rate = per_speaker->try_get(who))
                    if (const biquad_set* found = per_rate->try_get(rate))
                        set = *found;
            // A filter of another length would shift all the data behind it, so the upload stops
            // with an exception instead.
            if (set.sections.size() != n)
                throw std::runtime_error("Critical internal error, EQ capability mismatch");
            for (const biquad& section : biquads_with_gain(set)) {
                const biquad_q31 q = quantize_biquad_q31(section);
                for (int32_t word : {q.b0, q.b1, q.b2, q.shift, q.a1, q.a2})
                    put_u32(image, static_cast<uint32_t>(word));
            }
        }
    }
    return image;
}

} // namespace qln_amp_and_preamp

using namespace qln_amp_and_preamp;

std::unique_ptr<command_generator> stereo_amp_and_preamp::upload_commands(
    std::string name, const measurement_context* context, const levels_per_profile& levels,
    distance_units units, const distances_per_profile& distances,
    const phase_filters_per_profile& phase_filters, const target_customizations_map& customizations,
    const rate_filters_per_profile& filters, const profile_enables_t& profile_enables,
    const profile_names_t& profile_names) const {
    const auto* stereo = dynamic_cast<const measurement_context_implementation*>(context);
    if (!stereo)
        throw std::invalid_argument("the upload needs the stereo measurement context");
    const zov::measurement_settings& s = settings_;
    // A disabled profile takes its filters, subwoofer mode, crossovers and room gain from the
    // first profile, whether or not that one is enabled. Its name and its slot on the device stay
    // its own.
    const auto source_of = [&](const speaker_profile* p) {
        return profile_enables.at(p) ? p : s.speaker_profiles.front();
    };
    const subwoofer_pairs pairs = map_measured_subwoofers(s, levels);
    // With no measured subwoofer both places fall back to subwoofer 1, so the code below can use
    // the pair without null checks.
    const auto pair_of = [&](const speaker_profile* source) {
        const auto* pair = pairs.try_get(source);
        if (!pair || !pair->first)
            return std::pair<const speaker*, const speaker*>{sp::subwoofer_1(), sp::subwoofer_1()};
        return *pair;
    };

    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Erasing old coefficients...", "PRGS1", "1");
    // Holds the place of the header block, which can only be made from the whole image.
    gen->add_query(command_mode::both, "dummy", "dummy");

    std::vector<std::pair<const speaker_profile*, const speaker*>> channels;
    for (const speaker_profile* p : s.speaker_profiles) {
        const speaker_profile* source = source_of(p);
        const auto pair = pair_of(source);
        for (const speaker* who : {static_cast<const speaker*>(sp::front_left()),
                                   static_cast<const speaker*>(sp::front_right()), pair.first, pair.second})
            channels.emplace_back(source, who);
    }
    const std::vector<uint8_t> image = coefficient_image(s, filters, channels);
    // An image of 300 bytes goes out as blocks of 128, 128 and 44 bytes at addresses 12, 140 and
    // 268; the last block is sent short, without padding.
    for (size_t at = 0, k = 0; at < image.size(); at += block_bytes, ++k) {
        const size_t n = std::min(block_bytes, image.size() - at);
        gen->add_raw(command_mode::both, fmt::format("Programming block {}", k + 1),
                     block_text(static_cast<uint32_t>(header_bytes + at), image.data() + at, n));
    }
    // The checksum runs over the image without the header, while the total counts the header too:
    // 300 bytes of image give 312. Both go into the header and again into the startup command,
    // there in the opposite order.
    const uint32_t image_crc = crc32_buffer(image.data(), image.size());
    const auto total = static_cast<uint32_t>(image.size() + header_bytes);
    std::vector<uint8_t> header;
    put_u32(header, image_crc);
    put_u32(header, total);
    put_u32(header, 2);
    // Index 1 is the placeholder queued right after the erase command. A command added ahead of it
    // would move it, and the header would replace the wrong entry.
    gen->replace(
        1, basic_command(send_only, command_mode::both, "", block_text(0, header.data(), header.size())));
    gen->add_raw(command_mode::both, "Setting startup information...",
                 fmt::format("PRGF11{:08X}{:08X}", total, image_crc));

    const bool any_distance = std::any_of(distances.begin(), distances.end(),
                                          [](const auto& entry) { return !entry.second.empty(); });
    if (any_distance)
        gen->add_set(command_mode::both, fmt::format("Setting units to {}", static_cast<int32_t>(units)),
                     "ZOVSUMS", fmt::format("{}", static_cast<int32_t>(units)));

    const distance_units_table& table = s.distance_units;
    for (const speaker_profile* p : s.speaker_profiles) {
        const int index = lookup_code<int>(qln_profile_codes(), p);
        const speaker_profile* source = source_of(p);
        const profile_settings& source_record = stereo->record(source);
        const customization_info& custom = customizations.at(source);

        const std::string profile_name = sanitize_device_text(profile_names.at(p), s.max_profile_name_length);
        gen->add_set(command_mode::both,
                     fmt::format("{}: Setting the profile name to '{}'", p->name(), profile_name),
                     fmt::format("ZOVPNM{}", index), profile_name);
        const auto mode = static_cast<int32_t>(source_record.sub_state);
        gen->add_set(command_mode::both, fmt::format("{}: Setting sub mode to {}", p->name(), mode),
                     fmt::format("ZOVSM{}", index), fmt::format("{}", mode));
        for (const speaker_combination* combination : s.speaker_combinations) {
            if (combination->is_sub())
                continue;
            // Zero is sent for a combination without an entry or with an ordinal other than small;
            // a small one with fx 80 sends 80.
            unsigned crossover = 0;
            if (const auto* info = custom.speaker_combination_infos.try_get(combination))
                if (info->high_pass_order_ordinal == speaker_info_t::small)
                    crossover = info->fx;
            gen->add_set(
                command_mode::both,
                fmt::format("{}: Setting the crossover for the {} to {} Hz", p->name(), combination->name(),
                            crossover),
                fmt::format("ZOVXOS{}{}", index, lookup_code<int>(qln_combination_codes(), combination)),
                fmt::format("{}", crossover));
        }

        const auto pair = pair_of(source);
        const double sub_offset = source_record.sub_state == sub_state::two_mono ? two_mono_offset_db : 0.0;
        // When the pair holds one subwoofer twice, the second device channel looks up its values
        // under subwoofer 2 itself. In two mono mode both subwoofer channels start from -4 dB, the
        // front channels from 0.
        const channel all[] = {
            {sp::front_left(), sp::front_left(), 0.0},
            {sp::front_right(), sp::front_right(), 0.0},
            {sp::subwoofer_1(), pair.first, sub_offset},
            {sp::subwoofer_2(), pair.second == pair.first ? sp::subwoofer_2() : pair.second, sub_offset},
        };
        const levels_t* level = levels.try_get(p);
        const speaker_distances_t* distance = distances.try_get(p);
        for (const channel& c : all) {
            const int code = lookup_code<int>(qln_speaker_codes(), c.device_speaker);
            const level_entry* trim = level ? level->speaker_level.try_get(c.measured) : nullptr;
            // Room gain counts for subwoofers only, and a missing trim is taken as 0, so a level
            // is sent for each channel. Distance and phase are left out when they have no value.
            const double db = channel_level(c.measured->is_sub() ? custom.room_curve.room_gain_level : 0.0,
                                            c.offset_db, trim ? trim->db_offset : 0.0);
            gen->add_set(command_mode::both,
                         fmt::format("{}: Setting the level for the {} to {:3.1f} dB", p->name(),
                                     c.measured->name(), db),
                         fmt::format("ZOVSLS{}{}", index, code), fmt::format("{:3.1f}", db));
            if (const double* d = distance ? distance->try_get(c.measured) : nullptr) {
                const auto count = std::llround(
                    table.quantize_key(table.scale_value(*d, static_cast<int32_t>(units)), count_key(units)));
                gen->add_set(command_mode::both,
                             fmt::format("{}: Setting the level for the {} to {}", p->name(),
                                         c.measured->name(), count),
                             fmt::format("ZOVSDS{}{}", index, code), fmt::format("{}", count));
            }
            if (const basic_phase_filter* phase = phase_of(phase_filters, p, c.measured)) {
                double degrees = phase->phase;
                int polarity = 0;
                // Angles above 180 are split into a polarity flip and the rest: 200 is sent as
                // phase 20 with polarity 1. Exactly 180 stays as it is, with polarity 0.
                if (degrees > 180) {
                    polarity = 1;
                    degrees -= 180;
                }
                gen->add_set(command_mode::both, fmt::format("Setting phase to {}", degrees),
                             fmt::format("ZOVSPH{}{}", index, code - 2), fmt::format("{}", degrees));
                gen->add_set(command_mode::both, fmt::format("Setting polarity to {}", polarity),
                             fmt::format("ZOVSPO{}{}", index, code - 2), fmt::format("{}", polarity));
            }
        }
    }
    gen->add(make_upload_time_command("ZOVUPL", command_mode::both));
    gen->add(make_zov_name_command("ZOVNAM", std::move(name), command_mode::both));
    gen->add_raw(command_mode::both, "Enabling ZOV for all inputs", "ZOVENS991");
    // Saving is queued last, behind the settings above; a new setting belongs before this line.
    gen->add_raw(command_mode::both, "Saving the settings", "ZOVSAV1");
    return gen;
}

} // namespace zov
