#pragma once
// The responses the demonstration microphone reports: five listening positions
// per set, in dB on a 1/12-octave grid from 5.334 Hz.

#include <cmath>
#include <cstddef>

namespace zov::demo_curves {

inline constexpr size_t points = 146;
inline constexpr size_t positions = 5;
inline constexpr size_t speaker_set_count = 11;

// f_k = 5.33416121472678 Hz * 2^(k/12), up to 23147.9 Hz.
inline double frequency(size_t k) {
    return 5.33416121472678 * std::exp2(static_cast<double>(k) / 12.0);
}

extern const double speaker_sets[speaker_set_count][positions][points];
extern const double subwoofer_set[positions][points];

} // namespace zov::demo_curves
