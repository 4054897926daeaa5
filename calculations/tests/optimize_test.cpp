// Correction optimisation of a profile: the band and options of each fit,
// the error figures, the filters per rate, and corrected curves that meet
// their targets.

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/make_targets.h"
#include "calculations/optimize.h"
#include "calculations/speaker_curve_stages.h"
#include "dsp/model_curves.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/test_profile.h"

// The logger carries the name that log_capture is given in the no-speakers test below, and args()
// hands its address to the functors, so the messages of a run can be captured. Rename both
// together.
ZOV_DEFINE_LOGGER(optimize_log, "qcalculate_screen");

namespace zov::calculations {
namespace {

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker* const left = basic_speaker::front_left();
const speaker* const right = basic_speaker::front_right();
const speaker* const sub = basic_speaker::subwoofer();
const sampling_frequency* const fs_48k = basic_sampling_frequency::fs_48k();
const sampling_frequency* const fs_44k1 = basic_sampling_frequency::fs_44k1();
const sampling_frequency* const fs_32k = basic_sampling_frequency::fs_32k();

// Log-spaced points from 5 Hz to 24 kHz; coarser than a combined curve to
// keep the fits short.
std::vector<double> fit_grid(double per_octave = 16.0) {
    std::vector<double> hz;
    // Each 16 steps double the frequency, so k = 16 is 10 Hz. The last point is k = 195, because 5
    // * 2^(196/16) would pass 24000; that makes 196 points.
    for (int k = 0; 5.0 * std::exp2(k / per_octave) <= 24000.0; ++k)
        hz.push_back(5.0 * std::exp2(k / per_octave));
    return hz;
}

// Values, phases and frequencies are handed over as bare pointers with one count, so the three
// vectors must have the same length. Sizing the first two from hz ensures that.
CCurve flat_db(double db) {
    const std::vector<double> hz = fit_grid();
    const std::vector<double> v(hz.size(), db), p(hz.size(), 0.0);
    return CCurve(hz.size(), 0, CCurveValues::decibel_format, v.data(), p.data(), hz.data());
}

// A peak (gain > 0) or dip of an analog peaking section at f0 with quality q, in dB at f.
double peaking_db(double f, double f0, double gain_db, double q) {
    const std::complex<double> s(0.0, f / f0);
    // At f = f0 the terms s * s + 1 cancel and h becomes a * a, which is 10^(gain_db / 20), so the
    // result is exactly gain_db there. With -6 dB, a is 0.708 and h is 0.501.
    const double a = std::pow(10.0, gain_db / 40.0);
    const std::complex<double> h = (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
    return 20.0 * std::log10(std::abs(h));
}

class optimize_test : public ::testing::Test {
protected:
    // The values here are the baseline for the whole suite. The tests below derive their expected
    // numbers from them: a lower edge of 15 Hz, an upper limit of 20 kHz and ten filters per
    // speaker.
    optimize_test() {
        settings.sampling_frequencies = {fs_48k};
        settings.correction_min_hz = 15.0;
        settings.correction_max_hz = 20000.0;
        settings.max_filters = 10;
    }
    // Only addresses are passed, so a functor built from these arguments must not outlive the
    // fixture.
    calculator_base_args args() { return {&pool, &optimize_log, &settings, &context}; }

    template <class Info>
    optimize_speaker::optimization_payload<Info> payload(const Info& info, int kind) const {
        optimize_speaker::optimization_payload<Info> p;
        // The payload keeps a pointer to info, so the caller must pass a named object that lives
        // as long as the payload. A temporary would bind to the parameter and then dangle.
        p.info = &info;
        p.kind = kind;
        return p;
    }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    measurement_settings settings;
    testing::test_measurement_context context;
};

TEST_F(optimize_test, LowestCorrectionFrequencyFollowsTheLowEnd) {
    // The expected 57 is 80 / sqrt(2) = 56.6 rounded, and 28 is likewise 40 / sqrt(2) = 28.3. The
    // flat speaker gets 15 Hz whatever its first field says, here 200. A steeper order brings the
    // limit closer to that field: 84 for 100.
    EXPECT_EQ((speaker_info_t{80, speaker_info_t::small, 0.7, 500}.lowest_eq_frequency()), 57u);
    EXPECT_EQ((speaker_info_t{200, speaker_info_t::flat, 0.7, 500}.lowest_eq_frequency()), 15u);
    EXPECT_EQ((speaker_info_t{40, speaker_info_t::order_t{3}, 0.7, 500}.lowest_eq_frequency()), 28u);
    EXPECT_EQ((speaker_info_t{100, speaker_info_t::order_t{7}, 0.7, 500}.lowest_eq_frequency()), 84u);
}

TEST_F(optimize_test, FitBandsAndOptionsFollowTheSpeakerAndTheDevice) {
    const speaker_info_t small{80, speaker_info_t::small, 0.73, 500};
    const speaker_info_t flat{80, speaker_info_t::flat, 0.73, 500};
    const subwoofer_info_t woofer{80, subwoofer_info_t::flat, 20, 20};

    // The lower edge is the 57 Hz that lowest_eq_frequency gives for this speaker, and the upper
    // edge is the last field of its info, 500 Hz.
    optimize_speaker::fit_plan plan = optimize_speaker::plan(settings, payload(small, 1));
    EXPECT_DOUBLE_EQ(plan.lo, 57.0);
    EXPECT_DOUBLE_EQ(plan.hi, 500.0);
    settings.correction_max_hz = 400.0;
    // The smaller of the two upper limits wins: 400 Hz from the settings against 500 Hz from the
    // speaker.
    EXPECT_DOUBLE_EQ(optimize_speaker::plan(settings, payload(small, 1)).hi, 400.0);
    // Put back because every plan below is computed from the same settings object.
    settings.correction_max_hz = 20000.0;

    plan = optimize_speaker::plan(settings, payload(woofer, 0));
    // The expected edges are 20 / 2^(1/4) = 16.82 and 80 * 2^1.5 = 226.27, so the band reaches one
    // and a half octaves above the subwoofer's 80 Hz.
    EXPECT_NEAR(plan.lo, 16.82, 0.005);
    EXPECT_NEAR(plan.hi, 226.27, 0.005);

    struct option_case {
        const char* name;
        optimize_speaker::fit_plan plan;
        bool low_fill, high_fill, keep_low;
    };
    // Kinds 0 and 2 give the same options for speakers and subwoofers. Kind 1 depends on the low
    // end: a flat speaker keeps its low edge, while a small one is filled from it, and so is the
    // subwoofer although its order is flat. A kind without a meaning of its own, such as 7, must
    // give the small speaker the same options as kind 1.
    const option_case cases[] = {
        {"small_speaker_kind_1", optimize_speaker::plan(settings, payload(small, 1)), true, false, false},
        {"flat_speaker_kind_1", optimize_speaker::plan(settings, payload(flat, 1)), false, false, true},
        {"speaker_unknown_kind", optimize_speaker::plan(settings, payload(small, 7)), true, false, false},
        {"subwoofer_kind_1", optimize_speaker::plan(settings, payload(woofer, 1)), true, false, false},
        {"speaker_kind_0", optimize_speaker::plan(settings, payload(small, 0)), false, true, true},
        {"subwoofer_kind_0", optimize_speaker::plan(settings, payload(woofer, 0)), false, true, true},
        {"speaker_kind_2", optimize_speaker::plan(settings, payload(flat, 2)), false, false, true},
        {"subwoofer_kind_2", optimize_speaker::plan(settings, payload(woofer, 2)), false, false, true},
    };
    for (const option_case& c : cases) {
        // Names the case in a failure message, since the three flags alone would not tell which
        // row went wrong.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.plan.options.low_fill_from_edge, c.low_fill);
        EXPECT_EQ(c.plan.options.high_fill_from_edge, c.high_fill);
        EXPECT_EQ(c.plan.options.keep_low_edge, c.keep_low);
    }
}

TEST_F(optimize_test, ErrorFiguresAndImprovement) {
    std::vector<optimize_speaker::result> results(2);
    results[0].error_before = 3.0;
    results[1].error_before = 4.0;
    results[0].error_after = 1.0;
    results[1].error_after = 1.0;
    const auto [before, after] = rms_errors(results);
    // The figures combine as a root mean square and not as an average: (9 + 16) / 2 = 12.5, whose
    // root is 3.54, where the plain mean would be 3.5.
    EXPECT_NEAR(before, std::sqrt(12.5), 1e-12);
    EXPECT_NEAR(after, 1.0, 1e-12);
    // An empty list has no mean, so both figures must come out as zero and not as 0 / 0.
    EXPECT_EQ(rms_errors({}), (std::pair<double, double>{0.0, 0.0}));

    EXPECT_DOUBLE_EQ(improvement_percent({2.0, 1.5}), 25.0);
    // The exact value is 33.33..., so the percentage is cut to one decimal.
    EXPECT_DOUBLE_EQ(improvement_percent({3.0, 2.0}), 33.3);
    // The change is -0.033 %, which rounding to the nearest tenth would turn into zero. The
    // expected -0.1 keeps a slight worsening visible as a negative number.
    EXPECT_DOUBLE_EQ(improvement_percent({3.0, 3.001}), -0.1);
    // With no error beforehand the division would be 0 / 0, so this input needs its own answer.
    EXPECT_DOUBLE_EQ(improvement_percent({0.0, 0.0}), 0.0);
}

TEST_F(optimize_test, NoSpeakersGiveNoErrorAndNoPercentage) {
    // The capture has to exist before the run, or the message would be logged with nobody
    // listening.
    testing::log_capture capture("qcalculate_screen");
    optimization_results out;
    optimize run(args());
    run(out, speaker_curves{}, {5.0, 20000.0}, level_entry{75.0, 0.0}, customization_info{}, profile_1);
    EXPECT_TRUE(out.filters.empty());
    EXPECT_EQ(out.rms_before, 0.0);
    EXPECT_EQ(out.rms_after, 0.0);
    EXPECT_FALSE(std::isnan(improvement_percent({out.rms_before, out.rms_after})));
    EXPECT_TRUE(capture.contains("no speaker to optimize"));
    // The log must not mention a percentage either, because there is nothing to compute one from.
    EXPECT_FALSE(capture.contains("%"));
}

TEST_F(optimize_test, AbsentSettingsOfACombinationFailAndLeaveTheResultsAlone) {
    speaker_curves balanced;
    // The left speaker has a curve, but the customization_info passed below is empty and so holds
    // no entry for its combination.
    balanced.insert_or_assign(left, flat_db(75.0));
    optimization_results out;
    // A marker value: if the run cleared or partly filled the results before throwing, the 7.0
    // would be gone.
    out.rms_before = 7.0;
    optimize run(args());
    EXPECT_THROW(run(out, balanced, {5.0, 20000.0}, level_entry{75.0, 0.0}, customization_info{}, profile_1),
                 std::out_of_range);
    EXPECT_EQ(out.rms_before, 7.0);
}

TEST_F(optimize_test, EveryRateOfTheDeviceGetsItsFilterInTheSettingsOrder) {
    // The rates are deliberately unsorted, so the key comparison below fails if the output is
    // sorted by rate instead of following the settings.
    settings.sampling_frequencies = {fs_44k1, fs_48k, fs_32k};
    optimization_results results;
    biquad_set filter(2);
    filter.gain = 0.5;
    filter.sections[0] = {1.01, -1.9, 0.91, -1.92, 0.93};
    results.filters.insert_or_assign(left, filter);
    results.filters.insert_or_assign(sub, biquad_set(1));

    rate_filters out;
    filters_per_rate(settings, out, results);
    // The order of keys() is part of the check: speakers come in the order in which their filters
    // were inserted.
    ASSERT_EQ(out.keys(), (std::vector<const speaker*>{left, sub}));
    for (const auto& [who, per_rate] : out) {
        EXPECT_EQ(per_rate.keys(), (std::vector<const sampling_frequency*>{fs_44k1, fs_48k, fs_32k}));
    }
    // At the design rate the filter is the same.
    const biquad_set& same = out.at(left).at(fs_48k);
    EXPECT_NEAR(same.gain, 0.5, 1e-9);
    // Elsewhere it is re-mapped.
    EXPECT_NE(out.at(left).at(fs_32k).sections, same.sections);

    speaker_curves responses;
    filter_responses(settings, responses, results);
    EXPECT_EQ(responses.at(sub).m_cvData.format, CCurveValues::decibel_format);
    // A default-built biquad_set must pass the signal unchanged, which is 0 dB.
    EXPECT_NEAR(responses.at(sub).m_cvData.RealVect[100], 0.0, 1e-9);

    speaker_curves corrected;
    speaker_curves bass_managed;
    bass_managed.insert_or_assign(left, flat_db(70.0));
    // The results hold a filter for the subwoofer but bass_managed has no curve for it yet. Each
    // filtered speaker needs a curve, and a gap is an error rather than a speaker silently left
    // out.
    EXPECT_THROW(corrected_curves(settings, corrected, bass_managed, results), std::out_of_range);
    bass_managed.insert_or_assign(sub, flat_db(70.0));
    corrected_curves(settings, corrected, bass_managed, results);
    // The response is added in dB: 70 plus the 0 dB of the default filter stays 70.
    EXPECT_NEAR(corrected.at(sub).m_cvData.RealVect[100], 70.0, 1e-6);
}

// Flat main speakers whose balanced curves are their targets with peaks and
// dips are corrected back onto their targets inside the band.
class optimize_end_to_end : public optimize_test,
                            public ::testing::WithParamInterface<const sampling_frequency*> {};

TEST_P(optimize_end_to_end, CorrectedCurvesMeetTheirTargetsInsideTheBand) {
    // The tested rate comes second, behind a lower one, so the outcome must not depend on it being
    // the first entry.
    settings.sampling_frequencies = {fs_32k, GetParam()};
    const double fs = GetParam()->value();
    customization_info customization;
    customization.room_curve = {freq_t{50}, 0.0, freq_t{200}, 3.0, freq_t{100}, 0.0};
    // In the plan test the last field caps the upper edge of a fit, so 20000 leaves the whole
    // correction band open.
    const speaker_info_t info{80, speaker_info_t::flat, 0.73, 20000};
    // One entry under the fronts combination serves both left and right. Without it the run would
    // throw, as the test of absent settings shows.
    customization.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(), info);
    levels_t levels;
    levels.reference_level = {75.0, 0.0};

    struct deviation {
        double f0, gain_db, q;
    };
    // The outer index matches speakers[] below, left then right. Each speaker gets four
    // deviations, well within the ten filters allowed.
    const std::vector<std::vector<deviation>> deviations = {
        {{60.0, -6.0, 4.0}, {250.0, 4.0, 2.0}, {1200.0, -3.0, 8.0}, {6000.0, 2.5, 1.0}},
        {{45.0, 4.0, 8.0}, {130.0, -5.0, 3.0}, {700.0, 3.0, 1.5}, {3000.0, -4.0, 2.0}},
    };
    speaker_curves targets;
    make_targets make(args());
    speaker_curves grids;
    grids.insert_or_assign(left, flat_db(0.0));
    grids.insert_or_assign(right, flat_db(0.0));
    make(targets, grids, customization, levels);

    speaker_curves balanced;
    const speaker* const speakers[] = {left, right};
    for (std::size_t s = 0; s < 2; ++s) {
        // Starting from a copy of the target gives the balanced curve the target's frequencies,
        // which the index-by-index comparison at the end relies on.
        CCurve curve = targets.at(speakers[s]);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            double d = 0.0;
            for (const deviation& dev : deviations[s])
                d += peaking_db(curve.m_ivIndex.values[i], dev.f0, dev.gain_db, dev.q);
            // Contributions add in dB, and where skirts overlap the sum could exceed a single
            // deviation. The clamp holds the total between -6 and +4 dB.
            curve.m_cvData.RealVect[i] += std::clamp(d, -6.0, 4.0);
        }
        balanced.insert_or_assign(speakers[s], curve);
    }

    optimization_results results;
    optimize run(args());
    run(results, balanced, {5.0, 20000.0}, levels.reference_level, customization, profile_1);
    ASSERT_EQ(results.filters.keys(), (std::vector<const speaker*>{left, right}));
    EXPECT_LT(results.rms_after, results.rms_before);

    speaker_curves managed;
    make_bass_managed manage(args());
    manage(managed, balanced, customization, levels);
    // For flat speakers without a subwoofer, bass management must change nothing, bit for bit. The
    // corrected curves below therefore show the effect of the filters alone.
    EXPECT_EQ(managed.at(left).m_cvData.RealVect, balanced.at(left).m_cvData.RealVect);
    speaker_curves corrected;
    corrected_curves(settings, corrected, managed, results);

    // The check stays inside the edges of the fit. The lower limit is 22.5 Hz; the upper one is
    // 0.7 * 20000 = 14000 Hz at both rates, since half of 44.1 kHz is still above 20 kHz.
    const double lo = 1.5 * 15.0;
    const double hi = 0.7 * std::min(20000.0, fs / 2.0);
    for (const speaker* who : speakers) {
        SCOPED_TRACE(std::string(who->name()));
        const CCurve& c = corrected.at(who);
        const CCurve& t = targets.at(who);
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double f = t.m_ivIndex.values[i];
            if (f < lo || f > hi)
                continue;
            // An assertion rather than an expectation: once the frequencies differ, comparing the
            // levels at that index means nothing.
            ASSERT_EQ(c.m_ivIndex.values[i], f);
            EXPECT_NEAR(c.m_cvData.RealVect[i], t.m_cvData.RealVect[i], 1.0) << f << " Hz";
        }
        // The filter set has the full max_filters sections, although only four deviations were put
        // in.
        EXPECT_EQ(results.filters.at(who).sections.size(), 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(rates, optimize_end_to_end, ::testing::Values(fs_48k, fs_44k1),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the rate is cut to an integer, giving 48000 and 44100.
                             // The names must also differ from each other.
                             return std::to_string(static_cast<int>(info.param->value()));
                         });

} // namespace
} // namespace zov::calculations
