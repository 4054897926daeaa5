// The calculator's entry points and the speaker mapping: what each event
// recomputes, where the stages go, and which choices of the user survive.

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/make_speaker_mapping.h"
#include "calculations/optimize.h"
#include "calculations/persisted_file.h"
#include "device/profile/target_profile_manager.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/test_profile.h"

// The warning test captures log output under this same name, so the two strings must stay equal.
ZOV_DEFINE_LOGGER(calculator_test_log, "qcalculate_screen");

namespace zov {
namespace {

using calculations::calculator_base_args;
using stage = profile_stage;

// Dictionaries are keyed by these pointers, so the tests have to use the same shared instances as
// the code under test.
const speaker_profile* const p1 = basic_speaker_profile::profile_1();
const speaker_profile* const p2 = basic_speaker_profile::profile_2();
const speaker_profile* const p3 = basic_speaker_profile::profile_3();
const speaker* const left = basic_speaker::front_left();
const speaker* const right = basic_speaker::front_right();
const speaker* const centre = basic_speaker::center();
const speaker_combination* const fronts = basic_speaker_combination::fronts();
const speaker_combination* const centers = basic_speaker_combination::centers();

std::vector<unsigned> steps(unsigned from, unsigned to, unsigned step) {
    std::vector<unsigned> v;
    for (unsigned f = from; f <= to; f += step)
        v.push_back(f);
    return v;
}

// Plans two positions of the enabled speakers, offers `offered` profiles and
// crossover choices per kind.
class calc_context : public testing::test_measurement_context {
public:
    // Two is also the default number of positions in measured(), so a speaker measured with that
    // default is complete.
    calc_context() { positions.set(2); }
    // Copies the whole derived object, so the offered profiles and crossover choices follow the
    // context wherever it is cloned.
    std::unique_ptr<measurement_context> clone() const override {
        return std::make_unique<calc_context>(*this);
    }
    // Returns a pointer into this context, which must therefore outlive its use.
    const crossover_options* speaker_info(const speaker_profile*,
                                          const speaker_combination* c) const override {
        return c->is_sub() ? &sub : &main;
    }
    // Ignores the profiles passed in, so profiles 2 and 3 are offered even when only profile 1 was
    // measured. The default mapping test relies on this.
    std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>&) const override {
        return offered;
    }
    // The first list serves bass-managed speakers and the second full-range ones, as the snapping
    // test shows: a small speaker at 85 Hz goes to 80, a flat one at 300 Hz goes to 250.
    crossover_options main{false, {80, 90}, {40, 100, 250}, 80};
    // No alternate list is given here, so even a flat subwoofer takes its frequency from the first
    // list.
    crossover_options sub{false, steps(40, 200, 10), {}, 80};
    std::vector<const speaker_profile*> offered{p1, p2, p3};
};

class calc_profile : public testing::test_profile {
public:
    // The model name is the one the session's metadata carries, and opening a file finds the
    // settings through it. The single sampling frequency is why the tests expect one rate filter
    // per speaker.
    calc_profile() : testing::test_profile(0, "CALC 1", "Calc") {
        settings.sampling_frequencies = {basic_sampling_frequency::fs_48k()};
        settings.correction_min_hz = 15.0;
        settings.correction_max_hz = 500.0;
        settings.max_filters = 2;
        settings.level_mode = 1;
        settings.level_span_db = 24.0;
        settings.reference_level_db = 75.0;
        settings.level_steps_per_db = 1.0;
        settings.speaker_profiles = {p1, p2, p3};
        settings.speaker_combinations = {fronts, centers, basic_speaker_combination::subwoofers()};
    }
};

// One instance serves the whole suite, because the registered block and the sessions hold pointers
// to it and its settings. A test that changes a setting must put it back.
calc_profile& registered_profile() {
    static calc_profile profile;
    return profile;
}

// A speaker response on a coarse grid: flat at `db` above a high-pass at 60 Hz.
CCurve response(double db) {
    std::vector<double> hz, m, p;
    // Twelve points per octave, starting at 5 Hz.
    for (double f = 5.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0)) {
        const double r = f / 60.0;
        hz.push_back(f);
        // The decibel value becomes a linear magnitude and is shaped by a second-order high-pass.
        // At 60 Hz r is 1 and the factor is 0.707, 3 dB down; at 600 Hz r is 10 and the factor is
        // practically 1.
        m.push_back(std::pow(10.0, db / 20.0) * r * r / std::sqrt(1.0 + r * r * r * r));
        p.push_back(0.0);
    }
    return CCurve(hz.size(), 0, CCurveValues::magnitude_phase_format, m.data(), p.data(), hz.data());
}

// Positions are numbered from 1, and each speaker gets the same 74 dB response at each of them.
// Passing fewer positions than the context plans makes an incomplete measurement; with zero a
// speaker gets no entry, since its entry is created inside the inner loop.
speaker_measurements measured(const std::vector<const speaker*>& speakers, unsigned positions = 2) {
    speaker_measurements out;
    for (const speaker* who : speakers) {
        for (unsigned k = 1; k <= positions; ++k)
            out[who].insert_or_assign(basic_measurement_position::position(static_cast<int>(k)),
                                      response(74.0));
    }
    return out;
}

class calculator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The block is static so that it outlives this function. The manager is reset only after
        // the new blocks are in place, so that its next use starts from them.
        static const target_profile* const block[] = {&registered_profile()};
        set_profile_blocks({{}, block, {}});
        testing_hooks::reset_singleton();
    }
    // Takes the registration back in the same order, so suites that run later do not find this
    // model.
    static void TearDownTestSuite() {
        set_profile_blocks({});
        testing_hooks::reset_singleton();
    }

    // Sets the document up directly, without apply_configuration, so no profile has any progress
    // yet. Tests that need several profiles apply a configuration of their own.
    calculator() {
        session.measurement_metadata = measurement_metadata("CALC 1", make_context({{p1, {left, right}}}));
        session.settings = &registered_profile().settings;
    }

    using plan_t = std::vector<std::pair<const speaker_profile*, std::vector<const speaker*>>>;
    // Turns a list of profiles and their speakers into a context that the caller owns and may
    // still adjust before handing it over.
    static std::unique_ptr<calc_context> make_context(const plan_t& plan) {
        auto context = std::make_unique<calc_context>();
        for (const auto& [profile, speakers] : plan)
            context->enabled.insert_or_assign(profile, speakers);
        return context;
    }

    // The context is left null because the document's entry points have the one in its metadata. A
    // test that runs a stage directly has to fill it in.
    calculator_base_args args() {
        return {&pool, &calculator_test_log, &registered_profile().settings, nullptr};
    }

    // Profile p measured and brought to `s` by the entry points.
    void measure_all() {
        // The constructor bypasses the configuration step, so the measuring stage is entered by
        // hand before the curves arrive.
        session.profile_progress.insert_or_assign(p1, stage::measuring);
        session.add_measurements(args(), p1, session.measurement_metadata, measured({left, right}), {});
    }

    // Profile 1 with left and centre, profile 2 with left: measured and calculated.
    void calculate_two_profiles() {
        session.apply_configuration(args(), make_context({{p1, {left, centre}}, {p2, {left}}}));
        session.add_measurements(args(), p1, session.measurement_metadata, measured({left, centre}), {});
        session.add_measurements(args(), p2, session.measurement_metadata, measured({left}), {});
        session.calculate(args());
    }

    worker_threadpool pool{2, std::chrono::milliseconds(200)};
    persisted_file session;
};

TEST_F(calculator, DefaultMappingFollowsTheMeasurements) {
    measure_all();
    const speaker_mapping& m = session.speaker_mapping;
    // Each offered profile is listed, but only the measured one is enabled; the other two get a
    // source and no combinations of their own.
    EXPECT_EQ(m.profile_enables.keys(), (std::vector<const speaker_profile*>{p1, p2, p3}));
    EXPECT_TRUE(m.profile_enables.at(p1));
    EXPECT_FALSE(m.profile_enables.at(p2));
    EXPECT_EQ(m.source_measurements.at(p2), p1); // the context's default profile
    EXPECT_EQ(m.spkr_enables.try_get(p2), nullptr);
    EXPECT_EQ(m.profile_names.at(p1), "Profile1");
    // Left and right make up the fronts. The centre and the subwoofer were not measured, so their
    // combinations are absent, not merely disabled.
    EXPECT_EQ(m.spkr_enables.at(p1).keys(), (std::vector<const speaker_combination*>{fronts}));
    EXPECT_EQ(session.profile_progress.at(p1), stage::customizing_mappings);
    EXPECT_EQ(session.current_profile, p1);
}

TEST_F(calculator, MergingKeepsTheUsersNamesEnablesAndCombinationChoices) {
    measurements_per_profile measurements;
    measurements.insert_or_assign(p1, measured({left, right, centre}));
    measurements.insert_or_assign(p2, measured({left}));
    speaker_mapping existing;
    // Profile 2 is measured here, so only the user's earlier choice can keep it disabled.
    existing.profile_enables.insert_or_assign(p2, false);
    existing.profile_names.insert_or_assign(p1, "Cinema");
    existing.source_measurements.insert_or_assign(p2, p3); // no longer measured
    existing.spkr_enables[p1].insert_or_assign(centers, false);
    // The subwoofer choice refers to a speaker without measurements, and the merge has to drop it.
    // The choice for the centre stays because the centre was measured.
    existing.spkr_enables[p1].insert_or_assign(basic_speaker_combination::subwoofers(), false);

    calc_context context;
    calculations::merge_speaker_mapping merge({&pool, nullptr, &registered_profile().settings, &context});
    speaker_mapping out;
    merge(out, existing, measurements);
    EXPECT_EQ(out.profile_names.at(p1), "Cinema");
    EXPECT_EQ(out.profile_names.at(p2), "Profile2");
    EXPECT_FALSE(out.profile_enables.at(p2));
    // The stored source, profile 3, has no measurements, so profile 2 falls back to its own.
    EXPECT_EQ(out.source_measurements.at(p2), p2);
    EXPECT_EQ(out.spkr_enables.at(p1).keys(), (std::vector<const speaker_combination*>{fronts, centers}));
    EXPECT_FALSE(out.spkr_enables.at(p1).at(centers));
    // The stored choices say nothing about the fronts, which therefore come in enabled.
    EXPECT_TRUE(out.spkr_enables.at(p1).at(fronts));
}

TEST_F(calculator, StagesRunOnlyWhatTheirEventInvalidates) {
    measure_all();
    session.calculate(args());
    ASSERT_EQ(session.profile_progress.at(p1), stage::done);
    ASSERT_TRUE(session.optimizations.try_get(p1));
    EXPECT_EQ(session.rate_filters.at(p1).at(left).size(), 1u);

    // Stage 7: nothing runs.
    session.optimizations.at(p1).rms_before = 42.0;
    session.calculate(args());
    EXPECT_EQ(session.optimizations.at(p1).rms_before, 42.0);

    // Stage 5: only the optimisation; the user's customization stays.
    customization_info& mine = session.target_customizations_map.at(p1);
    // A gain set by hand, so a repeated detection would show up as a difference from the copy
    // taken next.
    mine.room_curve.room_gain_level = 5.5;
    const customization_info kept = mine;
    session.profile_progress.at(p1) = stage::customizing_targets;
    session.calculate(args());
    EXPECT_EQ(session.target_customizations_map.at(p1), kept);
    EXPECT_NE(session.optimizations.at(p1).rms_before, 42.0);
    EXPECT_EQ(session.profile_progress.at(p1), stage::done);

    // Stage 3: levels, targets and optimisation.
    session.levels.at(p1).reference_level.db_offset = 9.0;
    // The marker is put back because the previous step replaced it. Without that, the later
    // inequality would hold even if nothing ran.
    session.optimizations.at(p1).rms_before = 42.0;
    session.profile_progress.at(p1) = stage::customizing_enables;
    session.calculate(args());
    EXPECT_EQ(session.levels.at(p1).reference_level.db_offset, 9.0); // the user's shift survives the refill
    EXPECT_NE(session.optimizations.at(p1).rms_before, 42.0);
    EXPECT_EQ(session.current_stage(), stage::done);
}

TEST_F(calculator, ACorrectionBandSettingsLeaveEmptyGivesPassThroughFiltersAndAWarning) {
    measurement_settings& settings = registered_profile().settings;
    const double kept = settings.correction_min_hz;
    settings.correction_min_hz = 600.0; // above the highest correction frequency
    // The settings belong to the profile shared by the suite. A destructor puts the value back
    // even when a failed ASSERT leaves the test early or an exception passes through.
    struct restore {
        measurement_settings& s;
        double v;
        ~restore() { s.correction_min_hz = v; }
    } restore_after{settings, kept};
    // Capturing starts before the calculation so that its warnings are counted.
    testing::log_capture capture("qcalculate_screen");
    measure_all();
    session.calculate(args());

    ASSERT_EQ(session.profile_progress.at(p1), stage::done);
    for (const speaker* who : {left, right}) {
        const biquad_set& filter = session.optimizations.at(p1).filters.at(who);
        // A gain of 1 and sections with a leading 1 followed by zeros hand the signal on
        // unchanged.
        EXPECT_EQ(filter.gain, 1.0);
        for (const biquad& q : filter.sections)
            EXPECT_EQ(q, (biquad{1.0, 0.0, 0.0, 0.0, 0.0}));
        EXPECT_EQ(session.rate_filters.at(p1).at(who).size(), 1u);
    }
    // One warning for each of the two speakers.
    EXPECT_EQ(capture.count("is not corrected"), 2u);
}

TEST_F(calculator, EachScreensChoiceMovesOnlyItsProfile) {
    calculate_two_profiles();
    ASSERT_EQ(session.current_stage(), stage::done);

    combination_enables_t enables = session.speaker_mapping.spkr_enables.at(p1);
    // Switching the centre off leaves the left speaker as the only one in profile 1's enabled
    // curves and levels, while profile 2 keeps its finished results.
    enables.at(centers) = false;
    session.set_speaker_enables(args(), p1, enables);
    EXPECT_EQ(session.profile_progress.at(p1), stage::customizing_levels);
    EXPECT_EQ(session.profile_progress.at(p2), stage::done);
    EXPECT_EQ(session.enabled_curves.at(p1).keys(), (std::vector<const speaker*>{left}));
    EXPECT_EQ(session.levels.at(p1).speaker_level.keys(), (std::vector<const speaker*>{left}));

    // Taken by value, so the arguments do not refer into the document that the call is changing.
    const levels_t levels = session.levels.at(p1);
    const speaker_curves balanced = session.balanced_curves.at(p1);
    session.set_levels(args(), p1, levels, balanced, distance_units::metric);
    EXPECT_EQ(session.profile_progress.at(p1), stage::customizing_targets);

    customization_info mine = session.target_customizations_map.at(p1);
    // 90 Hz is one of the choices the context offers.
    mine.speaker_combination_infos.at(fronts).fx = 90;
    session.set_targets(args(), p1, mine);
    EXPECT_EQ(session.profile_progress.at(p1), stage::calculate);
    EXPECT_EQ(session.target_customizations_map.at(p1), mine);
    session.calculate(args());
    // The calculation starts after the target stage here, so the choices must come through it
    // untouched.
    EXPECT_EQ(session.target_customizations_map.at(p1), mine);
    EXPECT_EQ(session.current_stage(), stage::done);

    // Profile 3 is offered but was neither planned nor measured, so it has nothing to attach
    // targets to.
    EXPECT_THROW(session.set_targets(args(), p3, mine), std::out_of_range);
}

TEST_F(calculator, AdvanceToStageStopsAtItsBound) {
    measure_all();
    session.set_speaker_profiles(args(), session.speaker_mapping);
    ASSERT_EQ(session.profile_progress.at(p1), stage::customizing_enables);
    // The bound names the last stage that may run. Starting at that very stage, it runs once: the
    // levels are filled and the progress moves one further, but the targets are not touched.
    session.advance_to_stage(args(), p1, stage::customizing_enables);
    EXPECT_EQ(session.profile_progress.at(p1), stage::customizing_levels);
    EXPECT_TRUE(session.levels.try_get(p1));
    EXPECT_FALSE(session.target_customizations_map.try_get(p1));

    session.profile_progress.at(p1) = stage::customizing_targets;
    // Now the profile is already past the bound, so the call must change nothing; the whole
    // document is compared, not only its progress.
    const persisted_file before = session;
    session.advance_to_stage(args(), p1, stage::customizing_enables);
    EXPECT_EQ(session, before);
}

TEST_F(calculator, ConfigurationAgainKeepsEverythingAndAChangedOneLowersDoneProfiles) {
    measure_all();
    session.calculate(args());
    const persisted_file done = session;

    // A newly made context with the same contents counts as the same configuration, so finished
    // results stay.
    session.apply_configuration(args(), make_context({{p1, {left, right}}}));
    EXPECT_EQ(session, done);

    // Centre added to the plan: left and right stay measured, the centre is missing.
    session.apply_configuration(args(), make_context({{p1, {left, right, centre}}}));
    EXPECT_EQ(session.measurements.at(p1).keys(), (std::vector<const speaker*>{left, right}));
    EXPECT_EQ(session.profile_progress.at(p1), stage::measuring);

    // Right dropped from the plan: its curves go, and the done profile is lowered to 6.
    session = done;
    session.measurement_metadata = done.measurement_metadata;
    // The context is built in a lambda called on the spot, because the crossover choices must be
    // changed before ownership passes to the document.
    session.apply_configuration(args(), [] {
        auto c = make_context({{p1, {left}}});
        c->main.frequency_choices = {70, 80};
        return c;
    }());
    EXPECT_EQ(session.measurements.at(p1).keys(), (std::vector<const speaker*>{left}));
    EXPECT_EQ(session.profile_progress.at(p1), stage::calculate);
    // The curves derived from the dropped speaker have to go together with its measurements.
    EXPECT_EQ(session.combined_curves.at(p1).keys(), (std::vector<const speaker*>{left}));
}

TEST_F(calculator, AFailingEntryPointLeavesTheDocumentAsItWas) {
    calculate_two_profiles();
    ASSERT_EQ(session.current_stage(), stage::done);

    // Each case has two steps: prepare brings the document into the state to be protected, and
    // fail makes the call that must throw.
    struct failure_case {
        const char* name;
        std::function<void(persisted_file&)> prepare;
        std::function<void(persisted_file&)> fail;
    };
    const failure_case cases[] = {
        {"a removal that names an unmeasured speaker after a measured one", [](persisted_file&) {},
         [](persisted_file& s) {
             // Left has a measurement at position 2, but right was not measured in this profile.
             // Removing entries while still checking them would lose left's curve before the error
             // appears.
             dictionary<const speaker*, dictionary<const measurement_position*, bool>> marked;
             marked[left].insert_or_assign(basic_measurement_position::position(2), true);
             marked[right].insert_or_assign(basic_measurement_position::position(1), true);
             s.remove_measurements(p1, marked);
         }},
        {"a changed configuration without a worker pool", [](persisted_file&) {},
         [](persisted_file& s) {
             // The missing worker pool makes the call fail although the new plan itself is valid,
             // so the old plan and its curves must still be there afterwards.
             s.apply_configuration({nullptr, &calculator_test_log, &registered_profile().settings, nullptr},
                                   make_context({{p1, {left}}}));
         }},
        {"a calculation whose second profile lost its levels after the first was recalculated",
         [](persisted_file& s) {
             // Profile 1 is set back so that it really is recalculated before profile 2 fails for
             // want of its levels. Its new results must not reach the document either.
             s.profile_progress.at(p1) = stage::customizing_enables;
             s.profile_progress.at(p2) = stage::customizing_levels;
             s.levels.erase(p2);
         },
         [this](persisted_file& s) { s.calculate(args()); }},
    };
    const persisted_file done = session;
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: start from the finished document, prepare it, and only then take the
        // copy, so that the comparison covers what the failing call did and not the preparation.
        session = done;
        c.prepare(session);
        const persisted_file before = session;
        EXPECT_ANY_THROW(c.fail(session));
        EXPECT_TRUE(session == before);
    }
}

TEST_F(calculator, TheLastMissingMeasurementResetsTheMapping) {
    session.apply_configuration(args(), make_context({{p1, {left}}, {p2, {left}}}));
    EXPECT_EQ(session.profile_progress.keys(), (std::vector<const speaker_profile*>{p1, p2}));
    // Profile 1 is now complete, but profile 2 still lacks its curves, so profile 2 becomes the
    // current one.
    session.add_measurements(args(), p1, session.measurement_metadata, measured({left}), {});
    // This name is given while a measurement is still missing. When the last one arrives the
    // mapping is made afresh, and the name goes back to the default.
    session.speaker_mapping.profile_names.insert_or_assign(p1, "Mine");
    EXPECT_EQ(session.current_profile, p2);

    session.add_measurements(args(), p2, session.measurement_metadata, measured({left}), {});
    EXPECT_EQ(session.speaker_mapping.profile_names.at(p1), "Profile1");
    EXPECT_TRUE(session.speaker_mapping.profile_enables.at(p2));

    // Removing puts the profile back to measuring and makes it current.
    dictionary<const speaker*, dictionary<const measurement_position*, bool>> marked;
    // Only one of left's two positions is marked, so one curve remains and the profile is
    // incomplete, not empty.
    marked[left].insert_or_assign(basic_measurement_position::position(2), true);
    session.remove_measurements(p1, marked);
    EXPECT_EQ(session.profile_progress.at(p1), stage::measuring);
    EXPECT_EQ(session.current_profile, p1);
    EXPECT_EQ(session.measurements.at(p1).at(left).size(), 1u);
}

TEST_F(calculator, DisabledProfilesLeaveTheProgressAndNoneEnabledLeavesNoCurrentProfile) {
    session.apply_configuration(args(), make_context({{p1, {left}}, {p2, {left}}}));
    session.add_measurements(args(), p1, session.measurement_metadata, measured({left}), {});
    session.add_measurements(args(), p2, session.measurement_metadata, measured({left}), {});

    speaker_mapping mapping = session.speaker_mapping;
    mapping.profile_enables.at(p2) = false;
    session.set_speaker_profiles(args(), mapping);
    // Disabling a profile removes its progress entry, and the calculation that follows must
    // neither bring it back nor produce filters for it.
    EXPECT_EQ(session.profile_progress.keys(), (std::vector<const speaker_profile*>{p1}));
    session.calculate(args());
    EXPECT_EQ(session.profile_progress.keys(), (std::vector<const speaker_profile*>{p1}));
    EXPECT_FALSE(session.optimizations.try_get(p2));

    mapping = session.speaker_mapping;
    // With the last profile switched off there is nothing left to work on, so no profile is
    // current and the stage falls back to the context.
    mapping.profile_enables.at(p1) = false;
    session.set_speaker_profiles(args(), mapping);
    EXPECT_EQ(session.current_profile, nullptr);
    EXPECT_EQ(session.current_stage(), stage::customizing_context);
}

TEST_F(calculator, OpeningAFileSnapsStoredChoicesToWhatTheDeviceOffers) {
    struct q_case {
        double stored, snapped;
    };
    // The first two pairs move up to a larger offered value. The last two lie outside the range
    // and land on its ends: 40 comes down to 32.5 and 0.3 goes up to 0.5.
    const q_case qs[] = {{0.96, 0.97}, {31.25, 32.5}, {40.0, 32.5}, {0.3, 0.5}};
    for (const q_case& q : qs) {
        SCOPED_TRACE(q.stored);
        customization_info c;
        c.speaker_combination_infos.insert_or_assign(
            fronts, speaker_info_t{85, speaker_info_t::small, q.stored, 500});
        // A full-range speaker is matched against the alternate list of 40, 100 and 250, so 300 Hz
        // becomes 250 and not 90.
        c.speaker_combination_infos.insert_or_assign(centers,
                                                     speaker_info_t{300, speaker_info_t::flat, 1.0, 500});
        // 33 Hz lies below the lowest subwoofer choice and is raised to it.
        c.subwoofer_combination_infos.insert_or_assign(basic_speaker_combination::subwoofers(),
                                                       subwoofer_info_t{33, subwoofer_info_t::flat, 15, 15});
        session.target_customizations_map.insert_or_assign(p1, c);
        ASSERT_TRUE(session.load_file(pool, &calculator_test_log));
        const customization_info& out = session.target_customizations_map.at(p1);
        EXPECT_DOUBLE_EQ(out.speaker_combination_infos.at(fronts).low_pass_q, q.snapped);
        EXPECT_EQ(out.speaker_combination_infos.at(fronts).fx, 80u);
        EXPECT_EQ(out.speaker_combination_infos.at(centers).fx, 250u);
        EXPECT_EQ(out.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx, 40u);
    }
    EXPECT_EQ(session.settings, &registered_profile().settings);

    session.measurement_metadata.model_name = "NOT REGISTERED";
    // A value that loading would have snapped to 0.97. It must stay at 0.96, because an unknown
    // model makes the load return false before anything is changed.
    session.target_customizations_map.at(p1).speaker_combination_infos.at(fronts).low_pass_q = 0.96;
    const persisted_file before = session;
    EXPECT_FALSE(session.load_file(pool, &calculator_test_log));
    EXPECT_EQ(session, before);
}

TEST_F(calculator, OpeningACompleteFileRebuildsTheResultsOfItsStages) {
    measure_all();
    session.calculate(args());
    persisted_file saved;
    // Copies only the base part, which is what a file keeps. The derived results stay empty in the
    // copy, so their presence after loading shows that they were rebuilt.
    static_cast<file&>(saved) = static_cast<const file&>(session);
    // Measured on a device set to imperial; the file does not keep the unit.
    static_cast<calc_context&>(*saved.measurement_metadata.measurement_context).unit = 0;
    // Starts from the opposite unit, so that imperial afterwards can only have come from the
    // context.
    saved.distance_units = distance_units::metric;
    ASSERT_TRUE(saved.load_file(pool, &calculator_test_log));
    EXPECT_EQ(saved.distance_units, distance_units::imperial);
    EXPECT_EQ(saved.current_profile, p1);
    EXPECT_EQ(saved.balanced_curves, session.balanced_curves);
    // Only the speakers are compared here, not the filter values.
    EXPECT_EQ(saved.rate_filters.at(p1).keys(), session.rate_filters.at(p1).keys());
    EXPECT_EQ(saved.profile_progress.at(p1), stage::done);

    // A profile lacking a measurement is measured again, and nothing further is computed.
    persisted_file partial;
    static_cast<file&>(partial) = static_cast<const file&>(session);
    // One position of one speaker is enough to make the profile incomplete.
    partial.measurements.at(p1).at(right).erase(basic_measurement_position::position(2));
    ASSERT_TRUE(partial.load_file(pool, &calculator_test_log));
    EXPECT_EQ(partial.profile_progress.at(p1), stage::measuring);
    EXPECT_TRUE(partial.balanced_curves.empty());
}

// A reader that has gone stops the rebuild: nothing of it is kept.
TEST_F(calculator, OpeningAFileStopsWhenAskedAndLeavesTheDocumentAsItWas) {
    measure_all();
    session.calculate(args());
    persisted_file saved;
    static_cast<file&>(saved) = static_cast<const file&>(session);
    const persisted_file before = saved;
    // Already set before the load begins, so no timing between threads is involved.
    const std::atomic<bool> stop{true};
    // Being stopped is an exception, whereas an unknown model is reported by returning false;
    // callers have to tell the two apart.
    EXPECT_THROW(saved.load_file(pool, &calculator_test_log, &stop), calculations::calculation_stopped);
    EXPECT_EQ(saved, before);
    // The fit alone stops too.
    calculations::calculator_base_args a = args();
    // The optimisation is called without the document around it, so it has to be given the context
    // and the stop flag itself.
    a.context = session.measurement_metadata.measurement_context.get();
    a.stop = &stop;
    calculations::optimization_results results;
    calculations::optimize run(a);
    EXPECT_THROW(run(results, session.balanced_curves.at(p1), {20.0, 20000.0},
                     session.levels.at(p1).reference_level, session.target_customizations_map.at(p1), p1),
                 calculations::calculation_stopped);
    // A stopped fit hands back no filters, so a caller cannot mistake a partial result for a
    // finished one.
    EXPECT_TRUE(results.filters.empty());
}

} // namespace
} // namespace zov
