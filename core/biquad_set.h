#pragma once
// The device-side correction filter of one speaker: an overall linear gain
// followed by second-order sections with a0 = 1 implied, each
// (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).

#include <cstddef>
#include <vector>

namespace zov {

struct biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    friend bool operator==(const biquad&, const biquad&) = default;
};

struct biquad_set {
    double gain = 1.0;
    std::vector<biquad> sections;

    biquad_set() = default;
    // Gain 1 and n pass-through sections.
    explicit biquad_set(std::size_t n) : sections(n) {}

    friend bool operator==(const biquad_set&, const biquad_set&) = default;
};

} // namespace zov
