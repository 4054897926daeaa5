#pragma once
// Builds microphone calibration files enciphered with the program's key, so
// tests can feed the loader real files of every version.

#include <cstdint>
#include <string>
#include <vector>

namespace zov::test_support {

struct calibration_point {
    double frequency;
    double re;
    double im;
};

// A complete file: version, length, enciphered body with the identifiers, CRC.
// `point_count` overrides the stored count (for damaged files) when not negative.
std::vector<uint8_t> make_calibration_file(uint32_t version, const std::vector<calibration_point>& points,
                                           uint32_t id1, uint32_t id2, int64_t point_count = -1);

// Recomputes the CRC after a test changed bytes on purpose.
void reseal_calibration_file(std::vector<uint8_t>& file);

// Writes bytes to a file.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace zov::test_support
