#pragma once
// The correction of one speaker profile: each speaker's filter and desired
// correction curve, with the error before and after the fit.

#include "core/biquad_set.h"
#include "core/curve.h"
#include "core/dictionary.h"
#include "core/speaker.h"

namespace zov::calculations {

struct optimization_results {
    dictionary<const speaker*, biquad_set> filters;
    dictionary<const speaker*, CCurve> curves;
    // Root mean square over the speakers of the errors before and after the fit.
    double rms_before = 0.0;
    double rms_after = 0.0;

    friend bool operator==(const optimization_results&, const optimization_results&) = default;
};

} // namespace zov::calculations
