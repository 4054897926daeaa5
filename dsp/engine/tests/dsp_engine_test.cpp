/*
 * Checks the small numeric helpers of CDSPEngine on inputs whose results can be worked out by
 * hand: phase unwrapping, cubic splines, buffer rotation and mean removal. The spline tests go
 * through spline_at, which fits and evaluates in one call. The others call the engine directly and
 * also cover zero lengths, null data or values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "dsp/engine/dsp_engine.h"

namespace {

using zov::CDSPEngine;
constexpr double pi = 3.141592653589793;

TEST(UnwrapPhaseStep, MovesByWholeTurnsIntoRange) {
    // For example, 3 against -3 differs by 6, more than pi, so one turn is taken off and 3 - 2 pi
    // = -3.28 remains. The last case has to drop 500 turns.
    const struct {
        double value, reference, expected;
    } cases[] = {
        {7.0, 0.0, 7.0 - 2 * pi},    {1.0, 0.0, 1.0},           {-7.0, 0.0, -7.0 + 2 * pi},
        {0.1, 2 * pi, 0.1 + 2 * pi}, {3.0, -3.0, 3.0 - 2 * pi}, {1000.0 * pi + 0.5, 0.0, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CDSPEngine::unwrap_phase_step(c.value, c.reference), c.expected, 1e-9)
            << c.value << " vs " << c.reference;
    // Values that are not finite must come back as such, and the call must return at all.
    EXPECT_TRUE(std::isnan(CDSPEngine::unwrap_phase_step(NAN, 0.0)));
    EXPECT_TRUE(std::isinf(CDSPEngine::unwrap_phase_step(INFINITY, 0.0)));
}

double spline_at(const std::vector<double>& x, const std::vector<double>& y, double t) {
    const int n = static_cast<int>(x.size());
    std::vector<double> b(n), c(n), d(n);
    EXPECT_EQ(CDSPEngine::spline_coefficients(x.data(), y.data(), b.data(), c.data(), d.data(), n), 0);
    return CDSPEngine::spline_value(b.data(), c.data(), d.data(), n, t, x.data(), y.data());
}

TEST(Spline, TwoPointsGiveTheLineAlsoOutside) {
    const std::vector<double> x{1.0, 3.0}, y{2.0, 6.0};
    for (double t : {-1.0, 1.0, 2.0, 3.0, 10.0})
        EXPECT_DOUBLE_EQ(spline_at(x, y, t), 2.0 * t);
}

TEST(Spline, NaturalCubicThroughThreeKnots) {
    // Second derivative 0 at both ends: S(x) = -x^3/2 + 3x/2 on [0, 1].
    const std::vector<double> x{0.0, 1.0, 2.0}, y{0.0, 1.0, 0.0};
    EXPECT_NEAR(spline_at(x, y, 0.5), 0.6875, 1e-12);
    EXPECT_NEAR(spline_at(x, y, 1.5), 0.6875, 1e-12);
    EXPECT_NEAR(spline_at(x, y, 1.0), 1.0, 1e-12);
    EXPECT_NEAR(spline_at(x, y, 2.0), 0.0, 1e-12);
}

TEST(Spline, ReproducesLinearDataAndRefusesOneKnot) {
    std::vector<double> x, y;
    for (int i = 0; i < 9; ++i) {
        // The knots 1, 2, 5, 10 up to 65 are unevenly spaced, and the probes at 0 and 80 lie
        // outside them.
        x.push_back(i * i + 1.0);
        y.push_back(3.0 * x.back() - 2.0);
    }
    for (double t : {0.0, 1.5, 17.2, 65.0, 80.0})
        EXPECT_NEAR(spline_at(x, y, t), 3.0 * t - 2.0, 1e-9) << t;
    double b = 7, c = 7, d = 7;
    EXPECT_EQ(CDSPEngine::spline_coefficients(x.data(), y.data(), &b, &c, &d, 1), -1);
    // A refused call must not write to the coefficient arrays.
    EXPECT_EQ(b, 7.0);
}

TEST(WindowRotation, WindowNotShorterThanBufferLeavesItAlone) {
    std::vector<double> s{1, 2, 3, 4};
    const auto s0 = s;
    for (std::size_t w : {4u, 5u, 0u}) {
        EXPECT_EQ(CDSPEngine::rotate_to_loudest_window(s.data(), s.size(), w), 0u);
        EXPECT_EQ(CDSPEngine::rotate_to_quietest_window(s.data(), s.size(), w), 0u);
        EXPECT_EQ(s, s0);
    }
    EXPECT_EQ(CDSPEngine::rotate_to_loudest_window(nullptr, 10, 2), 0u);
}

TEST(WindowRotation, LoudBurstEndsAtPositionOne) {
    std::vector<double> s(100, 0.0);
    for (int i = 60; i < 70; ++i)
        s[i] = (i % 2) ? 1.0 : -1.0;
    const auto r = CDSPEngine::rotate_to_loudest_window(s.data(), s.size(), 10);
    // Index 59 moves to the front, so the burst from 60 to 69 lands on positions 1 to 10 and
    // silence stands on both sides.
    EXPECT_EQ(r, 59u);
    for (int i = 1; i <= 10; ++i)
        EXPECT_NE(s[i], 0.0) << i;
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[11], 0.0);
}

TEST(WindowRotation, QuietestWindowIsCentredAtTheStart) {
    std::vector<double> s(100);
    for (int i = 0; i < 100; ++i)
        s[i] = (i >= 30 && i < 40) ? 0.0 : ((i % 2) ? 1.0 : -1.0);
    // The quiet stretch 30..39 ends at 39; the rotation puts its centre first.
    const auto r = CDSPEngine::rotate_to_quietest_window(s.data(), s.size(), 10);
    // Old index 34 becomes position 0. The rest of the quiet stretch, 35 to 39, fills positions 1
    // to 5, and old index 40 is the first loud sample at position 6.
    EXPECT_EQ(r, 34u);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[5], 0.0);
    EXPECT_NE(s[6], 0.0);
}

TEST(RemoveMean, SubtractsAndReturnsTheMean) {
    std::vector<double> s{1, 2, 3, 6};
    EXPECT_DOUBLE_EQ(CDSPEngine::remove_mean(4, s.data()), 3.0);
    EXPECT_EQ(s, (std::vector<double>{-2, -1, 0, 3}));
    EXPECT_EQ(CDSPEngine::remove_mean(0, s.data()), 0.0);
}

} // namespace
