// Combination, selection, balancing, bass management and targets of a
// profile's curves, on synthetic curves of known shape.

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/make_targets.h"
#include "calculations/speaker_curve_stages.h"
#include "dsp/model_curves.h"
#include "tests/support/device/test_profile.h"

// Feeds curves of constant magnitude through the stages that turn measured positions into target
// curves, and compares the results with values that can be worked out by hand. In the order of the
// stages, position curves are combined per speaker, picked per profile, shifted by level trims,
// bass managed, and finally replaced by targets. Each test builds its own input for one stage
// instead of chaining the stages, so a failure points at one of them. The fixture owns the pool,
// settings and context that the stages reach through args(). Several tests end by removing a map
// entry and expecting std::out_of_range, so absent configuration has to stop a stage and not fall
// back to a default.
ZOV_DEFINE_LOGGER(stages_log, "qtargets_screen");

namespace zov::calculations {
namespace {

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_2 = basic_speaker_profile::profile_2();
const speaker* const left = basic_speaker::front_left();
const speaker* const right = basic_speaker::front_right();
const speaker* const centre = basic_speaker::center();
const speaker* const sub = basic_speaker::subwoofer();
const measurement_position* position(int n) {
    return basic_measurement_position::position(n);
}

// The grid of a measured curve: 100 points per octave from 5 Hz up to 24 kHz.
std::vector<double> measured_grid() {
    std::vector<double> hz;
    // Each frequency is computed from k, not from the previous point, so rounding does not build
    // up along the grid. The last k is 1222, at about 23854 Hz, because k = 1223 would give about
    // 24019 Hz; that makes 1223 points.
    for (int k = 0; 5.0 * std::exp2(k / 100.0) <= 24000.0; ++k)
        hz.push_back(5.0 * std::exp2(k / 100.0));
    return hz;
}

// The magnitude is linear, not in decibels: flat(2.0, 0.0) reads as about 6.02 dB after
// conversion. The phase is in radians. Passing another grid lets a test mix curves whose points do
// not line up.
CCurve flat(double magnitude, double phase, const std::vector<double>& hz = measured_grid()) {
    const std::vector<double> m(hz.size(), magnitude), p(hz.size(), phase);
    return CCurve(hz.size(), 0, CCurveValues::magnitude_phase_format, m.data(), p.data(), hz.data());
}

// dB value of a curve at the grid point nearest to f.
double db_at(CCurve curve, double f) {
    // The curve was taken by value, so converting it here leaves the caller's curve alone. Targets
    // already in decibels are read through this function too, and the 75 dB expected of them holds
    // only if such a curve passes through unchanged.
    curve.m_cvData.ToDecibels();
    const std::size_t i = CCurve::find_x_index(curve, f);
    return curve.m_cvData.RealVect[i];
}

class correction_stages : public ::testing::Test {
protected:
    correction_stages() {
        // Two rates are set so that the target test can tell the highest from the others: 48 kHz
        // ends targets at 24000 Hz, 44.1 kHz at 22050 Hz.
        settings.sampling_frequencies = {basic_sampling_frequency::fs_44k1(),
                                         basic_sampling_frequency::fs_48k()};
        settings.correction_min_hz = 15.0;
        settings.correction_max_hz = 20000.0;
        settings.max_filters = 10;
    }
    // Hands out the addresses of fixture members, so a stage built from them must not outlive the
    // test. A test that changes settings builds a new stage afterwards.
    calculator_base_args args() { return {&pool, &stages_log, &settings, &context}; }

    // A complete customization for the speakers used here. Fronts are flat and centers small, so
    // one call to bass management goes through both cases. Tests that need a gap erase one
    // combination from their own copy.
    customization_info customization() const {
        customization_info c;
        // The single 3.0 here matches the 3 dB subwoofer lift that the bass management test
        // expects, so the two have to change together.
        c.room_curve = {freq_t{50}, 0.0, freq_t{200}, 3.0, freq_t{100}, 0.0};
        c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(),
                                                     speaker_info_t{80, speaker_info_t::flat, 0.73, 20000});
        c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::centers(),
                                                     speaker_info_t{80, speaker_info_t::small, 0.73, 20000});
        c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofers(),
                                                       subwoofer_info_t{80, subwoofer_info_t::flat, 20, 20});
        return c;
    }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    measurement_settings settings;
    testing::test_measurement_context context;
};

TEST_F(correction_stages, CombinationIsThePowerMeanWithPowerWeightedPhase) {
    const double pi = std::numbers::pi;
    struct combination_case {
        const char* name;
        double m1, p1, m2, p2;
        double magnitude, phase;
    };
    // The first case separates a power mean from a plain one: sqrt((1 + 9) / 2) is about 2.236,
    // where the plain mean is 2. In the second, the plain mean of 3.0 and -3.0 is 0, the opposite
    // direction; on the circle the sines cancel and both cosines are about -0.99, which gives pi.
    // The magnitude must stay 1.0, while averaging the complex values would shrink it to 0.99.
    const combination_case cases[] = {
        {"magnitudes_1_and_3", 1.0, 0.5, 3.0, 0.5, std::sqrt(5.0), 0.5},
        {"phases_across_the_wrap_average_to_pi", 1.0, 3.0, 1.0, -3.0, 1.0, pi},
    };
    for (const combination_case& c : cases) {
        SCOPED_TRACE(c.name);
        speaker_measurements measured;
        measured[left].insert_or_assign(position(1), flat(c.m1, c.p1));
        measured[left].insert_or_assign(position(2), flat(c.m2, c.p2));
        speaker_curves combined;
        combine_all combine(args());
        combine(combined, measured, profile_1);
        const CCurve& out = combined.at(left);
        ASSERT_EQ(out.m_cvData.format, CCurveValues::magnitude_phase_format);
        // The curves are constant, so one point stands for the rest, and the middle is the
        // farthest from both ends of the grid.
        const std::size_t mid = out.size() / 2;
        EXPECT_NEAR(out.m_cvData.RealVect[mid], c.magnitude, 1e-6);
        // Compared on the circle: pi may come back as -pi.
        EXPECT_NEAR(std::cos(out.m_cvData.ImagVect[mid]), std::cos(c.phase), 1e-6);
        // The cosine alone would accept a phase of the wrong sign, since cos(0.5) equals
        // cos(-0.5); the sine tells them apart.
        EXPECT_NEAR(std::sin(out.m_cvData.ImagVect[mid]), std::sin(c.phase), 1e-6);
        EXPECT_EQ(out.m_Text, "Front Left");
    }
}

TEST_F(correction_stages, SinglePositionKeepsItsCurveSmoothedOntoTheFitGrid) {
    CCurve measured_curve = flat(2.0, 0.25);
    // A label of its own shows that the combined curve is named after the speaker and does not
    // inherit the text of the position.
    measured_curve.m_Text = "Position 1 curve";
    speaker_measurements measured;
    measured[left].insert_or_assign(position(1), measured_curve);
    measured[centre].insert_or_assign(position(1), flat(1.0, 0.0));
    speaker_curves combined;
    combine_all combine(args());
    combine(combined, measured, profile_1);

    CCurve expected = measured_curve;
    // The expected curve goes through the same smoothing call as a lone position should, so the
    // vectors below can be compared exactly. Another smoothing setting in the combination breaks
    // this test even if the curve looks the same.
    expected.Smooth(6.0, 50.0);
    ASSERT_EQ(combined.keys(), (std::vector<const speaker*>{left, centre}));
    const CCurve& out = combined.at(left);
    // The fit grid has 50 points per octave over 12.2 octaves, which is 610 steps and so 611
    // points, down from the 1223 measured ones.
    EXPECT_EQ(out.size(), 611u);
    EXPECT_EQ(out.m_ivIndex.values, expected.m_ivIndex.values);
    EXPECT_EQ(out.m_cvData.RealVect, expected.m_cvData.RealVect);
    EXPECT_EQ(out.m_Text, "Front Left");
}

TEST_F(correction_stages, PositionsOnOtherGridsAreResampledAndGroupsKeepFirstSeenOrder) {
    std::vector<double> coarse;
    // Twelve points per octave from 4 Hz share neither start nor spacing with the measured grid,
    // and they end near 23170 Hz, short of its last point. Combining the two point by point is
    // therefore impossible without resampling.
    for (double f = 4.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0))
        coarse.push_back(f);
    speaker_measurements measured;
    // The right speaker goes in before the left one, so a grouping that sorted its speakers into
    // the usual left and right order would fail the check on groups[0].
    measured[right].insert_or_assign(position(1), flat(1.0, 0.0));
    measured[right].insert_or_assign(position(2), flat(1.0, 0.0, coarse));
    measured[left].insert_or_assign(position(1), flat(1.0, 0.0));
    const speaker_grouping groups = group_by_speaker(measured);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, right);
    EXPECT_EQ(groups[0].second.size(), 2u);

    speaker_curves combined;
    combine_all combine(args());
    combine(combined, measured, profile_1);
    // Both positions are constant at 1.0, so resampling and averaging have to give 0 dB again.
    EXPECT_NEAR(db_at(combined.at(right), 1000.0), 0.0, 1e-6);
}

TEST_F(correction_stages, SpeakerWithoutCurvesFailsTheCombination) {
    speaker_measurements measured;
    // Indexing creates an entry for the speaker with no positions in it, which is a different
    // input from a speaker that is absent.
    measured[left];
    speaker_curves combined;
    combine_all combine(args());
    EXPECT_THROW(combine(combined, measured, profile_1), std::out_of_range);
    // The failure must come before anything is stored, so the caller does not end up with a partly
    // filled result.
    EXPECT_TRUE(combined.empty());
}

TEST_F(correction_stages, SelectionFollowsTheMappingOfEachEnabledProfile) {
    curves_per_profile combined;
    combined[profile_1].insert_or_assign(left, flat(1.0, 0.0));
    combined[profile_1].insert_or_assign(centre, flat(1.0, 0.0));
    delays_per_profile delays;
    // The two delays differ so that a value taken from the wrong speaker would show.
    delays[profile_1].insert_or_assign(left, 1.5);
    delays[profile_1].insert_or_assign(centre, 2.5);

    speaker_mapping mapping;
    mapping.profile_enables.insert_or_assign(profile_1, true);
    mapping.profile_enables.insert_or_assign(profile_2, true);
    // The disabled profile gets no source and no speaker entries. The selection still has to
    // succeed, so these gaps may matter for enabled profiles alone.
    mapping.profile_enables.insert_or_assign(basic_speaker_profile::profile_3(), false);
    mapping.source_measurements.insert_or_assign(profile_1, profile_1);
    // Profile 2 borrows the measurements of profile 1. It has no curves of its own in combined, so
    // the result for it can come only through this mapping.
    mapping.source_measurements.insert_or_assign(profile_2, profile_1);
    mapping.spkr_enables[profile_1].insert_or_assign(basic_speaker_combination::fronts(), true);
    mapping.spkr_enables[profile_1].insert_or_assign(basic_speaker_combination::centers(), true);
    mapping.spkr_enables[profile_2].insert_or_assign(basic_speaker_combination::fronts(), true);
    mapping.spkr_enables[profile_2].insert_or_assign(basic_speaker_combination::centers(), false);

    curves_per_profile enabled;
    enabled_curves_per_profile(enabled, combined, mapping);
    ASSERT_EQ(enabled.keys(), (std::vector<const speaker_profile*>{profile_1, profile_2}));
    EXPECT_EQ(enabled.at(profile_1).keys(), (std::vector<const speaker*>{left, centre}));
    // The centre is dropped because its combination is mapped to false for profile 2, although
    // profile 1 keeps the same curve.
    EXPECT_EQ(enabled.at(profile_2).keys(), (std::vector<const speaker*>{left}));

    delays_per_profile enabled_delays;
    // Delays follow the same enables and the same source as the curves: profile 2 gets the left
    // delay of 1.5 measured for profile 1.
    enabled_delays_per_profile(enabled_delays, delays, mapping);
    EXPECT_EQ(enabled_delays.at(profile_2).keys(), (std::vector<const speaker*>{left}));
    EXPECT_EQ(enabled_delays.at(profile_2).at(left), 1.5);

    // A combination the mapping does not know stops the selection, leaving the output alone.
    mapping.spkr_enables[profile_2].erase(basic_speaker_combination::centers());
    // Starting from a full earlier result, not an empty one, lets the comparison catch an output
    // that was cleared or partly rewritten before the throw.
    curves_per_profile untouched = enabled;
    // An entry of false leaves a speaker out quietly, but a missing entry is an error.
    EXPECT_THROW(enabled_curves_per_profile(untouched, combined, mapping), std::out_of_range);
    EXPECT_EQ(untouched, enabled);
}

TEST_F(correction_stages, BalancingShiftsEachCurveByItsTrimInDecibels) {
    curves_per_profile enabled;
    enabled[profile_1].insert_or_assign(left, flat(1.0, 0.0));
    enabled[profile_1].insert_or_assign(right, flat(2.0, 0.0));
    levels_per_profile levels;
    // The second number of the entry is the trim that gets added; the first must not affect the
    // curve. Left goes from 0 dB to -6 dB, and right from about 6.02 dB to about 8.02 dB.
    levels[profile_1].speaker_level.insert_or_assign(left, level_entry{80.0, -6.0});
    levels[profile_1].speaker_level.insert_or_assign(right, level_entry{74.0, 2.0});

    balance_per_profile balance(args());
    const curves_per_profile balanced = balance(enabled, levels);
    const CCurve& l = balanced.at(profile_1).at(left);
    EXPECT_EQ(l.m_cvData.format, CCurveValues::decibel_format);
    // The same shift applies at every frequency of a flat curve, so the choice of index 10 does
    // not matter.
    EXPECT_NEAR(l.m_cvData.RealVect[10], -6.0, 1e-9);
    EXPECT_NEAR(balanced.at(profile_1).at(right).m_cvData.RealVect[10], 20.0 * std::log10(2.0) + 2.0, 1e-9);

    levels[profile_1].speaker_level.erase(right);
    // Two separate gaps are tried: a speaker without a level inside a known profile, then a
    // profile without levels at all.
    EXPECT_THROW(balance(enabled, levels), std::out_of_range);
    EXPECT_THROW(balance(enabled, levels_per_profile{}), std::out_of_range);
}

TEST_F(correction_stages, BassManagementHighPassesSmallSpeakersAndLiftsSubwoofersByTheRoomGain) {
    speaker_curves balanced;
    for (const speaker* who : {left, centre, sub}) {
        CCurve c = flat(1.0, 0.0);
        // The input is put into decibels first, the format in which balancing delivers its curves.
        c.m_cvData.ToDecibels();
        balanced.insert_or_assign(who, c);
    }
    curves_per_profile per_profile;
    per_profile.insert_or_assign(profile_1, balanced);
    target_customizations_map customizations;
    customizations.insert_or_assign(profile_1, customization());
    levels_per_profile levels;
    // Creates an entry without any speaker levels. Bass management accepts that, but the profile
    // itself is present in the map.
    levels[profile_1];

    bass_managed_per_profile manage(args());
    const speaker_curves managed = manage(per_profile, customizations, levels).at(profile_1);
    ASSERT_EQ(managed.keys(), (std::vector<const speaker*>{left, centre, sub}));
    // Flat: unchanged.
    EXPECT_EQ(managed.at(left).m_cvData.RealVect, balanced.at(left).m_cvData.RealVect);
    // Small at 80 Hz: falls below the crossover, flat far above it.
    EXPECT_LT(db_at(managed.at(centre), 20.0), -10.0);
    EXPECT_NEAR(db_at(managed.at(centre), 10000.0), 0.0, 0.1);
    // Subwoofer: 3 dB above, everywhere.
    EXPECT_NEAR(db_at(managed.at(sub), 40.0), 3.0, 1e-9);
    // 2000 Hz is far above the crossover and still lifted by the full 3 dB, so this stage must not
    // low-pass the subwoofer.
    EXPECT_NEAR(db_at(managed.at(sub), 2000.0), 3.0, 1e-9);

    customizations.at(profile_1).subwoofer_combination_infos.erase(basic_speaker_combination::subwoofers());
    EXPECT_THROW(manage(per_profile, customizations, levels), std::out_of_range);
}

TEST_F(correction_stages, TargetsAreNamedAfterTheCombinationAndEndAtHalfTheHighestRate) {
    speaker_curves balanced;
    // Left and right belong to the same combination and the subwoofer to another, which lets the
    // test check both sharing and separation of targets.
    for (const speaker* who : {left, right, sub})
        balanced.insert_or_assign(who, flat(1.0, 0.0));
    levels_t levels;
    levels.reference_level = {75.0, 0.0};

    speaker_curves targets;
    make_targets make(args());
    make(targets, balanced, customization(), levels);
    ASSERT_EQ(targets.keys(), (std::vector<const speaker*>{left, right, sub}));
    EXPECT_EQ(targets.at(left).m_Text, "Fronts Target");
    EXPECT_EQ(targets.at(sub).m_Text, "Subwoofers Target");
    // Speakers of one combination get equal targets, label included, so the name must come from
    // the combination and not from the speaker.
    EXPECT_EQ(targets.at(left), targets.at(right));
    for (const auto& [who, target] : targets) {
        EXPECT_EQ(target.m_cvData.format, CCurveValues::decibel_format);
        EXPECT_LE(target.m_ivIndex.values.back(), 24000.0);
        // The lower bound makes sure the target reaches close to the 24000 Hz limit and is not
        // merely cut somewhere below it.
        EXPECT_GT(target.m_ivIndex.values.back(), 23000.0);
    }

    // The highest rate decides: 44.1 kHz alone ends the targets at 22050 Hz.
    settings.sampling_frequencies = {basic_sampling_frequency::fs_44k1()};
    // The map still holds the targets of the first call, which end above 23000 Hz. The 22050 Hz
    // check therefore also proves that old entries are replaced.
    make_targets make_44k(args());
    make_44k(targets, balanced, customization(), levels);
    for (const auto& [who, target] : targets)
        EXPECT_LE(target.m_ivIndex.values.back(), 22050.0);

    // At the reference level of the profile.
    EXPECT_NEAR(db_at(targets.at(left), 1000.0), 75.0, 0.5);

    // With no curves to make targets for, the entries left from the call before have to be
    // removed, not kept.
    make(targets, speaker_curves{}, customization(), levels);
    EXPECT_TRUE(targets.empty());
}

TEST_F(correction_stages, TargetsPerProfileNeedLevelsAndCustomizationOfEveryProfile) {
    curves_per_profile curves;
    curves[profile_1].insert_or_assign(left, flat(1.0, 0.0));
    target_customizations_map customizations;
    customizations.insert_or_assign(profile_1, customization());
    levels_per_profile levels;
    // Both numbers of the reference level count: 70 and 2 put the target at 72 dB, which is
    // checked at 1000 Hz within half a decibel.
    levels[profile_1].reference_level = {70.0, 2.0};

    targets_per_profile targets(args());
    const curves_per_profile out = targets(curves, customizations, levels);
    EXPECT_NEAR(db_at(out.at(profile_1).at(left), 1000.0), 72.0, 0.5);

    // Levels, customizations and the entry of the speaker's combination are taken away one at a
    // time. The erase comes last because it alters the map that the earlier calls need whole.
    EXPECT_THROW(targets(curves, customizations, levels_per_profile{}), std::out_of_range);
    EXPECT_THROW(targets(curves, target_customizations_map{}, levels), std::out_of_range);
    customizations.at(profile_1).speaker_combination_infos.erase(basic_speaker_combination::fronts());
    EXPECT_THROW(targets(curves, customizations, levels), std::out_of_range);
}

} // namespace
} // namespace zov::calculations
