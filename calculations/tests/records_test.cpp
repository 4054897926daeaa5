// The document and session records: defaults, value rules, equality, copies
// and the queries on the measurement plan.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

// Speakers, profiles and positions are handled by pointer, and maps and comparisons go by that
// address. The checks therefore need each of these calls to return the same object every time.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_2 = basic_speaker_profile::profile_2();
const speaker* const left = basic_speaker::front_left();
const speaker* const right = basic_speaker::front_right();
const measurement_position* const first = basic_measurement_position::position(1);
const measurement_position* const second = basic_measurement_position::position(2);

// Both points carry the same magnitude, so one number identifies a curve and a mix-up between two
// members shows in a comparison.
CCurve small_curve(double value) {
    const double hz[] = {100.0, 1000.0};
    const double magnitude[] = {value, value};
    const double phase[] = {0.0, 0.0};
    return CCurve(2, 0, CCurveValues::magnitude_phase_format, magnitude, phase, hz);
}

TEST(records, DefaultsAreEmptyWithTheDefaultMicrophoneBand) {
    const persisted_file session;
    EXPECT_EQ(session.info, device_description{});
    EXPECT_TRUE(session.measurement_metadata.model_name.empty());
    // A default session has no context at all, so code that asks for the measurement plan has to
    // cope with null.
    EXPECT_EQ(session.measurement_metadata.measurement_context, nullptr);
    EXPECT_EQ(session.measurement_metadata.measurement_date, 0);
    EXPECT_EQ(session.measurement_metadata.mic_eq_range, (std::pair<double, double>{5.0, 20000.0}));
    EXPECT_TRUE(session.measurements.empty());
    EXPECT_FALSE(session.measure_delays_ms);
    EXPECT_TRUE(session.profile_progress.empty());
    EXPECT_EQ(session.current_profile, nullptr);
    EXPECT_EQ(session.settings, nullptr);
    EXPECT_TRUE(session.optimizations.empty());
    // With no progress recorded there is no lowest stage to find, and the answer falls back to
    // customizing_context.
    EXPECT_EQ(session.current_stage(), profile_stage::customizing_context);
}

TEST(records, ANewMeasurementIsDatedInTicksSince1970) {
    // The constructor takes the time itself, so the test can only bracket it between two clock
    // readings.
    const auto before = std::chrono::system_clock::now();
    const measurement_metadata made("TEST", std::make_unique<testing::test_measurement_context>());
    const auto after = std::chrono::system_clock::now();
    const auto ticks = [](auto t) {
        // A tick is 100 ns, so one second is 10,000,000 ticks. The division truncates, but it does
        // so for both bounds and keeps their order, so the comparisons below still hold.
        return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100;
    };
    EXPECT_GE(made.measurement_date, ticks(before));
    EXPECT_LE(made.measurement_date, ticks(after));
}

TEST(records, TargetSettingChoicesAndFrequencyRounding) {
    EXPECT_EQ(order_label(speaker_info_t::order_t{0}), "Small");
    EXPECT_EQ(order_label(speaker_info_t::order_t{1}), "Flat");
    // Speaker ordinals 0 and 1 are taken by Small and Flat, so the number in the label is one less
    // than the ordinal: 7 is 6th. Ordinal 8 is past the end and gives an empty label instead of an
    // error.
    EXPECT_EQ(order_label(speaker_info_t::order_t{7}), "6th");
    EXPECT_EQ(order_label(speaker_info_t::order_t{8}), "");
    EXPECT_EQ(order_label(subwoofer_info_t::order_t{0}), "Flat");
    // Subwoofers have only Flat in front, so here ordinal and label agree: 16 is 16th, and 17 is
    // past the end.
    EXPECT_EQ(order_label(subwoofer_info_t::order_t{16}), "16th");
    EXPECT_EQ(order_label(subwoofer_info_t::order_t{17}), "");
    EXPECT_EQ(low_pass_q_table.front(), 32.5);
    EXPECT_EQ(low_pass_q_table.back(), 0.5);
    // Sorted when read backwards means that the table runs downwards, from 32.5 to 0.5.
    EXPECT_TRUE(std::is_sorted(low_pass_q_table.rbegin(), low_pass_q_table.rend()));

    // Halves round up: 79.5 becomes 80, while 79.49 stays at 79.
    EXPECT_EQ(freq_t::rounded(79.5), freq_t{80});
    EXPECT_EQ(freq_t::rounded(79.49), freq_t{79});
    // Converting a negative, NaN or too large double to an unsigned integer is undefined in C++,
    // so these inputs must be caught first. Negative values and NaN become 0, and 1e12 is held at
    // the largest 32-bit value.
    EXPECT_EQ(freq_t::rounded(-3.0), freq_t{0});
    EXPECT_EQ(freq_t::rounded(std::nan("")), freq_t{0});
    EXPECT_EQ(freq_t::rounded(1e12), freq_t{4294967295u});
}

TEST(records, TheCurrentStageIsTheLowestOfAllProfiles) {
    persisted_file session;
    session.profile_progress.insert_or_assign(profile_1, profile_stage::done);
    session.profile_progress.insert_or_assign(profile_2, profile_stage::customizing_levels);
    // One profile is done, but the session as a whole is only as far as its slowest profile.
    EXPECT_EQ(session.current_stage(), profile_stage::customizing_levels);
}

// Fills the members with values that differ from their defaults, so that one forgotten in a copy
// or in the comparison shows up. The curves are numbered 1.0 to 8.0, which also reveals two
// swapped members. When a member is added to the session, set it here and add a matching line to
// the copy test.
persisted_file populated_session(const measurement_settings& settings) {
    persisted_file s;
    s.info = {"Living room", "TEST", "Corvith", "123456"};
    auto context = std::make_unique<testing::test_measurement_context>();
    context->enabled.insert_or_assign(profile_1, std::vector<const speaker*>{left, right});
    // The metadata takes over ownership of the context, so the enabled speakers are filled in
    // before the move.
    s.measurement_metadata = measurement_metadata("TEST", std::move(context));
    s.measurement_metadata.mic_eq_range = {10.0, 18000.0};
    s.measurements[profile_1][left].insert_or_assign(first, small_curve(1.0));
    s.delays_ms[profile_1].insert_or_assign(left, 3.5);
    s.measure_delays_ms = true;
    s.distance_units = distance_units::imperial;
    s.speaker_mapping.profile_enables.insert_or_assign(profile_1, true);
    s.speaker_mapping.profile_names.insert_or_assign(profile_1, "Movies");
    s.speaker_mapping.source_measurements.insert_or_assign(profile_1, profile_1);
    s.speaker_mapping.spkr_enables[profile_1].insert_or_assign(left->combination(), true);
    s.levels[profile_1].reference_level = {75.0, 1.0};
    s.levels[profile_1].speaker_level.insert_or_assign(left, level_entry{72.0, 3.0});
    s.target_customizations_map[profile_1].room_curve = detection_start_room_curve;
    s.target_customizations_map[profile_1].speaker_combination_infos.insert_or_assign(
        left->combination(), speaker_info_t{freq_t{80}, speaker_info_t::small, 0.7, freq_t{500}});
    s.profile_progress.insert_or_assign(profile_1, profile_stage::done);
    s.phase_filters[profile_1].insert_or_assign(basic_speaker::subwoofer()->combination(),
                                                basic_phase_filter{freq_t{60}, 90.0});
    s.current_profile = profile_1;
    // The session stores only the address, so the caller's settings must outlive it and its
    // copies.
    s.settings = &settings;
    s.combined_curves[profile_1].insert_or_assign(left, small_curve(2.0));
    s.enabled_curves[profile_1].insert_or_assign(left, small_curve(3.0));
    s.enabled_delays[profile_1].insert_or_assign(left, 3.5);
    s.balanced_curves[profile_1].insert_or_assign(left, small_curve(4.0));
    s.bass_managed_curves[profile_1].insert_or_assign(left, small_curve(5.0));
    s.target_curves[profile_1].insert_or_assign(left, small_curve(6.0));
    s.speaker_distances[profile_1].insert_or_assign(left, 120.0);
    s.rate_filters[profile_1][left].insert_or_assign(basic_sampling_frequency::fs_48k(), biquad_set(2));
    s.filter_curves[profile_1].insert_or_assign(left, small_curve(7.0));
    s.optimizations[profile_1].filters.insert_or_assign(left, biquad_set(3));
    s.optimizations[profile_1].rms_after = 0.5;
    s.corrected_curves[profile_1].insert_or_assign(left, small_curve(8.0));
    return s;
}

TEST(records, ACopyOfASessionIsEqualAndSharesNothing) {
    const measurement_settings settings;
    persisted_file original = populated_session(settings);
    persisted_file copy = original;
    EXPECT_EQ(copy, original);
    // The context is held by pointer, so equal sessions must compare what it points to. Different
    // addresses show that the copy made a context of its own; a shared one would let a change in
    // one session reach the other.
    EXPECT_NE(copy.measurement_metadata.measurement_context,
              original.measurement_metadata.measurement_context);

    // Each member on its own makes a difference, and changing the copy leaves the original alone.
    const auto differs = [&](auto change) {
        // Every call starts from a fresh copy, so the changes do not pile up. If a copy shared
        // data with the original, the change would reach both, they would stay equal and the check
        // would fail.
        persisted_file changed = original;
        change(changed);
        // Written with == on purpose, because that is the operator under test.
        return !(changed == original);
    };
    EXPECT_TRUE(differs([](persisted_file& s) { s.info.serial_number = "654321"; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.measurement_metadata.measurement_date += 1; }));
    EXPECT_TRUE(differs([](persisted_file& s) {
        // The member is a pointer to the base type. The cast is valid only because
        // populated_session stored this type and copying a session keeps the dynamic type of its
        // context.
        static_cast<testing::test_measurement_context&>(*s.measurement_metadata.measurement_context)
            .positions.set(2);
    }));
    // Changes one sample deep inside nested maps, which a comparison of keys or sizes alone would
    // miss.
    EXPECT_TRUE(differs(
        [](persisted_file& s) { s.measurements[profile_1][left].at(first).m_cvData.RealVect[0] = 9; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.delays_ms[profile_1].at(left) = 4.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.measure_delays_ms = false; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.distance_units = distance_units::metric; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.speaker_mapping.profile_names.at(profile_1) = "Music"; }));
    EXPECT_TRUE(
        differs([](persisted_file& s) { s.levels.at(profile_1).speaker_level.at(left).db_offset = 2.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) {
        s.target_customizations_map.at(profile_1).room_curve.room_gain_level = 3.0;
    }));
    EXPECT_TRUE(
        differs([](persisted_file& s) { s.profile_progress.at(profile_1) = profile_stage::calculate; }));
    EXPECT_TRUE(
        differs([](persisted_file& s) { s.phase_filters.at(profile_1).begin()->second.phase = 0.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.current_profile = profile_2; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.settings = nullptr; }));
    // Doubling counts as a change only because the curves hold non-zero values; a curve of zeros
    // would stay equal to itself.
    EXPECT_TRUE(differs([](persisted_file& s) { s.combined_curves[profile_1].at(left).Scale(2.0); }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.enabled_curves[profile_1].at(left).Scale(2.0); }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.enabled_delays[profile_1].at(left) = 0.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.balanced_curves[profile_1].at(left).Scale(2.0); }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.bass_managed_curves[profile_1].at(left).Scale(2.0); }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.target_curves[profile_1].at(left).Scale(2.0); }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.speaker_distances[profile_1].at(left) = 0.0; }));
    EXPECT_TRUE(
        differs([](persisted_file& s) { s.rate_filters[profile_1][left].begin()->second.gain = 2.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.filter_curves[profile_1].at(left).Scale(2.0); }));
    // The fixture sets rms_after only, so this checks the other error figure separately, starting
    // from its default.
    EXPECT_TRUE(differs([](persisted_file& s) { s.optimizations[profile_1].rms_before = 1.0; }));
    EXPECT_TRUE(differs([](persisted_file& s) { s.corrected_curves[profile_1].at(left).Scale(2.0); }));

    persisted_file assigned;
    // Assignment is checked separately from copy construction, because a type that owns its
    // context by pointer needs both written or generated correctly.
    assigned = original;
    EXPECT_EQ(assigned, original);
    // The copy is given up here and must not be read afterwards; original remains as the reference
    // for the moved session.
    persisted_file moved = std::move(copy);
    EXPECT_EQ(moved, original);
}

// A plan of two speakers at two positions for profile 1 and one speaker for profile 2.
class plan : public ::testing::Test {
protected:
    plan() {
        auto context = std::make_unique<testing::test_measurement_context>();
        // Two positions with two speakers make four entries for profile 1, and profile 2 has two.
        // The plan goes through the speakers of one position before it moves to the next, which
        // the expected lists below depend on.
        context->positions.set(2);
        context->enabled.insert_or_assign(profile_1, std::vector<const speaker*>{left, right});
        context->enabled.insert_or_assign(profile_2, std::vector<const speaker*>{left});
        document.measurement_metadata.measurement_context = std::move(context);
    }
    // Builds a complete set, one curve for each speaker at both positions. Tests then erase single
    // curves to create the gaps they need.
    static speaker_measurements all_curves(const std::vector<const speaker*>& speakers) {
        speaker_measurements m;
        for (const speaker* s : speakers)
            for (const measurement_position* p : {first, second})
                m[s].insert_or_assign(p, small_curve(1.0));
        return m;
    }

    file document;
};

TEST_F(plan, ProfilesComeInPlanOrderAndNoContextGivesNothing) {
    EXPECT_EQ(document.speaker_profiles(), (std::vector<const speaker_profile*>{profile_1, profile_2}));

    // A default document has no context, so each query must return an empty list instead of
    // following the null pointer.
    const file empty;
    EXPECT_TRUE(empty.speaker_profiles().empty());
    EXPECT_TRUE(empty.pending_measurements(profile_1, {}, true, {}, true).empty());
    EXPECT_TRUE(empty.complete_profiles({}, {}, true).empty());
}

TEST_F(plan, MissingCurvesArePendingInPlanOrder) {
    speaker_measurements measured = all_curves({left, right});
    measured.at(right).erase(first);
    measured.at(left).erase(second);
    const std::vector<measurement_info> pending =
        document.pending_measurements(profile_1, measured, true, {}, false);
    // Right at the first position comes before left at the second, although left is listed first
    // among the speakers: position counts before speaker.
    EXPECT_EQ(pending, (std::vector<measurement_info>{{profile_1, right, first}, {profile_1, left, second}}));
}

TEST_F(plan, MissingDelaysArePendingOnlyAtTheFirstPendingPosition) {
    const speaker_measurements measured = all_curves({left, right});
    // Every curve is there but no delay is known, so both speakers are pending at the first
    // position and neither at the second.
    EXPECT_EQ(document.pending_measurements(profile_1, measured, true, {}, true),
              (std::vector<measurement_info>{{profile_1, left, first}, {profile_1, right, first}}));
    // The same data with the delay check switched off leaves nothing to do.
    EXPECT_TRUE(document.pending_measurements(profile_1, measured, true, {}, false).empty());

    // A missing curve further on is pending wherever it is; a missing delay
    // only at the position where measuring resumes.
    speaker_measurements partial = measured;
    // Left now lacks its second curve, while right has a delay. The two expected entries for left
    // have different causes: the delay at the first position and the curve at the second.
    partial.at(left).erase(second);
    speaker_delays right_only;
    right_only.insert_or_assign(right, 1.0);
    EXPECT_EQ(document.pending_measurements(profile_1, partial, true, right_only, true),
              (std::vector<measurement_info>{{profile_1, left, first}, {profile_1, left, second}}));
    partial.at(right).erase(first);
    EXPECT_EQ(document.pending_measurements(profile_1, partial, true, {}, true),
              (std::vector<measurement_info>{{profile_1, left, first},
                                             {profile_1, right, first},
                                             {profile_1, left, second},
                                             {profile_1, right, second}}));
    // Without checking curves: the entries still lacking a delay at the first position.
    EXPECT_EQ(document.pending_measurements(profile_1, partial, false, right_only, true),
              (std::vector<measurement_info>{{profile_1, left, first}}));
}

TEST_F(plan, AProfileMissingOnlyDelaysIsCompleteWhenDelaysAreNotMeasured) {
    measurements_per_profile measured;
    measured.insert_or_assign(profile_1, all_curves({left, right}));
    measured.insert_or_assign(profile_2, all_curves({left}));
    delays_per_profile delays;
    // Only profile 2 has its delay, so the two profiles part ways as soon as delays are asked for.
    delays[profile_2].insert_or_assign(left, 2.0);

    EXPECT_EQ(document.complete_profiles(measured, delays, false),
              (std::vector<const speaker_profile*>{profile_1, profile_2}));
    EXPECT_EQ(document.complete_profiles(measured, delays, true),
              (std::vector<const speaker_profile*>{profile_2}));
    // A delay for one of the two speakers is not enough; the profile counts as complete only when
    // both have one.
    delays[profile_1].insert_or_assign(left, 2.0);
    EXPECT_EQ(document.complete_profiles(measured, delays, true),
              (std::vector<const speaker_profile*>{profile_2}));
    delays[profile_1].insert_or_assign(right, 2.0);
    EXPECT_EQ(document.complete_profiles(measured, delays, true),
              (std::vector<const speaker_profile*>{profile_1, profile_2}));

    // Delays are complete by now, so it is the one erased curve that takes profile 2 off the list.
    measured.at(profile_2).at(left).erase(second);
    EXPECT_EQ(document.complete_profiles(measured, delays, true),
              (std::vector<const speaker_profile*>{profile_1}));
}

TEST(records, SelectedKeysAreTheTrueOnesInOrder) {
    profile_enables_t enables;
    // Profile 2 goes in before profile 1, so the expected list shows that the order is that of
    // insertion and not of the profile number. The entry set to false is skipped.
    enables.insert_or_assign(profile_2, true);
    enables.insert_or_assign(profile_1, false);
    enables.insert_or_assign(basic_speaker_profile::profile_3(), true);
    EXPECT_EQ(enables.selected_keys(),
              (std::vector<const speaker_profile*>{profile_2, basic_speaker_profile::profile_3()}));
}

} // namespace
} // namespace zov
