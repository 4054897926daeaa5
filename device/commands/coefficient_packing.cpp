/*
 * Scales filter coefficients to 32-bit integers and spreads a set's overall gain over its
 * sections. Folding works on a copy in floating point, so it has to come before the conversion. A
 * coefficient that does not fit is logged and thrown, not wrapped.
 */
#include "device/commands/coefficient_packing.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(coefficient_packing_log, "COEFFICIENTS");

namespace zov {

int32_t nearest_int32(double x) {
    // The range is checked after rounding: -2147483648.5 rounds away from zero, out of range.
    if (std::isfinite(x) && std::fabs(x) < 2147483649.0) {
        const long long r = std::llround(x);
        if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(r);
    }
    ZOV_ERROR(coefficient_packing_log, "coefficient {} does not fit 32 bits", x);
    throw std::out_of_range("filter coefficient out of range");
}

namespace {

// Feedback terms change sign: a1 = -0.5 at scale 8388607 gives 4194303.5, stored as 4194304.
fixed_biquad to_fixed(const biquad& s, double scale) {
    return {nearest_int32(s.b0 * scale), nearest_int32(s.b1 * scale), nearest_int32(s.b2 * scale),
            nearest_int32(s.a1 * -scale), nearest_int32(s.a2 * -scale)};
}

std::vector<biquad> fold_gain(const biquad_set& set, double max_per_section) {
    std::vector<biquad> sections = set.sections;
    double g = set.gain;
    for (auto& s : sections) {
        // Gain within 1% of unity is not applied. With a limit of 7.95, a gain of 10 puts 7.95
        // into the first section and about 1.258 into the second; the gain is then 1 and later
        // sections stay unchanged.
        if (g >= 0.99 && g <= 1.01) {
            continue;
        }
        const double c = g >= max_per_section ? max_per_section : g;
        s.b0 *= c;
        s.b1 *= c;
        s.b2 *= c;
        g = g >= max_per_section ? g / max_per_section : 1.0;
    }
    return sections;
}

} // namespace

fixed_biquad biquad_to_q23(const biquad& section) {
    return to_fixed(section, 8388607.0);
}

fixed_biquad biquad_to_q29(const biquad& section) {
    return to_fixed(section, 536870911.75);
}

std::vector<biquad> biquads_with_gain_q23(const biquad_set& set) {
    return fold_gain(set, 7.95);
}

std::vector<biquad> biquads_with_gain_q29(const biquad_set& set) {
    return fold_gain(set, 1.995);
}

} // namespace zov
