#pragma once
// The n-th order high-pass roll-off model: |H| = 1 / sqrt(1 + (fr / f)^(2n)).

#include <cstdint>

namespace zov {
class CCurve;
}

namespace zov::response_models {

struct rolloff {
    std::uint32_t fr{0};
    std::uint32_t n{0};

    // The model's level in dB at f (-3.0103 dB at fr for every order).
    double db_at(double f) const;
    // 1 / sqrt(1 + (fr / f)^(2n)).
    double magnitude_at(double f) const;
};

// Writes the model's level in dB and phase 0 into every point; the curve ends in decibels.
void highpass_rolloff_db(const rolloff& r, CCurve& curve);
// Divides every magnitude by sqrt(1 + (fr / f)^(2n)), phase 0; the curve ends in decibels.
void apply_highpass_rolloff(const rolloff& r, CCurve& curve);

double sqrt_of(std::uint32_t value);

} // namespace zov::response_models
