#pragma once
// Complex value to magnitude and phase as every curve conversion does it: a
// zero magnitude gets phase 0 without evaluating atan2.

#include <cmath>

namespace zov::curve_detail {

inline void to_polar(double re, double im, double& magnitude, double& phase) {
    const double m = std::hypot(re, im);
    phase = m == 0.0 ? 0.0 : std::atan2(im, re);
    magnitude = m;
}

} // namespace zov::curve_detail
