/*
 * Evaluates a second-order digital filter at single frequencies and applies it to whole curves.
 * The factory functions choose the zeros and poles but leave the overall gain unnormalised, so
 * callers divide by magnitude_at at a reference frequency. The pole and zero setters read
 * sample_rate, which therefore has to be set before they run.
 */
#include "dsp/section_model.h"

#include <cmath>

#include "core/curve.h"
#include "core/named_logger.h"
#include "dsp/biquad_section.h"
#include "dsp/curve_points.h"

ZOV_DEFINE_LOGGER(section_model_log, "CURVE");

namespace zov::response_models {

namespace {
constexpr double pi = 3.141592653589793;

struct response_parts {
    double nr, ni, dr, di;
};

response_parts evaluate(const section_model& m, double f) {
    const double theta = 2.0 * pi * f / m.sample_rate;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // e^(-j 2 theta) from the single sincos pair.
    const double c2 = c * c - s * s;
    const double s2 = 2.0 * s * c;
    return {1.0 + m.z1 * c + m.z2 * c2, -(m.z1 * s + m.z2 * s2), 1.0 + m.p1 * c + m.p2 * c2,
            -(m.p1 * s + m.p2 * s2)};
}
} // namespace

void section_model::set_poles(double f, double q) {
    const double w = f / sample_rate;
    // The pole radius is exp(-pi w / q), and p2 is its square. q must be at least 0.5, since a
    // smaller one makes the square root NaN. With w = 0.5 and q = 1, p1 is 0.380 and p2 is 0.043.
    p1 = -2.0 * std::exp(-pi * w / q) * std::cos(pi * w * std::sqrt(4.0 - 1.0 / (q * q)));
    p2 = std::exp(-2.0 * pi * w / q);
}

void section_model::set_butterworth_zeros(double f) {
    const pole_pair p = butterworth_pole_pair(f, sample_rate);
    z1 = p.c1;
    z2 = p.c2;
}

void section_model::set_butterworth_poles(double f) {
    const pole_pair p = butterworth_pole_pair(f, sample_rate);
    p1 = p.c1;
    p2 = p.c2;
}

double section_model::magnitude_at(double f) const {
    const response_parts r = evaluate(*this, f);
    return std::hypot(r.nr, r.ni) / std::hypot(r.dr, r.di);
}

void section_model::fill_response(CCurve& curve) const {
    curve.m_cvData.ToComplex();
    for_each_point(curve, [this](double f, double& re, double& im) {
        const response_parts r = evaluate(*this, f);
        const double d2 = r.dr * r.dr + r.di * r.di;
        // N conj(D) / |D|^2
        re = (r.nr * r.dr + r.ni * r.di) / d2;
        im = (r.ni * r.dr - r.nr * r.di) / d2;
    });
}

void section_model::apply_magnitude(CCurve& curve) const {
    curve.m_cvData.ToMagnitudePhase();
    for_each_point(curve, [this](double f, double& mag, double& phase) {
        mag *= magnitude_at(f);
        phase = 0.0;
    });
}

section_model lowpass_section(double f, double fs) {
    section_model m{2.0, 1.0, 0.0, 0.0, fs};
    m.set_butterworth_poles(f);
    return m;
}

section_model highpass_section(double f, double fs) {
    // Both zeros at z = 1 make the gain 0 at DC, so the reference has to be taken at fs / 2; the
    // low-pass is the mirror case with its null at fs / 2.
    section_model m{-2.0, 1.0, 0.0, 0.0, fs};
    m.set_butterworth_poles(f);
    return m;
}

section_model shelf_section(double fc, double level_db, double fs) {
    // Zeros at fc * g and poles at fc / g are a factor g^2 apart, and a second-order section
    // squares that to about g^4 = 10^(level_db / 20) at DC. For 12 dB at 100 Hz, g is 1.41, with
    // zeros at 141 Hz and poles at 71 Hz.
    const double g = std::pow(10.0, level_db / 80.0);
    section_model m{};
    m.sample_rate = fs;
    m.set_butterworth_zeros(fc * g);
    m.set_butterworth_poles(fc / g);
    ZOV_DEBUG(section_model_log, "shelf {} dB at {} Hz: zeros at {} Hz, poles at {} Hz", level_db, fc, fc * g,
              fc / g);
    return m;
}

} // namespace zov::response_models
