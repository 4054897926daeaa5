#pragma once
// Firmware update files assembled byte by byte, valid or deliberately damaged.

#include <cstdint>
#include <string>
#include <vector>

namespace zov::testing {

// Little-endian 32-bit word.
std::string le32_bytes(uint32_t value);
// A sub payload of `total` bytes (at least 8): tag, length word `total`, then
// a byte pattern that depends on `seed`.
std::string firmware_sub_payload(uint32_t tag, uint32_t total, uint8_t seed = 0);
// Header (variant, info word, product) followed by `body` as it is.
std::string firmware_file(uint32_t variant, uint32_t info_word, uint32_t product, const std::string& body);
// Variant 4: the count, the size table of `subs`, then the sub payloads.
std::string firmware_file_multi(uint32_t info_word, uint32_t product, const std::vector<std::string>& subs);

} // namespace zov::testing
