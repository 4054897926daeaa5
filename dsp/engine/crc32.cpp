/*
 * Advances a 32-bit register byte by byte through a table built at compile time; the whole-buffer
 * form adds a start value and a final XOR to the running form.
 */
#include "dsp/engine/crc32.h"

#include <array>

namespace zov {
namespace {

constexpr std::uint32_t polynomial = 0x04C11DB7u;

// Entry i is what remains of byte i after eight shifts out of the top. For i = 1 the bit leaves on
// the eighth shift, so the entry is the polynomial itself.
constexpr std::array<std::uint32_t, 256> make_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x80000000u) ? (c << 1) ^ polynomial : c << 1;
        table[i] = c;
    }
    return table;
}

constexpr auto table = make_table();
static_assert(table[1] == 0x04C11DB7u && table[2] == 0x09823B6Eu && table[3] == 0x0D4326D9u);

inline std::uint32_t feed(std::uint32_t crc, std::uint8_t byte) {
    return (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu];
}

} // namespace

std::uint32_t crc32_update(std::uint32_t crc, const void* bytes, std::size_t length) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < length; ++i)
        crc = feed(crc, p[i]);
    return crc;
}

std::uint32_t crc32_buffer(const void* bytes, std::size_t length) {
    return crc32_update(0xFFFFFFFFu, bytes, length) ^ polynomial;
}

std::uint32_t crc32_step(std::uint32_t word, std::uint32_t crc) {
    for (int shift = 0; shift < 32; shift += 8)
        crc = feed(crc, static_cast<std::uint8_t>(word >> shift));
    return crc;
}

} // namespace zov
