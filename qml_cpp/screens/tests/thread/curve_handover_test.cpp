// The quick measurement's curves reach the screen from the procedure's own
// thread, which waits until each has been handled; the screen may let the
// procedure go while one is on its way.

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "qml_cpp/screens/qquick_measure_screen.h"
#include "qml_cpp/screens/tests/fake_quick_measurement.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using namespace testing;
using S = QUICK_MEASURE_STATE;

// Drives a quick measurement screen from a second thread, as a running measurement would, and
// checks that handing over a curve neither outruns the GUI thread nor blocks the procedure's end.
// SetUp gives the screen a factory that keeps the callbacks it is handed, then has the fake report
// itself prepared and presses start. The tests call the kept curve callback on the procedure
// thread while the test thread plays the GUI thread. The fixture shares ownership of the fake with
// the screen.
class CurveHandover : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_unique<qquick_measure_screen>(
            owner, quick_measure_links{&connection, &microphone,
                                       [this](auto, auto, auto, auto finished, auto curve) {
                                           on_finished = finished;
                                           on_curve = curve;
                                           proc = std::make_shared<fake_quick>();
                                           return std::shared_ptr<zov::quick_measurement_proc>(proc);
                                       }});
        owner.show(S::QUICK_MEASURE);
        thread.run([this] { proc->prepared(); });
        ASSERT_TRUE(thread.wait_idle());
        screen->start_button()->invoke_action();
    }

    zov::testing::test_owner owner;
    std::shared_ptr<zov::connection_holder> connection;
    std::shared_ptr<zov::microphone_handle> microphone;
    std::function<void()> on_finished;
    zov::quick_measurement_proc_impl::curve_callback on_curve;
    std::shared_ptr<fake_quick> proc;
    zov::testing::procedure_thread thread;
    // Declared last, so it is destroyed first, while the owner, the links' targets and the thread
    // still exist.
    std::unique_ptr<qquick_measure_screen> screen;
};

TEST_F(CurveHandover, EachCurveIsHandledBeforeTheProcedureMakesTheNext) {
    std::atomic<int> handled_before_next{0};
    thread.run([this, &handled_before_next] {
        for (int k = 1; k <= 20; ++k) {
            // The levels run from 61 to 80 without repeating, so a screen still showing the
            // previous curve's level fails the comparison.
            on_curve(flat(60.0 + k), 60.0 + k);
            // The call returned: the GUI thread has taken this level.
            if (screen->sensitivity() == 60.0 + k)
                ++handled_before_next;
        }
    });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(handled_before_next, 20);
    EXPECT_DOUBLE_EQ(screen->sensitivity(), 80.0);
}

TEST_F(CurveHandover, LettingTheProcedureGoWhileACurveIsOnItsWayDoesNotWaitForTheGuiThread) {
    std::atomic<bool> entered{false}, returned{false};
    bool released = false;
    proc->on_destroy = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The limit turns a handover that never returns into a failed check instead of a hung
        // test.
        while (!returned && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        released = returned;
    };
    thread.run([&] {
        entered = true;
        on_curve(flat(80.0), 80.0);
        returned = true;
    });
    while (!entered)
        std::this_thread::yield();
    // Drops the fixture's share, so the fake can be destroyed when the screen lets go of it.
    proc.reset();
    // A tool step's change switches past the screen without asking it.
    owner.show(S::DISCOVERY);
    EXPECT_TRUE(released);
    ASSERT_TRUE(thread.wait_idle());
    zov::testing::view_rig::settle();
    EXPECT_EQ(screen->graph()->plot_count(), 0u);
    EXPECT_DOUBLE_EQ(screen->sensitivity(), 0.0);
}

} // namespace
} // namespace zov3_qml_cpp
