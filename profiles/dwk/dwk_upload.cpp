/*
 * Turns filters, levels and target settings into the complete command sequence for one zone. The
 * filters become a flat byte payload, which is cut into hex blocks that each carry a CRC; a header
 * with the payload's CRC and length is filled in afterwards, and crossover, levels, date and name
 * follow. Order matters: the erase comes first, and the power-on command holds its reply back so
 * that the final enable reaches a zone that is ready. The payload is computed while the generator
 * is built, so a cascade of the wrong length throws before a command is sent.
 */
#include "profiles/dwk/dwk_upload.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "core/time_source.h"
#include "device/commands/lookup_code.h"
#include "device/profile/profile_functions.h"
#include "dsp/engine/crc32.h"
#include "profiles/dwk/dwk.h"
#include "profiles/dwk/dwk_measurement_context.h"

namespace zov::dwk_internal {
namespace {

using namespace std::chrono_literals;

// Ten sections of six 32-bit words make 240 bytes for each profile, speaker and rate.
constexpr std::size_t sections_per_channel = 10;
constexpr std::size_t words_per_section = 6;
// The zone needs this long after power-on before it takes the enable.
constexpr auto power_on_wait = 3s;

// Lowest byte first, whatever the host's byte order: 2 becomes 02 00 00 00.
void put_u32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// "PRGB{n}" with the address, the length, the bytes in hex and their CRC.
basic_command block_command(unsigned n, std::size_t address, const uint8_t* bytes, std::size_t count,
                            std::string description) {
    // Address and length are fixed-width hex: 128 bytes at address 12 in zone 1 start with
    // "PRGB1", "0000000C", "0080". The reserve covers two digits per byte and eight for the CRC.
    std::string text = fmt::format("PRGB{}{:08X}{:04X}", n, address, count);
    text.reserve(text.size() + 2 * count + 8);
    for (std::size_t i = 0; i < count; ++i)
        fmt::format_to(std::back_inserter(text), "{:02X}", bytes[i]);
    // The CRC is taken over the raw bytes, not over their hex text, and leaves out the address and
    // length.
    fmt::format_to(std::back_inserter(text), "{:08X}", crc32_buffer(bytes, count));
    return basic_command(send_only, command_mode::both, std::move(description), std::move(text));
}

// A set whose query reply is accepted only once the zone has had time to power on.
class power_on_command final : public basic_command {
public:
    using basic_command::basic_command;

    // The wait counts from the moment the set request is built, so asking for the setter again
    // starts it afresh.
    request_t setter() override {
        deadline = time_now() + power_on_wait;
        return basic_command::setter();
    }
    // Blocks the caller until the deadline, but only for a reply the base class accepts as done;
    // other results return at once.
    VGR verify_getter(std::string_view reply) override {
        const VGR result = basic_command::verify_getter(reply);
        if (result == VGR::done)
            time_source::current()->sleep_until(deadline);
        return result;
    }

private:
    time_source::clock::time_point deadline{};
};

// A disabled profile borrows from the first one. Callers loop over speaker_profiles, so front()
// has an element; at() throws for a profile missing from the enables.
const speaker_profile* filter_source(const measurement_settings& settings, const profile_enables_t& enables,
                                     const speaker_profile* profile) {
    return enables.at(profile) ? profile : settings.speaker_profiles.front();
}

} // namespace

std::vector<uint8_t> build_coefficient_payload(const measurement_settings& settings,
                                               const rate_filters_per_profile& filters,
                                               const profile_enables_t& profile_enables) {
    std::vector<uint8_t> payload;
    // One profile, two speakers and three rates give 1 * 2 * 3 * 240 = 1440 bytes.
    payload.reserve(settings.speaker_profiles.size() * settings.speakers.size() *
                    settings.sampling_frequencies.size() * sections_per_channel * words_per_section * 4);
    for (const speaker_profile* profile : settings.speaker_profiles) {
        const speaker_profile* source = filter_source(settings, profile_enables, profile);
        for (const speaker* who : settings.speakers)
            for (const sampling_frequency* rate : settings.sampling_frequencies) {
                biquad_set set(sections_per_channel);
                // Each lookup step may come back null, and then the default set of ten sections
                // stays in place.
                const auto* speakers = filters.try_get(source);
                const auto* rates = speakers ? speakers->try_get(who) : nullptr;
                if (const biquad_set* found = rates ? rates->try_get(rate) : nullptr)
                    set = *found;
                // The payload has no channel markers, so a channel of another size would shift the
                // position of those after it.
                if (set.sections.size() != sections_per_channel)
                    throw std::runtime_error("Critical internal error, EQ capability mismatch");
                for (const biquad& section : biquads_with_gain(set)) {
                    // The shift goes between the b and the a words; this order is part of the
                    // image layout.
                    const biquad_q31 q = quantize_biquad_q31(section);
                    for (const int32_t word : {q.b0, q.b1, q.b2, q.shift, q.a1, q.a2})
                        put_u32(payload, static_cast<uint32_t>(word));
                }
            }
    }
    return payload;
}

// Doubling before rounding gives the half-dB steps: 3.3 becomes 6.6, then 7, then 3.5. An input of
// 13 is clamped to 12, and -0.2 ends as 0.0, which prints without a minus sign.
double device_level(double db) {
    const double clamped = std::clamp(db, -level_limit_db, level_limit_db);
    // std::round takes halves away from zero; adding 0 turns -0 into 0.
    return std::round(clamped * 2.0) / 2.0 + 0.0;
}

// The levels, customizations, filters and profile_enables pointers of the request must not be
// null; they are dereferenced here while the commands are built.
std::unique_ptr<command_generator> make_upload_commands(const measurement_settings& settings,
                                                        const upload_request& request) {
    const unsigned n = zone_number(measured_zone_of(request.context));
    // Owned commands: the power-on wait is a command class of its own.
    auto gen = std::make_unique<basic_pcommand_generator>();
    const auto set = [&](std::string description, std::string mnemonic, std::string value) {
        gen->emplace_command(command_mode::both, std::move(description), std::move(mnemonic),
                             std::move(value));
    };
    const auto add = [&](basic_command c) { gen->add(std::make_unique<basic_command>(std::move(c))); };
    set("Erasing old coefficients...", fmt::format("PRGS{}", n), "1");
    // The header goes first but is known last: its place is kept.
    const unsigned header_position = gen->size();
    add(basic_command(send_only, command_mode::both, "", ""));

    const std::vector<uint8_t> payload =
        build_coefficient_payload(settings, *request.filters, *request.profile_enables);
    // Addresses are shifted by the 12 header bytes, so block 2 starts at 12 + 128 = 140. The last
    // block may be shorter: 1440 bytes make eleven full blocks and one of 32.
    for (std::size_t offset = 0, k = 1; offset < payload.size(); offset += upload_block_size, ++k) {
        const std::size_t count = std::min(upload_block_size, payload.size() - offset);
        add(block_command(n, image_header_size + offset, payload.data() + offset, count,
                          fmt::format("Programming block {}", k)));
    }
    // The length includes the header while the CRC covers the payload alone: 1440 payload bytes
    // give an image length of 1452.
    const auto image_length = static_cast<uint32_t>(image_header_size + payload.size());
    const uint32_t payload_crc = crc32_buffer(payload.data(), payload.size());
    add(basic_command(send_only, command_mode::both, "Setting startup information...",
                      fmt::format("PRGF{}1{:08X}{:08X}", n, image_length, payload_crc)));
    // The header repeats the CRC and length sent with "PRGF", in the order CRC, length, tag.
    std::vector<uint8_t> header;
    for (const uint32_t word : {payload_crc, image_length, image_header_tag})
        put_u32(header, word);
    // Replaces the empty placeholder with the block for address 0, so the header is still sent
    // before the payload blocks.
    gen->commands.at(header_position) =
        std::make_unique<basic_command>(block_command(n, 0, header.data(), header.size(), ""));

    for (const speaker_profile* profile : settings.speaker_profiles) {
        const customization_info& c =
            request.customizations->at(filter_source(settings, *request.profile_enables, profile));
        const speaker_info_t* fronts =
            c.speaker_combination_infos.try_get(basic_speaker_combination::fronts());
        // Fronts that play full range need no crossover.
        const unsigned crossover =
            fronts && fronts->high_pass_order_ordinal == speaker_info_t::small ? fronts->fx.hz : 0;
        set(fmt::format("Setting the crossover to {} Hz", crossover), fmt::format("Z{}XOV", n),
            fmt::format("{}", crossover));
        // Levels are looked up under the profile itself, even where filters and customization come
        // from the first profile. A missing entry counts as an offset of 0 dB.
        const levels_t* levels = request.levels->try_get(profile);
        for (const speaker* who : settings.speakers) {
            const level_entry* entry = levels ? levels->speaker_level.try_get(who) : nullptr;
            const double room_gain = who->is_sub() ? c.room_curve.room_gain_level : 0.0;
            // Room gain and offset are added before limiting, so a subwoofer with 10 dB of gain
            // and 4 dB of offset is sent as 12.0.
            const double level = device_level(room_gain + (entry ? entry->db_offset : 0.0));
            set(fmt::format("Setting the level for the {} to {:3.1f} dB", who->name(), level),
                fmt::format("Z{}SLO{}", n, lookup_code(speaker_level_channels(), who)),
                fmt::format("{:3.1f}", level));
        }
    }
    add(make_upload_time_command(fmt::format("Z{}ZOVUPL", n), command_mode::both));
    add(make_zov_name_command(fmt::format("Z{}ZOVNAM", n), request.name, command_mode::both));
    gen->add(std::make_unique<power_on_command>(command_mode::both, "Check if ZOV has been uploaded",
                                                fmt::format("Z{}POW", n), "1"));
    set(fmt::format("Enabling ZOV for zone {}", n), fmt::format("Z{}ZOVEN", n), "1");
    return gen;
}

} // namespace zov::dwk_internal

namespace zov {

// Distances, their units, phase filters and profile names are not used by these devices' upload.
// The request holds only addresses of the arguments, which is enough because they are read before
// this call returns.
std::unique_ptr<command_generator>
dwk::upload_commands(std::string name, const measurement_context* context, const levels_per_profile& levels,
                     distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                     const target_customizations_map& customizations, const rate_filters_per_profile& filters,
                     const profile_enables_t& profile_enables, const profile_names_t&) const {
    return dwk_internal::make_upload_commands(
        settings_, {std::move(name), context, &levels, &customizations, &filters, &profile_enables});
}

} // namespace zov
