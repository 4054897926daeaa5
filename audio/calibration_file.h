#pragma once
// Microphone calibration files: reading, the file-name identifiers and the
// deciphering of the body.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zov {

// A little-endian word of a calibration file.
inline uint32_t calibration_word(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Files above this size are refused before anything is read.
inline constexpr uint64_t calibration_file_size_limit = 4u * 1024u * 1024u;

// Why a calibration file could not be read.
enum class calibration_read_failure { none, unreadable, too_large };

// The whole file; false (and no bytes) for a missing, unreadable or oversize
// file, with the reason in `why` when given.
std::pair<bool, std::vector<uint8_t>> read_calibration_file(const std::string& path,
                                                            calibration_read_failure* why = nullptr);

// (success, first identifier, second identifier) from a file name such as
// "12345_678.cal" or "678Corvith.cal".
std::tuple<bool, uint32_t, uint32_t> parse_calibration_file_name(const std::string& name);

// Deciphers `blocks` 8-byte blocks in place with the key of the two identifiers.
void decipher_calibration_body(uint8_t* data, size_t blocks, uint32_t id1, uint32_t id2);

} // namespace zov
