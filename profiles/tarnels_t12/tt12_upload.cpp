#include "profiles/tarnels_t12/tt12_upload.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "core/biquad_set.h"
#include "core/sampling_frequency.h"
#include "core/speaker_profile.h"
#include "device/commands/coefficient_packing.h"
#include "dsp/engine/crc32.h"

namespace zov::tarnels_t12_detail {
namespace {

void put_u32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// "{p}PRGB1" with the offset, the length, the bytes in hex and their CRC.
basic_command block_command(std::string_view prefix, std::size_t offset, const uint8_t* bytes,
                            std::size_t count, std::string description) {
    std::string text = fmt::format("{}PRGB1{:08X}{:04X}", prefix, offset, count);
    for (std::size_t i = 0; i < count; ++i)
        fmt::format_to(std::back_inserter(text), "{:02X}", bytes[i]);
    fmt::format_to(std::back_inserter(text), "{:08X}", crc32_buffer(bytes, count));
    return basic_command(send_only, command_mode::both, std::move(description), std::move(text));
}

const biquad_set* find_filter(const rate_filters_per_profile& filters, const speaker* who) {
    const auto* speakers = filters.try_get(basic_speaker_profile::profile_1());
    const auto* rates = speakers ? speakers->try_get(who) : nullptr;
    return rates ? rates->try_get(basic_sampling_frequency::fs_48k()) : nullptr;
}

} // namespace

std::vector<uint8_t> make_eq_payload(const rate_filters_per_profile& filters, const speaker* who) {
    biquad_set set(sections_per_speaker);
    if (const biquad_set* found = find_filter(filters, who)) {
        if (found->sections.size() != sections_per_speaker)
            throw std::runtime_error("Critical internal error, EQ capability mismatch");
        set = *found;
    }
    std::vector<uint8_t> payload;
    payload.reserve(sections_per_speaker * 5 * 4);
    for (const biquad& section : biquads_with_gain_q29(set)) {
        const fixed_biquad q = biquad_to_q29(section);
        for (const int32_t word : {q.b0, q.b1, q.b2, q.a1, q.a2})
            put_u32(payload, static_cast<uint32_t>(word));
    }
    return payload;
}

void add_unit_eq_upload(basic_command_generator& gen, std::string_view prefix, const speaker* who,
                        const rate_filters_per_profile& filters) {
    const std::vector<uint8_t> payload = make_eq_payload(filters, who);
    const auto image_length = static_cast<uint32_t>(header_size + payload.size());
    const uint32_t payload_crc = crc32_buffer(payload.data(), payload.size());

    gen.add_set(command_mode::both, "Erasing old coefficients...", fmt::format("{}PRGS1", prefix), "1");
    std::vector<uint8_t> header;
    put_u32(header, payload_crc);
    put_u32(header, image_length);
    header.insert(header.end(), {header_tag, 0, 0, 0});
    gen.add(block_command(prefix, 0, header.data(), header.size(), ""));
    for (std::size_t offset = 0, k = 1; offset < payload.size(); offset += upload_block_size, ++k) {
        const std::size_t count = std::min(upload_block_size, payload.size() - offset);
        gen.add(block_command(prefix, header_size + offset, payload.data() + offset, count,
                              fmt::format("Programming block {}", k)));
    }
    gen.add(basic_command(send_only, command_mode::both, "Setting startup information...",
                          fmt::format("{}PRGF11{:08X}{:08X}", prefix, image_length, payload_crc)));
}

} // namespace zov::tarnels_t12_detail
