#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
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
    for (auto c : cases) {
        const std::size_t n = smooth(c.in, c.width, c.ppo);
        ASSERT_GT(n, 10u) << c.name;
        ASSERT_EQ(c.in.re.size(), n);
        ASSERT_EQ(c.in.im.size(), n);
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
    for (std::size_t i = 1; i < dc.size(); ++i)
        ASSERT_NEAR(dc.x[i] / dc.x[i - 1], std::pow(2.0, 1.0 / 100), 1e-12);

    spectrum coarse = linear(65, 3000.0, 1.0, 0.0); // x[1] = 46.875 Hz, ends below the 24 kHz cap
    smooth(coarse, 1.0 / 6, 25);
    EXPECT_DOUBLE_EQ(coarse.x.front(), 46.875);
    EXPECT_LE(coarse.x.back(), 3000.0);
    EXPECT_GT(coarse.x.back() * std::pow(2.0, 1.0 / 25), 3000.0);
}

TEST(Smoothing, SilenceIsZeroWhereAveragedAndFloorWhereSplinesAreRead) {
    spectrum dense = linear(24001, 24000.0, 0.0, 0.0); // 1 Hz steps: averaged above a few hundred Hz
    smooth(dense, 1.0 / 3, 25);
    for (std::size_t i = 0; i < dense.size(); ++i) {
        if (dense.x[i] >= 1000.0) {
            ASSERT_EQ(dense.re[i], 0.0) << dense.x[i];
            ASSERT_EQ(dense.im[i], 0.0) << dense.x[i];
        }
    }
    spectrum coarse = logarithmic(5, 20000.0, 0.0, 0.0); // fewer than ten points per window
    smooth(coarse, 1.0 / 3, 25);
    for (std::size_t i = 0; i < coarse.size(); ++i)
        ASSERT_NEAR(std::hypot(coarse.re[i], coarse.im[i]), 1e-20, 1e-29) << coarse.x[i];
}

TEST(Smoothing, AveragesPowerAndKeepsACommonPhase) {
    spectrum s = linear(8193, 24000.0, 0.0, 2.0); // magnitude 2, phase pi/2
    smooth(s, 1.0 / 6, 25);
    for (std::size_t i = 0; i < s.size(); ++i) {
        ASSERT_NEAR(s.re[i], 0.0, 1e-9);
        ASSERT_NEAR(s.im[i], 2.0, 1e-9);
    }
}

TEST(Smoothing, RefusesWidthsThatBreakTheWindow) {
    for (double width : {0.8, 1.0, 0.0, -0.1, std::nan("")}) {
        spectrum s = linear(65, 24000.0, 1.0, 0.0);
        EXPECT_THROW(smooth(s, width, 25), std::invalid_argument) << width;
        EXPECT_EQ(s.size(), 65u) << "nothing changed";
    }
    spectrum s = linear(65, 24000.0, 1.0, 0.0);
    EXPECT_THROW(smooth(s, 0.25, 0.0), std::invalid_argument);
    EXPECT_NO_THROW(smooth(s, 0.79, 25));
}

TEST(Smoothing, BadInputGivesADefinedResult) {
    spectrum one = linear(2, 100.0, 1.0, 0.0);
    one.x.pop_back();
    one.re.pop_back();
    one.im.pop_back();
    EXPECT_EQ(smooth(one, 0.25, 25), 0u);
    EXPECT_TRUE(one.x.empty() && one.re.empty() && one.im.empty());

    spectrum unequal = linear(513, 24000.0, 1.0, 0.0);
    unequal.im.resize(100);
    const std::size_t n = CDSPEngine::smooth_log_frequency(513, unequal.x, unequal.re, unequal.im, 0.25, 25);
    EXPECT_EQ(unequal.x.size(), n);
    EXPECT_EQ(unequal.im.size(), n);

    spectrum with_nan = linear(513, 24000.0, 1.0, 0.0);
    with_nan.re[200] = NAN;
    with_nan.im[300] = INFINITY;
    with_nan.x[400] = NAN;
    EXPECT_NO_THROW(smooth(with_nan, 0.25, 25));

    spectrum falling = linear(513, 24000.0, 1.0, 0.0);
    std::reverse(falling.x.begin(), falling.x.end());
    EXPECT_EQ(smooth(falling, 0.25, 25), 0u) << "last frequency below the first grid point";

    spectrum count_too_big = linear(16, 24000.0, 1.0, 0.0);
    EXPECT_NO_THROW(CDSPEngine::smooth_log_frequency(1000, count_too_big.x, count_too_big.re,
                                                     count_too_big.im, 0.25, 25));
}

} // namespace
