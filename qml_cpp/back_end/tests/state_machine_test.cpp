/*
 * Drives one back_end_core through its app, wizard and tool states and checks which screen becomes
 * current, which signals fire and in what order. Screens are played by probes registered for
 * single states; they write to a shared log, can be made busy and can hold back a change to run it
 * later. Tests start on the launch screen with an empty log, call the setters or the navigation
 * calls (next, back, new file, progress), then compare states, screens, signals or log entries.
 * The later tests cover the route plan, per-profile progress, auto-saving, the file path in the
 * title and the grid zoom.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/speaker_profile.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"

namespace zov3_qml_cpp::testing {
namespace {

using R = RUN_ZOV_STATE;

// Member order matters: folder comes before back_end, which is built from it, and log comes before
// the probes, which are handed both back_end and log. Destruction runs in reverse, so the probes
// go first and the folder last.
class StateMachine : public ::testing::Test {
protected:
    QTemporaryDir folder;
    back_end_core back_end{options_in(folder)};
    // Entries are a mark plus the probe's name: "?" when the screen is asked to let go, "-" when
    // it is left, "+" when it is entered. A plain switch from levels to itself reads ?levels,
    // -levels, +levels.
    QStringList log;
    probe launch{back_end, APP_STATE::LAUNCH, "launch", log};
    probe discovery{back_end, R::DISCOVERY, "discovery", log};
    probe configuration{back_end, R::CONFIGURATION, "configuration", log};
    probe levels{back_end, R::LEVELS, "levels", log};
    probe pairing{back_end, PAIRING_TOOL_STATE::PAIRING_TOOL, "pairing", log};
    // Registered for the app state rather than for a DATA_TERMINAL_STATE step, unlike the pairing
    // probe, so it can only be reached through the fallback to the workflow's screen.
    probe terminal_app{back_end, APP_STATE::DATA_TERMINAL, "terminal", log};

    void SetUp() override {
        // The probes exist only after back_end is built, so launch has to be entered here to
        // become the current screen. Clearing the log afterwards lets tests compare it in full
        // from their first own step.
        back_end.set_current_state(APP_STATE::LAUNCH);
        log.clear();
    }
    ~StateMachine() override {
        // Runs in the destructor body, while the probes and back_end are still alive; the members
        // are destroyed only after it.
        back_end.leave_current_screen([] {});
    }
};

// A busy screen makes the main setters return without asking it: no "?launch" is logged, nothing
// switches and the callbacks do not run. The tool setter does not ask either, but switches at
// once, hence "-launch" with no "?launch" before it.
TEST_F(StateMachine, ABusyScreenRefusesTheMainSettersButNotTheToolSetters) {
    launch.set_busy(true);
    // Shared by both callbacks, so zero at the end shows that neither the refused state change nor
    // the refused leave ran its callback.
    int done = 0;
    back_end.set_current_state(APP_STATE::RUN_ZOV, [&] { ++done; });
    back_end.set_current_run_zov_state(R::LEVELS);
    back_end.leave_current_screen([&] { ++done; });
    EXPECT_EQ(back_end.current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(back_end.current_screen(), &launch);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();

    back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
    EXPECT_EQ(back_end.current_state(), APP_STATE::PAIRING_TOOL);
    EXPECT_EQ(back_end.current_screen(), &pairing);
    EXPECT_EQ(log, (QStringList{"-launch", "+pairing"}));
}

// The expected screen is the probe of the tool's step if there is one, else the probe of the app
// state, else null. Pairing finds its step's probe, the terminal falls back to terminal_app, and
// the other three tools have neither.
TEST_F(StateMachine, EachToolSetterSwitchesPastABusyScreenAndFallsBackToItsWorkflowScreen) {
    struct tool_case {
        const char* what;
        std::function<void()> set;
        APP_STATE app;
        qscreen_base* screen;
    };
    const tool_case cases[] = {
        {"quick measure", [&] { back_end.set_current_quick_measure_state(QUICK_MEASURE_STATE::CONNECTING); },
         APP_STATE::QUICK_MEASURE, nullptr},
        {"reset",
         [&] { back_end.set_current_reset_equalization_state(RESET_EQUALIZATION_STATE::CONNECTING); },
         APP_STATE::RESET_EQUALIZATION, nullptr},
        {"firmware", [&] { back_end.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::CONNECTING); },
         APP_STATE::FIRMWARE_UPDATE, nullptr},
        {"pairing", [&] { back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL); },
         APP_STATE::PAIRING_TOOL, &pairing},
        {"terminal without own screen",
         [&] { back_end.set_current_data_terminal_state(DATA_TERMINAL_STATE::DATA_TERMINAL); },
         APP_STATE::DATA_TERMINAL, &terminal_app},
    };
    launch.set_busy(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left a tool current, so the busy launch screen is put back directly;
        // otherwise later cases would not start from a busy screen.
        back_end.apply_current_state(APP_STATE::LAUNCH, &launch);
        c.set();
        EXPECT_EQ(back_end.current_state(), c.app);
        EXPECT_EQ(back_end.current_screen(), c.screen);
    }
    launch.set_busy(false);
}

// DISCOVERY is already the stored step, so the first call enters the tool without a step signal.
// The second call changes the step and gives one. The app state signal comes both times, even
// though the second call stays in the same tool, which makes two.
TEST_F(StateMachine, AToolSetterSignalsItsStateOnlyWhenItChanges) {
    QSignalSpy state(&back_end, &back_end_core::current_state_changed);
    QSignalSpy tool(&back_end, &back_end_core::current_firmware_update_state_changed);
    back_end.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::DISCOVERY);
    EXPECT_EQ(tool.count(), 0);
    back_end.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
    EXPECT_EQ(tool.count(), 1);
    EXPECT_EQ(state.count(), 2);
    EXPECT_EQ(back_end.firmware_update_state(), FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
}

// The order of the two signals depends on where the change starts. Coming from launch, the step
// signal is first, so views already know step 6 when the screen appears. Inside the wizard the
// state signal is first, but the stored step is already the new one by then: it reads 12, not 6.
TEST_F(StateMachine, EnteringTheWizardTellsTheStepBeforeTheStateAndOnceWithin) {
    // What the views see at each signal: the step, and the screen with the state.
    QStringList seen;
    QObject::connect(&back_end, &back_end_core::current_run_zov_state_changed,
                     [&] { seen << QStringLiteral("step %1").arg(int(back_end.run_zov_state())); });
    QObject::connect(&back_end, &back_end_core::current_state_changed, [&] {
        seen << QStringLiteral("state %1 %2")
                    .arg(int(back_end.run_zov_state()))
                    .arg(back_end.current_screen() == &configuration ? "configuration" : "other");
    });
    // The numbers in the expected strings are the enum values, 6 for CONFIGURATION and 12 for
    // LEVELS. Reordering RUN_ZOV_STATE changes them.
    back_end.set_current_run_zov_state(R::CONFIGURATION);
    EXPECT_EQ(seen, QStringList({"step 6", "state 6 configuration"}));
    seen.clear();
    back_end.set_current_run_zov_state(R::LEVELS);
    EXPECT_EQ(seen, QStringList({"state 12 other", "step 12"}));
}

TEST_F(StateMachine, EnteringAToolAgainTellsItsFirstStepBeforeTheState) {
    // The tool was left at its last step; the views must never see that step with the new screen.
    back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
    // Leaves the tool with its stored step still at PAIRING_TOOL, value 2, so that coming back at
    // DISCOVERY, value 0, is a real step change.
    back_end.set_current_state(APP_STATE::LAUNCH);
    QStringList seen;
    QObject::connect(&back_end, &back_end_core::current_pairing_tool_state_changed,
                     [&] { seen << QStringLiteral("step %1").arg(int(back_end.pairing_tool_state())); });
    QObject::connect(&back_end, &back_end_core::current_state_changed, [&] {
        seen << QStringLiteral("state %1 %2")
                    .arg(int(back_end.pairing_tool_state()))
                    .arg(back_end.current_screen() == &pairing ? "pairing" : "other");
    });
    // Each round ends on launch with step 2 stored, the same position as before the loop, so the
    // second visit shows that the order also holds on repeated entries.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        seen.clear();
        back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::DISCOVERY);
        EXPECT_EQ(seen, QStringList({"step 0", "state 0 other"}));
        seen.clear();
        back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
        EXPECT_EQ(seen, QStringList({"state 2 pairing", "step 2"}));
        back_end.set_current_state(APP_STATE::LAUNCH);
    }
}

// Closing still asks and leaves the current screen but sends no state signal and ends with no
// screen. Later setters cannot leave this state, yet the callback given to set_current_state still
// runs, so a caller waiting on it is not left hanging.
TEST_F(StateMachine, ClosingIsEnteredSilentlyAndThenNothingSwitches) {
    QSignalSpy state(&back_end, &back_end_core::current_state_changed);
    back_end.set_current_state(APP_STATE::CLOSING);
    EXPECT_EQ(back_end.current_state(), APP_STATE::CLOSING);
    EXPECT_EQ(back_end.current_screen(), nullptr);
    EXPECT_EQ(log, (QStringList{"?launch", "-launch"}));
    EXPECT_EQ(state.count(), 0);

    int done = 0;
    back_end.set_current_state(APP_STATE::LAUNCH, [&] { ++done; });
    back_end.set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
    back_end.set_current_run_zov_state(R::LEVELS);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(back_end.current_state(), APP_STATE::CLOSING);
    EXPECT_EQ(back_end.current_screen(), nullptr);
    EXPECT_EQ(state.count(), 0);
    // Still the two entries from closing itself: the later calls neither asked, left nor entered a
    // screen.
    EXPECT_EQ(log.size(), 2);
    // The workflow states are still stored.
    EXPECT_EQ(back_end.pairing_tool_state(), PAIRING_TOOL_STATE::PAIRING_TOOL);
    EXPECT_EQ(back_end.run_zov_state(), R::LEVELS);
}

// With hold_next set, the probe keeps the change in held instead of letting it run. Calling held
// goes through the whole request again, which is why "?launch" appears twice before "-launch". No
// "+pairing" follows, because that probe belongs to the tool's PAIRING_TOOL step and
// set_current_state does not select it.
TEST_F(StateMachine, AScreenThatTookAChangeOverIsAskedAgainWhenItRunsIt) {
    int done = 0;
    launch.hold_next = true;
    back_end.set_current_state(APP_STATE::PAIRING_TOOL, [&] { ++done; });
    EXPECT_EQ(back_end.current_state(), APP_STATE::LAUNCH);
    ASSERT_TRUE(launch.held);
    EXPECT_EQ(done, 0);

    launch.held();
    EXPECT_EQ(back_end.current_state(), APP_STATE::PAIRING_TOOL);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log, (QStringList{"?launch", "?launch", "-launch"}));
}

TEST_F(StateMachine, AWizardChangeTakenOverRunsOnceTheScreenLetsItGo) {
    back_end.set_current_run_zov_state(R::LEVELS);
    levels.hold_next = true;
    back_end.set_current_run_zov_state(R::CONFIGURATION);
    // The stored step must not move ahead of the screen: it stays at LEVELS until the held change
    // runs.
    EXPECT_EQ(back_end.run_zov_state(), R::LEVELS);
    levels.held();
    EXPECT_EQ(back_end.run_zov_state(), R::CONFIGURATION);
    EXPECT_EQ(back_end.current_screen(), &configuration);
}

// The callback runs once per leave, either later through held or at once. The second leave is not
// held, so the count goes from 1 to 2 without another call to held.
TEST_F(StateMachine, LeavingRunsThenOnlyWhenTheScreenDoesNotTakeItOver) {
    int then = 0;
    launch.hold_next = true;
    back_end.leave_current_screen([&] { ++then; });
    EXPECT_EQ(then, 0);
    launch.held();
    EXPECT_EQ(then, 1);
    back_end.leave_current_screen([&] { ++then; });
    EXPECT_EQ(then, 2);
}

// Setting the present step again is a full re-entry of its screen with state and header signals,
// not a no-op. Only the step signal depends on the value changing, as the move to CONFIGURATION
// then shows.
TEST_F(StateMachine, TheSameWizardStepAgainReactivatesButDoesNotSignalTheStep) {
    back_end.set_current_run_zov_state(R::LEVELS);
    log.clear();
    QSignalSpy state(&back_end, &back_end_core::current_state_changed);
    QSignalSpy header(&back_end, &back_end_core::header_changed);
    QSignalSpy step(&back_end, &back_end_core::current_run_zov_state_changed);
    back_end.set_current_run_zov_state(R::LEVELS);
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(step.count(), 0);
    EXPECT_EQ(log, (QStringList{"?levels", "-levels", "+levels"}));
    back_end.set_current_run_zov_state(R::CONFIGURATION);
    EXPECT_EQ(step.count(), 1);
}

// Starting a new file drops the open connection, so the route has to begin at discovery. The plan
// lists its steps in reverse with the present one last: DISCOVERY, then CONNECTING, then
// CONFIGURATION.
TEST_F(StateMachine, NewFileLeadsToDiscoveryWithAPlanToMeasurement) {
    back_end.set_connection(open_connection());
    back_end.new_file_clicked();
    EXPECT_EQ(back_end.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_EQ(back_end.run_zov_state(), R::DISCOVERY);
    EXPECT_EQ(back_end.current_screen(), &discovery);
    EXPECT_EQ(back_end.connection, nullptr);
    ASSERT_TRUE(back_end.plan().active);
    EXPECT_EQ(back_end.plan().steps, (std::vector<R>{R::CONFIGURATION, R::CONNECTING, R::DISCOVERY}));
}

TEST_F(StateMachine, TheWizardWalksFromANewFileToMeasurementAndBack) {
    back_end.new_file_clicked();
    // Device and connection are put in place by hand, as the steps that would supply them are only
    // probes or have no screen here.
    back_end.selected_device = std::make_shared<fake_device>();
    back_end.set_current_run_zov_state(R::CONNECTING);
    EXPECT_EQ(back_end.run_zov_state(), R::CONNECTING);
    back_end.set_connection(open_connection());
    back_end.go_to_next_state();
    EXPECT_EQ(back_end.run_zov_state(), R::CONFIGURATION);
    // No microphone is set yet, so next goes to its selection. Once one is set below, the same
    // call from the same step goes straight to MEASUREMENT, where the plan ends.
    back_end.go_to_next_state();
    EXPECT_EQ(back_end.run_zov_state(), R::MICROPHONE_SELECTION);
    // Back to configuration bypasses the planner and keeps the plan.
    back_end.set_current_run_zov_state(R::CONFIGURATION);
    EXPECT_EQ(back_end.run_zov_state(), R::CONFIGURATION);
    EXPECT_TRUE(back_end.plan().active);
    back_end.set_microphone(demo_microphone());
    back_end.go_to_next_state();
    EXPECT_EQ(back_end.run_zov_state(), R::MEASUREMENT);
    EXPECT_FALSE(back_end.plan().active);
    // With the plan finished, going back from measurement leaves the wizard instead of returning
    // to an earlier step.
    back_end.go_back();
    EXPECT_EQ(back_end.current_state(), APP_STATE::LAUNCH);
}

TEST_F(StateMachine, GoingBackRetracesThePlanAndLeavesReconnectingByItsTarget) {
    back_end.new_file_clicked();
    back_end.selected_device = std::make_shared<fake_device>();
    back_end.set_current_run_zov_state(R::CONNECTING);
    back_end.go_back();
    EXPECT_EQ(back_end.run_zov_state(), R::DISCOVERY);
    // Going back puts DISCOVERY at the end of the list again, so the plan equals the one made by
    // the new file and the route can be walked forward once more.
    EXPECT_EQ(back_end.plan().steps, (std::vector<R>{R::CONFIGURATION, R::CONNECTING, R::DISCOVERY}));
    back_end.go_back();
    EXPECT_EQ(back_end.current_state(), APP_STATE::LAUNCH);

    // Without a connection these steps are reached through reconnecting.
    const std::pair<R, R> cases[] = {
        {R::UPLOAD, R::REVIEW}, {R::PHASE_ADJUST, R::REVIEW}, {R::MICROPHONE_SELECTION, R::CONFIGURATION}};
    // Each target is replaced by RECONNECTING_TO for lack of a connection. Going back must then
    // depend on the step that was wanted, not on the one shown: UPLOAD returns to REVIEW,
    // MICROPHONE_SELECTION to CONFIGURATION. The workspace is reset each time so no case inherits
    // the last one's step.
    for (auto [target, back_to] : cases) {
        back_end.reset_workspace();
        back_end.document().profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                                                              zov::progress_stage::done);
        back_end.set_current_run_zov_state(target);
        ASSERT_EQ(back_end.run_zov_state(), R::RECONNECTING_TO);
        back_end.go_back();
        EXPECT_EQ(back_end.run_zov_state(), back_to) << static_cast<int>(target);
        EXPECT_FALSE(back_end.plan().active);
    }
}

// Next moves through the profiles within a step before it changes the step. From LEVELS with the
// last profile it goes to TARGETS with the first, and from TARGETS with the last to REVIEW, again
// with the first.
TEST_F(StateMachine, NextWalksLevelsAndTargetsProfileByProfile) {
    const auto* p1 = zov::basic_speaker_profile::profile_1();
    const auto* p2 = zov::basic_speaker_profile::profile_2();
    const auto* p3 = zov::basic_speaker_profile::profile_3();
    auto& progress = back_end.document().profile_progress;
    for (const auto* p : {p1, p2, p3})
        progress.insert_or_assign(p, zov::progress_stage::done);
    back_end.set_connection(open_connection());
    back_end.set_current_run_zov_state(R::LEVELS, p1);
    const std::pair<R, const zov::speaker_profile*> expected[] = {{R::LEVELS, p2},  {R::LEVELS, p3},
                                                                  {R::TARGETS, p1}, {R::TARGETS, p2},
                                                                  {R::TARGETS, p3}, {R::REVIEW, p1}};
    for (auto [state, profile] : expected) {
        back_end.go_to_next_state();
        EXPECT_EQ(back_end.run_zov_state(), state);
        EXPECT_EQ(back_end.document().current_profile, profile);
    }
}

TEST_F(StateMachine, ProgressLeadsToTheStepOfTheProfilesStage) {
    const auto* p1 = zov::basic_speaker_profile::profile_1();
    back_end.set_connection(open_connection());
    // With a connection and a microphone present, the measuring stage can land on MEASUREMENT
    // itself rather than on a step that obtains one of them.
    back_end.set_microphone(demo_microphone());
    const std::pair<zov::progress_stage, R> cases[] = {
        {zov::progress_stage::customizing_context, R::CONFIGURATION},
        {zov::progress_stage::measuring, R::MEASUREMENT},
        {zov::progress_stage::customizing_levels, R::LEVELS},
        {zov::progress_stage::calculate, R::CALCULATING},
        {zov::progress_stage::done, R::REVIEW},
    };
    for (auto [stage, state] : cases) {
        back_end.document().profile_progress.insert_or_assign(p1, stage);
        back_end.document().current_profile = p1;
        back_end.go_to_progress_state();
        EXPECT_EQ(back_end.run_zov_state(), state) << static_cast<int>(stage);
    }
}

// Only profile_1 is listed while profile_2 is current, so the lookup finds no stage. The wizard
// must then stay open at CONFIGURATION and not drop out to another app state.
TEST_F(StateMachine, AProfileMissingFromTheProgressListGoesToConfigurationWithoutEnding) {
    back_end.document().profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                                                          zov::progress_stage::done);
    back_end.document().current_profile = zov::basic_speaker_profile::profile_2();
    back_end.set_current_run_zov_state(R::LEVELS);
    back_end.go_to_progress_state();
    EXPECT_EQ(back_end.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_EQ(back_end.run_zov_state(), R::CONFIGURATION);
}

// No profile has been added to the progress list, so there is neither a next nor a first profile
// to move to, and the three steps share one fallback.
TEST_F(StateMachine, NextWithNoListedProfileGoesToConfiguration) {
    for (R from : {R::SPEAKER_ENABLES, R::LEVELS, R::TARGETS}) {
        back_end.set_current_run_zov_state(from);
        back_end.go_to_next_state();
        EXPECT_EQ(back_end.run_zov_state(), R::CONFIGURATION) << static_cast<int>(from);
    }
}

TEST_F(StateMachine, TheAutoSaveFollowsOnlyStepsWhereEveryProfileLeftItsFirstStage) {
    auto& progress = back_end.document().profile_progress;
    // Takes one wizard step and tells whether it queued a save, by comparing the counter before
    // and after. Waiting for the save keeps one step's work from running into the next. Later
    // calls set LEVELS again, which still counts as a step.
    const auto step = [&] {
        const auto before = back_end.files().auto_saves_queued();
        back_end.set_current_run_zov_state(R::LEVELS);
        const bool queued = back_end.files().auto_saves_queued() != before;
        EXPECT_TRUE(back_end.files().wait_for_auto_save());
        return queued;
    };
    // An empty list must not pass as every profile having left its first stage.
    EXPECT_FALSE(step());
    progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                              zov::progress_stage::customizing_levels);
    progress.insert_or_assign(zov::basic_speaker_profile::profile_2(),
                              zov::progress_stage::customizing_context);
    // One profile still at customizing_context is enough to hold the save back, although the other
    // is already further on. Moving it to measuring releases the save on the next step.
    EXPECT_FALSE(step());
    progress.insert_or_assign(zov::basic_speaker_profile::profile_2(), zov::progress_stage::measuring);
    EXPECT_TRUE(step());
}

// Only a forward slash separates parts, so the path with backslashes is shown whole. An empty path
// gives an empty text without brackets.
TEST_F(StateMachine, TheFilePathShowsItsLastPartInTheTitle) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"C:/data/room.zov3", " (room.zov3)"},
        {"C:\\data\\room.zov3", " (C:\\data\\room.zov3)"},
        {"/home/u/den.zov3", " (den.zov3)"},
    };
    QSignalSpy changed(&back_end, &back_end_core::formatted_file_path_changed);
    for (auto [path, text] : cases) {
        back_end.set_file_path(path);
        EXPECT_EQ(back_end.formatted_file_path(), QString::fromUtf8(text)) << path;
    }
    back_end.set_file_path("");
    // Five calls give five signals, one for each set_file_path, including the very first with an
    // empty path.
    EXPECT_EQ(changed.count(), 5);
}

// The bound is tested on the stored value before the step, not on the result. From 275 the zoom
// still rises to 290 and from 75 it still falls to 60, while at 280 and 70 it no longer moves that
// way.
TEST_F(StateMachine, GridZoomMovesInStepsOfFifteenWithinItsBounds) {
    struct zoom_case {
        int stored;
        bool increase;
        int after;
    };
    const zoom_case cases[] = {{100, true, 115}, {100, false, 85}, {280, true, 280}, {70, false, 70},
                               {275, true, 290}, {75, false, 60},  {265, true, 280}, {85, false, 70}};
    for (auto c : cases) {
        back_end.settings().set_grid_zoom(c.stored);
        // Created after the starting value is stored, so it counts only the signal of the step
        // itself; a step refused at a bound must give none.
        QSignalSpy changed(&back_end, &back_end_core::grid_zoom_changed);
        c.increase ? back_end.increase_grid_zoom() : back_end.decrease_grid_zoom();
        EXPECT_EQ(back_end.grid_zoom(), c.after) << c.stored;
        EXPECT_EQ(changed.count(), c.stored == c.after ? 0 : 1) << c.stored;
    }
}

} // namespace
} // namespace zov3_qml_cpp::testing
