// The work cycle fed from other threads: jobs on the worker pool and a fake
// procedure's own thread, which report back through the GUI-thread context.

#include <future>
#include <memory>
#include <stdexcept>

#include <QThread>
#include <gtest/gtest.h>

#include "qml_cpp/screens/tests/probe_screen.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using namespace testing;
using zov::testing::test_owner;
using zov::testing::view_rig;

TEST(WorkThreads, AJobThatThrowsEndsPausedWithAPromptAndContinueRetries) {
    zov::testing::qt_message_log log;
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::CALCULATING, pausable);
    int attempts = 0;
    screen.work = [&] {
        screen.run_job([&attempts] {
            if (++attempts == 1)
                throw std::runtime_error("no curves to combine");
        });
    };
    owner.show(RUN_ZOV_STATE::CALCULATING);
    EXPECT_TRUE(screen.busy());
    ASSERT_TRUE(view_rig::wait_until([&] { return !screen.busy(); }));
    EXPECT_EQ(screen.work_state(), ws::paused);
    EXPECT_TRUE(owner.prompt().active());
    // The program's own words; the job's text goes to the log.
    EXPECT_EQ(owner.prompt().message(), "This step could not be completed. Details are in the log.");
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("no curves to combine")));
    EXPECT_TRUE(screen.continue_button()->enabled());
    EXPECT_EQ(screen.continue_button()->text(), "Resume");

    owner.prompt().primary_button()->invoke_action();
    EXPECT_FALSE(owner.prompt().active());
    screen.continue_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return screen.work_state() == ws::completed; }));
    EXPECT_EQ(attempts, 2);
}

TEST(WorkThreads, AProceduresCallbacksFromItsThreadReachTheScreenOnTheGuiThread) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::MEASUREMENT, pausable);
    zov::testing::procedure_thread procedure;
    // What a screen hands its procedure: callbacks wrapped for the GUI thread.
    auto on_finished = owner.gui().shim([&screen] { screen.on_work_finished(); });
    bool gui_thread = false;
    auto on_progress =
        owner.gui().shim([&](int) { gui_thread = QThread::currentThread() == screen.thread(); });
    screen.work = [&] {
        procedure.run([=] { on_progress(50); });
        procedure.run([=] { on_finished(); });
    };
    owner.show(RUN_ZOV_STATE::MEASUREMENT);
    ASSERT_TRUE(procedure.wait_idle());
    EXPECT_TRUE(gui_thread);
    EXPECT_EQ(screen.work_state(), ws::completed);
}

TEST(WorkThreads, ManyJobsInARowEachEndTheirVisit) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::CALCULATING, pausable);
    int failures = 0;
    screen.work = [&] {
        const int attempt = screen.works;
        screen.run_job([attempt] {
            if (attempt % 3 == 0)
                throw std::runtime_error("every third fails");
        });
    };
    owner.show(RUN_ZOV_STATE::CALCULATING);
    for (int visit = 1; visit <= 30; ++visit) {
        ASSERT_TRUE(view_rig::wait_until([&] { return !screen.busy(); })) << visit;
        if (screen.work_state() == ws::paused) {
            ++failures;
            owner.prompt().primary_button()->invoke_action();
        }
        owner.show(RUN_ZOV_STATE::CALCULATING); // the next visit starts at once
    }
    EXPECT_EQ(failures, 10);
}

TEST(WorkThreads, AJobOfAnEarlierVisitEndsUnheardAndHoldsNoCancelOfTheNext) {
    test_owner owner;
    probe_screen screen(owner, RUN_ZOV_STATE::CALCULATING, plain);
    screen.running_answer = [&screen] { return screen.jobs_running(); };
    std::promise<void> release;
    bool ended = false;
    // Held by the job's end until it has run or been dropped on the GUI thread.
    auto end_held = std::make_shared<int>();
    const std::weak_ptr<int> end_gone = end_held;
    screen.work = [&] {
        if (screen.works == 1) // the second visit's work has no job
            screen.run_job([released = release.get_future().share()] { released.wait(); },
                           [&ended, end_held] { ended = true; });
    };
    owner.show(RUN_ZOV_STATE::CALCULATING);
    end_held.reset();
    ASSERT_EQ(screen.work_state(), ws::working);
    // The user leaves the step and comes back while the first visit's job still runs.
    owner.show(RUN_ZOV_STATE::LEVELS);
    owner.show(RUN_ZOV_STATE::CALCULATING);
    ASSERT_EQ(screen.works, 2);

    release.set_value();
    ASSERT_TRUE(view_rig::wait_until([&] { return end_gone.expired(); }));
    EXPECT_FALSE(ended);
    EXPECT_EQ(screen.work_state(), ws::working);
    EXPECT_TRUE(screen.busy());
    EXPECT_FALSE(owner.prompt().active());

    // Nothing of this visit runs: Cancel leaves at once instead of waiting for an end.
    screen.cancel_button()->invoke_action();
    EXPECT_EQ(screen.work_state(), ws::cancelled);
}

} // namespace
} // namespace zov3_qml_cpp
