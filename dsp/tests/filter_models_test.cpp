/*
 * Checks the filter building blocks against closed formulas and against each other. Low-pass
 * coefficients are judged in two ways: cascade_gain_db evaluates their response at one frequency,
 * and tone_gain_db runs a sine through run_biquads and measures what is left. The roll-off and
 * section_model tests also fill or modify curves made by grid and compare them with values
 * computed for single frequencies. In those curves format 0 holds complex values, 1 magnitudes and
 * 2 decibels.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/curve.h"
#include "dsp/biquad_section.h"
#include "dsp/rolloff.h"
#include "dsp/section_model.h"

namespace rm = zov::response_models;

namespace {

double db(double v) {
    return 20.0 * std::log10(v);
}

// Steady-state gain of the cascade for a sine of frequency f, from the RMS of
// the last second of a two-second tone (whole periods for the tested tones).
double tone_gain_db(const std::vector<rm::biquad_section>& sections, double f, double fs) {
    const std::size_t n = static_cast<std::size_t>(2 * fs);
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::sin(2.0 * std::numbers::pi * f * static_cast<double>(i) / fs);
    std::vector<double> states(2 * sections.size(), 0.0);
    rm::run_biquads(x.data(), n, sections, states);
    double power = 0.0;
    for (std::size_t i = n / 2; i < n; ++i)
        power += x[i] * x[i];
    // 0.5 is the mean power of a unit sine, so a cascade that changes nothing reads 0 dB. Only the
    // second half is summed, which leaves the filters the first second to settle.
    return 10.0 * std::log10(power / static_cast<double>(n / 2) / 0.5);
}

// |H| of the cascade at f from its coefficients.
double cascade_gain_db(const std::vector<rm::biquad_section>& sections, double f, double fs) {
    double g = 0.0;
    for (const auto& s : sections) {
        // section_model has a leading numerator coefficient of 1, so b0 is divided out here and
        // multiplied back below; it must not be 0. Gains of sections in series add up in decibels.
        rm::section_model m{s.b1 / s.b0, s.b2 / s.b0, s.a1, s.a2, fs};
        g += db(s.b0 * m.magnitude_at(f));
    }
    return g;
}

zov::CCurve grid(const std::vector<double>& freqs) {
    const std::vector<double> ones(freqs.size(), 1.0);
    return zov::CCurve(freqs.size(), 0, 1, ones.data(), nullptr, freqs.data());
}

} // namespace

// Identity sections multiply by 1 and add only zeros, so the comparison can be exact.
TEST(BiquadSection, DefaultSectionPassesSamplesUnchanged) {
    const rm::biquad_section s{};
    EXPECT_EQ(s.b0, 1.0);
    EXPECT_EQ(s.b1, 0.0);
    EXPECT_EQ(s.b2, 0.0);
    EXPECT_EQ(s.a1, 0.0);
    EXPECT_EQ(s.a2, 0.0);
    std::vector<double> x{0.5, -1.0, 3.25, 0.0, 7.0};
    const auto original = x;
    const std::vector<rm::biquad_section> cascade{s, s, s};
    std::vector<double> states(6, 0.0);
    rm::run_biquads(x.data(), x.size(), cascade, states);
    EXPECT_EQ(x, original);
}

TEST(BiquadSection, StatesCarryOverBetweenCalls) {
    const auto sections = rm::butterworth_lowpass_sections(1000.0, 48000.0);
    std::vector<double> whole(4800);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = std::sin(0.05 * static_cast<double>(i)) + (i % 7 == 0 ? 1.0 : 0.0);
    std::vector<double> a(whole.begin(), whole.begin() + 1000), b(whole.begin() + 1000, whole.end());
    // Two sections need four state words. s2 passes from one call to the next untouched; clearing
    // it would restart the filter at sample 1000, and the joined halves would part from the single
    // run there.
    std::vector<double> s1(4, 0.0), s2(4, 0.0);
    rm::run_biquads(whole.data(), whole.size(), sections, s1);
    // The cascade is causal per section, so a buffer filtered in two calls
    // with the same states equals one call over the whole.
    rm::run_biquads(a.data(), a.size(), sections, s2);
    rm::run_biquads(b.data(), b.size(), sections, s2);
    a.insert(a.end(), b.begin(), b.end());
    for (std::size_t i = 0; i < whole.size(); ++i)
        ASSERT_NEAR(a[i], whole[i], 1e-12) << i;
}

TEST(BiquadSection, TooFewStateWordsIsRefused) {
    const auto sections = rm::butterworth_lowpass_sections(100.0, 48000.0);
    std::vector<double> x(10, 1.0);
    std::vector<double> states(3, 0.0);
    EXPECT_THROW(rm::run_biquads(x.data(), x.size(), sections, states), std::invalid_argument);
}

struct lowpass_case {
    double cutoff;
    double tone;
    double expected_db;
    double tolerance;
};

class ButterworthLowpass : public ::testing::TestWithParam<lowpass_case> {};

// Both sections are the same, so their losses double: 2 * -3.01 = -6.02 dB at a 100 Hz cutoff. At
// 12000 Hz, a quarter of the sample rate, each section loses about 7.2 dB instead, which gives the
// -14.47 dB of the last case.
TEST_P(ButterworthLowpass, AttenuatesAsDesigned) {
    const auto& c = GetParam();
    const auto sections = rm::butterworth_lowpass_sections(c.cutoff, 48000.0);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].b0, sections[1].b0);
    EXPECT_EQ(sections[0].a1, sections[1].a1);
    EXPECT_NEAR(cascade_gain_db(sections, c.tone, 48000.0), c.expected_db, c.tolerance);
    // A 0 Hz sine is all zeros and has no level to measure, so that case rests on the coefficients
    // alone; DcPassesAtUnity runs a constant signal instead.
    if (c.tone > 0.0) {
        EXPECT_NEAR(tone_gain_db(sections, c.tone, 48000.0), c.expected_db, c.tolerance + 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButterworthLowpass,
                         ::testing::Values(lowpass_case{100.0, 100.0, -6.02, 0.005},
                                           lowpass_case{100.0, 0.0, 0.0, 1e-12},
                                           lowpass_case{12000.0, 12000.0, -14.47, 0.005}));

TEST(ButterworthLowpass, DcPassesAtUnity) {
    const auto sections = rm::butterworth_lowpass_sections(100.0, 48000.0);
    std::vector<double> x(48000, 1.0);
    std::vector<double> states(4, 0.0);
    rm::run_biquads(x.data(), x.size(), sections, states);
    EXPECT_NEAR(x.back(), 1.0, 1e-9);
}

// The level is -10 log10(1 + (fx / f)^(2n)). At f = fx the added term is 1 whatever the order,
// which gives -3.01 dB; at half of 80 Hz it is 2^(2n), so -6.99 dB for n = 1 and -96.3 dB for n =
// 16.
TEST(RolloffModel, MinusThreeDecibelsAtItsFrequencyForEveryOrder) {
    for (std::uint32_t n = 1; n <= 16; ++n) {
        const rm::rolloff r{80, n};
        EXPECT_NEAR(r.db_at(80.0), -3.0103, 1e-4) << n;
        EXPECT_NEAR(r.db_at(80.0 * 1000.0), 0.0, 1e-3) << n;
        EXPECT_NEAR(r.db_at(40.0), -10.0 * std::log10(1.0 + std::pow(2.0, 2.0 * n)), 1e-9) << n;
    }
}

TEST(RolloffModel, CurveFormsAgree) {
    const rm::rolloff r{50, 4};
    zov::CCurve written = grid({0.0, 10.0, 50.0, 200.0, 20000.0});
    rm::highpass_rolloff_db(r, written);
    zov::CCurve applied = grid({0.0, 10.0, 50.0, 200.0, 20000.0});
    // Magnitude 2 is 6.02 dB, which the applied form keeps on top of the roll-off, while the
    // written form replaces the curve's values.
    applied.m_cvData.RealVect.assign(5, 2.0);
    rm::apply_highpass_rolloff(r, applied);
    ASSERT_EQ(written.m_cvData.format, 2);
    ASSERT_EQ(applied.m_cvData.format, 2);
    // 0 Hz lies on the level floor in both forms.
    EXPECT_EQ(written.m_cvData.RealVect[0], -800.0);
    EXPECT_EQ(applied.m_cvData.RealVect[0], -800.0);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR(written.m_cvData.RealVect[i], r.db_at(written.m_ivIndex.values[i]), 1e-12);
        EXPECT_NEAR(applied.m_cvData.RealVect[i], written.m_cvData.RealVect[i] + db(2.0), 1e-9);
        EXPECT_EQ(applied.m_cvData.ImagVect[i], 0.0);
    }
    EXPECT_NEAR(written.m_cvData.RealVect[2], -3.0103, 1e-4);
    EXPECT_EQ(rm::sqrt_of(16), 4.0);
}

// The same second-order polynomial is built twice, once as poles from a Q and once as zeros, so
// the coefficients must agree.
TEST(SectionModel, ButterworthPolesMatchTheQFormAtOneOverSqrt2) {
    rm::section_model q{};
    q.set_poles(1234.0, 1.0 / std::sqrt(2.0));
    rm::section_model b{};
    b.set_butterworth_zeros(1234.0);
    EXPECT_NEAR(q.p1, b.z1, 1e-12);
    EXPECT_NEAR(q.p2, b.z2, 1e-12);
}

// At level 0 the zeros fall on the poles and cancel, which leaves a gain of 1 from 0 Hz to
// Nyquist.
TEST(SectionModel, ZeroDecibelShelfIsFlat) {
    const rm::section_model shelf = rm::shelf_section(200.0, 0.0, 48000.0);
    EXPECT_EQ(shelf.z1, shelf.p1);
    EXPECT_EQ(shelf.z2, shelf.p2);
    for (double f : {0.0, 20.0, 200.0, 5000.0, 24000.0})
        EXPECT_DOUBLE_EQ(shelf.magnitude_at(f), 1.0);
}

TEST(SectionModel, ShelfLevelRelativeToNyquist) {
    for (double level : {-6.0, 3.0, 10.0}) {
        const rm::section_model shelf = rm::shelf_section(100.0, level, 48000.0);
        EXPECT_NEAR(db(shelf.magnitude_at(0.0) / shelf.magnitude_at(24000.0)), level, 1e-7) << level;
    }
}

TEST(SectionModel, NormalisedSectionGains) {
    const auto p = rm::butterworth_pole_pair(1000.0, 48000.0);
    const rm::section_model lp = rm::lowpass_section(1000.0, 48000.0);
    const rm::section_model hp = rm::highpass_section(1000.0, 48000.0);
    // The 4 is the value of (1 + z^-1)^2 at 0 Hz and of (1 - z^-1)^2 at Nyquist, where the pole
    // polynomial is 1 - c1 + c2. The sections are not scaled to unit gain, so the corner checks
    // below divide by the pass-band gain.
    EXPECT_NEAR(lp.magnitude_at(0.0), 4.0 / std::fabs(1.0 + p.c1 + p.c2), 1e-9);
    EXPECT_NEAR(hp.magnitude_at(24000.0), 4.0 / std::fabs(1.0 - p.c1 + p.c2), 1e-9);
    EXPECT_NEAR(hp.magnitude_at(0.0), 0.0, 1e-12);
    EXPECT_NEAR(lp.magnitude_at(24000.0), 0.0, 1e-9);
    // Butterworth: -3.01 dB at the corner once normalised.
    EXPECT_NEAR(db(lp.magnitude_at(1000.0) / lp.magnitude_at(0.0)), -3.01, 0.05);
    EXPECT_NEAR(db(hp.magnitude_at(1000.0) / hp.magnitude_at(24000.0)), -3.01, 0.05);
}

TEST(SectionModel, ComplexResponseAndMagnitudeProductAgree) {
    rm::section_model m{};
    m.sample_rate = 48000.0;
    m.set_poles(500.0, 4.0);
    m.set_butterworth_zeros(300.0);
    const std::vector<double> f{20.0, 300.0, 500.0, 1000.0, 23000.0};
    zov::CCurve response = grid(f);
    m.fill_response(response);
    ASSERT_EQ(response.m_cvData.format, 0);
    zov::CCurve product = grid(f);
    // apply_magnitude works on the real part alone: 0.5 is scaled, and the imaginary 1.0 has to
    // end as 0 without entering the result.
    product.m_cvData.RealVect.assign(f.size(), 0.5);
    product.m_cvData.ImagVect.assign(f.size(), 1.0);
    m.apply_magnitude(product);
    ASSERT_EQ(product.m_cvData.format, 1);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double mag = std::hypot(response.m_cvData.RealVect[i], response.m_cvData.ImagVect[i]);
        EXPECT_NEAR(mag, m.magnitude_at(f[i]), 1e-9 * mag);
        EXPECT_NEAR(product.m_cvData.RealVect[i], 0.5 * mag, 1e-9 * mag);
        EXPECT_EQ(product.m_cvData.ImagVect[i], 0.0);
    }
    // Resonance at 500 Hz with Q 4 over the zeros' response.
    EXPECT_GT(m.magnitude_at(500.0), m.magnitude_at(1000.0));
}
