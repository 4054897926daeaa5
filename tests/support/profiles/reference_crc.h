#pragma once
// The upload CRC-32 computed bit by bit, the slow form the table-driven one in
// the product is checked against.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zov::testing {

// Polynomial 0x04C11DB7, most significant bit first, register from
// 0xFFFFFFFF, final XOR with the polynomial.
inline uint32_t reference_crc(const uint8_t* bytes, std::size_t n) {
    uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc ^ 0x04C11DB7u;
}

inline uint32_t reference_crc(const std::vector<uint8_t>& bytes) {
    return reference_crc(bytes.data(), bytes.size());
}

} // namespace zov::testing
