// The work cycle as a screen's own code and its buttons drive it.

#include <stdexcept>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/screens/tests/probe_screen.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using namespace testing;
using zov::testing::test_owner;
using zov::testing::view_rig;

// Delivers one second of a button's countdown without waiting for it, by calling the timer slot by
// name. A button that is not counting fails the check and the slot is not called; the ASSERT
// leaves this function alone, so the calling test runs on.
void tick(qtimed_button& button) {
    ASSERT_TRUE(button.timer().isActive());
    QMetaObject::invokeMethod(&button, "update_1000_ms");
}

// Enters the state of a row directly with set_state, once on a pausable screen and once on a plain
// one, and compares what the two buttons show. Owner and screen are built anew for each
// combination, so a label or an entry count left by one row cannot reach the next.
TEST(WorkCycle, EachStateShowsItsBusyFlagButtonsAndEntryCall) {
    struct row {
        int state;
        bool busy;
        // Two columns are needed because of working alone: there a pausable screen offers Continue
        // as "Pause", while a plain one shows a disabled "Continue". In the other rows both
        // columns agree.
        bool continue_enabled_pausable, continue_enabled_plain, continue_loading;
        const char* pausable_label; // after an activation that already showed "Start"
        bool cancel_enabled, cancel_loading;
        int readies, works, pauses; // entry calls made by entering the state
    };
    const row rows[] = {
        {ws::ready, false, true, true, false, "Resume", true, false, 1, 0, 0},
        {ws::initializing, true, false, false, true, "Start", false, false, 0, 0, 0},
        {ws::working, true, true, false, false, "Pause", true, false, 0, 1, 0},
        {ws::pausing, true, false, false, true, "Pausing", false, false, 0, 0, 1},
        {ws::paused, false, true, true, false, "Resume", true, false, 0, 0, 0},
        {ws::cancelling, true, false, false, false, "Pausing", false, true, 0, 0, 0},
        {ws::cancel_pending, true, false, false, false, "Pausing", false, true, 0, 0, 0},
        {ws::cancelled, false, false, false, false, "Resume", true, false, 0, 0, 0},
        {ws::completed, false, true, true, false, "Resume", true, false, 0, 0, 0},
    };
    for (const row& r : rows) {
        for (const bool is_pausable : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << "state " << r.state << (is_pausable ? " pausable" : " plain"));
            test_owner owner;
            probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, is_pausable ? pausable : plain);
            // Set before show, because activation enters ready, and the common on_ready would go
            // on to start the work. The row would then not begin from a resting screen.
            screen.start_on_ready = false;
            owner.show(RUN_ZOV_STATE::LEVELS);
            EXPECT_EQ(screen.continue_button()->text(), is_pausable ? "Start" : "Continue");
            // Showing the screen has already entered ready once. With the count cleared, the 1
            // expected in the ready row proves that set_state makes the entry call even when the
            // screen is in that state already.
            screen.readies = 0;

            screen.set_state(r.state);
            EXPECT_EQ(screen.work_state(), r.state);
            EXPECT_EQ(screen.busy(), r.busy);
            const qtimed_button& go = *screen.continue_button();
            const qtimed_button& cancel = *screen.cancel_button();
            EXPECT_EQ(go.enabled(), is_pausable ? r.continue_enabled_pausable : r.continue_enabled_plain);
            EXPECT_EQ(go.loading(), r.continue_loading);
            EXPECT_EQ(go.text(), is_pausable ? r.pausable_label : "Continue");
            EXPECT_EQ(cancel.enabled(), r.cancel_enabled);
            EXPECT_EQ(cancel.loading(), r.cancel_loading);
            EXPECT_EQ(cancel.text(), "Cancel");
            EXPECT_EQ(screen.readies, r.readies);
            EXPECT_EQ(screen.works, r.works);
            EXPECT_EQ(screen.pauses, r.pauses);
            // Busy only because a cancel is on its way: a way out waits rather than being refused.
            EXPECT_EQ(screen.stopping(), r.cancel_loading);
        }
    }
}

// Presses one button on a fresh screen and reads where it ends. A row takes three presses:
// Continue, Cancel with cancel_work answering true, and Cancel with it answering false. From
// working these give pausing, cancelling and cancel_pending; from cancelling or cancel_pending the
// presses change nothing.
TEST(WorkCycle, ContinueAndCancelMoveTheStateAsTheButtonsSay) {
    struct row {
        int from;
        int after_continue;     // -1: continue_action ran
        int after_cancel_true;  // cancel_work answers true; -1: cancel_action ran
        int after_cancel_false; // cancel_work answers false
    };
    const row rows[] = {
        {ws::ready, ws::working, ws::cancelling, ws::cancelling},
        {ws::initializing, ws::paused, ws::cancelling, ws::cancel_pending},
        {ws::working, ws::pausing, ws::cancelling, ws::cancel_pending},
        {ws::pausing, ws::pausing, ws::cancelling, ws::cancel_pending},
        {ws::paused, ws::working, ws::cancelling, ws::cancel_pending},
        {ws::cancelling, ws::cancelling, ws::cancelling, ws::cancelling},
        {ws::cancel_pending, ws::cancel_pending, ws::cancel_pending, ws::cancel_pending},
        {ws::cancelled, ws::cancelled, -1, -1},
        {ws::completed, -1, -1, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "from state " << r.from);
        const auto press = [&](bool cont, bool answer) {
            test_owner owner;
            // Both destinations are named so that a press records its move at once. The
            // constructor that names none posts its moves, and the look at owner.moves right after
            // the press would come too early.
            probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS,
                                pausable);
            screen.start_on_ready = false;
            screen.cancel_answer = [answer] { return answer; };
            owner.show(RUN_ZOV_STATE::LEVELS);
            screen.set_state(r.from);
            (cont ? screen.continue_button() : screen.cancel_button())->invoke_action();
            // A recorded move takes precedence over the state, as it shows that the button's
            // action ran. In the cancelled row Cancel gives -1 this way, while Continue records
            // nothing and the state is still cancelled.
            if (!owner.moves.isEmpty())
                return -1;
            return screen.work_state();
        };
        EXPECT_EQ(press(true, true), r.after_continue);
        EXPECT_EQ(press(false, true), r.after_cancel_true);
        EXPECT_EQ(press(false, false), r.after_cancel_false);
    }
}

// Reports the three endings of work (finished, failed, cancelled) to a screen put in the state of
// the row. A finish during cancel_pending is the odd case: it returns false, does not run the
// success function and ends in cancelled. From ready or paused a finish returns true and runs the
// function, yet leaves the state alone.
TEST(WorkCycle, TheEndOfTheWorkMovesOnlyStatesWithWorkUnderWay) {
    struct row {
        int from;
        int after_finished;
        bool finished_result;
        bool success_ran;
        // A failure turns ready, initializing, working and pausing into paused. Where a cancel is
        // under way, in cancelling or cancel_pending, the state is kept.
        int after_failed;
        // The work confirmed a cancel: every state in which a cancel can be waiting ends cancelled.
        int after_cancelled;
    };
    const row rows[] = {
        {ws::ready, ws::ready, true, true, ws::paused, ws::ready},
        {ws::initializing, ws::completed, true, true, ws::paused, ws::cancelled},
        {ws::working, ws::completed, true, true, ws::paused, ws::cancelled},
        {ws::pausing, ws::completed, true, true, ws::paused, ws::cancelled},
        {ws::paused, ws::paused, true, true, ws::paused, ws::cancelled},
        {ws::cancelling, ws::cancelling, true, true, ws::cancelling, ws::cancelled},
        {ws::cancel_pending, ws::cancelled, false, false, ws::cancel_pending, ws::cancelled},
        {ws::cancelled, ws::cancelled, true, true, ws::cancelled, ws::cancelled},
        {ws::completed, ws::completed, true, true, ws::completed, ws::completed},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "from state " << r.from);
        test_owner owner;
        probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, plain);
        screen.start_on_ready = false;
        owner.show(RUN_ZOV_STATE::LEVELS);

        screen.set_state(r.from);
        EXPECT_EQ(screen.on_work_finished(), r.finished_result);
        EXPECT_EQ(screen.work_state(), r.after_finished);

        // The state is put back before the next report, since the last one may have moved it: a
        // row that began in working stands at completed by now, from where a failure would change
        // nothing.
        screen.set_state(r.from);
        // The success function runs inside the call, so the flag can be read right after it.
        bool ran = false;
        screen.on_work_finished([&] { ran = true; });
        EXPECT_EQ(ran, r.success_ran);
        EXPECT_EQ(screen.work_state(), r.after_finished);

        screen.set_state(r.from);
        screen.on_work_failed();
        EXPECT_EQ(screen.work_state(), r.after_failed);

        screen.set_state(r.from);
        screen.on_work_cancelled();
        EXPECT_EQ(screen.work_state(), r.after_cancelled);
    }
}

// A pause asked for before the work call was made goes straight to paused, with no pausing in
// between. The label returns to "Start" rather than "Resume", and the second press makes the first
// work call.
TEST(WorkCycle, ContinueDuringInitializingPausesBeforeTheWorkStarted) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, pausable);
    screen.start_on_ready = false;
    owner.show(RUN_ZOV_STATE::LEVELS);
    screen.set_state(ws::initializing);
    screen.continue_button()->invoke_action();
    EXPECT_EQ(screen.work_state(), ws::paused);
    EXPECT_EQ(screen.continue_button()->text(), "Start");
    screen.continue_button()->invoke_action();
    EXPECT_EQ(screen.work_state(), ws::working);
    EXPECT_EQ(screen.continue_button()->text(), "Pause");
    EXPECT_EQ(screen.works, 1);
}

// Leaves a completed screen while its count runs, then comes back to it. The options {1, 5, 5}
// make it pausable, with five seconds on Continue once completed and five on Cancel once
// cancelled. The return must not pick up "Resume (5)" where it stopped: activation enters ready
// anew and sets the label to "Start".
TEST(WorkCycle, ReactivationRestartsAtReadyWithBothCountsStopped) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS, {1, 5, 5});
    // Gives TARGETS a screen to show, so that the first one is deactivated by an ordinary move.
    probe_screen other(owner, RUN_ZOV_STATE::TARGETS, plain);
    owner.show(RUN_ZOV_STATE::LEVELS);
    EXPECT_EQ(screen.works, 1); // the common on_ready starts the work at once
    screen.on_work_finished();
    EXPECT_EQ(screen.continue_button()->text(), "Resume (5)");

    owner.show(RUN_ZOV_STATE::TARGETS);
    EXPECT_EQ(screen.clean_ups, 1);
    EXPECT_FALSE(screen.continue_button()->timer().isActive());
    // Without this the second visit would start the work at once, as the first did, and ready
    // could not be observed.
    screen.start_on_ready = false;
    owner.show(RUN_ZOV_STATE::LEVELS);
    EXPECT_EQ(screen.work_state(), ws::ready);
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(screen.continue_button()->text(), "Start");
    EXPECT_FALSE(screen.continue_button()->timer().isActive());
    EXPECT_FALSE(screen.cancel_button()->timer().isActive());
}

// Pressing Cancel while Continue still counts leaves for the cancel destination and must stop the
// count. A timer left running would press Continue on a screen that is no longer shown.
TEST(WorkCycle, ContinueCountsDownOnCompletedAndCancelMeanwhileLeaves) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS, {0, 3, -1});
    // The cancel destination has a screen here so that owner.current() can show the move was
    // carried out, not just recorded.
    probe_screen launch(owner, APP_STATE::LAUNCH, APP_STATE::LAUNCH, APP_STATE::LAUNCH, plain);
    owner.show(RUN_ZOV_STATE::LEVELS);
    screen.on_work_finished();
    qtimed_button& go = *screen.continue_button();
    EXPECT_EQ(go.text(), "Continue (3)");
    tick(go);
    EXPECT_EQ(go.text(), "Continue (2)");
    tick(go);
    EXPECT_EQ(go.text(), "Continue (1)");

    screen.cancel_button()->invoke_action();
    EXPECT_EQ(owner.moves, QStringList{"APP_STATE.LAUNCH"});
    EXPECT_EQ(owner.current(), &launch);
    EXPECT_FALSE(go.timer().isActive());
    EXPECT_EQ(go.text(), "Continue");
}

// With a count of 2, the first tick leaves one second and no move. The second brings it to zero,
// which runs the same action as a press and moves to TARGETS.
TEST(WorkCycle, ACountThatRunsOutRunsTheContinueAction) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS, {0, 2, -1});
    owner.show(RUN_ZOV_STATE::LEVELS);
    screen.on_work_finished();
    tick(*screen.continue_button());
    EXPECT_TRUE(owner.moves.isEmpty());
    tick(*screen.continue_button());
    EXPECT_EQ(owner.moves, QStringList{"RUN_ZOV_STATE.TARGETS"});
}

// A cancel that does not stop the work is settled by the work's own end. Cancel takes working to
// cancel_pending; the finish that follows is answered with false and gives cancelled instead of
// completed. Now Cancel is the button that counts, from 1, so a single tick leaves.
TEST(WorkCycle, ACancelledScreenCountsDownOnCancel) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS, {0, -1, 1});
    owner.show(RUN_ZOV_STATE::LEVELS);
    screen.cancel_button()->invoke_action(); // working, common cancel_work: the work runs on
    EXPECT_EQ(screen.work_state(), ws::cancel_pending);
    EXPECT_FALSE(screen.on_work_finished());
    EXPECT_EQ(screen.work_state(), ws::cancelled);
    EXPECT_EQ(screen.cancel_button()->text(), "Cancel (1)");
    tick(*screen.cancel_button());
    EXPECT_EQ(owner.moves, QStringList{"APP_STATE.LAUNCH"});
}

// Checks a move nested in set_state. With a Continue count of 0, entering completed presses the
// button at once, and the owner deactivates this screen and shows the next before set_state
// returns. What remains of the outer call must not start a timer or bring the visit back: clean-up
// has run once, visit_resource is null and the state still reads completed.
TEST(WorkCycle, AZeroCountLeavesInsideSetStateAndTheOldScreenStaysDeactivated) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::TARGETS, {0, 0, -1});
    probe_screen next(owner, RUN_ZOV_STATE::TARGETS, plain);
    // Holds the next screen at ready; starting its own work would change the state compared at the
    // end.
    next.start_on_ready = false;
    owner.show(RUN_ZOV_STATE::LEVELS);
    // The visit has to hold something first, or the null check after leaving would prove nothing.
    ASSERT_NE(screen.visit_resource, nullptr);

    screen.set_state(ws::completed); // Continue presses itself in here
    EXPECT_EQ(owner.moves, QStringList{"RUN_ZOV_STATE.TARGETS"});
    EXPECT_EQ(owner.current(), &next);
    EXPECT_EQ(screen.clean_ups, 1);
    EXPECT_EQ(screen.visit_resource, nullptr);
    EXPECT_EQ(screen.work_state(), ws::completed);
    EXPECT_FALSE(screen.continue_button()->timer().isActive());
    EXPECT_EQ(next.work_state(), ws::ready);
}

// Continue leads back to LEVELS itself, so the same screen is left and entered again inside
// on_work_finished. The work count goes from 1 to 2: one call for the first show, one for the
// re-entry. The state of the inner visit has to survive the rest of the outer call, hence working
// instead of completed, and an enabled Cancel.
TEST(WorkCycle, AZeroCountThatReentersTheSameScreenStartsItsWorkOnce) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, APP_STATE::LAUNCH, RUN_ZOV_STATE::LEVELS, {0, 0, -1});
    owner.show(RUN_ZOV_STATE::LEVELS);
    EXPECT_EQ(screen.works, 1);
    screen.on_work_finished(); // completed: Continue re-enters this screen, which starts again
    EXPECT_EQ(screen.works, 2);
    EXPECT_EQ(screen.work_state(), ws::working);
    EXPECT_TRUE(screen.cancel_button()->enabled());
}

// Without named destinations the buttons ask for the wizard's own steps, "next" and "back". These
// are posted, so owner.moves stays empty until settle lets them run, and then holds them in the
// order pressed.
TEST(WorkCycle, ThePlainConstructorPostsTheWizardsMoves) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, plain);
    owner.show(RUN_ZOV_STATE::LEVELS);
    screen.on_work_finished();
    screen.continue_button()->invoke_action();
    screen.cancel_button()->invoke_action();
    EXPECT_TRUE(owner.moves.isEmpty()); // not inside the press
    view_rig::settle();
    EXPECT_EQ(owner.moves, (QStringList{"next", "back"}));
}

// The common on_ready calls the work while the screen is being shown, so the exception is thrown
// in the middle of owner.show. It must not get out of there: the screen ends paused and not busy,
// and the prompt carries a general sentence.
TEST(WorkCycle, WorkThatThrowsAtOnceEndsPausedWithAPromptInTheProgramsOwnWords) {
    // Created first, so that it is listening before the screen can log a warning.
    zov::testing::qt_message_log log;
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::UPLOAD, plain);
    screen.work = [] { throw std::logic_error("no device"); };
    owner.show(RUN_ZOV_STATE::UPLOAD);
    EXPECT_EQ(screen.work_state(), ws::paused);
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(owner.prompt().message(),
              QStringLiteral("This step could not be completed. Details are in the log."));
    // The library's text goes to the log only.
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("no device")));
}

// Work that has ended (a failed job, a procedure that is over) answers no
// cancel: Cancel leaves the step at once instead of waiting for ever, and
// Home and Quit are not refused. Work that still runs is asked to stop first.
TEST(WorkCycle, CancelLeavesAtOnceWhenNothingRunsAndWaitsWhenSomethingDoes) {
    struct row {
        const char* case_name;
        int state;
        bool running;
        int after_cancel;
        QStringList moves;
    };
    // cancel_answer is not set, so the common cancel_work decides in the two rows with running
    // work: working goes to cancel_pending, paused to cancelling. With nothing running, neither
    // wait is entered.
    const row rows[] = {
        {"paused after a failure", ws::paused, false, ws::cancelled, {"back"}},
        {"working with nothing left", ws::working, false, ws::cancelled, {"back"}},
        {"working", ws::working, true, ws::cancel_pending, {}},
        {"paused with work waiting", ws::paused, true, ws::cancelling, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.case_name);
        test_owner owner;
        probe_screen screen(owner, RUN_ZOV_STATE::CALCULATING, plain);
        screen.start_on_ready = false;
        screen.running_answer = [&r] { return r.running; };
        owner.show(RUN_ZOV_STATE::CALCULATING);
        screen.set_state(r.state);
        screen.cancel_button()->invoke_action();
        // The state is read before settle and the moves after it, since this screen posts its
        // moves: cancelled is there at once, "back" follows when the posted call has run.
        EXPECT_EQ(screen.work_state(), r.after_cancel);
        view_rig::settle();
        EXPECT_EQ(owner.moves, r.moves);
        if (!r.running)
            EXPECT_FALSE(screen.busy());
    }
}

// Five states, two changes of the flag: initializing turns it on, working and pausing keep it on,
// paused turns it off and ready keeps it off. The signal count is therefore 2, not 5.
TEST(WorkCycle, BusyIsSignalledOnlyWhenItChanges) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::LEVELS, pausable);
    screen.start_on_ready = false;
    owner.show(RUN_ZOV_STATE::LEVELS);
    // Made after show, so that signals sent during activation are not counted.
    QSignalSpy busy(&screen, &qscreen_base::busy_changed);
    for (int state : {ws::initializing, ws::working, ws::pausing, ws::paused, ws::ready})
        screen.set_state(state);
    EXPECT_EQ(busy.count(), 2);
}

// A screen enters itself in the owner's table when it is constructed, under the enum type of its
// state; no show is needed. A state without a screen gives null, and a workflow without screens an
// empty table.
TEST(WorkCycle, ScreensRegisterInTheirWorkflowsTable) {
    test_owner owner;
    probe_screen wizard(owner, RUN_ZOV_STATE::REVIEW, plain);
    probe_screen tool(owner, PAIRING_TOOL_STATE::PAIRING_TOOL, PAIRING_TOOL_STATE::DISCOVERY,
                      PAIRING_TOOL_STATE::DISCOVERY, plain);
    EXPECT_EQ(owner.screen_for(RUN_ZOV_STATE::REVIEW), &wizard);
    EXPECT_EQ(owner.screen_for(PAIRING_TOOL_STATE::PAIRING_TOOL), &tool);
    EXPECT_EQ(owner.screen_for(RUN_ZOV_STATE::TARGETS), nullptr);
    EXPECT_EQ(owner.table<APP_STATE>().size(), 0u);
    // Registering does not make the owner a parent: the screen stays with whoever created it,
    // while its Continue button is its child and is deleted with it.
    EXPECT_EQ(wizard.parent(), nullptr);
    EXPECT_EQ(wizard.continue_button()->parent(), &wizard);
}

} // namespace
} // namespace zov3_qml_cpp
