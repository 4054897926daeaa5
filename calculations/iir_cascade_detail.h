#pragma once
// Small pieces of quadratic arithmetic shared by the fit, the arrangement and
// the retargeting of the correction cascade.

#include <cstddef>

#include "calculations/iir_cascade.h"

namespace zov::iir_cascade_detail {

inline constexpr double pi = 3.141592653589793;

// |c0 + c1 e^-jw + c2 e^-2jw|^2 at point i of the tables.
inline double squared_value(double c0, double c1, double c2, const iir_cascade::unit_circle_tables& t,
                            std::size_t i) {
    const double re = c0 + c1 * t.cos1[i] + c2 * t.cos2[i];
    const double im = c1 * t.msin1[i] + c2 * t.msin2[i];
    return re * re + im * im;
}

// Radius and angle of the larger root of 1 + c1 z^-1 + c2 z^-2.
struct root_polar {
    double radius;
    double angle;
};
root_polar quadratic_polar(double c1, double c2);

// Whether the roots of 1 + c1 z^-1 + c2 z^-2 form a complex pair.
inline bool is_complex_pair(double c1, double c2) {
    return c1 * c1 - 4.0 * c2 < 0.0;
}

// sqrt(ln^2 r + theta^2) of a complex pair: its analog frequency in radians per sample.
double complex_pair_frequency(double c1, double c2);

// How much sharper than the Q limit a pole pair may not be at f (Hz): very
// low resonances get broader limits.
double q_divisor(double f_hz);

// 1 + c1 z^-1 + c2 z^-2 of the matched-z pole pair at f (Hz) with quality q for rate fs.
void matched_pair(double f_hz, double q, double fs, double& c1, double& c2);

// Largest |coefficient| of a numerator.
double largest_coefficient(double b0, double b1, double b2);

} // namespace zov::iir_cascade_detail
