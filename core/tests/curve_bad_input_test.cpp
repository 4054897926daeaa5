// Curves read from files or built from device data may hold NaN, infinities,
// unequal arrays or falling axes. Every operation must give a defined result or
// throw a std::exception; AddressSanitizer catches any out-of-bounds read.

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/curve.h"

namespace {

using zov::CCurve;
constexpr double nan_v = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_v = std::numeric_limits<double>::infinity();

struct bad_curve {
    std::string name;
    CCurve curve;
};

// The point count comes from x alone, so a and b must hold at least as many values as x, because
// the constructor gets bare pointers. The constructor takes the axis last, while this helper takes
// it first.
CCurve make(std::vector<double> x, std::vector<double> a, std::vector<double> b, int format = 1,
            int domain = 0) {
    CCurve c(x.size(), domain, format, a.data(), b.data(), x.data());
    return c;
}

std::vector<bad_curve> bad_curves() {
    std::vector<bad_curve> out;
    out.push_back({"empty", CCurve()});
    out.push_back({"one_point", make({100}, {1}, {0})});
    // With the 0 Hz point unusable on a logarithmic axis, a single usable point is left, which is
    // too few to interpolate.
    out.push_back({"two_points_from_dc", make({0, 10}, {1, 1}, {0, 0})});
    out.push_back({"nan_values", make({10, 20, 40, 80}, {1, nan_v, 2, 3}, {0, 1, nan_v, 0})});
    out.push_back({"infinite_values", make({10, 20, 40, 80}, {inf_v, 1, -inf_v, 3}, {0, inf_v, 0, 0})});
    out.push_back({"nan_axis", make({10, nan_v, 40, 80}, {1, 1, 1, 1}, {0, 0, 0, 0})});
    out.push_back({"falling_axis", make({800, 400, 200, 100, 50}, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4})});
    out.push_back({"repeated_axis", make({100, 100, 100, 100}, {1, 2, 3, 4}, {0, 0, 0, 0})});
    out.push_back({"zero_axis", make({0, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0})});
    // Format 0 and domain 1 make this a complex time curve, so ToFrequencyDomain does real work on
    // it instead of returning a copy as it does for domain 0.
    out.push_back({"time_nan", make({0, 1e-3, nan_v, 3e-3}, {1, nan_v, 0, inf_v}, {0, 0, 0, 0}, 0, 1)});
    CCurve unequal = make({10, 20, 40, 80}, {1, 2, 3, 4}, {0, 0, 0, 0});
    // One count sizes the three arrays at construction, so a mismatch has to be made afterwards
    // through the public vectors. Here four real values face two imaginary ones.
    unequal.m_cvData.ImagVect.resize(2);
    out.push_back({"unequal_imag", unequal});
    CCurve short_axis = make({10, 20, 40, 80}, {1, 2, 3, 4}, {0, 0, 0, 0}, 0);
    // Leaves one axis value for four value pairs, so a loop bounded by the values would run past
    // the axis.
    short_axis.m_ivIndex.values.resize(1);
    out.push_back({"short_axis", short_axis});
    CCurve long_axis = make({10, 20}, {1, 2}, {0, 0}, 2);
    // The opposite mismatch: five axis values for two pairs, so a loop bounded by the axis would
    // run past the values.
    long_axis.m_ivIndex.values = {10, 20, 40, 80, 160};
    out.push_back({"long_axis", long_axis});
    return out;
}

using operation = std::function<void(CCurve&)>;

// The lambdas outlive this function, so they capture the good curve by value. The start index 99
// lies past the end of the bad curves, the longest of which has five points, and multiply_self
// passes one object as both operands.
std::vector<std::pair<std::string, operation>> operations() {
    const CCurve good = make({5, 50, 500, 5000, 20000}, {1, 2, 3, 2, 1}, {0, 0.5, 1, 1.5, 2});
    return {
        {"to_complex", [](CCurve& c) { c.m_cvData.ToComplex(); }},
        {"to_db", [](CCurve& c) { c.m_cvData.ToDecibels(); }},
        {"interpolate", [](CCurve& c) { (void)c.InterpolateAt(30, 0); }},
        {"interpolate_far_start", [](CCurve& c) { (void)c.InterpolateAt(30, 99); }},
        {"resample_onto_good", [good](CCurve& c) { (void)c.ResampledTo(good); }},
        {"resample_good_onto", [good](CCurve& c) { (void)CCurve(good).ResampledTo(c); }},
        {"unwrap", [](CCurve& c) { c.UnwrapPhase(); }},
        {"wrap",
         [](CCurve& c) {
             c.WrapPhase();
             c.WrapPhasePositive();
         }},
        {"square_sqrt_scale",
         [](CCurve& c) {
             c.Square();
             c.Sqrt();
             c.Scale(-2);
         }},
        {"accumulate_good",
         [good](CCurve& c) {
             // A captured curve is const inside the lambda, so the call works on a writable copy
             // and the captured one stays the same for later runs.
             CCurve o = good;
             c.AccumulatePower(o);
         }},
        {"good_accumulates",
         [good](CCurve& c) {
             CCurve g = good;
             g.AccumulatePower(c);
         }},
        {"multiply_self", [](CCurve& c) { c.Multiply(c); }},
        {"divide_good",
         [good](CCurve& c) {
             CCurve o = good;
             c.Divide(o);
         }},
        {"good_divides",
         [good](CCurve& c) {
             CCurve g = good;
             g.Divide(c);
         }},
        {"rms", [](CCurve& c) { (void)c.RmsBetween(10, 1000); }},
        {"minimum", [](CCurve& c) { (void)c.ValueAtMinimum(10, 1000); }},
        {"maximum", [](CCurve& c) { (void)c.ValueAtMaximum(100000); }},
        {"splice", [](CCurve& c) { (void)c.Splice(1, 0); }},
        {"find_x_index", [](CCurve& c) { (void)CCurve::find_x_index(c, 30); }},
        {"smooth", [](CCurve& c) { c.Smooth(6, 25); }},
        {"to_frequency", [](CCurve& c) { (void)c.ToFrequencyDomain(); }},
        {"to_time", [](CCurve& c) { (void)c.ToTimeDomain(); }},
        {"make_uniform", [](CCurve& c) { (void)c.MakeUniform(); }},
        {"limit_peaks", [](CCurve& c) { c.LimitPeaks(1.9); }},
    };
}

TEST(CurveBadInput, EveryOperationGivesADefinedResultOrAClearError) {
    for (const auto& bad : bad_curves()) {
        for (const auto& [op_name, op] : operations()) {
            // Operations change the curve in place, so a fresh copy keeps one operation's result
            // from becoming the next one's input.
            CCurve c = bad.curve;
            try {
                op(c);
            } catch (const std::exception&) {
                // A clear error is acceptable; a crash or an overrun is not.
            }
            // SUCCEED checks nothing by itself. The test passes by getting here: a crash ends the
            // run, and an exception not derived from std::exception escapes the handler and fails
            // the test.
            SUCCEED() << bad.name << " / " << op_name;
        }
    }
}

TEST(CurveBadInput, UnequalArraysAreRefusedBeforeAnyChange) {
    CCurve c = make({10, 20, 40, 80}, {1, 2, 3, 4}, {0, 0, 0, 0}, 0);
    c.m_cvData.ImagVect.resize(2);
    // The same curve goes through the four refused calls, so a change made by one of them still
    // shows when compared with this snapshot.
    const CCurve before = c;
    EXPECT_THROW(c.UnwrapPhase(), std::invalid_argument);
    EXPECT_THROW(c.Smooth(6, 25), std::invalid_argument);
    EXPECT_THROW((void)c.MakeUniform(), std::invalid_argument);
    EXPECT_THROW(c.LimitPeaks(2), std::invalid_argument);
    EXPECT_EQ(c.m_ivIndex.values, before.m_ivIndex.values);
    EXPECT_EQ(c.m_cvData.ImagVect, before.m_cvData.ImagVect);
}

// The peak of 5.0 sits after a NaN, for which ordered comparisons are false. A peak search that
// let the NaN win would end before reaching 5.0.
TEST(CurveBadInput, NanPeaksDoNotStopPeakLimiting) {
    CCurve c = make({10, 20, 40, 80, 160}, {nan_v, 1.5, 5.0, 1.5, 0.5}, {0, 0, 0, 0, 0});
    c.LimitPeaks(2);
    EXPECT_TRUE(std::isnan(c.m_cvData.RealVect[0]));
    // Starts at 1 because point 0 stays NaN, and NaN <= 2.0 is false.
    for (std::size_t i = 1; i < c.size(); ++i)
        EXPECT_LE(c.m_cvData.RealVect[i], 2.0) << i;
}

} // namespace
