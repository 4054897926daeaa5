// The correction cascade against plain references: its response evaluated
// directly as a complex product, roots from the quadratic formula, and analog
// frequency and Q read back from the poles.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculations/iir_cascade.h"
#include "core/sampling_frequency.h"
#include "dsp/section_model.h"
#include "tests/support/calculations/fit_cases.h"
#include "tests/support/calculations/iir_cascade_test_access.h"

namespace zov {

namespace {

constexpr double pi = 3.141592653589793;
// The design rate of the cascades in these tests. Its Nyquist frequency, 24000 Hz, is also the
// last point of the grids made by log_grid.
constexpr double fs48 = 48000.0;
using cplx = std::complex<double>;

// gain * prod (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) at f.
cplx cascade_value(const biquad_set& s, double f, double fs) {
    const cplx z1 = std::polar(1.0, -2.0 * pi * f / fs);
    // Starting from the gain means that a set without sections has the gain as its response at
    // every frequency.
    cplx h = s.gain;
    for (const biquad& q : s.sections) {
        h *= (q.b0 + q.b1 * z1 + q.b2 * z1 * z1) / (1.0 + q.a1 * z1 + q.a2 * z1 * z1);
    }
    return h;
}

// Roots of c0 z^2 + c1 z + c2.
std::array<cplx, 2> roots(double c0, double c1, double c2) {
    // The square root is taken of a complex number, so a negative discriminant gives a conjugate
    // pair and not NaN. The leading coefficient c0 must not be zero, because it divides.
    const cplx s = std::sqrt(cplx(c1 * c1 - 4.0 * c0 * c2));
    return {(-c1 + s) / (2.0 * c0), (-c1 - s) / (2.0 * c0)};
}

struct resonance {
    double f; // Hz
    double q;
};

// Analog frequency and Q of the complex pair of 1 + c1 z^-1 + c2 z^-2.
resonance read_resonance(double c1, double c2, double fs) {
    // A pole s of an analog filter becomes r = exp(s / fs), so the logarithm of r gives s / fs
    // back: l is its real part and theta its imaginary part. The distance rho from the origin
    // gives the frequency, and rho / (-2l) the Q. For 1000 Hz and Q 4 at 48 kHz, rho is about
    // 0.1309 and l about -0.01636. Roots inside the unit circle have a negative l and so a
    // positive Q.
    const cplx r = roots(1.0, c1, c2)[0];
    const double l = std::log(std::abs(r));
    // The two roots of a pair differ in the sign of their angle, so the absolute value makes it
    // irrelevant which one was taken.
    const double theta = std::fabs(std::arg(r));
    const double rho = std::hypot(l, theta);
    return {rho * fs / (2.0 * pi), rho / (-2.0 * l)};
}

double pole_q_limit_at(double f) {
    // The limit tightens towards low frequencies without a jump: 40 / f is 1 at 40 Hz and 4 at 10
    // Hz, where the constant parts take over. At 20 Hz the divisor is 2.
    const double divisor = f < 10.0 ? 4.0 : (f <= 40.0 ? 40.0 / f : 1.0);
    return iir_cascade::pole_q_limit / divisor;
}

// Returns the two coefficients after the leading 1 for a resonance at f with the given Q. The
// tests use it for numerators as well as denominators, since both have the same form.
std::array<double, 2> matched(double f, double q, double fs) {
    response_models::section_model m;
    m.sample_rate = fs;
    m.set_poles(f, q);
    return {m.p1, m.p2};
}

// Log-spaced points from about 5 Hz up to 24 kHz; 611 at 1/50 octave.
std::vector<double> log_grid(int per_octave) {
    // 61 / 5 is 12.2 octaves, and the integer division rounds down: 50 per octave gives 610 steps,
    // 12 gives 146 and 3 gives 36.
    const int last = per_octave * 61 / 5;
    std::vector<double> f(static_cast<std::size_t>(last) + 1);
    for (std::size_t k = 0; k < f.size(); ++k) {
        // The grid is anchored at its top, so the last point is exactly 24000 Hz for each density
        // and the rounding above moves the first one. At 1/50 octave it starts near 5.1 Hz, at 1/3
        // octave near 5.86 Hz.
        f[k] = 24000.0 * std::exp2((static_cast<double>(k) - last) / per_octave);
    }
    return f;
}

std::vector<double> fiftieth_octave_grid() {
    return log_grid(50);
}

CCurve magnitude_curve(const std::vector<double>& f, const std::vector<double>& mag) {
    const std::vector<double> phase(f.size(), 0.0);
    return CCurve(f.size(), 0, CCurveValues::magnitude_phase_format, mag.data(), phase.data(), f.data());
}

// |H(j 2 pi f)| of an analog peaking section of gain_db at f0.
double analog_peak(double f, double f0, double gain_db, double q) {
    // This is the square root of the linear gain. At f0 the terms s * s and 1 cancel, leaving (a /
    // q) / (1 / (a * q)) = a * a, so 6 dB gives 1.4125 squared, or about 1.995. Far from f0 the
    // result goes to 1.
    const double a = std::pow(10.0, gain_db / 40.0);
    const cplx s(0.0, f / f0);
    return std::abs((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0));
}

// A gentle target: a little more bass, a little less treble.
double gentle_target(double f) {
    // In decibels this is 2 at the lowest frequencies, 1 at 2000 Hz and -1 at 14000 Hz.
    return std::pow(10.0, (2.0 - 1.0 * std::log2(1.0 + f / 2000.0)) / 20.0);
}

void expect_finite(const biquad_set& s) {
    EXPECT_TRUE(std::isfinite(s.gain));
    for (const biquad& q : s.sections) {
        for (double v : {q.b0, q.b1, q.b2, q.a1, q.a2}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

// Poles inside the circle make the cascade stable; zeros inside make its inverse stable too. The
// numerator check divides by b0, so it needs a b0 other than zero.
void expect_roots_inside(const biquad_set& s) {
    for (const biquad& q : s.sections) {
        for (const cplx& r : roots(1.0, q.a1, q.a2)) {
            EXPECT_LT(std::abs(r), 1.0);
        }
        for (const cplx& r : roots(q.b0, q.b1, q.b2)) {
            EXPECT_LT(std::abs(r), 1.0);
        }
    }
}

TEST(IirCascadeFit, AMeasuredCurveEqualToTheTargetLeavesEverySectionPassingThrough) {
    const std::vector<double> f = fiftieth_octave_grid();
    std::vector<double> level(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        level[i] = gentle_target(f[i]);
    }
    const CCurve target = magnitude_curve(f, level);
    iir_cascade c(fs48);
    c.reset(10);
    // The number of sections and the target are set before the fit, which throws when no target
    // has been given.
    c.set_target(target);
    const auto result = c.fit(target, 20.0, 20000.0, {});

    EXPECT_LT(result.initial_error, 1e-9);
    EXPECT_LT(result.final_error, 1e-9);
    const biquad_set s = c.get_filter();
    ASSERT_EQ(s.sections.size(), 10u);
    EXPECT_NEAR(s.gain, 1.0, 1e-6);
    for (std::size_t i = 0; i < s.sections.size(); ++i) {
        const biquad_set one{};
        // Each section is tried alone with the default gain of 1. Checking the whole cascade would
        // miss two sections that undo each other.
        biquad_set section = one;
        section.sections.push_back(s.sections[i]);
        for (double g : {0.0, 5.0, 20.0, 100.0, 1000.0, 5000.0, 15000.0, 23999.0}) {
            EXPECT_NEAR(std::abs(cascade_value(section, g, fs48)), 1.0, 1e-6)
                << "section " << i << " at " << g;
        }
    }
}

TEST(IirCascadeFit, ThreeDeviationsAreCorrectedWithinHalfADecibel) {
    const std::vector<double> f = fiftieth_octave_grid();
    std::vector<double> target_level(f.size());
    std::vector<double> measured_level(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        target_level[i] = gentle_target(f[i]);
        // The measured level is the target times three peaks, so the ideal correction is known:
        // their inverse, about -6 dB at 60 Hz, -4 dB at 1000 Hz and +3 dB at 5000 Hz.
        measured_level[i] = target_level[i] * analog_peak(f[i], 60.0, 6.0, 5.0) *
                            analog_peak(f[i], 1000.0, 4.0, 2.0) * analog_peak(f[i], 5000.0, -3.0, 1.0);
    }
    iir_cascade c(fs48);
    c.reset(10);
    c.set_target(magnitude_curve(f, target_level));
    const auto result = c.fit(magnitude_curve(f, measured_level), 20.0, 20000.0, {});

    EXPECT_GT(result.initial_error, 0.0);
    // The fit has to remove at least 98 percent of the error it started with.
    EXPECT_LE(result.final_error, 0.02 * result.initial_error);
    const biquad_set s = c.get_filter();
    ASSERT_EQ(s.sections.size(), 10u);
    expect_finite(s);
    expect_roots_inside(s);
    for (std::size_t i = 0; i < f.size(); ++i) {
        // The half-decibel bound is applied a little inside the fitted band of 20 to 20000 Hz,
        // leaving out its edges.
        if (f[i] < 25.0 || f[i] > 16000.0) {
            continue;
        }
        const double corrected = measured_level[i] * std::abs(cascade_value(s, f[i], fs48));
        EXPECT_NEAR(20.0 * std::log10(corrected / target_level[i]), 0.0, 0.5) << "at " << f[i] << " Hz";
    }
    for (const biquad& q : s.sections) {
        // A negative discriminant means a complex pole pair. Two real poles have no resonance
        // whose Q could be read back, so the limit is not checked for them.
        if (q.a1 * q.a1 - 4.0 * q.a2 < 0.0) {
            const resonance r = read_resonance(q.a1, q.a2, fs48);
            EXPECT_LE(r.q, pole_q_limit_at(r.f) * (1.0 + 1e-6)) << "poles at " << r.f << " Hz";
        }
    }
    // The Q limit alone does not bound the level, so the response of the whole cascade is also
    // held to its peak limit.
    const CCurve response = c.response();
    for (std::size_t i = 0; i < response.size(); ++i) {
        EXPECT_LE(response.m_cvData.RealVect[i], iir_cascade::peak_limit)
            << "at " << response.m_ivIndex.values[i];
    }
}

TEST(IirCascadeFit, PolePairsAtFiveAndTwentyHertzStayBroad) {
    // These two values pin the helper to the limit of the class: 4 and 8 come out of divisors 4
    // and 2 only if the base limit is 16.
    EXPECT_DOUBLE_EQ(pole_q_limit_at(5.0), 4.0);
    EXPECT_DOUBLE_EQ(pole_q_limit_at(20.0), 8.0);
    // A sharp dip at 20 Hz asks for a sharp boost there; the poles may not follow.
    const std::vector<double> f = log_grid(12);
    std::vector<double> target_level(f.size(), 1.0);
    std::vector<double> measured_level(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Both deviations are sharper than the poles may be where they sit: Q 12 at 20 Hz against
        // a limit of 8, and Q 10 at 7 Hz against 4.
        measured_level[i] = analog_peak(f[i], 20.0, -8.0, 12.0) * analog_peak(f[i], 7.0, 6.0, 10.0);
    }
    iir_cascade c(fs48);
    c.reset(3);
    c.set_target(magnitude_curve(f, target_level));
    // The band starts at 6 Hz so that the 7 Hz peak belongs to the fit and tempts it to place
    // narrow poles there.
    c.fit(magnitude_curve(f, measured_level), 6.0, 20000.0, {.keep_low_edge = true});
    const biquad_set s = c.get_filter();
    ASSERT_EQ(s.sections.size(), 3u);
    expect_finite(s);
    for (const biquad& q : s.sections) {
        if (q.a1 * q.a1 - 4.0 * q.a2 < 0.0) {
            const resonance r = read_resonance(q.a1, q.a2, fs48);
            EXPECT_LE(r.q, pole_q_limit_at(r.f) * (1.0 + 1e-6)) << "poles at " << r.f << " Hz";
        }
    }
}

// Seeded speakers and subwoofers of every kind: the design keeps its limits
// on every delivered section, delivers the best state it found, and is no
// worse than a plain least-squares fit of peaking and shelf sections held to
// the same Q limit.
TEST(IirCascadeFit, SeededCurvesMeetTheLimitsAndAPlainLimitedFit) {
    using testing::fit_case_kind;
    struct seeded {
        fit_case_kind kind;
        unsigned seed;
        std::size_t sections;
    };
    const std::vector<seeded> cases = {
        {fit_case_kind::flat, 11, 8},      {fit_case_kind::flat, 12, 12},      {fit_case_kind::flat, 13, 15},
        {fit_case_kind::small, 21, 10},    {fit_case_kind::small, 22, 9},      {fit_case_kind::small, 23, 14},
        {fit_case_kind::subwoofer, 31, 8}, {fit_case_kind::subwoofer, 32, 11},
    };
    for (const seeded& one : cases) {
        // The kind, seed and section count are fixed in the table, so a failing case can be run
        // again from its entry.
        const testing::fit_case fc = testing::make_fit_case(one.kind, one.seed, one.sections);
        SCOPED_TRACE(fc.name);
        iir_cascade c(fs48);
        c.reset(fc.sections);
        c.set_target(fc.target);
        const auto result = c.fit(fc.measured, fc.lo, fc.hi, fc.options);
        const biquad_set s = c.get_filter();
        ASSERT_EQ(s.sections.size(), fc.sections);
        expect_finite(s);
        for (const biquad& q : s.sections) {
            for (const cplx& r : roots(1.0, q.a1, q.a2)) {
                EXPECT_LT(std::abs(r), 1.0);
            }
            if (q.a1 * q.a1 - 4.0 * q.a2 < 0.0) {
                const resonance r = read_resonance(q.a1, q.a2, fs48);
                EXPECT_LE(r.q, pole_q_limit_at(r.f) * (1.0 + 1e-9)) << "poles at " << r.f << " Hz";
            }
        }
        // The error is computed afresh from the sections handed out and compared with the reported
        // one. A fit that reports its best error but delivers a later, worse state fails here. The
        // small absolute term covers errors close to zero.
        const double delivered = iir_cascade_test_access::grid_error(c, s);
        EXPECT_LE(delivered, result.final_error * (1.0 + 1e-9) + 1e-12);
        EXPECT_LT(result.final_error, result.initial_error);

        // The fit and the baseline are scored by the same function on the same desired points,
        // because the error reported by the fit may not be on the baseline's scale.
        const testing::desired_points desired = testing::desired_of(c, fs48);
        const double ours = testing::cascade_error(s, desired, fs48);
        const double plain = testing::limited_baseline_error(desired, fs48, fc.sections, fc.lo, fc.hi);
        // Up to five percent above the baseline's error is accepted.
        EXPECT_LE(ours, 1.05 * plain) << "plain limited fit " << plain;
    }
}

// One row of the table below. With rejected set, fit has to throw std::invalid_argument; otherwise
// it has to finish with finite numbers and the requested number of sections. The change is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct bad_input_case {
    std::string name;
    std::size_t n;
    double lo;
    double hi;
    bool rejected;
    // Changes the measured and target magnitudes before the fit.
    void (*spoil)(std::vector<double>& measured, std::vector<double>& target);
};

TEST(IirCascadeFit, BadInputGivesAnErrorOrFiniteStableSections) {
    const std::vector<bad_input_case> cases = {
        {"nan_in_measured", 3, 20.0, 20000.0, true,
         [](std::vector<double>& m, std::vector<double>&) { m[18] = std::nan(""); }},
        {"nan_in_target", 3, 20.0, 20000.0, true,
         [](std::vector<double>&, std::vector<double>& t) { t[18] = std::nan(""); }},
        {"infinite_measured", 3, 20.0, 20000.0, true,
         [](std::vector<double>& m, std::vector<double>&) {
             m[10] = std::numeric_limits<double>::infinity();
         }},
        {"zero_in_measured", 3, 20.0, 20000.0, false,
         [](std::vector<double>& m, std::vector<double>&) { m[18] = 0.0; }},
        {"zero_in_target", 3, 20.0, 20000.0, false,
         [](std::vector<double>&, std::vector<double>& t) { t[18] = 0.0; }},
        {"silent_target_makes_the_jacobian_singular", 3, 20.0, 20000.0, false,
         [](std::vector<double>&, std::vector<double>& t) { t.assign(t.size(), 0.0); }},
        {"silent_measurement", 3, 20.0, 20000.0, false,
         [](std::vector<double>& m, std::vector<double>&) { m.assign(m.size(), 0.0); }},
        {"empty_band", 3, 1000.0, 1000.0, true, [](std::vector<double>&, std::vector<double>&) {}},
        {"reversed_band", 3, 2000.0, 1000.0, true, [](std::vector<double>&, std::vector<double>&) {}},
        {"band_above_grid", 3, 30000.0, 40000.0, true, [](std::vector<double>&, std::vector<double>&) {}},
        {"band_below_grid", 3, 1.0, 3.0, true, [](std::vector<double>&, std::vector<double>&) {}},
        {"no_sections", 0, 20.0, 20000.0, false, [](std::vector<double>&, std::vector<double>&) {}},
    };
    // Three points per octave give 37 points. The entries changed in the table lie inside the 20
    // to 20000 Hz band: index 18 is at 375 Hz and index 10 near 59 Hz. The grid begins near 5.86
    // Hz, so a band of 1 to 3 Hz holds no point.
    const std::vector<double> f = log_grid(3);
    for (const bad_input_case& bad : cases) {
        SCOPED_TRACE(bad.name);
        std::vector<double> target(f.size(), 1.0);
        std::vector<double> measured(f.size());
        for (std::size_t i = 0; i < f.size(); ++i) {
            measured[i] = analog_peak(f[i], 200.0, 5.0, 3.0);
        }
        bad.spoil(measured, target);
        iir_cascade c(fs48);
        c.reset(bad.n);
        // This call stands outside EXPECT_THROW, so a target with a NaN has to be accepted here
        // and refused by fit.
        c.set_target(magnitude_curve(f, target));
        if (bad.rejected) {
            EXPECT_THROW(c.fit(magnitude_curve(f, measured), bad.lo, bad.hi, {}), std::invalid_argument);
            continue;
        }
        const auto result = c.fit(magnitude_curve(f, measured), bad.lo, bad.hi, {});
        EXPECT_TRUE(std::isfinite(result.initial_error));
        EXPECT_TRUE(std::isfinite(result.final_error));
        const biquad_set s = c.get_filter();
        EXPECT_EQ(s.sections.size(), bad.n);
        expect_finite(s);
        for (const biquad& q : s.sections) {
            for (const cplx& r : roots(1.0, q.a1, q.a2)) {
                // A root on the unit circle itself is accepted for these degenerate inputs, while
                // the seeded fits have to stay strictly inside.
                EXPECT_LE(std::abs(r), 1.0);
            }
        }
    }
}

TEST(IirCascadeFit, AFitWithoutATargetIsRefused) {
    iir_cascade c(fs48);
    // Everything else is in order, with sections set and a valid curve and band, so the missing
    // target is the one cause left for the throw.
    c.reset(2);
    const std::vector<double> f = fiftieth_octave_grid();
    EXPECT_THROW(c.fit(magnitude_curve(f, std::vector<double>(f.size(), 1.0)), 20.0, 20000.0, {}),
                 std::invalid_argument);
}

// A random stable quadratic: a complex pair or two real roots inside the circle.
std::array<double, 2> random_quadratic(std::mt19937& rng, double max_radius) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Three draws in four give a complex pair of radius r and angle theta, whose polynomial has
    // the coefficients -2r cos(theta) and r * r. Theta keeps 0.001 away from 0 and pi, where the
    // pair would meet on the real axis. The rest give two real roots of either sign, with the
    // coefficients -(r1 + r2) and r1 * r2.
    if (unit(rng) < 0.75) {
        const double r = 0.05 + (max_radius - 0.05) * unit(rng);
        const double theta = 0.001 + (pi - 0.002) * unit(rng);
        return {-2.0 * r * std::cos(theta), r * r};
    }
    const double r1 = (2.0 * unit(rng) - 1.0) * max_radius;
    const double r2 = (2.0 * unit(rng) - 1.0) * max_radius;
    return {-(r1 + r2), r1 * r2};
}

TEST(IirCascadeArrangement, KeepsTheOverallResponseAndBoundsEveryStage) {
    std::mt19937 rng(20240917);
    std::uniform_int_distribution<int> count(1, 7);
    std::uniform_real_distribution<double> log_gain(-2.0, 2.0);
    // The arrangement's own grid: 0, 5 Hz, log-spaced, pi.
    std::vector<double> grid(1024);
    grid[1] = 5.0;
    for (std::size_t k = 2; k < 1023; ++k) {
        // 0.1 * fs48 is 4800, the ratio of 24000 Hz to 5 Hz. The 1021 steps from index 1 to index
        // 1022 therefore reach Nyquist, and the point set after the loop repeats it without the
        // accumulated rounding.
        grid[k] = grid[k - 1] * std::pow(0.1 * fs48, 1.0 / 1021.0);
    }
    grid[1023] = fs48 / 2.0;

    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE("cascade " + std::to_string(trial));
        const std::size_t n = static_cast<std::size_t>(count(rng));
        std::vector<std::array<double, 4>> rows(n);
        biquad_set before(n);
        before.gain = std::exp(log_gain(rng));
        for (std::size_t i = 0; i < n; ++i) {
            // Zeros stay within a radius of 0.95, so the response has no exact null on the unit
            // circle and the relative error below never divides by zero. Poles may go up to 0.995,
            // which gives sharp resonances.
            const auto z = random_quadratic(rng, 0.95);
            const auto p = random_quadratic(rng, 0.995);
            rows[i] = {z[0], z[1], p[0], p[1]};
            // The reference has the same four numbers as the row passed to arrange, with b0 = 1,
            // and keeps its own gain.
            before.sections[i] = {1.0, z[0], z[1], p[0], p[1]};
        }
        iir_cascade c(fs48);
        iir_cascade_test_access::arrange(c, rows, before.gain);
        const biquad_set after = c.get_filter();
        ASSERT_EQ(after.sections.size(), n);

        double worst = 0.0;
        for (int k = 0; k < 4096; ++k) {
            const double f = fs48 / 2.0 * k / 4095.0;
            const cplx want = cascade_value(before, f, fs48);
            // Complex values are compared, so phase counts as well as magnitude. Since the
            // sections are not compared one by one, the arrangement is free to choose their
            // pairing, order and scale.
            worst = std::max(worst, std::abs(cascade_value(after, f, fs48) - want) / std::abs(want));
        }
        EXPECT_LE(worst, 1e-9);

        for (const biquad& q : after.sections) {
            EXPECT_LE(std::max({std::fabs(q.b0), std::fabs(q.b1), std::fabs(q.b2)}), 2.0 + 1e-15);
        }
        std::vector<double> running(grid.size(), 1.0);
        double top = 0.0;
        for (const biquad& q : after.sections) {
            biquad_set one;
            one.sections.push_back(q);
            for (std::size_t g = 0; g < grid.size(); ++g) {
                // Holds the magnitude after the stages so far, without the overall gain. Its
                // maximum is taken after each stage, so an early stage that boosts above 1 fails
                // even if a later one cuts the level back down.
                running[g] *= std::abs(cascade_value(one, grid[g], fs48));
                top = std::max(top, running[g]);
            }
        }
        EXPECT_LE(top, 1.0 + 1e-12);
    }
}

TEST(IirCascadeArrangement, OneSectionMovesItsPeakIntoTheGain) {
    // Poles with Q 4 over zeros with Q 1 at the same frequency boost 1000 Hz roughly four times.
    // With the section scaled to peak at 1, the gain of 0.5 has to grow to roughly 2.
    const auto p = matched(1000.0, 4.0, fs48);
    const auto z = matched(1000.0, 1.0, fs48);
    iir_cascade c(fs48);
    iir_cascade_test_access::arrange(c, {{z[0], z[1], p[0], p[1]}}, 0.5);
    const biquad_set s = c.get_filter();
    ASSERT_EQ(s.sections.size(), 1u);
    // The section keeps its zeros and poles; it peaks at 1 and the gain holds the rest.
    EXPECT_DOUBLE_EQ(s.sections[0].a1, p[0]);
    EXPECT_DOUBLE_EQ(s.sections[0].a2, p[1]);
    // Scaling changes b0 and b1 alike, so their ratio still shows the original zeros.
    EXPECT_NEAR(s.sections[0].b1 / s.sections[0].b0, z[0], 1e-12);
    biquad_set before;
    before.gain = 0.5;
    before.sections.push_back({1.0, z[0], z[1], p[0], p[1]});
    // The peak is read at the resonance frequency itself; the tolerance of 1e-3 allows for a grid
    // point slightly off the true maximum.
    const double peak = std::abs(cascade_value(before, 1000.0, fs48));
    EXPECT_NEAR(s.gain, peak, 1e-3 * peak);
}

// A design with resonances, real roots, a scaled numerator and a pass-through section.
biquad_set sample_design() {
    biquad_set s;
    s.gain = 0.7;
    const auto add = [&](resonance z, resonance p, double b0) {
        // The zeros come as a polynomial with leading 1, and b0 then scales all three
        // coefficients, which leaves their roots in place.
        const auto zc = matched(z.f, z.q, fs48);
        const auto pc = matched(p.f, p.q, fs48);
        s.sections.push_back({b0, b0 * zc[0], b0 * zc[1], pc[0], pc[1]});
    };
    add({60.0, 2.5}, {60.0, 5.0}, 1.0);
    add({1000.0, 3.0}, {1000.0, 2.0}, 1.3);
    add({5000.0, 0.7}, {5000.0, 1.0}, 0.9);
    add({11000.0, 1.5}, {9000.0, 3.0}, 2.0);
    // Real roots: zeros at 0.8 and -0.5 give -0.3 and -0.4, poles at 0.95 and 0.3 give -1.25 and
    // 0.285. Sections like this have no resonance to follow and must still survive a change of
    // rate.
    s.sections.push_back({1.0, -(0.8 - 0.5), 0.8 * -0.5, -(0.95 + 0.3), 0.95 * 0.3});
    s.sections.push_back({1.0, 0.0, 0.0, 0.0, 0.0});
    return s;
}

double dc_value(const biquad_set& s) {
    // At 0 Hz the delay term is 1 at any rate, so the rate passed here has no effect and merely
    // must not be zero.
    return std::real(cascade_value(s, 0.0, 1.0));
}

TEST(IirCascadeRetarget, TheSameRateChangesNothing) {
    iir_cascade c(fs48);
    c.set_filter(sample_design());
    c.retarget_sample_rate(fs48);
    // The comparison is exact. Other rates rescale each numerator, so the call must leave the
    // coefficients alone when the rate does not change.
    EXPECT_EQ(c.get_filter(), sample_design());
}

TEST(IirCascadeRetarget, EveryDeviceRateKeepsDcAndEveryResonanceBelowItsNyquist) {
    const biquad_set design = sample_design();
    const std::vector<const basic_sampling_frequency*> rates = {
        basic_sampling_frequency::fs_3k(),    basic_sampling_frequency::fs_32k(),
        basic_sampling_frequency::fs_44k1(),  basic_sampling_frequency::fs_46k875(),
        basic_sampling_frequency::fs_64k(),   basic_sampling_frequency::fs_88k2(),
        basic_sampling_frequency::fs_96k(),   basic_sampling_frequency::fs_128k(),
        basic_sampling_frequency::fs_176k4(), basic_sampling_frequency::fs_192k()};
    for (const auto* rate : rates) {
        const double fs = rate->value();
        SCOPED_TRACE(std::string(rate->name()));
        iir_cascade c(fs48);
        c.set_filter(design);
        c.retarget_sample_rate(fs);
        EXPECT_EQ(c.sample_rate(), fs);
        const biquad_set s = c.get_filter();
        ASSERT_EQ(s.sections.size(), design.sections.size());
        expect_finite(s);
        // Sums of coefficients near a pole at DC lose digits at high rates.
        const double dc_tolerance = fs == 44100.0 ? 1e-12 : 1e-9;
        // The gain is part of this value, so it has to make up for the scaling of the numerators.
        EXPECT_NEAR(dc_value(s), dc_value(design), dc_tolerance * std::fabs(dc_value(design)));
        for (std::size_t i = 0; i < s.sections.size(); ++i) {
            const biquad& was = design.sections[i];
            const biquad& now = s.sections[i];
            // Every numerator, even that of the pass-through section, is scaled until its largest
            // coefficient is exactly 2.
            EXPECT_EQ(std::max({std::fabs(now.b0), std::fabs(now.b1), std::fabs(now.b2)}), 2.0);
            for (const cplx& r : roots(1.0, now.a1, now.a2)) {
                EXPECT_LT(std::abs(r), 1.0);
            }
            const auto same_resonance = [&](double c1, double c2, double n1, double n2, const char* what) {
                // Real roots carry no frequency and Q to compare, so they are left to the DC and
                // stability checks.
                if (c1 * c1 - 4.0 * c2 >= 0.0) {
                    return;
                }
                const resonance a = read_resonance(c1, c2, fs48);
                // Of the rates listed this happens at 3 kHz alone, whose Nyquist frequency of 1500
                // Hz lies below the resonances at 5000, 9000 and 11000 Hz.
                if (a.f >= fs / 2.0) {
                    return; // folds back at the new rate
                }
                const resonance b = read_resonance(n1, n2, fs);
                EXPECT_NEAR(b.f, a.f, 1e-9 * a.f) << what << " of section " << i;
                EXPECT_NEAR(b.q, a.q, 1e-9 * a.q) << what << " of section " << i;
            };
            same_resonance(was.a1, was.a2, now.a1, now.a2, "poles");
            // Dividing by b0 removes the scale, which differs before and after, and leaves the
            // form with leading 1 that read_resonance needs.
            same_resonance(was.b1 / was.b0, was.b2 / was.b0, now.b1 / now.b0, now.b2 / now.b0, "zeros");
        }
    }
}

TEST(IirCascadeRetarget, ThereAndBackAgainGivesTheDesign) {
    const biquad_set design = sample_design();
    iir_cascade c(fs48);
    c.set_filter(design);
    // At 46875 Hz Nyquist is 23437.5 Hz, above every resonance of the design, so nothing folds and
    // the way back can restore it.
    c.retarget_sample_rate(46875.0);
    c.retarget_sample_rate(fs48);
    const biquad_set s = c.get_filter();
    ASSERT_EQ(s.sections.size(), design.sections.size());
    for (std::size_t i = 0; i < s.sections.size(); ++i) {
        const biquad& was = design.sections[i];
        const biquad& now = s.sections[i];
        EXPECT_NEAR(now.a1, was.a1, 1e-9);
        EXPECT_NEAR(now.a2, was.a2, 1e-9);
        // The numerator comes back up to its scale.
        const double k = now.b0 / was.b0;
        // The other two coefficients have to share the scale factor found from b0; otherwise the
        // zeros would have moved.
        EXPECT_NEAR(now.b1, k * was.b1, 1e-9);
        EXPECT_NEAR(now.b2, k * was.b2, 1e-9);
    }
    for (int k = 0; k < 500; ++k) {
        const double f = 24000.0 * k / 499.0;
        const cplx want = cascade_value(design, f, fs48);
        // The coefficients were compared apart from their scale, so this check is what shows that
        // the gain has cancelled it.
        EXPECT_NEAR(std::abs(cascade_value(s, f, fs48) - want) / std::abs(want), 0.0, 1e-9) << "at " << f;
    }
}

TEST(IirCascadeResponse, HasTwoThousandPointsFromZeroToJustBelowNyquist) {
    iir_cascade empty(fs48);
    biquad_set flat;
    flat.gain = 0.25;
    // With no sections the response is the gain alone, so each point can be compared exactly.
    empty.set_filter(flat);
    const CCurve r = empty.response();
    ASSERT_EQ(r.size(), 2048u);
    EXPECT_EQ(r.m_cvData.format, CCurveValues::magnitude_phase_format);
    EXPECT_EQ(r.m_ivIndex.values[0], 0.0);
    EXPECT_EQ(r.m_ivIndex.values[1], 5.0);
    // From 5 Hz on, the points grow by the factor 4800^(1/2047). Index 2047 is 2046 steps up, one
    // short of 24000 Hz, which gives about 23900.8 Hz.
    EXPECT_NEAR(r.m_ivIndex.values[2047], 23900.8, 0.05);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r.m_cvData.RealVect[i], 0.25);
        EXPECT_EQ(r.m_cvData.ImagVect[i], 0.0);
    }

    iir_cascade c(fs48);
    c.set_filter(sample_design());
    const CCurve full = c.response();
    // Every seventh point is checked, 293 in all, starting with the one at 0 Hz.
    for (std::size_t i = 0; i < full.size(); i += 7) {
        const double f = full.m_ivIndex.values[i];
        const double want = std::abs(cascade_value(sample_design(), f, fs48));
        EXPECT_NEAR(full.m_cvData.RealVect[i], want, 1e-9 * want) << "at " << f;
    }
}

} // namespace
} // namespace zov
