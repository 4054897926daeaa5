#pragma once
// CRC-32 over polynomial 0x04C11DB7, most significant bit first, shared by the
// calibration files, the coefficient upload blocks and the simulated devices.
// The final XOR is 0x04C11DB7 (not 0xFFFFFFFF): the stored files and the
// devices expect exactly this variant.

#include <cstddef>
#include <cstdint>

namespace zov {

// CRC of length bytes: register starts at 0xFFFFFFFF, result XOR 0x04C11DB7.
std::uint32_t crc32_buffer(const void* bytes, std::size_t length);

// Continues a raw CRC register over length bytes: no initial value and no
// final XOR of its own (for running checksums spanning several buffers).
std::uint32_t crc32_update(std::uint32_t crc, const void* bytes, std::size_t length);

// Feeds the four bytes of word, least significant first, into crc; no initial
// value and no final XOR of its own.
std::uint32_t crc32_step(std::uint32_t word, std::uint32_t crc);

} // namespace zov
