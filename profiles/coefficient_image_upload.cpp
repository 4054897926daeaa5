/*
 * Turns filter sections into the text commands that program them into a device. source_profile and
 * correction_or_flat pick the filters, the append functions pack them into a byte payload, and
 * append_image cuts that into blocks with a CRC each. The finish command is returned, not added,
 * so the caller must add it after the last block.
 */
#include "profiles/coefficient_image_upload.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "device/commands/coefficient_packing.h"
#include "device/profile/profile_functions.h"
#include "dsp/engine/crc32.h"

namespace zov::coefficient_image {
namespace {

// Header words and data blocks: the image type of the long header.
constexpr uint32_t image_type = 2;

// The length field counts bytes, not hex digits: a full block has the length 0080 and 256 digits
// of data. The data keeps its byte order, so the word 1 reads 01000000 there but 00000001 as an
// address.
std::string block_text(std::string_view prefix, std::size_t address, const uint8_t* bytes, std::size_t n,
                       uint32_t crc) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string data;
    data.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        data.push_back(digits[bytes[i] >> 4]);
        data.push_back(digits[bytes[i] & 0x0F]);
    }
    return fmt::format("{}PRGB1{:08X}{:04X}{}{:08X}", prefix, address, n, data, crc);
}

basic_command block_command(const framing& f, std::string description, std::string text) {
    if (f.block_mode == command_mode::none)
        return basic_command(send_only, std::move(description), std::move(text));
    return basic_command(send_only, f.block_mode, std::move(description), std::move(text));
}

void append_fixed(std::vector<uint8_t>& bytes, const std::vector<biquad>& sections,
                  fixed_biquad (*pack)(const biquad&)) {
    for (const biquad& s : sections) {
        const fixed_biquad w = pack(s);
        for (const int32_t v : {w.b0, w.b1, w.b2, w.a1, w.a2})
            append_u32(bytes, static_cast<uint32_t>(v));
    }
}

} // namespace

basic_command append_image(basic_command_generator& gen, const framing& f,
                           const std::vector<uint8_t>& payload) {
    gen.add_set(command_mode::both, "Erasing old coefficients...", f.prefix + "PRGS1", "1");
    // Held until the payload CRC is known.
    const unsigned header_at = gen.size();
    gen.add(basic_command(command_mode::both, "", "dummy"));

    uint32_t payload_crc = 0xFFFFFFFF;
    // With a payload of 300 bytes and a 12-byte header, the blocks hold 128, 128 and 44 bytes at
    // the addresses 12, 140 and 268. An empty payload gives no data block, but still a header and
    // a finish.
    for (std::size_t at = 0, k = 1; at < payload.size(); at += block_size, ++k) {
        const std::size_t n = std::min(block_size, payload.size() - at);
        payload_crc = crc32_update(payload_crc, payload.data() + at, n);
        gen.add(block_command(f, fmt::format("Programming block {}", k),
                              block_text(f.prefix, f.header_length + at, payload.data() + at, n,
                                         crc32_buffer(payload.data() + at, n))));
    }
    // Header and finish command both carry the CRC after this XOR, so it has to come before either
    // is built.
    payload_crc ^= 0x04C11DB7u;
    const std::size_t image_length = payload.size() + f.header_length;

    std::vector<uint8_t> header;
    append_u32(header, payload_crc);
    append_u32(header, static_cast<uint32_t>(image_length));
    // Only the two header lengths of the framing fit: another value would move the data addresses
    // but still write 8 header bytes.
    if (f.header_length == long_header_length)
        append_u32(header, image_type);
    gen.replace(header_at, block_command(f, "",
                                         block_text(f.prefix, 0, header.data(), header.size(),
                                                    crc32_buffer(header.data(), header.size()))));

    // A refused finish fails the upload: it is always awaited.
    return basic_command(send_only, command_mode::both, "Setting startup information...",
                         fmt::format("{}PRGF11{:08X}{:08X}", f.prefix, image_length, payload_crc));
}

const speaker_profile* source_profile(const measurement_settings& settings, const profile_enables_t& enables,
                                      const speaker_profile* profile) {
    // A profile missing from the enables throws even when the settings list no profiles, as the
    // lookup comes first. With an empty list a disabled profile stands for itself.
    if (enables.at(profile) || settings.speaker_profiles.empty())
        return profile;
    return settings.speaker_profiles.front();
}

biquad_set correction_or_flat(const rate_filters_per_profile& filters, const speaker_profile* profile,
                              const speaker* who, const sampling_frequency* rate, std::size_t sections,
                              bool* found) {
    const auto* speakers = filters.try_get(profile);
    const auto* rates = speakers ? speakers->try_get(who) : nullptr;
    const biquad_set* set = rates ? rates->try_get(rate) : nullptr;
    if (found)
        *found = set != nullptr;
    biquad_set out = set ? *set : biquad_set(sections);
    // A stored set of 8 sections where 10 are expected would shift all the data after it in the
    // payload.
    if (out.sections.size() != sections)
        throw std::runtime_error("Critical internal error, EQ capability mismatch");
    return out;
}

void append_u32(std::vector<uint8_t>& bytes, uint32_t word) {
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void append_q31_sections(std::vector<uint8_t>& bytes, const std::vector<biquad>& sections) {
    for (const biquad& s : sections) {
        const biquad_q31 w = quantize_biquad_q31(s);
        for (const int32_t v : {w.b0, w.b1, w.b2, w.shift, w.a1, w.a2})
            append_u32(bytes, static_cast<uint32_t>(v));
    }
}

void append_q23_sections(std::vector<uint8_t>& bytes, const biquad_set& set) {
    append_fixed(bytes, biquads_with_gain_q23(set), biquad_to_q23);
}

void append_q29_sections(std::vector<uint8_t>& bytes, const biquad_set& set) {
    // A signed 32-bit Q29 word holds -4 to just under 4, so a numerator of 2 with the largest gain
    // step of 1.995 comes to 3.99 and still fits.
    append_fixed(bytes, biquads_with_gain_q29(set), biquad_to_q29);
}

} // namespace zov::coefficient_image
