/*
 * Tests the fractional-octave smoothing in two ways. The first group uses flat, silent or
 * malformed spectra, where the result is known in advance: a constant magnitude, the spline floor,
 * a thrown exception or an empty output. The second part holds a separate, slower implementation
 * of the same rules and compares it point by point with the engine on tilted, peaked and noisy
 * spectra. It also counts which of three ways produced each grid point, so that a comparison
 * cannot pass while one of them goes unused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dsp/engine/dsp_engine.h"

namespace {

using zov::CDSPEngine;

struct spectrum {
    std::vector<double> x, re, im;
    std::size_t size() const { return x.size(); }
};

// n points from 0 Hz to top, as a transform produces them.
spectrum linear(std::size_t n, double top, double re, double im) {
    // Needs n of at least 2, since the spacing divides by n - 1.
    spectrum s;
    for (std::size_t i = 0; i < n; ++i) {
        s.x.push_back(top * static_cast<double>(i) / static_cast<double>(n - 1));
        s.re.push_back(re);
        s.im.push_back(im);
    }
    return s;
}

// ppo points per octave from 10 Hz up to top.
spectrum logarithmic(double ppo, double top, double re, double im) {
    spectrum s;
    for (double f = 10.0; f <= top; f *= std::pow(2.0, 1.0 / ppo)) {
        s.x.push_back(f);
        s.re.push_back(re);
        s.im.push_back(im);
    }
    return s;
}

// Overwrites s with the smoothed spectrum, so a test that still needs the input must keep a copy.
std::size_t smooth(spectrum& s, double width, double ppo) {
    return CDSPEngine::smooth_log_frequency(s.size(), s.x, s.re, s.im, width, ppo);
}

TEST(Smoothing, FlatUnitMagnitudeStaysOneOnTheGrid) {
    const struct {
        const char* name;
        spectrum in;
        double width, ppo;
    } cases[] = {
        {"transform grid 1/12 oct", linear(8193, 24000.0, 0.6, 0.8), 1.0 / 12, 100},
        {"transform grid 1/3 oct", linear(513, 24000.0, 1.0, 0.0), 1.0 / 3, 25},
        {"coarse log grid", logarithmic(5, 20000.0, 0.0, 1.0), 1.0 / 3, 25},
        {"dense log grid", logarithmic(48, 20000.0, -1.0, 0.0), 1.0 / 6, 50},
    };
    // Taken by value because smooth replaces the vectors of the case.
    for (auto c : cases) {
        const std::size_t n = smooth(c.in, c.width, c.ppo);
        ASSERT_GT(n, 10u) << c.name;
        ASSERT_EQ(c.in.re.size(), n);
        ASSERT_EQ(c.in.im.size(), n);
        // The magnitude is compared and not re and im, so the inputs can have different phases. A
        // weighted mean of equal powers is that power, whatever the weights are.
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_NEAR(std::hypot(c.in.re[i], c.in.im[i]), 1.0, 1e-9) << c.name << " at " << c.in.x[i];
    }
}

TEST(Smoothing, GridStartsAtSecondPointOrFiveHzAndStaysBelowLastInput) {
    spectrum dc = linear(8193, 24000.0, 1.0, 0.0); // x[0] = 0, x[1] = 2.93 Hz
    const double last_in = dc.x.back();
    smooth(dc, 1.0 / 12, 100);
    EXPECT_DOUBLE_EQ(dc.x.front(), 5.0);
    EXPECT_LE(dc.x.back(), last_in);
    // Neighbouring grid points must keep the ratio 2^(1/100), which is what makes the grid
    // logarithmic.
    for (std::size_t i = 1; i < dc.size(); ++i)
        ASSERT_NEAR(dc.x[i] / dc.x[i - 1], std::pow(2.0, 1.0 / 100), 1e-12);

    spectrum coarse = linear(65, 3000.0, 1.0, 0.0); // x[1] = 46.875 Hz, ends below the 24 kHz cap
    smooth(coarse, 1.0 / 6, 25);
    EXPECT_DOUBLE_EQ(coarse.x.front(), 46.875);
    EXPECT_LE(coarse.x.back(), 3000.0);
    // One more step would pass the last input, so the grid ended there and not at its point limit.
    // From 46.875 to 3000 Hz is six octaves, and the limit is 2 + 6 * 25 = 152 points.
    EXPECT_GT(coarse.x.back() * std::pow(2.0, 1.0 / 25), 3000.0);
}

TEST(Smoothing, SilenceIsZeroWhereAveragedAndFloorWhereSplinesAreRead) {
    spectrum dense = linear(24001, 24000.0, 0.0, 0.0); // 1 Hz steps: averaged above a few hundred Hz
    smooth(dense, 1.0 / 3, 25);
    for (std::size_t i = 0; i < dense.size(); ++i) {
        // At 1000 Hz the window reaches from roughly 590 to 1410 Hz and holds hundreds of bins.
        // Their power is summed directly, so silence gives an exact zero.
        if (dense.x[i] >= 1000.0) {
            ASSERT_EQ(dense.re[i], 0.0) << dense.x[i];
            ASSERT_EQ(dense.im[i], 0.0) << dense.x[i];
        }
    }
    spectrum coarse = logarithmic(5, 20000.0, 0.0, 0.0); // fewer than ten points per window
    smooth(coarse, 1.0 / 3, 25);
    // With five points per octave the window samples the spline of the log power. That holds
    // ln(1e-40) throughout, and the root of 1e-40 is 1e-20.
    for (std::size_t i = 0; i < coarse.size(); ++i)
        ASSERT_NEAR(std::hypot(coarse.re[i], coarse.im[i]), 1e-20, 1e-29) << coarse.x[i];
}

TEST(Smoothing, AveragesPowerAndKeepsACommonPhase) {
    // The power is 4 in all bins, so the mean is 4, its root is 2 and the phase stays pi/2, which
    // puts everything into im.
    spectrum s = linear(8193, 24000.0, 0.0, 2.0); // magnitude 2, phase pi/2
    smooth(s, 1.0 / 6, 25);
    for (std::size_t i = 0; i < s.size(); ++i) {
        ASSERT_NEAR(s.re[i], 0.0, 1e-9);
        ASSERT_NEAR(s.im[i], 2.0, 1e-9);
    }
}

TEST(Smoothing, RefusesWidthsThatBreakTheWindow) {
    // NaN is in the list because it fails every comparison and must still be refused.
    for (double width : {0.8, 1.0, 0.0, -0.1, std::nan("")}) {
        spectrum s = linear(65, 24000.0, 1.0, 0.0);
        EXPECT_THROW(smooth(s, width, 25), std::invalid_argument) << width;
        EXPECT_EQ(s.size(), 65u) << "nothing changed";
    }
    spectrum s = linear(65, 24000.0, 1.0, 0.0);
    EXPECT_THROW(smooth(s, 0.25, 0.0), std::invalid_argument);
    // Just below the limit the lower edge ratio is still positive, about 0.016.
    EXPECT_NO_THROW(smooth(s, 0.79, 25));
}

TEST(Smoothing, BadInputGivesADefinedResult) {
    // Built with two points and then shortened, because linear(1, ...) would divide by zero.
    spectrum one = linear(2, 100.0, 1.0, 0.0);
    one.x.pop_back();
    one.re.pop_back();
    one.im.pop_back();
    EXPECT_EQ(smooth(one, 0.25, 25), 0u);
    EXPECT_TRUE(one.x.empty() && one.re.empty() && one.im.empty());

    spectrum unequal = linear(513, 24000.0, 1.0, 0.0);
    // The shortest vector decides how many points are used, here 100, and all outputs must have
    // the same new length.
    unequal.im.resize(100);
    const std::size_t n = CDSPEngine::smooth_log_frequency(513, unequal.x, unequal.re, unequal.im, 0.25, 25);
    EXPECT_EQ(unequal.x.size(), n);
    EXPECT_EQ(unequal.im.size(), n);

    spectrum with_nan = linear(513, 24000.0, 1.0, 0.0);
    // Values that are not finite may spread into the result; the test asks just that the call
    // returns without throwing.
    with_nan.re[200] = NAN;
    with_nan.im[300] = INFINITY;
    with_nan.x[400] = NAN;
    EXPECT_NO_THROW(smooth(with_nan, 0.25, 25));

    spectrum falling = linear(513, 24000.0, 1.0, 0.0);
    // After the reversal the last frequency is 0 Hz, so the octave count from the start of the
    // grid is minus infinity and no grid point is made.
    std::reverse(falling.x.begin(), falling.x.end());
    EXPECT_EQ(smooth(falling, 0.25, 25), 0u) << "last frequency below the first grid point";

    spectrum count_too_big = linear(16, 24000.0, 1.0, 0.0);
    // The count of 1000 must be cut to the 16 points that exist.
    EXPECT_NO_THROW(CDSPEngine::smooth_log_frequency(1000, count_too_big.x, count_too_big.re,
                                                     count_too_big.im, 0.25, 25));
}

} // namespace

namespace {

// The smoothing rules written out plainly, with nothing shared with the engine.
namespace reference {

constexpr double pi = 3.141592653589793;

// A natural cubic spline from its second derivatives, evaluated as the rules say:
// the interval of the first knot at or above t, the first polynomial below the
// knots, the last knot's slope and the last cubic term above them.
struct spline {
    // The first and last entries stay 0, which is the natural end condition.
    std::vector<double> x, y, m; // m: second derivatives

    // m takes its length from the member x, not from the moved parameter, so x must stay declared
    // before m.
    spline(std::vector<double> xs, std::vector<double> ys)
        : x(std::move(xs)), y(std::move(ys)), m(x.size(), 0.0) {
        const std::size_t n = x.size();
        if (n < 3)
            return;
        // Tridiagonal system for the interior second derivatives (Thomas algorithm).
        std::vector<double> diag(n, 0.0), upper(n, 0.0), rhs(n, 0.0);
        // One equation for each interior knot. The terms for the two end knots vanish because
        // their second derivatives are 0.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
            diag[i] = 2.0 * (h0 + h1);
            upper[i] = h1;
            rhs[i] = 6.0 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
        }
        // Forward elimination removes the entry below the diagonal, so that each row links just
        // m[i] and m[i + 1].
        for (std::size_t i = 2; i + 1 < n; ++i) {
            const double factor = (x[i] - x[i - 1]) / diag[i - 1];
            diag[i] -= factor * upper[i - 1];
            rhs[i] -= factor * rhs[i - 1];
        }
        // Back substitution from the last interior knot. The early return for fewer than three
        // knots keeps n - 2 at 1 or more, and the unsigned index stops at 0.
        for (std::size_t i = n - 2; i >= 1; --i)
            m[i] = (rhs[i] - upper[i] * m[i + 1]) / diag[i];
    }

    double operator()(double t) const {
        const std::size_t n = x.size();
        if (n == 2) {
            const double slope = (y[1] - y[0]) / (x[1] - x[0]);
            return t <= x[1] ? y[0] + slope * (t - x[0]) : y[1] + slope * (t - x[1]);
        }
        std::size_t i = 0;
        while (i < n && t > x[i])
            ++i;
        if (i == n) {
            const double h = x[n - 1] - x[n - 2], u = t - x[n - 1];
            const double slope = (y[n - 1] - y[n - 2]) / h + h * (m[n - 2] + 2.0 * m[n - 1]) / 6.0;
            // There is no quadratic term, because m[n - 1] is 0.
            return y[n - 1] + u * slope + u * u * u * (m[n - 1] - m[n - 2]) / (6.0 * h);
        }
        if (i > 0)
            --i;
        const double h = x[i + 1] - x[i], u = t - x[i];
        const double b = (y[i + 1] - y[i]) / h - h * (2.0 * m[i] + m[i + 1]) / 6.0;
        return y[i] + u * b + u * u * m[i] / 2.0 + u * u * u * (m[i + 1] - m[i]) / (6.0 * h);
    }
};

double unwrap(double value, double reference) {
    while (reference - value > pi)
        value += 2.0 * pi;
    while (reference - value < -pi)
        value -= 2.0 * pi;
    return value;
}

// `branches` counts the grid points read from the splines, from sparse
// windows and from averaged bins.
spectrum smooth(const spectrum& in, double a, double b, std::array<int, 3>& branches) {
    const std::size_t n = in.size();
    const double e = 0.2675 * (std::pow(2.0, a / 2.0) - std::pow(2.0, -a / 2.0));
    const double w = 6.6383 * e;
    std::vector<double> X(1001), W(1001);
    X[0] = 1.0 - w;
    const double q = std::pow((1.0 + w) / (1.0 - w), 1.0 / 999.0);
    for (int j = 1; j <= 1000; ++j)
        X[j] = X[j - 1] * q;
    for (int j = 0; j <= 1000; ++j) {
        const double h = std::fabs(X[j] - 1.0) / e;
        W[j] = (1.0 + h) * std::exp(-h);
    }
    std::vector<double> power(n), phase(n), log_power(n);
    for (std::size_t i = 0; i < n; ++i) {
        power[i] = in.re[i] * in.re[i] + in.im[i] * in.im[i];
        double phi = power[i] == 0.0 ? 0.0 : std::atan2(in.im[i], in.re[i]);
        phi = std::fmod(phi, 2.0 * pi);
        if (phi < 0.0)
            phi += 2.0 * pi;
        phase[i] = phi;
        log_power[i] = power[i] > 0.0 ? std::log(power[i]) : std::log(1e-40);
    }
    const spline s_power(in.x, log_power), s_phase(in.x, phase);

    const double g_start = std::max(in.x[1], 5.0);
    const double g_end = std::min(in.x[n - 1], 24000.0);
    // The cast needs a positive count, so the last input frequency must not lie below the start of
    // the grid.
    const auto K = static_cast<std::size_t>(2 + std::floor(b * std::log2(g_end / g_start)));
    std::vector<double> grid{g_start};
    while (grid.size() < K && grid.back() * std::pow(2.0, 1.0 / b) <= in.x[n - 1])
        grid.push_back(grid.back() * std::pow(2.0, 1.0 / b));

    spectrum out;
    // Starts at index 0 on each call, at quadratic cost. The engine carries its scan positions
    // from one grid point to the next, and this shows whether they end up at the same bins.
    const auto first_at_or_above = [&](double v) {
        std::size_t i = 0;
        while (i < n - 1 && in.x[i] < v)
            ++i;
        return i;
    };
    for (const double g : grid) {
        const std::size_t k = first_at_or_above(g);
        const std::size_t i = std::max<std::size_t>(k, 1);
        double magnitude, angle;
        if ((in.x[i] - in.x[i - 1]) / in.x[i] >= a) {
            ++branches[0];
            magnitude = std::sqrt(std::exp(s_power(g)));
            angle = s_phase(g);
        } else {
            const double lower = std::max(X[0] * g, in.x[0]);
            const double upper = std::min(X[1000] * g, in.x[n - 1]);
            const std::size_t l = first_at_or_above(lower);
            std::size_t m = 0;
            while (m < n && in.x[m] < upper)
                ++m;
            // uses the last bin below the upper edge, or l if the window holds none.
            m = std::max(m == 0 ? 0 : m - 1, l);
            double weights = 0.0, sum = 0.0, turned = 0.0;
            // The power passed in is already multiplied by its weight. The phase line has to run
            // before sum grows, because it compares with the mean of the points added so far.
            const auto add = [&](double weight, double p, double phi) {
                weights += weight;
                turned += (sum == 0.0 ? phi : unwrap(phi, turned / sum)) * p;
                sum += p;
            };
            ++branches[m - l >= 9 ? 2 : 1];
            if (m - l >= 9) {
                for (std::size_t t = l; t <= m; ++t) {
                    // The table search restarts for each bin, where the engine continues from the
                    // previous entry.
                    std::size_t j = 1;
                    while (j < 1000 && !(X[j] > in.x[t] / g))
                        ++j;
                    add(W[j], W[j] * power[t], phase[t]);
                }
            } else {
                for (std::size_t j = 1; j <= 1000; j += 111) {
                    const double f = X[j] * g;
                    add(W[j], std::max(std::exp(s_power(f)), 0.0) * W[j], s_phase(f));
                }
            }
            magnitude = std::sqrt(sum / (weights > 0.0 ? weights : 1.0));
            // Divides without a test for zero, so the input needs some power in each window. The
            // shaped spectra below have a magnitude above 0 in all bins.
            angle = turned / sum;
        }
        out.x.push_back(g);
        out.re.push_back(magnitude * std::cos(angle));
        out.im.push_back(magnitude * std::sin(angle));
    }
    return out;
}

} // namespace reference

// 4096 bins from 0 to 24 kHz: the lowest grid points read the splines, the
// next ones find fewer than ten bins in their window, the rest average bins.
spectrum shaped(const std::function<std::pair<double, double>(double f, std::size_t i)>& shape) {
    // The bins are 24000 / 4095 = 5.86 Hz apart. The grid starts at the second bin, where the
    // relative distance to its neighbour at 0 Hz is 1, so the splines are read there.
    spectrum s = linear(4096, 24000.0, 0.0, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto [magnitude, angle] = shape(s.x[i], i);
        s.re[i] = magnitude * std::cos(angle);
        s.im[i] = magnitude * std::sin(angle);
    }
    return s;
}

TEST(Smoothing, NonFlatSpectraMatchThePlainReferenceInEveryBranch) {
    // The fixed seed makes runs repeatable. The noise is drawn once, before the inputs are built,
    // so the shape function can look it up by bin.
    std::mt19937 noise_source(20261214);
    std::uniform_real_distribution<double> jitter(0.5, 1.5), turn(-3.0, 3.0);
    std::vector<std::pair<double, double>> noise(4096);
    for (auto& n : noise)
        n = {jitter(noise_source), turn(noise_source)};
    struct input {
        const char* name;
        spectrum s;
    };
    const input inputs[] = {
        {"tilted", shaped([](double f, std::size_t) {
             // The phase falls to -8 radians at 24 kHz, more than a full turn, so its reduced form
             // jumps inside some windows.
             return std::pair{1.0 / std::sqrt(1.0 + f / 50.0), -f / 3000.0};
         })},
        {"peaked", shaped([](double f, std::size_t) {
             // The peak has magnitude 4.1 at 1000 Hz, where the phase passes through zero. Reduced
             // phases just below the peak are near 2 pi and those above it near 0, which tests the
             // unwrapping inside a window.
             const double detune = (f - 1000.0) / 60.0;
             return std::pair{0.1 + 4.0 / (1.0 + detune * detune), std::atan(detune)};
         })},
        {"noisy", shaped([&](double, std::size_t i) { return noise[i]; })},
    };
    for (const input& in : inputs) {
        for (const auto& [width, ppo] : {std::pair{1.0 / 3.0, 25.0}, std::pair{1.0 / 6.0, 50.0}}) {
            SCOPED_TRACE(std::string(in.name) + " width " + std::to_string(width));
            // The engine works in place, so it gets a copy and the reference still reads the
            // untouched input.
            spectrum fast = in.s;
            const std::size_t count = smooth(fast, width, ppo);
            std::array<int, 3> branches{};
            const spectrum slow = reference::smooth(in.s, width, ppo, branches);
            // Fails if the input and width leave one of the three ways unused, since the
            // comparison would then say nothing about it.
            for (const int hits : branches)
                EXPECT_GT(hits, 0);
            ASSERT_EQ(count, slow.size());
            ASSERT_EQ(fast.size(), slow.size());
            for (std::size_t k = 0; k < count; ++k) {
                // Errors are measured against the magnitude of the point, since re or im alone may
                // be close to zero. The lower bound keeps the tolerance above zero.
                const double scale = std::max(1e-12, std::hypot(slow.re[k], slow.im[k]));
                EXPECT_NEAR(fast.x[k], slow.x[k], 1e-9 * slow.x[k]) << k;
                EXPECT_NEAR(fast.re[k], slow.re[k], 1e-8 * scale) << "at " << slow.x[k] << " Hz";
                EXPECT_NEAR(fast.im[k], slow.im[k], 1e-8 * scale) << "at " << slow.x[k] << " Hz";
            }
        }
    }
}

} // namespace
