/*
 * Pins down the data model that the curve's other operations build on: one axis array and two
 * value arrays, whose meaning is set by a format code, 0 for complex, 1 for magnitude and phase, 2
 * for decibels and phase. Conversions are run on one-point curves from a table, then checked for
 * leaving data in its own format untouched and for refusing unknown codes. The remaining tests
 * cover which arrays construction fills, what a move leaves behind, resizing, and the index search
 * on the axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/curve.h"

namespace {

using zov::CCurve;
using zov::CCurveValues;
constexpr double pi = 3.141592653589793;

enum class target { magnitude_phase, complex, decibels };

// The first pair is read in the given format and the wanted pair in the target's format. A
// tolerance of 0 asks for exact equality.
struct conversion_case {
    const char* name;
    int format;
    double first, second;
    target to;
    double want_first, want_second;
    double tolerance;
};

// The table tests run under the name EdgeCases/CurveConversion. The plain TEST cases further down
// share the word CurveConversion but do not use this fixture.
class CurveConversion : public ::testing::TestWithParam<conversion_case> {};

TEST_P(CurveConversion, ConvertsOnePoint) {
    const auto& c = GetParam();
    // The addresses of two single doubles serve as arrays of length one, so the count must stay 1.
    // No axis is passed.
    CCurve curve(1, 0, c.format, &c.first, &c.second);
    int want_format = 0;
    switch (c.to) {
    case target::magnitude_phase:
        curve.m_cvData.ToMagnitudePhase();
        want_format = 1;
        break;
    case target::complex:
        curve.m_cvData.ToComplex();
        want_format = 0;
        break;
    case target::decibels:
        curve.m_cvData.ToDecibels();
        want_format = 2;
        break;
    }
    EXPECT_EQ(curve.m_cvData.format, want_format);
    if (c.tolerance == 0.0) {
        EXPECT_EQ(curve.m_cvData.RealVect[0], c.want_first);
        EXPECT_EQ(curve.m_cvData.ImagVect[0], c.want_second);
    } else {
        EXPECT_NEAR(curve.m_cvData.RealVect[0], c.want_first, c.tolerance);
        EXPECT_NEAR(curve.m_cvData.ImagVect[0], c.want_second, c.tolerance);
    }
}

// Decibels are 20 * log10(magnitude), with -800 as the floor for zero and negative magnitudes.
// Going back, -800 / 20 gives 10^-40, and the tolerance of 1e-55 is tiny even against that. In
// db_to_complex, 20 dB is magnitude 10, and a phase of pi turns it into -10 + 0i. A magnitude of
// -3 goes to the floor with its phase kept; it is not read as 3 turned by pi.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CurveConversion,
    ::testing::Values(
        conversion_case{"complex_zero_to_db", 0, 0.0, 0.0, target::decibels, -800.0, 0.0, 0.0},
        conversion_case{"complex_zero_to_magnitude", 0, 0.0, 0.0, target::magnitude_phase, 0.0, 0.0, 0.0},
        conversion_case{"zero_magnitude_keeps_phase", 1, 0.0, 1.2, target::decibels, -800.0, 1.2, 0.0},
        conversion_case{"negative_magnitude_is_floor", 1, -3.0, 0.4, target::decibels, -800.0, 0.4, 0.0},
        conversion_case{"floor_db_to_magnitude", 2, -800.0, 0.0, target::magnitude_phase, 1e-40, 0.0, 1e-55},
        conversion_case{"floor_db_to_complex", 2, -800.0, 0.0, target::complex, 1e-40, 0.0, 1e-55},
        conversion_case{"six_db_is_two", 2, 6.0206, 0.7, target::magnitude_phase, 2.0, 0.7, 1e-4},
        conversion_case{"complex_to_magnitude", 0, 3.0, 4.0, target::magnitude_phase, 5.0,
                        std::atan2(4.0, 3.0), 1e-15},
        conversion_case{"complex_to_db", 0, -3.0, 4.0, target::decibels, 20.0 * std::log10(5.0),
                        std::atan2(4.0, -3.0), 1e-12},
        conversion_case{"magnitude_to_complex", 1, 2.0, pi / 2, target::complex, 0.0, 2.0, 1e-15},
        conversion_case{"db_to_complex", 2, 20.0, pi, target::complex, -10.0, 0.0, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveConversion, OwnFormatLeavesEveryBitAlone) {
    const double a[] = {1.5, -0.0, std::numeric_limits<double>::quiet_NaN(), -1e300};
    const double b[] = {-7.0, 0.0, 2.0, std::numeric_limits<double>::infinity()};
    for (int format = 0; format < 3; ++format) {
        CCurve c(4, 0, format, a, b);
        if (format == 0)
            c.m_cvData.ToComplex();
        else if (format == 1)
            c.m_cvData.ToMagnitudePhase();
        else
            c.m_cvData.ToDecibels();
        // Bytes are compared because == would call -0.0 equal to 0.0 and NaN unequal to itself.
        // Even a round trip that changed just the sign of zero would fail here.
        EXPECT_EQ(std::memcmp(c.m_cvData.RealVect.data(), a, sizeof a), 0) << format;
        EXPECT_EQ(std::memcmp(c.m_cvData.ImagVect.data(), b, sizeof b), 0) << format;
    }
}

TEST(CurveConversion, UnknownFormatIsAClearError) {
    // Construction accepts format 7; the error comes when a conversion has to interpret the
    // values.
    CCurve c(2, 0, 7);
    EXPECT_THROW(c.m_cvData.ToComplex(), std::invalid_argument);
    EXPECT_THROW(c.m_cvData.ToMagnitudePhase(), std::invalid_argument);
    EXPECT_THROW(c.m_cvData.ToDecibels(), std::invalid_argument);
}

TEST(CurveConstruction, ArraysFollowTheRules) {
    const double x[] = {10, 20, 30, 40}, a[] = {1, 2, 3, 4}, b[] = {5, 6, 7, 8};

    // A count of 0 gives empty arrays even with valid pointers, but domain and format are still
    // stored.
    CCurve none(0, 0, 1, a, b, x);
    EXPECT_EQ(none.m_ivIndex.domain, 0);
    EXPECT_EQ(none.m_cvData.format, 1);
    EXPECT_TRUE(none.m_ivIndex.values.empty() && none.m_cvData.RealVect.empty() &&
                none.m_cvData.ImagVect.empty());

    // Without the first value array the second is ignored: b holds 5 to 8, yet both value arrays
    // come out as zeros.
    CCurve second_only(4, 1, 0, nullptr, b);
    EXPECT_EQ(second_only.m_ivIndex.domain, 1);
    EXPECT_EQ(second_only.m_ivIndex.values, std::vector<double>(4, 0.0));
    EXPECT_EQ(second_only.m_cvData.RealVect, std::vector<double>(4, 0.0));
    EXPECT_EQ(second_only.m_cvData.ImagVect, std::vector<double>(4, 0.0));

    CCurve first_only(4, 0, 2, a, nullptr, x);
    EXPECT_EQ(first_only.m_ivIndex.values, std::vector<double>(x, x + 4));
    EXPECT_EQ(first_only.m_cvData.RealVect, std::vector<double>(a, a + 4));
    EXPECT_EQ(first_only.m_cvData.ImagVect, std::vector<double>(4, 0.0));
    EXPECT_TRUE(first_only.m_Text.empty());

    const double samples[] = {0.25, -0.5, 1.0};
    // Sample i gets the time i / rate, so sample 2 sits at 2 / 48000 s. The samples become real
    // parts with zero imaginary parts.
    const CCurve rec = CCurve::FromSamples(3, 48000, samples);
    EXPECT_EQ(rec.m_ivIndex.domain, 1);
    EXPECT_EQ(rec.m_cvData.format, 0);
    EXPECT_EQ(rec.m_ivIndex.values, (std::vector<double>{0.0, 1.0 / 48000, 2.0 / 48000}));
    EXPECT_EQ(rec.m_cvData.RealVect, std::vector<double>(samples, samples + 3));
    EXPECT_EQ(rec.m_cvData.ImagVect, std::vector<double>(3, 0.0));
    EXPECT_EQ(CCurve::FromSamples(0, 48000, samples).size(), 0u);
    // A rate of 0 would mean dividing by zero for the time axis, so it is refused, while zero
    // samples simply give an empty curve.
    EXPECT_THROW(CCurve::FromSamples(3, 0, samples), std::invalid_argument);
}

TEST(CurveConstruction, MoveTakesVectorsAndNameCopyKeepsSource) {
    const double x[] = {1, 2}, a[] = {3, 4};
    CCurve src(2, 1, 2, a, a, x);
    src.m_Text = "Sub";
    const CCurve copy = src;
    EXPECT_EQ(copy.m_Text, "Sub");
    EXPECT_EQ(src.size(), 2u);

    CCurve moved = std::move(src);
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved.m_Text, "Sub");
    EXPECT_EQ(moved.m_ivIndex.domain, 1);
    EXPECT_EQ(moved.m_cvData.format, 2);
    EXPECT_TRUE(src.m_ivIndex.values.empty() && src.m_cvData.RealVect.empty() &&
                src.m_cvData.ImagVect.empty());
    // The standard leaves a moved-from string in an unspecified state, so the empty name is
    // something the curve's own move has to ensure. Domain and format are plain values and stay in
    // the source.
    EXPECT_TRUE(src.m_Text.empty());
    EXPECT_EQ(src.m_ivIndex.domain, 1);
    EXPECT_EQ(src.m_cvData.format, 2);

    // This variable hides the enum class of the same name for the rest of the test.
    CCurve target;
    target = std::move(moved);
    EXPECT_EQ(target.m_Text, "Sub");
    EXPECT_TRUE(moved.m_Text.empty());
    EXPECT_EQ(moved.size(), 0u);
}

TEST(CurveConstruction, ResizeKeepsPointsAndZeroFillsNewOnes) {
    const double x[] = {1, 2}, a[] = {3, 4}, b[] = {5, 6};
    CCurve c(2, 0, 0, a, b, x);
    c.Resize(3);
    // The new point also gets axis value 0, so the axis 1, 2, 0 no longer rises until the caller
    // fills it in.
    EXPECT_EQ(c.m_ivIndex.values, (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(c.m_cvData.RealVect, (std::vector<double>{3, 4, 0}));
    EXPECT_EQ(c.m_cvData.ImagVect, (std::vector<double>{5, 6, 0}));
    c.Resize(1);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c.m_cvData.ImagVect.size(), 1u);
}

TEST(CurveIndexSearch, LastSampleAtOrBelow) {
    const double x[] = {10, 20, 30};
    const CCurve c(3, 0, 0, nullptr, nullptr, x);
    // A value equal to a sample selects that sample, so 20 gives 1. Values past the end and NaN
    // give the last index, and 5, below the first sample, gives 0.
    const struct {
        double value;
        std::size_t index;
    } cases[] = {{15, 0}, {20, 1}, {25, 1}, {5, 0}, {30, 2}, {99, 2}, {std::nan(""), 2}};
    for (const auto& k : cases)
        EXPECT_EQ(CCurve::find_x_index(c, k.value), k.index) << k.value;
    // An empty curve also gives 0, which is not a valid index there, so callers must check the
    // size first.
    EXPECT_EQ(CCurve::find_x_index(CCurve(), 5.0), 0u);
}

} // namespace
