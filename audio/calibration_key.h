#pragma once
// The key of the calibration file body. This is obfuscation, not secrecy: the
// key ships inside the program. It is never logged or shown.
//
// Each file's key is the fixed key mixed with the two identifiers of its name.

#include <array>
#include <bit>
#include <cstdint>

namespace zov::calibration_key {

inline constexpr std::array<uint32_t, 4> fixed_key = {0x5A3C96E1u, 0xC4D2197Bu, 0x8E61F03Du, 0x27B9A5C8u};

inline constexpr std::array<uint32_t, 4> derive(uint32_t id1, uint32_t id2) {
    return {fixed_key[0] ^ id1, fixed_key[1] ^ id2, fixed_key[2] ^ std::rotl(id1, 16),
            fixed_key[3] ^ std::rotl(id2, 16)};
}

// XTEA with 32 cycles over blocks of two little-endian words.
inline constexpr uint32_t delta = 0x9E3779B9u;
inline constexpr int cycles = 32;

} // namespace zov::calibration_key
