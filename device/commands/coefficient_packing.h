#pragma once
// Correction filter sections in the fixed-point forms devices store, and the
// folding of a set's overall gain into its sections beforehand.

#include <cstdint>
#include <vector>

#include "core/biquad_set.h"

namespace zov {

// One section as five signed 32-bit integers: b0, b1, b2, a1, a2.
struct fixed_biquad {
    int32_t b0 = 0;
    int32_t b1 = 0;
    int32_t b2 = 0;
    int32_t a1 = 0;
    int32_t a2 = 0;

    friend bool operator==(const fixed_biquad&, const fixed_biquad&) = default;
};

// x to the nearest 32-bit integer, halves away from zero; a value that does not
// fit after rounding (or is not a number) throws std::out_of_range.
int32_t nearest_int32(double x);

// Numerators times 8388607 (2^23 - 1), feedback times -8388607, each to the
// nearest integer, halves away from zero. A coefficient that does not fit 32
// bits (or is not a number) throws std::out_of_range.
fixed_biquad biquad_to_q23(const biquad& section);
// The same with 536870911.75 (2^29 - 0.25).
fixed_biquad biquad_to_q29(const biquad& section);

// The set's sections with its overall gain folded into their numerators, at
// most 7.95 per section; gain left after the last section is dropped.
std::vector<biquad> biquads_with_gain_q23(const biquad_set& set);
// The same with at most 1.995 per section.
std::vector<biquad> biquads_with_gain_q29(const biquad_set& set);

} // namespace zov
