#pragma once
// Measured-like curves for the correction fit, made from a seed, and a plain
// least-squares fit of peaking and shelf sections to compare the design with.

#include <cstddef>
#include <string>
#include <vector>

#include "calculations/iir_cascade.h"
#include "core/curve.h"

namespace zov::testing {

enum class fit_case_kind {
    flat,      // a full-range speaker
    small,     // a small speaker rolling off in the bass
    subwoofer, // fitted between 16 and 226 Hz
};

struct fit_case {
    std::string name;
    CCurve target;
    CCurve measured;
    double lo = 0.0;
    double hi = 0.0;
    iir_cascade::fit_options options;
    std::size_t sections = 0;
};

// Room modes, a floor-bounce comb, a tweeter roll-off and some ripple, all
// drawn from seed, on 611 points at 1/50 octave up to 24 kHz.
fit_case make_fit_case(fit_case_kind kind, unsigned seed, std::size_t sections);

// The desired magnitude of a finished fit (its desired curve, linear) up to fs / 2.
struct desired_points {
    std::vector<double> f, d;
};
desired_points desired_of(const iir_cascade& fitted, double fs);

// Squared error of gain * |filter| against the desired points, with the
// least-squares gain, as the design measures it.
double cascade_error(const biquad_set& filter, const desired_points& p, double fs);

// The least-squares fit of two shelves and sections - 2 peaking sections,
// every pole pair held to the design's Q limit at its frequency; its error.
double limited_baseline_error(const desired_points& p, double fs, std::size_t sections, double lo, double hi);

} // namespace zov::testing
