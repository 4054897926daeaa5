// Levels, the reference level and distances, on flat curves of known level.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/make_distances.h"
#include "calculations/make_levels.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/test_profile.h"

// The log captures below name the same category, so the strings have to change together.
ZOV_DEFINE_LOGGER(screen_log, "qlevels_screen");

namespace zov::calculations {
namespace {

const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_2 = basic_speaker_profile::profile_2();
const speaker* const left = basic_speaker::front_left();
const speaker* const right = basic_speaker::front_right();
const speaker* const centre = basic_speaker::center();

// A response that is `db` dB everywhere from 20 Hz to 20 kHz.
CCurve flat_curve(double db) {
    std::vector<double> hz, magnitude, phase;
    // Steps of 1.25 give 31 log-spaced points; the last is near 16.2 kHz because the next would
    // pass 20 kHz.
    for (double f = 20.0; f <= 20000.0; f *= 1.25) {
        hz.push_back(f);
        // The curve takes linear magnitudes, so 20 dB becomes 10. A NaN level turns into NaN
        // magnitudes, which the floor-level test relies on.
        magnitude.push_back(std::pow(10.0, db / 20.0));
        phase.push_back(0.0);
    }
    return CCurve(hz.size(), 0, CCurveValues::magnitude_phase_format, magnitude.data(), phase.data(),
                  hz.data());
}

// Pairs speakers[i] with dbs[i], so dbs needs at least as many entries as speakers. Insertion
// follows the speaker order, and the key comparison in the trim test depends on that.
speaker_curves flat_curves(const std::vector<const speaker*>& speakers, const std::vector<double>& dbs) {
    speaker_curves curves;
    for (size_t i = 0; i < speakers.size(); ++i)
        curves.insert_or_assign(speakers[i], flat_curve(dbs[i]));
    return curves;
}

class levels : public ::testing::Test {
protected:
    // The expected numbers below rest on these defaults; a test that needs other values changes
    // settings before it calls a calculator.
    levels() {
        settings.level_mode = 1;
        settings.level_span_db = 24.0;
        settings.reference_level_db = 75.0;
        settings.level_steps_per_db = 1.0;
    }
    // Holds the addresses of fixture members, so a calculator must not outlive the fixture. The
    // last pointer is the measurement context, which the distance tests do supply.
    calculator_base_args args() { return {&pool, &screen_log, &settings, nullptr}; }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    measurement_settings settings;
};

// measured and trims run parallel, in the order left, right, centre; a case with fewer levels uses
// the first speakers of that order.
struct level_case {
    const char* name;
    int mode;
    double steps;
    std::vector<double> measured;
    double reference;
    std::vector<double> trims;
};

TEST_F(levels, ReferenceAndTrimsFollowTheModeStepsAndSpan) {
    const speaker* const three[] = {left, right, centre};
    // Mode 1 aims at the level in the settings, or at the midpoint of the extremes when that
    // cannot be set; mode 0 takes the quietest speaker. A trim is the reference minus the measured
    // level, rounded to 1/steps dB and limited to the span: 75 - 73.7 = 1.3 becomes 1.5 in half-dB
    // steps, and 50 - 90 = -40 stops at -24.
    const level_case cases[] = {
        {"target_reachable", 1, 1.0, {70, 72, 74}, 75, {5, 3, 1}},
        {"target_out_of_reach_takes_midpoint", 1, 1.0, {60, 90}, 75, {15, -15}},
        {"quietest_is_reference", 0, 1.0, {80, 83, 86}, 80, {0, -3, -6}},
        {"half_db_steps", 1, 2.0, {73.7}, 75, {1.5}},
        {"trims_clamped_to_span", 0, 1.0, {50, 90}, 50, {0, -24}},
    };
    for (const level_case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.level_mode = c.mode;
        settings.level_steps_per_db = c.steps;
        const std::vector<const speaker*> speakers(three, three + c.measured.size());
        const levels_t result = make_levels{args()}(flat_curves(speakers, c.measured), profile_1);

        EXPECT_DOUBLE_EQ(result.reference_level.db_spl, c.reference);
        EXPECT_EQ(result.reference_level.db_offset, 0.0);
        // Has to stop the test on a mismatch, since the loop below looks up each speaker and a
        // missing one would throw.
        ASSERT_EQ(result.speaker_level.keys(), speakers);
        for (size_t i = 0; i < speakers.size(); ++i) {
            // The level has been through a power and a logarithm, so it needs a tolerance; the
            // trim is rounded to a step and can be compared exactly.
            EXPECT_NEAR(result.speaker_level.at(speakers[i]).db_spl, c.measured[i], 1e-9);
            EXPECT_EQ(result.speaker_level.at(speakers[i]).db_offset, c.trims[i]);
        }
    }
}

TEST_F(levels, AnUnreachableTargetIsLoggedWithTheCalibratedLevel) {
    testing::log_capture log("qlevels_screen");
    // The message gives the level reached first and the wanted one second. Both read 75 here
    // because the midpoint of 60 and 90 equals the target.
    make_levels{args()}(flat_curves({left, right}, {60, 90}), profile_1);
    EXPECT_TRUE(
        log.contains("Profile 1 has been calibrated to 75 dB SPL because 75 dB reference could not be set "
                     "with your amp/speaker/room combination."));
    EXPECT_TRUE(log.contains("Final Profile 1 min = "));
}

TEST_F(levels, AnImplausibleLevelIsLoggedAndKept) {
    testing::log_capture log("qlevels_screen");
    const levels_t result = make_levels{args()}(flat_curves({left}, {150}), profile_1);
    EXPECT_TRUE(log.contains("got weird level in sensitivty meas for Profile 1[Front Left] level = "));
    // The odd level is reported but not limited or replaced, so the caller still sees what was
    // measured.
    EXPECT_NEAR(result.speaker_level.at(left).db_spl, 150.0, 1e-9);
}

TEST_F(levels, ACurveWithoutANumberGivesTheFloorLevelAndIsFlagged) {
    testing::log_capture log("qlevels_screen");
    const levels_t result = make_levels{args()}(flat_curves({left}, {std::nan("")}), profile_1);
    EXPECT_TRUE(log.contains("got weird level in sensitivty meas for Profile 1[Front Left] level = -800"));
    EXPECT_EQ(result.speaker_level.at(left).db_spl, -800.0);
}

TEST_F(levels, WithNoCountedSpeakerTheReferenceIsTheSettingsLevel) {
    // The centre speaker has no curve in this test, so nothing measured counts towards the
    // reference and both modes fall back to 75 dB. The left speaker still gets its trim, 75 - 70 =
    // 5.
    settings.reference_speakers = {centre};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        settings.level_mode = mode;
        const levels_t measured = make_levels{args()}(flat_curves({left}, {70}), profile_1);
        EXPECT_EQ(measured.reference_level.db_spl, 75.0);
        EXPECT_EQ(measured.speaker_level.at(left).db_offset, 5.0);

        const levels_t none = make_levels{args()}({}, profile_1);
        EXPECT_EQ(none.reference_level.db_spl, 75.0);
        EXPECT_TRUE(none.speaker_level.empty());
    }
}

TEST_F(levels, OnlyTheReferenceSpeakersDecideTheReference) {
    settings.level_mode = 0;
    // Mode 0 would pick 70 from both speakers. With the right one alone counted the reference is
    // 80, and the left speaker, though not counted, is still trimmed by 80 - 70 = 10.
    settings.reference_speakers = {right};
    const levels_t result = make_levels{args()}(flat_curves({left, right}, {70, 80}), profile_1);
    EXPECT_DOUBLE_EQ(result.reference_level.db_spl, 80.0);
    EXPECT_EQ(result.speaker_level.at(left).db_offset, 10.0);
}

TEST_F(levels, RefillingKeepsTheUsersAdjustmentsAndClamps) {
    levels_t previous;
    previous.reference_level = {75.0, 2.0};
    // The rule chose -3 for the left speaker; the user moved it to -2.
    previous.speaker_level.insert_or_assign(left, level_entry{78.0, -2.0});
    // A curve different from the remembered level: the remembered one is kept.
    const speaker_curves curves = flat_curves({left, right}, {60, 72});

    // The left speaker's automatic trim was 75 - 78 = -3, so the user's adjustment is +1 and is
    // added again to the new automatic trim. The reference offset of 2 is carried over but stays
    // out of the trims: the right speaker gets 75 - 72 = 3, not 5.
    const levels_t result = fill_missing_levels{args()}(previous, curves, profile_1);
    EXPECT_DOUBLE_EQ(result.reference_level.db_spl, 75.0);
    EXPECT_EQ(result.reference_level.db_offset, 2.0);
    EXPECT_EQ(result.speaker_level.at(left).db_spl, 78.0);
    EXPECT_EQ(result.speaker_level.at(left).db_offset, -2.0);
    EXPECT_EQ(result.speaker_level.at(right).db_offset, 3.0);

    // An adjustment of +9 on a new automatic trim of +20 stops at the span.
    levels_t pushed;
    // The old automatic trim was 70 - 55 = 15, so a stored 24 means +9 from the user. The new
    // reference is 75, midway between 55 and 95, which raises the automatic trim to 20.
    pushed.reference_level = {70.0, 0.0};
    pushed.speaker_level.insert_or_assign(left, level_entry{55.0, 24.0});
    const levels_t clamped =
        fill_missing_levels{args()}(pushed, flat_curves({left, right}, {55, 95}), profile_1);
    EXPECT_DOUBLE_EQ(clamped.reference_level.db_spl, 75.0);
    EXPECT_EQ(clamped.speaker_level.at(left).db_offset, 24.0);
    EXPECT_EQ(clamped.speaker_level.at(right).db_offset, -20.0);
}

TEST_F(levels, RefillingMeasuresTheUsersTrimFromTheUnclampedAutomaticOne) {
    // Speakers 30 dB from the reference: the automatic trims hit the ±24 dB span.
    struct refill_case {
        const char* name;
        int mode;
        double reference;
        std::vector<double> measured;
        std::vector<double> users_trims;
    };
    // In the first case the automatic trim is 70 - 100 = -30, so the user's -20 is an adjustment
    // of +10 and refilling returns to -20. Measured from the clamped -24 it would be +4, and -30 +
    // 4 would end at -24, losing the user's choice.
    const refill_case cases[] = {
        {"a user's -20 below a trim clamped at -24", 0, 70.0, {70, 100}, {0, -20}},
        {"a user's +20 and an untouched -24", 1, 60.0, {30, 90}, {20, -24}},
        {"trims left at the span stay there", 1, 60.0, {30, 90}, {24, -24}},
    };
    for (const refill_case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.level_mode = c.mode;
        levels_t previous;
        // The stored reference is the one the same levels produce again, so a refill with nothing
        // new must leave the trims unchanged.
        previous.reference_level = {c.reference, 0.0};
        previous.speaker_level.insert_or_assign(left, level_entry{c.measured[0], c.users_trims[0]});
        previous.speaker_level.insert_or_assign(right, level_entry{c.measured[1], c.users_trims[1]});
        const levels_t result =
            fill_missing_levels{args()}(previous, flat_curves({left, right}, c.measured), profile_1);
        EXPECT_DOUBLE_EQ(result.reference_level.db_spl, c.reference);
        EXPECT_EQ(result.speaker_level.at(left).db_offset, c.users_trims[0]);
        EXPECT_EQ(result.speaker_level.at(right).db_offset, c.users_trims[1]);
    }
}

TEST_F(levels, RefillingPerProfileReplacesOnlyProfilesWithCurves) {
    levels_per_profile previous;
    levels_t untouched;
    untouched.reference_level = {80.0, 1.0};
    previous.insert_or_assign(profile_2, untouched);
    curves_per_profile curves;
    curves.insert_or_assign(profile_1, flat_curves({left}, {70}));

    const levels_per_profile result = fill_missing_levels_per_profile{args()}(previous, curves);
    // Profiles already present keep their place and new ones follow, hence profile_2 before
    // profile_1.
    ASSERT_EQ(result.keys(), (std::vector<const speaker_profile*>{profile_2, profile_1}));
    EXPECT_EQ(result.at(profile_2), untouched);
    EXPECT_EQ(result.at(profile_1).speaker_level.at(left).db_offset, 5.0);
}

TEST_F(levels, SingleTrimFollowsTheShiftedReferenceAndIsClamped) {
    levels_t current;
    current.reference_level = {75.0, 2.0};
    current.speaker_level.insert_or_assign(left, level_entry{70.0, 0.0});
    current.speaker_level.insert_or_assign(right, level_entry{40.0, 0.0});
    const level_trim trim(args());
    // The reference offset counts here: 75 + 2 - 70 = 7. For the right speaker 77 - 40 = 37 is cut
    // to the span of 24, and a speaker without a stored level throws.
    EXPECT_EQ(trim(current, left), 7.0);
    EXPECT_EQ(trim(current, right), 24.0);
    EXPECT_THROW(trim(current, centre), std::out_of_range);
}

// A context whose distance setup is editable.
class distance_context : public testing::test_measurement_context {
public:
    // Ignores which profile is asked for, so a test must fill in setup before it calculates
    // distances.
    distance_reference profile_setup(const speaker_profile*) const override { return setup; }
    distance_reference setup;
};

class distances : public ::testing::Test {
protected:
    distances() {
        // Inches and centimetres of sound travel per millisecond.
        settings.distance_units.add({0, 0.0, 900.0, 0.5, 13.5039, "{}'{}\"", 12.0});
        settings.distance_units.add({1, 0.0, 3000.0, 1.0, 34.3, "{}.{} m", 100.0});
    }
    speaker_distances_t make(const speaker_delays& delays, distance_units units) {
        return make_distances({&pool, &screen_log, &settings, &context})(delays, units, profile_1);
    }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    measurement_settings settings;
    distance_context context;
};

// Left goes in before right, and the distances are expected to keep that key order.
speaker_delays delays_of(double left_ms, double right_ms) {
    speaker_delays delays;
    delays.insert_or_assign(left, left_ms);
    delays.insert_or_assign(right, right_ms);
    return delays;
}

struct distance_case {
    const char* name;
    const speaker* reference_speaker;
    double left_ms, right_ms;
    distance_units units;
    double left, right;
};

TEST_F(distances, DelaysBecomeRoundedDistancesFromTheReferenceSpeaker) {
    // The right speaker lags by 2 ms: 2 * 13.5039 = 27.0078 rounds to 27 in half-inch steps, and 2
    // * 34.3 = 68.6 to 69 in whole centimetres. With the right speaker as reference the left one
    // would be at -68.6, so both are shifted up until the smallest is 0. A lag of 100 ms would be
    // 3430 cm and stops at 3000.
    const distance_case cases[] = {
        {"imperial", left, 3.0, 5.0, distance_units::imperial, 0.0, 27.0},
        {"metric", left, 3.0, 5.0, distance_units::metric, 0.0, 69.0},
        {"negative_shifts_smallest_to_zero", right, 3.0, 5.0, distance_units::metric, 0.0, 69.0},
        {"beyond_maximum_is_limited", left, 0.0, 100.0, distance_units::metric, 0.0, 3000.0},
    };
    for (const distance_case& c : cases) {
        SCOPED_TRACE(c.name);
        context.setup = {0.0, 1, c.reference_speaker};
        const speaker_distances_t result = make(delays_of(c.left_ms, c.right_ms), c.units);
        ASSERT_EQ(result.keys(), (std::vector<const speaker*>{left, right}));
        EXPECT_DOUBLE_EQ(result.at(left), c.left);
        EXPECT_DOUBLE_EQ(result.at(right), c.right);
    }
}

TEST_F(distances, TheReferenceDistanceIsAddedInItsOwnUnit) {
    // 343 cm is 10 ms, shown in inches.
    context.setup = {343.0, 1, left};
    // The left speaker sits at 10 ms, 135.039 inches, and the right one at 12 ms, 162.0468 inches;
    // half-inch rounding gives 135 and 162.
    const speaker_distances_t result = make(delays_of(3.0, 5.0), distance_units::imperial);
    EXPECT_DOUBLE_EQ(result.at(left), 135.0);
    EXPECT_DOUBLE_EQ(result.at(right), 162.0);
}

TEST_F(distances, EmptyDelaysAndMissingEntriesAreHandled) {
    // No delays give an empty result even though no reference speaker has been set up yet.
    EXPECT_TRUE(make({}, distance_units::metric).empty());
    context.setup = {0.0, 1, centre};
    // The reference speaker must have a delay of its own, as the other delays are taken relative
    // to it.
    EXPECT_THROW(make(delays_of(3.0, 5.0), distance_units::metric), std::out_of_range);

    delays_per_profile delays;
    delays.insert_or_assign(profile_2, delays_of(3.0, 5.0));
    dictionary<const speaker_profile*, const speaker_profile*> sources;
    make_distances_per_profile per_profile({&pool, &screen_log, &settings, &context});
    EXPECT_THROW(per_profile(distance_units::metric, sources, delays), std::out_of_range);
    context.setup = {0.0, 1, left};
    // The source profile is a separate mapping from the profile that owns the delays; the result
    // stays keyed by the owner, profile_2.
    sources.insert_or_assign(profile_2, profile_1);
    EXPECT_DOUBLE_EQ(per_profile(distance_units::metric, sources, delays).at(profile_2).at(right), 69.0);
}

} // namespace
} // namespace zov::calculations
