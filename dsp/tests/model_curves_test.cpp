/*
 * Checks the tilt, the fit range and the speaker and subwoofer model curves by their limits or
 * their levels in decibels at chosen frequencies. The input curves have constant magnitude, so the
 * shape of a result comes from the model and its settings. value_at reads single points back, and
 * several expectations are differences between two curves or two points, which cancels what both
 * share.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/curve.h"
#include "dsp/high_freq_tilt.h"
#include "dsp/model_curves.h"
#include "dsp/section_model.h"

namespace rm = zov::response_models;

namespace {

zov::CCurve curve_at(const std::vector<double>& freqs, double magnitude = 1.0) {
    const std::vector<double> mags(freqs.size(), magnitude);
    return zov::CCurve(freqs.size(), 0, 1, mags.data(), nullptr, freqs.data());
}

// A logarithmic grid from 10 Hz past 48 kHz, like a smoothed response.
zov::CCurve log_grid() {
    // The fixed frequencies put tested points exactly on the grid, since value_at does not
    // interpolate. They come first in the vector, so the sort is needed to make the grid ascend.
    std::vector<double> f{20.0, 50.0, 100.0, 120.0, 1000.0, 5000.0};
    for (double x = 10.0; x < 60000.0; x *= std::pow(2.0, 1.0 / 12.0))
        f.push_back(x);
    std::sort(f.begin(), f.end());
    return curve_at(f);
}

double value_at(const zov::CCurve& c, double f) {
    const std::size_t i = zov::CCurve::find_x_index(c, f);
    return c.m_cvData.RealVect[i];
}

} // namespace

// The tilt is level * log10(f / start) / log10(20000 / start), reaching the full level at 20 kHz
// and going on beyond it. From 100 Hz at -3 dB, 2000 Hz gets -3 * 1.301 / 2.301 = -1.696 dB and
// 40000 Hz gets -3.392 dB.
TEST(HighFreqTilt, StraightLineOverLogFrequency) {
    zov::CCurve c = curve_at({50.0, 100.0, 2000.0, 20000.0, 40000.0});
    zov::calculations::apply_high_freq_tilt(100.0, -3.0, c);
    ASSERT_EQ(c.m_cvData.format, 2);
    const auto& v = c.m_cvData.RealVect;
    EXPECT_DOUBLE_EQ(v[0], 0.0); // below the start: unchanged
    EXPECT_NEAR(v[1], 0.0, 1e-12);
    EXPECT_NEAR(v[2], -1.696, 0.0005);
    EXPECT_NEAR(v[3], -3.000, 1e-12);
    EXPECT_NEAR(v[4], -3.392, 0.0005);
}

TEST(HighFreqTilt, StartClampsAndZeroLevel) {
    struct tilt_case {
        std::vector<double> freqs;
        double start, level;
        std::vector<double> expected;
    };
    const std::vector<tilt_case> cases{
        // Level 0 only converts to decibels (magnitude 2 -> 6.02 dB).
        {{100.0, 1000.0}, 100.0, 0.0, {20.0 * std::log10(2.0), 20.0 * std::log10(2.0)}},
        // A start below the first frequency starts at that frequency.
        {{200.0, 20000.0}, 50.0, -4.0, {6.0206, 6.0206 - 4.0}},
        // Start 0 on a curve that begins at 0 Hz starts at 1 Hz.
        {{0.0, 1.0, 10.0, 20000.0},
         0.0,
         4.3,
         {6.0206, 6.0206, 6.0206 + 4.3 / std::log10(20000.0), 6.0206 + 4.3}},
        // A start at 20 kHz or above has no slope: conversion only.
        {{100.0, 30000.0}, 20000.0, -3.0, {6.0206, 6.0206}},
    };
    for (const auto& tc : cases) {
        // The curve begins at magnitude 2, so an untouched point reads 6.0206 dB.
        zov::CCurve c = curve_at(tc.freqs, 2.0);
        zov::calculations::apply_high_freq_tilt(tc.start, tc.level, c);
        ASSERT_EQ(c.m_cvData.format, 2);
        for (std::size_t i = 0; i < tc.expected.size(); ++i)
            EXPECT_NEAR(c.m_cvData.RealVect[i], tc.expected[i], 1e-4)
                << "start " << tc.start << " point " << i;
    }
    zov::CCurve empty = curve_at({});
    zov::calculations::apply_high_freq_tilt(100.0, 3.0, empty);
    EXPECT_EQ(empty.m_cvData.format, 2);
}

// The expected limits are max(min_eq, 15) * 2^(-1/4) and max(fx, 160) * sqrt(2), narrowed by the
// larger lo and the smaller hi. For fx 80 and min_eq 10 this gives 15 * 0.8409 = 12.61 Hz and 160
// * 1.4142 = 226.27 Hz; for fx 300 the 424.3 Hz are cut to the given 250 or 199 Hz.
TEST(SubwooferFitRange, BoundsAndLimits) {
    struct fit_case {
        zov::freq_t fx, min_eq;
        double lo1, lo2, hi1, hi2;
        double low, high;
    };
    const std::vector<fit_case> cases{
        {80, 10, 0, 0, 1e9, 1e9, 12.613446228805719, 226.27416997969522},
        {200, 40, 0, 0, 1e9, 1e9, 40 * 0.8408964152537146, 200 * 1.4142135623730951},
        {120, 0, 30, 25, 1e9, 1e9, 30, 226.27416997969522},
        {300, 20, 0, 0, 250, 400, 20 * 0.8408964152537146, 250},
        {300, 20, 0, 18, 1e9, 199, 18, 199},
    };
    for (const auto& c : cases) {
        const rm::fit_range r = rm::subwoofer_fit_range(c.fx, c.min_eq, c.lo1, c.lo2, c.hi1, c.hi2);
        EXPECT_DOUBLE_EQ(r.low, c.low) << c.fx << " " << c.min_eq;
        EXPECT_DOUBLE_EQ(r.high, c.high) << c.fx << " " << c.min_eq;
    }
}

TEST(SpeakerModel, FlatFullRangeIsZeroDecibelsBelowTheTopEnd) {
    const zov::CCurve g = log_grid();
    zov::speaker_info_t spk{};
    spk.fx = 80;
    spk.high_pass_order_ordinal = zov::speaker_info_t::flat;
    spk.low_pass_q = 0.7;
    const zov::room_curve_t room{50, 0.0, 200, 0.0, 100, 0.0};
    zov::CCurve out;
    rm::speaker_model_curve(rm::model_context{48000.0}, out, g, spk, 0.0, room);
    ASSERT_EQ(out.m_cvData.format, 2);
    ASSERT_FALSE(out.m_ivIndex.values.empty());
    EXPECT_LE(out.m_ivIndex.values.back(), 24000.0);
    // The grid runs past 48 kHz, but the model stops at half the sample rate: the last point kept
    // is about 22988 Hz, as the next one, 24355 Hz, lies above 24000 Hz.
    EXPECT_EQ(out.size(), zov::CCurve::find_x_index(g, 24000.0) + 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.m_ivIndex.values[i] < 1000.0) {
            EXPECT_NEAR(out.m_cvData.RealVect[i], 0.0, 0.05) << out.m_ivIndex.values[i];
        }
    }
    EXPECT_LT(out.m_cvData.RealVect.back(), -3.0); // the top end falls off near Nyquist
}

TEST(SpeakerModel, SettingsShapeTheCurve) {
    const zov::CCurve g = log_grid();
    const zov::room_curve_t flat_room{50, 0.0, 200, 0.0, 100, 0.0};
    const rm::model_context ctx{48000.0};
    zov::speaker_info_t spk{};
    spk.fx = 100;
    spk.low_pass_q = 0.7;

    zov::CCurve small;
    spk.high_pass_order_ordinal = zov::speaker_info_t::small;
    rm::speaker_model_curve(ctx, small, g, spk, 0.0, flat_room);
    EXPECT_NEAR(value_at(small, 100.0), -6.02, 0.1); // two Butterworth high-pass sections
    EXPECT_NEAR(value_at(small, 1000.0), 0.0, 0.05);

    zov::CCurve second_order;
    // Ordinal 3 means a roll-off of order 2, so 50 Hz under a 100 Hz corner is down by 10 log10(1
    // + 2^4) = 12.3 dB.
    spk.high_pass_order_ordinal = static_cast<zov::speaker_info_t::order_t>(3);
    rm::speaker_model_curve(ctx, second_order, g, spk, 0.0, flat_room);
    const double at50 = -10.0 * std::log10(1.0 + std::pow(2.0, 4.0));
    EXPECT_NEAR(value_at(second_order, 50.0) - value_at(second_order, 1000.0), at50, 0.3);

    zov::CCurve boosted;
    spk.high_pass_order_ordinal = zov::speaker_info_t::flat;
    const zov::room_curve_t room{30, 6.0, 200, 3.0, 100, 0.0};
    rm::speaker_model_curve(ctx, boosted, g, spk, 2.0, room);
    // Both shelves are normalised at Nyquist; the gain lifts everything.
    zov::CCurve flat;
    rm::speaker_model_curve(ctx, flat, g, spk, 0.0, flat_room);
    // Subtracting the flat curve removes the top-end fall-off both share. At 10 Hz the two shelves
    // and the gain add up to 11 dB; at 5000 Hz the shelves have died out and the 2 dB gain is
    // left.
    EXPECT_NEAR(value_at(boosted, 10.0) - value_at(flat, 10.0), 6.0 + 3.0 + 2.0, 0.5);
    EXPECT_NEAR(value_at(boosted, 5000.0) - value_at(flat, 5000.0), 2.0, 0.05);
}

TEST(SubwooferModel, NoHighPassWhenItsFrequencyIsZero) {
    const zov::CCurve g = log_grid();
    const zov::room_curve_t room{50, 0.0, 200, 4.0, 100, 0.0};
    zov::subwoofer_info_t sub{};
    sub.fx = 120;
    sub.high_pass_order_ordinal = static_cast<zov::subwoofer_info_t::order_t>(4);
    sub.high_pass_freq = 0;
    zov::CCurve open;
    rm::subwoofer_model_curve(rm::model_context{48000.0}, open, g, sub, -1.0, room);
    ASSERT_EQ(open.m_cvData.format, 2);
    // Room gain and target gain lift the pass band; no roll-off at the bottom.
    EXPECT_NEAR(value_at(open, 10.0), 3.0, 0.01);
    // The 3 dB are 4 dB of room gain less 1 dB of target gain, expected in full at 120 Hz too.
    EXPECT_NEAR(value_at(open, 120.0), 3.0 - 6.02, 0.1); // two Butterworth low-pass sections
    EXPECT_LT(value_at(open, 1000.0), -40.0);

    sub.high_pass_freq = 20;
    zov::CCurve closed;
    rm::subwoofer_model_curve(rm::model_context{48000.0}, closed, g, sub, -1.0, room);
    EXPECT_NEAR(value_at(closed, 20.0), value_at(open, 20.0) - 3.0103, 0.05);
    // For a subwoofer the ordinal is the order itself: order 4 takes 10 log10(1 + 2^8) = 24.1 dB
    // at half the corner frequency, which clears the 20 dB bound.
    EXPECT_LT(value_at(closed, 10.0), value_at(open, 10.0) - 20.0);
}

TEST(ModelHelpers, SpeakerHighpassAndGain) {
    const rm::model_context ctx{48000.0};
    const zov::CCurve in = curve_at({50.0, 100.0, 1000.0, 24000.0}, 2.0);
    zov::CCurve small;
    // A single high-pass section acts here, so 100 Hz loses 3.01 dB and not the 6.02 dB of the
    // whole speaker model; a flat speaker gets only the conversion to decibels.
    rm::apply_speaker_highpass(ctx, small, in, 100, zov::speaker_info_t::small);
    ASSERT_EQ(small.m_cvData.format, 2);
    EXPECT_NEAR(small.m_cvData.RealVect[3], 6.0206, 1e-4); // normalised at fs / 2
    EXPECT_NEAR(small.m_cvData.RealVect[1], 6.0206 - 3.01, 0.05);
    zov::CCurve full;
    rm::apply_speaker_highpass(ctx, full, in, 100, zov::speaker_info_t::flat);
    for (double v : full.m_cvData.RealVect)
        EXPECT_NEAR(v, 6.0206, 1e-4);
    zov::CCurve gained;
    rm::apply_gain_db(gained, in, -6.0206);
    for (double v : gained.m_cvData.RealVect)
        EXPECT_NEAR(v, 0.0, 1e-4);
    EXPECT_EQ(in.m_cvData.format, 1); // the input is left alone
}
