#pragma once
// Built-in microphone responses and the calibration version tables, as rows of
// (frequency in Hz, level in dB, phase).

#include <span>

namespace zov::calibration_data {

struct calibration_row {
    double frequency;
    double level_db;
    double phase;
};

std::span<const calibration_row> curve_a();         // 309 rows
std::span<const calibration_row> curve_b();         // 307 rows
std::span<const calibration_row> curve_c();         // 323 rows
std::span<const calibration_row> version_table_1(); // 281 rows
std::span<const calibration_row> version_table_2(); // 281 rows

} // namespace zov::calibration_data
