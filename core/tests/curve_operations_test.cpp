/*
 * Runs the curve's point-wise and band operations on small hand-made curves whose results can be
 * worked out on paper. Interpolation comes first, since resampling uses it and arithmetic between
 * curves with different axes needs resampling; phase wrapping, arithmetic, band statistics and
 * cutting follow. Operations such as the arithmetic and the RMS work in magnitude and phase and
 * leave the curves in that format, so the tests check the format as well as the numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/curve.h"

namespace {

using zov::CCurve;
constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

CCurve make(std::vector<double> x, std::vector<double> a, std::vector<double> b, int format = 1) {
    return CCurve(x.size(), 0, format, a.data(), b.data(), x.data());
}

// The wanted pair is in the curve's own format, as interpolation returns values without converting
// them. The start index is 0 in these rows.
struct interpolate_case {
    const char* name;
    std::vector<double> x, a, b;
    int format;
    double f;
    std::size_t start;
    double want_first, want_second;
};

class CurveInterpolateAt : public ::testing::TestWithParam<interpolate_case> {};

TEST_P(CurveInterpolateAt, GivesTheExpectedPair) {
    const auto& c = GetParam();
    const CCurve curve = make(c.x, c.a, c.b, c.format);
    const auto [first, second] = curve.InterpolateAt(c.f, c.start);
    // The tolerance grows with the expected value once that exceeds 1, so -900 is allowed an error
    // of 9e-10.
    EXPECT_NEAR(first, c.want_first, 1e-12 * std::max(1.0, std::fabs(c.want_first)));
    EXPECT_NEAR(second, c.want_second, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CurveInterpolateAt,
    ::testing::Values(
        interpolate_case{
            "at_stored_x", {100, 200, 400}, {1.5, 2.5, 3.5}, {0.1, 0.2, 0.3}, 1, 200, 0, 2.5, 0.2},
        interpolate_case{
            "log_frequency_midpoint", {100, 400}, {1.0, 0.0001}, {0, 0}, 1, 200, 0, 0.50005, 0.0},
        interpolate_case{"zero_magnitudes_floor", {100, 400}, {0.0, 0.0}, {0, 0}, 1, 200, 0, 1e-40, 0.0},
        interpolate_case{"no_floor_in_db", {100, 400}, {-900.0, -900.0}, {0, 0}, 2, 200, 0, -900.0, 0.0},
        interpolate_case{"below_first_point", {100, 200}, {2.0, 1.0}, {1.0, 2.0}, 1, 50, 0, 2.0, 0.5},
        interpolate_case{
            "from_dc_uses_points_1_and_2", {0, 10, 20}, {5.0, 1.0, 1.0}, {0, 1.0, 3.0}, 1, 5, 0, 1.0, 0.0},
        interpolate_case{
            "beyond_last_extends_segment", {100, 200}, {1.0, 2.0}, {0.0, 1.0}, 1, 400, 0, 3.0, 3.0},
        interpolate_case{"complex_curve", {100, 200}, {0.0, 0.0}, {1.0, 1.0}, 0, 150, 0, 0.0, 1.0},
        interpolate_case{
            "phase_linear_over_frequency", {100, 300}, {1.0, 1.0}, {0.0, 2.0}, 1, 200, 0, 1.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveInterpolateAt, TooShortCurvesThrow) {
    EXPECT_THROW(make({100}, {1}, {0}).InterpolateAt(50, 0), std::invalid_argument);
    // Two points are too few when the first is at 0, because log(0) is not finite and
    // interpolation needs two points above it. That is also why the from_dc row takes its slope
    // from points 1 and 2: (3.0 - 1.0) / 10 = 0.2, so the phase at 5 is 1.0 - 0.2 * 5 = 0.
    EXPECT_THROW(make({0, 10}, {1, 1}, {0, 0}).InterpolateAt(5, 0), std::invalid_argument);
    EXPECT_THROW(CCurve().InterpolateAt(5, 0), std::invalid_argument);
}

TEST(CurveResampling, SameAxisGivesUnwrappedValuesAndOtherAxisInterpolates) {
    // The step from 3.0 to -3.0 is larger than pi, so unwrapping moves the third phase to two_pi -
    // 3.0, about 3.283. Resampling must hand back these unwrapped phases, not the stored ones.
    CCurve c = make({100, 200, 400, 800}, {1, 2, 3, 4}, {0.1, 3.0, -3.0, 0.2});
    CCurve unwrapped = c;
    unwrapped.UnwrapPhase();
    const CCurve same = c.ResampledTo(c);
    EXPECT_EQ(c.m_cvData.format, 1);
    // Exact equality is meant: on an identical axis the values must come through without
    // interpolation error.
    EXPECT_EQ(same.m_cvData.RealVect, unwrapped.m_cvData.RealVect);
    EXPECT_EQ(same.m_cvData.ImagVect, unwrapped.m_cvData.ImagVect);
    EXPECT_EQ(same.m_cvData.format, 1);
    EXPECT_TRUE(same.m_Text.empty());

    // The target's values are zeros to show that nothing but its axis is used.
    const CCurve other = make({50, 100, 150, 800, 1600}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    const CCurve r = c.ResampledTo(other);
    EXPECT_EQ(r.m_ivIndex.values, other.m_ivIndex.values);
    EXPECT_EQ(r.m_cvData.RealVect[1], 1.0);
    EXPECT_EQ(r.m_cvData.RealVect[3], 4.0);
    // 150 lies log(1.5) / log(2), about 0.585, of the way from 100 to 200 on a log scale, so the
    // value between 1 and 2 is about 1.585.
    EXPECT_NEAR(r.m_cvData.RealVect[2], 1.0 + std::log(1.5) / std::log(2.0), 1e-12);
    EXPECT_LE(r.m_cvData.RealVect[0], 1.0);
}

TEST(CurvePhase, WrapAndWrapPositive) {
    // WrapPhase maps into (-pi, pi], so -pi becomes +pi, and WrapPhasePositive maps into 0 up to
    // two_pi, so -0.5 becomes two_pi - 0.5.
    const struct {
        double in, wrapped, positive;
    } cases[] = {
        {-pi, pi, pi},
        {3 * pi, pi, pi},
        {-0.5, -0.5, two_pi - 0.5},
        {0.0, 0.0, 0.0},
        {7.0, 7.0 - two_pi, 7.0 - two_pi},
    };
    for (const auto& k : cases) {
        // Wrapping works in place, so the two variants need separate curves.
        CCurve a = make({1}, {1}, {k.in});
        a.WrapPhase();
        EXPECT_NEAR(a.m_cvData.ImagVect[0], k.wrapped, 1e-12) << k.in;
        CCurve b = make({1}, {1}, {k.in});
        b.WrapPhasePositive();
        EXPECT_NEAR(b.m_cvData.ImagVect[0], k.positive, 1e-12) << k.in;
    }
}

TEST(CurvePhase, UnwrapFollowsAPureDelay) {
    // A delay of 1 ms: phase -2*pi*f*0.001, wrapped; unwrapping gives it back.
    std::vector<double> x, m, p;
    for (int i = 1; i <= 200; ++i) {
        // A step of 50 Hz turns the phase by two_pi * 0.05, about 0.314 rad. Unwrapping can
        // recover the true phase only while neighbouring points differ by less than pi, and this
        // spacing keeps well inside that.
        x.push_back(50.0 * i);
        m.push_back(1.0);
        p.push_back(std::remainder(-two_pi * 50.0 * i * 0.001, two_pi));
    }
    CCurve c = make(x, m, p);
    c.UnwrapPhase();
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(c.m_cvData.ImagVect[i], -two_pi * x[i] * 0.001, 1e-9) << x[i];

    // The jump from 3.0 to -3.0 is -6.0, beyond -pi, so a full turn is added and the last phase
    // becomes about 3.283, even though the axis starts at 0.
    CCurve from_dc = make({0, 10, 20}, {1, 1, 1}, {0, 3.0, -3.0});
    from_dc.UnwrapPhase();
    EXPECT_NEAR(from_dc.m_cvData.ImagVect[2], two_pi - 3.0, 1e-12);
}

struct arithmetic_case {
    const char* name;
    std::vector<double> x, a, b;    // this curve (magnitude, phase)
    std::vector<double> ox, oa, ob; // other curve
    enum { accumulate, multiply, divide } op;
    std::vector<double> want_a, want_b;
};

class CurveArithmetic : public ::testing::TestWithParam<arithmetic_case> {};

TEST_P(CurveArithmetic, PointWise) {
    const auto& c = GetParam();
    CCurve self = make(c.x, c.a, c.b);
    CCurve other = make(c.ox, c.oa, c.ob);
    switch (c.op) {
    case arithmetic_case::accumulate:
        // Magnitudes add and the phase becomes their weighted mean: 3 at 0.0 and 1 at 0.4 give 4
        // at 0.4 / 4 = 0.1. The other phase is first moved within pi of this one, so two_pi - 0.1
        // counts as -0.1 and cancels 0.1. With a total of 0 there is no weight to divide by, and
        // the phase stays.
        self.AccumulatePower(other);
        break;
    case arithmetic_case::multiply:
        // Magnitudes multiply and phases add without wrapping: 2 at 0.5 times 4 at 0.25 gives 8 at
        // 0.75.
        self.Multiply(other);
        break;
    case arithmetic_case::divide:
        // Magnitudes divide and phases subtract. A zero divisor gives 1e40 instead of infinity,
        // and 0 / 0 gives 0 with phase 0. At 0 Hz the small quotient 0.0005 is set to 0, phase
        // included.
        self.Divide(other);
        break;
    }
    EXPECT_EQ(self.m_cvData.format, 1);
    // The other operand must end in magnitude and phase as well.
    EXPECT_EQ(other.m_cvData.format, 1);
    // Must stop the test on a mismatch, because the loop indexes the result by the expected size.
    ASSERT_EQ(self.size(), c.want_a.size());
    for (std::size_t i = 0; i < c.want_a.size(); ++i) {
        EXPECT_NEAR(self.m_cvData.RealVect[i], c.want_a[i], 1e-12 * std::max(1.0, c.want_a[i])) << i;
        EXPECT_NEAR(self.m_cvData.ImagVect[i], c.want_b[i], 1e-12) << i;
    }
}

// In multiply_resamples_other the axes differ, so the other curve is read at 100 and 200, giving 2
// * 3 and 2 * 5 on this curve's own axis.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CurveArithmetic,
    ::testing::Values(
        arithmetic_case{"accumulate_moves_other_phase_within_pi",
                        {10},
                        {1},
                        {0.1},
                        {10},
                        {1},
                        {two_pi - 0.1},
                        arithmetic_case::accumulate,
                        {2},
                        {0}},
        arithmetic_case{"accumulate_power_weighted_phase",
                        {10},
                        {3},
                        {0.0},
                        {10},
                        {1},
                        {0.4},
                        arithmetic_case::accumulate,
                        {4},
                        {0.1}},
        arithmetic_case{"accumulate_of_nothing_keeps_phase",
                        {10},
                        {0},
                        {0.3},
                        {10},
                        {0},
                        {1.0},
                        arithmetic_case::accumulate,
                        {0},
                        {0.3}},
        arithmetic_case{"multiply_adds_phases",
                        {10, 20},
                        {2, 3},
                        {0.5, 1},
                        {10, 20},
                        {4, 0},
                        {0.25, 2},
                        arithmetic_case::multiply,
                        {8, 0},
                        {0.75, 3}},
        arithmetic_case{"divide_by_zero_is_1e40",
                        {10},
                        {2},
                        {0.5},
                        {10},
                        {0},
                        {0.2},
                        arithmetic_case::divide,
                        {1e40},
                        {0.3}},
        arithmetic_case{
            "zero_by_zero_is_zero", {10}, {0}, {0.5}, {10}, {0}, {0.2}, arithmetic_case::divide, {0}, {0}},
        arithmetic_case{"divide_dc_rule",
                        {0, 10},
                        {0.0005, 1.0},
                        {0.4, 0.0},
                        {0, 10},
                        {1, 2},
                        {0, 0.5},
                        arithmetic_case::divide,
                        {0, 0.5},
                        {0, -0.5}},
        arithmetic_case{"multiply_resamples_other",
                        {100, 200},
                        {2, 2},
                        {0, 0},
                        {50, 100, 200, 400},
                        {1, 3, 5, 1},
                        {0, 0, 0, 0},
                        arithmetic_case::multiply,
                        {6, 10},
                        {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveArithmetic, ScaleSquareSqrt) {
    CCurve c = make({10, 20}, {1, 4}, {0, 0.5});
    // A negative factor scales by its size and adds pi to the phase, so magnitudes stay positive:
    // 1 at phase 0 becomes 2 at pi.
    c.Scale(-2);
    EXPECT_EQ(c.m_cvData.RealVect, (std::vector<double>{2, 8}));
    EXPECT_NEAR(c.m_cvData.ImagVect[0], pi, 1e-15);
    // Zero is not negative, so no further pi is added and the phases outlive the lost magnitudes.
    c.Scale(0);
    EXPECT_EQ(c.m_cvData.RealVect, (std::vector<double>{0, 0}));
    EXPECT_NEAR(c.m_cvData.ImagVect[0], pi, 1e-15);

    CCurve s = make({10}, {3}, {0.2}, 0); // complex 3 + 0.2i
    s.Square();
    EXPECT_EQ(s.m_cvData.format, 1);
    // Squaring a complex curve goes through magnitude and phase: 3 * 3 + 0.2 * 0.2 = 9.04. Sqrt
    // then returns the original magnitude, not the original complex pair.
    EXPECT_NEAR(s.m_cvData.RealVect[0], 9.04, 1e-12);
    s.Sqrt();
    EXPECT_NEAR(s.m_cvData.RealVect[0], std::hypot(3.0, 0.2), 1e-12);
}

TEST(CurveBands, RmsBetween) {
    CCurve c = make({10, 20, 30, 40}, {1, 2, 3, 4}, {0, 0, 0, 0}, 0);
    // Both band ends count: the points at 20 and 30 give sqrt((4 + 9) / 2), about 2.55.
    EXPECT_DOUBLE_EQ(c.RmsBetween(20, 30), std::sqrt((4.0 + 9.0) / 2));
    // Measuring the band converts the curve itself, so callers holding complex data find it in
    // magnitude and phase afterwards.
    EXPECT_EQ(c.m_cvData.format, 1);
    EXPECT_DOUBLE_EQ(c.RmsBetween(0, 100), std::sqrt(30.0 / 4));
    EXPECT_TRUE(std::isnan(c.RmsBetween(21, 29))) << "empty band is NaN";
    EXPECT_TRUE(std::isnan(c.RmsBetween(50, 60)));
}

// Rows that look for a maximum use just hi, since that search takes no lower limit from the
// caller; lo is ignored there.
struct extreme_case {
    const char* name;
    std::vector<double> x, v;
    bool maximum;
    double lo, hi;
    std::size_t want;
};

class CurveExtremes : public ::testing::TestWithParam<extreme_case> {};

TEST_P(CurveExtremes, Index) {
    const auto& c = GetParam();
    const CCurve curve = make(c.x, c.v, std::vector<double>(c.x.size(), 0.5), 2);
    if (c.maximum) {
        EXPECT_EQ(curve.IndexOfMaximum(c.hi), c.want);
        EXPECT_EQ(curve.ValueAtMaximum(c.hi).first, c.v[c.want]);
    } else {
        EXPECT_EQ(curve.IndexOfMinimum(c.lo, c.hi), c.want);
        EXPECT_EQ(curve.ValueAtMinimum(c.lo, c.hi), std::make_pair(c.v[c.want], 0.5));
    }
}

// A minimum must be strictly smaller to replace the starting choice, the point at the upper end.
// In the flat row nothing is smaller than the value at 40, so index 3 is returned although 40 lies
// above the band's 35. Among equal smaller values the first wins. In maximum_from_3000 the values
// of 99 at 1000 and 2000 are passed over for the 5 at 8000. Bands off the axis give its nearest
// end.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CurveExtremes,
    ::testing::Values(
        extreme_case{"flat_band_gives_upper_index", {10, 20, 30, 40, 50}, {1, 1, 1, 1, 1}, false, 15, 35, 3},
        extreme_case{"minimum_inside_band", {10, 20, 30, 40, 50}, {5, 4, 0, 3, -9}, false, 15, 35, 2},
        extreme_case{"ties_go_to_lowest", {10, 20, 30, 40, 50}, {5, 1, 1, 3, 2}, false, 5, 45, 1},
        extreme_case{"band_beyond_axis", {10, 20, 30}, {3, 2, 1}, false, 100, 200, 2},
        extreme_case{"single_point", {10}, {3}, false, 0, 100, 0},
        extreme_case{
            "maximum_from_3000", {1000, 2000, 4000, 8000, 16000}, {99, 99, 1, 5, 2}, true, 0, 10000, 3},
        extreme_case{"maximum_band_above_axis", {1000, 2000}, {1, 7}, true, 0, 500, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct splice_case {
    std::int64_t start, count;
    std::vector<double> want_x; // empty with throws
    bool throws;
};

class CurveSplice : public ::testing::TestWithParam<splice_case> {};

TEST_P(CurveSplice, CutsOrThrows) {
    const auto& c = GetParam();
    // The values encode their position: axis value 3 goes with 13 and 23, so the checks can tell
    // from the axis alone what belongs beside it.
    CCurve src = make({0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, {20, 21, 22, 23, 24}, 2);
    src.m_ivIndex.domain = 1;
    src.m_Text = "src";
    if (c.throws) {
        // EXPECT_THROW would check just the type. Catching by hand lets the exact message be
        // compared, so changing its wording breaks this test.
        try {
            (void)src.Splice(c.start, c.count);
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Splice error: index_start + index_count is more than the number of "
                                   "points in the source curve");
        }
        return;
    }
    const CCurve r = src.Splice(c.start, c.count);
    EXPECT_EQ(r.m_ivIndex.values, c.want_x);
    ASSERT_EQ(r.m_cvData.RealVect.size(), c.want_x.size());
    for (std::size_t i = 0; i < c.want_x.size(); ++i) {
        EXPECT_EQ(r.m_cvData.RealVect[i], 10 + c.want_x[i]);
        EXPECT_EQ(r.m_cvData.ImagVect[i], 20 + c.want_x[i]);
    }
    EXPECT_EQ(r.m_ivIndex.domain, 1);
    EXPECT_EQ(r.m_cvData.format, 2);
    EXPECT_TRUE(r.m_Text.empty());
    EXPECT_EQ(src.size(), 5u);
}

// A count of 0 means up to the end, so start 1 gives points 1 to 4. A sum equal to the size is
// allowed (2 + 3 = 5), while 3 + 3 and 7 + 0 exceed it and throw. A negative start throws even
// though -1 + 2 is in range, and 5 with -1 gives an empty curve. INT64_MAX + 2 does not fit in the
// signed type, so the range check must not depend on that sum.
INSTANTIATE_TEST_SUITE_P(EdgeCases, CurveSplice,
                         ::testing::Values(splice_case{2, 3, {2, 3, 4}, false}, splice_case{3, 3, {}, true},
                                           splice_case{1, 0, {1, 2, 3, 4}, false},
                                           splice_case{-1, 2, {}, true}, splice_case{7, 0, {}, true},
                                           splice_case{5, -1, {}, false},
                                           splice_case{INT64_MAX, 2, {}, true}));

} // namespace
