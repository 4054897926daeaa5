/*
 * Takes curves through the operations that change the axis or reshape the whole curve: the
 * transforms between time and frequency, regridding to a uniform axis, smoothing, peak limiting
 * and building a flat curve. Inputs are signals with known spectra, such as constants, an
 * alternating sign or a single impulse, so bin values and steps can be computed by hand. Sizes
 * matter throughout: a half spectrum has a power of two plus one points, which is what
 * ToTimeDomain needs to return the original length. Name shortening is checked at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/curve.h"

namespace {

using zov::CCurve;

CCurve samples(std::vector<double> s, std::uint32_t rate = 48000) {
    return CCurve::FromSamples(s.size(), rate, s.data());
}

TEST(CurveTransforms, ToFrequencyDomainPadsAndScalesEveryBinByTwoOverN) {
    // 1000 samples are padded with zeros to 1024, which gives 1024 / 2 + 1 = 513 bins spaced 48000
    // / 1024 = 46.875 Hz, ending at 24000.
    const CCurve spec = samples(std::vector<double>(1000, 0.5)).ToFrequencyDomain();
    ASSERT_EQ(spec.size(), 513u);
    EXPECT_EQ(spec.m_ivIndex.domain, 0);
    EXPECT_EQ(spec.m_cvData.format, 0);
    EXPECT_TRUE(spec.m_Text.empty());
    EXPECT_DOUBLE_EQ(spec.m_ivIndex.values[1], 46.875);
    EXPECT_DOUBLE_EQ(spec.m_ivIndex.values[512], 24000.0);

    // A constant 1 sums to 1024, and 2 / 1024 of that is 2. The first and last bins get the same
    // factor as the others; they are not halved.
    const CCurve dc = samples(std::vector<double>(1024, 1.0)).ToFrequencyDomain();
    EXPECT_NEAR(dc.m_cvData.RealVect[0], 2.0, 1e-12);
    // Alternating signs put the whole signal into the last bin, the other end where a half factor
    // might be expected.
    std::vector<double> alternating(1024);
    for (std::size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = (i % 2) ? -1.0 : 1.0;
    const CCurve nyquist = samples(alternating).ToFrequencyDomain();
    EXPECT_NEAR(nyquist.m_cvData.RealVect[512], 2.0, 1e-12);
}

TEST(CurveTransforms, TimeAndFrequencyTransformsUndoEachOther) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    // A power-of-two length avoids padding, so the signal that comes back has the same 1024
    // samples. The fixed seed repeats the same data on each run.
    std::vector<double> s(1024);
    for (double& v : s)
        v = dist(rng);
    CCurve spec = samples(s).ToFrequencyDomain();
    const CCurve back = spec.ToTimeDomain();
    ASSERT_EQ(back.size(), 1024u);
    EXPECT_EQ(back.m_ivIndex.domain, 1);
    EXPECT_EQ(back.m_cvData.format, 0);
    // The sample rate is recovered from the axis: twice the top frequency of 24000 gives 48000.
    EXPECT_NEAR(back.m_ivIndex.values[1], 1.0 / 48000, 1e-15);
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_NEAR(back.m_cvData.RealVect[i], s[i], 1e-12) << i;
}

TEST(CurveTransforms, WrongDomainGivesACopy) {
    const double x[] = {10, 20}, a[] = {1, 2};
    CCurve freq(2, 0, 1, a, a, x);
    freq.m_Text = "Left";
    // A curve already in the target domain is returned whole, with name and format, and no error
    // is raised.
    const CCurve f = freq.ToFrequencyDomain();
    EXPECT_EQ(f.m_Text, "Left");
    EXPECT_EQ(f.m_ivIndex.values, freq.m_ivIndex.values);
    EXPECT_EQ(f.m_cvData.format, 1);
    CCurve time = samples({1, 2, 3});
    time.m_Text = "Rec";
    const CCurve t = time.ToTimeDomain();
    EXPECT_EQ(t.m_Text, "Rec");
    EXPECT_EQ(t.m_cvData.RealVect, time.m_cvData.RealVect);
}

TEST(CurveTransforms, MakeUniform) {
    // 513 evenly spaced points already form a half spectrum, so the curve comes back unchanged and
    // keeps its name.
    CCurve uniform = samples(std::vector<double>(1024, 0.25)).ToFrequencyDomain();
    uniform.m_Text = "U";
    const CCurve same = uniform.MakeUniform();
    EXPECT_EQ(same.m_Text, "U");
    EXPECT_EQ(same.m_ivIndex.values, uniform.m_ivIndex.values);
    EXPECT_EQ(same.m_cvData.RealVect, uniform.m_cvData.RealVect);

    std::vector<double> x, m, p;
    for (double f = 10; f < 30000; f *= 1.1) {
        x.push_back(f);
        m.push_back(2.0);
        p.push_back(0.0);
    }
    CCurve log_axis(x.size(), 0, 0, m.data(), p.data(), x.data());
    const CCurve grid = log_axis.MakeUniform();
    // The log axis is moved to 32768 + 1 points up to 24000 Hz, a step of 24000 / 32768 =
    // 0.732421875.
    ASSERT_EQ(grid.size(), 32769u);
    EXPECT_DOUBLE_EQ(grid.m_ivIndex.values[1], 0.732421875);
    EXPECT_DOUBLE_EQ(grid.m_ivIndex.values.back(), 24000.0);
    EXPECT_NEAR(grid.m_cvData.RealVect[20000], 2.0, 1e-12);
    EXPECT_TRUE(grid.m_Text.empty());
    EXPECT_EQ(log_axis.m_cvData.format, 1) << "resampling converts the source";

    // A uniform axis that is not a power-of-two half spectrum is regridded on its own step.
    std::vector<double> ux, um(300, 1.0), up(300, 0.0);
    for (int i = 0; i < 300; ++i)
        ux.push_back(10.0 * i);
    CCurve short_axis(300, 0, 1, um.data(), up.data(), ux.data());
    const CCurve padded = short_axis.MakeUniform();
    // 300 points need the next power of two, 512, plus one. The step of 10 is kept, so the new
    // axis runs on past the old end at 2990.
    EXPECT_EQ(padded.size(), 513u);
    EXPECT_DOUBLE_EQ(padded.m_ivIndex.values[1], 10.0);
}

TEST(CurveTransforms, SmoothEndsInMagnitudePhaseWithWrappedPhase) {
    // A delay of 100 samples turns the phase by two_pi * 100 / 4096, about 0.153 rad per bin, so
    // it wraps many times over the spectrum.
    std::vector<double> s(4096, 0.0);
    s[100] = 1.0; // a delayed impulse: flat magnitude, steep phase
    CCurve spec = samples(s).ToFrequencyDomain();
    spec.m_Text = "Front";
    spec.Smooth(12, 100);
    EXPECT_EQ(spec.m_cvData.format, 1);
    EXPECT_EQ(spec.m_Text, "Front");
    EXPECT_EQ(spec.m_ivIndex.domain, 0);
    // The smoothed axis starts at 48000 / 4096, which is bin 1, so the point at 0 Hz is gone.
    EXPECT_DOUBLE_EQ(spec.m_ivIndex.values.front(), 11.71875);
    for (std::size_t i = 0; i < spec.size(); ++i) {
        ASSERT_GT(spec.m_cvData.ImagVect[i], -3.141592653589793);
        ASSERT_LE(spec.m_cvData.ImagVect[i], 3.141592653589793);
    }
    EXPECT_THROW(spec.Smooth(1, 25), std::invalid_argument) << "a whole octave breaks the window";
}

TEST(CurveTransforms, LimitPeaks) {
    std::vector<double> x, m, p;
    for (int i = 0; i < 60; ++i) {
        x.push_back(20.0 * (i + 1));
        // A bell with its top of 2.6 at point 30, resting on a floor of 0.5, gives one broad peak
        // above the limit of 2.
        const double bump = 2.6 * std::exp(-0.5 * std::pow((i - 30) / 4.0, 2));
        m.push_back(std::max(0.5, bump));
        p.push_back(0.01 * i);
    }
    m[5] = 1.0; // at or below 1: never touched
    CCurve first_pass(x.size(), 0, 1, m.data(), p.data(), x.data());
    CCurve c = first_pass;
    c.LimitPeaks(2.0);
    EXPECT_EQ(c.m_cvData.format, 1);
    EXPECT_EQ(c.m_cvData.ImagVect, p) << "phases untouched";
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_LE(c.m_cvData.RealVect[i], 2.0 + 1e-12) << i;
        // Points at or below 1 must come back exactly, without rounding from a multiplication by
        // nearly 1.
        if (m[i] <= 1.0) {
            EXPECT_EQ(c.m_cvData.RealVect[i], m[i]) << i;
        }
    }
    EXPECT_GT(c.m_cvData.RealVect[30], 1.9) << "the peak ends just below the limit";

    // The first pass (threshold 1.3 * limit) has nothing to do below it.
    CCurve low(x.size(), 0, 1, m.data(), p.data(), x.data());
    // The limit works out to 3.0, above the highest value of 2.6, so the curve must come back bit
    // for bit.
    low.LimitPeaks(2.6 / 1.3 * 1.5);
    EXPECT_EQ(low.m_cvData.RealVect, m);

    // A limit must be finite and above 1; 1.0 itself is refused. The temporary copy keeps the
    // shared source curve as it was.
    for (double bad : {1.0, 0.5, -2.0, std::nan(""), HUGE_VAL})
        EXPECT_THROW(CCurve(first_pass).LimitPeaks(bad), std::invalid_argument) << bad;
}

TEST(CurveTransforms, MakeFlat) {
    const CCurve flat = CCurve::MakeFlat(10, 0.0, 20000.0);
    ASSERT_EQ(flat.size(), 10u);
    EXPECT_EQ(flat.m_cvData.format, 2);
    EXPECT_EQ(flat.m_ivIndex.domain, 0);
    // The axis starts at 15 Hz, since a logarithmic axis cannot start at 0.
    EXPECT_DOUBLE_EQ(flat.m_ivIndex.values.front(), 15.0);
    EXPECT_EQ(flat.m_ivIndex.values.back(), 20000.0);
    // Point i lies at 15 * (20000 / 15)^(i / 10), dividing by the count and not by count - 1, so
    // point 8 is near 4743 Hz. The formula would leave point 9 short of the top, which is why the
    // last value is exactly 20000 instead.
    EXPECT_NEAR(flat.m_ivIndex.values[8], 15.0 * std::pow(20000.0 / 15.0, 0.8), 1e-9);
    EXPECT_EQ(flat.m_cvData.RealVect, std::vector<double>(10, 0.0));
    EXPECT_EQ(CCurve::MakeFlat(100, 75.0, 24000.0).m_cvData.RealVect[42], 75.0);
    EXPECT_EQ(CCurve::MakeFlat(0, 75.0, 24000.0).size(), 0u);
}

TEST(ShortenName, DropsBlanksFromTheFrontThenCuts) {
    // Outer blanks go even when the name fits, as "  Sub  " shows. If it is still too long, inner
    // blanks are dropped from the front just until it fits: "A B C D E F" has 11 characters and
    // loses two to reach 9. Cutting comes last: "Zone 1 Left" becomes "Zone1Left" with 9, then
    // loses its final letter.
    const struct {
        std::string in;
        std::size_t max;
        std::string want;
    } cases[] = {
        {"Zone 1 Left", 8, "Zone1Lef"},
        {"  Sub  ", 8, "Sub"},
        {"Zone 12", 8, "Zone 12"},
        {"A B C D E F", 9, "ABC D E F"},
        {"Longname", 3, "Lon"},
        {"    ", 2, ""},
        {"", 8, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zov::shorten_name(c.in, c.max), c.want) << "'" << c.in << "'";
}

} // namespace
