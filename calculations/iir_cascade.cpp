/*
 * Keeps the cascade's coefficients and supplies the quadratic root helpers that its arrangement
 * and rate re-mapping build on. The section count and the per-section arrays are sized together by
 * a reset, which loading a filter runs before copying coefficients in. Sections keep a0 at 1, so
 * exported filters leave it out.
 */
#include "calculations/iir_cascade.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calculations/iir_cascade_detail.h"
#include "dsp/section_model.h"

namespace zov {

namespace iir_cascade_detail {

// Polar form of the larger root of z^2 + c1 z + c2. For c1 = -1, c2 = 0.5 the discriminant is -1,
// giving radius 0.707 and angle pi/4.
root_polar quadratic_polar(double c1, double c2) {
    const double d = c1 * c1 - 4.0 * c2;
    if (d < 0.0) {
        const double r = std::sqrt(c2);
        // Rounding can push the cosine just past 1 for a nearly real pair, and acos would then
        // return NaN.
        return {r, std::acos(std::clamp(-c1 / (2.0 * r), -1.0, 1.0))};
    }
    const double s = std::sqrt(d);
    const double r1 = (-c1 + s) / 2.0;
    const double r2 = (-c1 - s) / 2.0;
    const double root = std::fabs(r1) > std::fabs(r2) ? r1 : r2;
    return {std::fabs(root), root >= 0.0 ? 0.0 : pi};
}

// With z = e^s, ln(radius) and the angle are the real and imaginary parts of s, so its length is
// the natural frequency in radians per sample.
double complex_pair_frequency(double c1, double c2) {
    const root_polar p = quadratic_polar(c1, c2);
    const double l = std::log(p.radius);
    return std::sqrt(l * l + p.angle * p.angle);
}

// Continuous at both limits: 4 up to 10 Hz, 2 at 20 Hz, 1 from 40 Hz.
double q_divisor(double f_hz) {
    if (f_hz < 10.0) {
        return 4.0;
    }
    return f_hz <= 40.0 ? 40.0 / f_hz : 1.0;
}

void matched_pair(double f_hz, double q, double fs, double& c1, double& c2) {
    response_models::section_model m;
    m.sample_rate = fs;
    m.set_poles(f_hz, q);
    c1 = m.p1;
    c2 = m.p2;
}

double largest_coefficient(double b0, double b1, double b2) {
    return std::max({std::fabs(b0), std::fabs(b1), std::fabs(b2)});
}

} // namespace iir_cascade_detail

iir_cascade::unit_circle_tables::unit_circle_tables(const std::vector<double>& w)
    : cos1(w.size()), cos2(w.size()), msin1(w.size()), msin2(w.size()) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        cos1[i] = std::cos(w[i]);
        cos2[i] = std::cos(2.0 * w[i]);
        // The sines are negated because z^-1 on the unit circle is cos w - j sin w.
        msin1[i] = -std::sin(w[i]);
        msin2[i] = -std::sin(2.0 * w[i]);
    }
}

bool iir_cascade::stabilise_quadratic(double& c1, double& c2) {
    // These three conditions hold together exactly when both roots lie strictly inside the unit
    // circle.
    if (c2 < 1.0 && c1 + c2 > -1.0 && c2 - c1 > -1.0) {
        return false;
    }
    const double d = c1 * c1 - 4.0 * c2;
    if (d < 0.0) {
        if (!(c2 > 1.0)) {
            return false;
        }
        // c1 must be divided before c2 is overwritten. Roots 1 ± j (c1 = -2, c2 = 2) become 0.5 ±
        // 0.5j (c1 = -1, c2 = 0.5).
        c1 /= c2;
        c2 = 1.0 / c2;
        return true;
    }
    const double s = std::sqrt(d);
    double r1 = (-c1 + s) / 2.0;
    double r2 = (-c1 - s) / 2.0;
    bool changed = false;
    for (double* r : {&r1, &r2}) {
        // Real roots are tested one by one, since only one may lie outside: 2 and 0.5 become 0.5
        // and 0.5, so c1 goes from -2.5 to -1 and c2 from 1 to 0.25.
        if (std::fabs(*r) > 1.0) {
            *r = 1.0 / *r;
            changed = true;
        }
    }
    if (changed) {
        c1 = -(r1 + r2);
        c2 = r1 * r2;
    }
    return changed;
}

iir_cascade::iir_cascade(double sample_rate) : fs_(sample_rate) {}

void iir_cascade::set_target(const CCurve& target) {
    target_ = target;
    has_target_ = true;
}

void iir_cascade::reset(std::size_t n) {
    n_ = n;
    b0_.assign(n, 1.0);
    b1_.assign(n, 0.0);
    b2_.assign(n, 0.0);
    a0_.assign(n, 1.0);
    a1_.assign(n, 0.0);
    a2_.assign(n, 0.0);
    p_ = params_t::Zero(static_cast<Eigen::Index>(n), 4);
    best_ = p_;
}

void iir_cascade::set_sample_rate(double fs) {
    fs_ = fs;
}

void iir_cascade::set_filter(const biquad_set& filter) {
    // Also returns a0 to 1 and clears the fit parameters, which would otherwise still describe the
    // previous sections.
    reset(filter.sections.size());
    for (std::size_t i = 0; i < n_; ++i) {
        const biquad& s = filter.sections[i];
        b0_[i] = s.b0;
        b1_[i] = s.b1;
        b2_[i] = s.b2;
        a1_[i] = s.a1;
        a2_[i] = s.a2;
    }
    gain_ = filter.gain;
}

biquad_set iir_cascade::get_filter() const {
    biquad_set out(n_);
    out.gain = gain_;
    for (std::size_t i = 0; i < n_; ++i) {
        out.sections[i] = {b0_[i], b1_[i], b2_[i], a1_[i], a2_[i]};
    }
    return out;
}

} // namespace zov
