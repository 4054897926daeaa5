// The reset tool's last step as a user meets it: the view over the real
// screen, once removing the correction from the simulated processor of the
// demonstration mode, and once over a fake procedure whose callbacks a test
// thread makes, for the progress text, declining and a lost connection.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "qml_cpp/screens/tests/demo_processor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QQuickItem>
#include <gtest/gtest.h>

#include "qml_cpp/screens/qreset_equalization_screen.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// What the screen asked of the fake, counted past the fake's end, and its callbacks.
struct erase_calls {
    // Empty until the factory in enter_fake runs. That factory assigns these four by position, so
    // their order here must match its list; swapping cancelled and completed would still compile.
    std::function<void(zov::upload_proc::err_t)> error;
    std::function<void()> cancelled, completed;
    std::function<void(unsigned, unsigned)> progress;
    int starts = 0, resumes = 0, cancels = 0;
    // The task ended on an unexpected failure.
    bool ended = false;
};

// Does no work of its own. It counts what is asked and leaves the outcome to the test, which calls
// the stored callbacks when it wants them.
class fake_erase final : public zov::upload_proc {
public:
    explicit fake_erase(erase_calls& calls) : calls_(calls) {}
    void start() override { ++calls_.starts; }
    void resume() override { ++calls_.resumes; }
    // Only records the request; the cancelled callback is left to the test, so the time between
    // asking and stopping can be examined. An ended task answers false, as there is nothing left
    // to cancel.
    bool cancel() override {
        ++calls_.cancels;
        return !calls_.ended;
    }
    // Both answers come from the one flag, so they are opposites, and the fake counts as active
    // even before start.
    bool failed() const override { return calls_.ended; }
    bool active() const override { return !calls_.ended; }

private:
    erase_calls& calls_;
};

class ResetEqualization : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    // Takes the real factory or a fake one, as both have the signature of make_erase_proc. The
    // links hold the addresses of connection and device, so the fixture must outlive the screen.
    void enter(std::function<decltype(zov::make_erase_proc)> make) {
        screen = std::make_unique<qreset_equalization_screen>(
            owner, reset_equalization_links{&connection, &device, std::move(make)});
        // Connected before the step is shown, so no text is missed. The history is needed because
        // the progress text is replaced by the device line once the work is over.
        QObject::connect(screen.get(), &qreset_equalization_screen::status_message_changed,
                         [this] { statuses << screen->status_message(); });
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/reset_equalization/ResetEqualization.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        // Comes last: the view must be loaded and listening before the step raises its warning.
        owner.show(RESET_EQUALIZATION_STATE::RESET_EQUALIZATION);
    }
    void enter_fake() {
        device.set({"Den", "HUX pb", "Hux", "0001"});
        // The connection argument is ignored, which lets the fake tests run with a null
        // connection.
        enter([this](std::shared_ptr<zov::connection_holder>, auto error, auto cancelled, auto completed,
                     auto progress) {
            // Replaces the whole struct, so the counts return to zero and ended to false each time
            // the factory runs. Anything a test sets there earlier is lost.
            calls = {error, cancelled, completed, progress};
            return std::unique_ptr<zov::upload_proc>(std::make_unique<fake_erase>(calls));
        });
    }
    // Enters the step (again) with no move recorded, and confirms the warning.
    void start_again() {
        // The tests compare the whole list of moves, so one left from an earlier round would fail
        // the next.
        owner.moves.clear();
        if (!screen)
            enter_fake();
        else
            owner.show(RESET_EQUALIZATION_STATE::RESET_EQUALIZATION);
        owner.prompt().primary_button()->invoke_action();
    }
    // Reads the text from the loaded view, not from the screen object. A missing item gives an
    // empty string, so comparing with a real text also proves that the item exists.
    QString status_shown() const {
        QQuickItem* item = rig.find(QStringLiteral("resetStatus"));
        return item ? item->property("text").toString() : QString();
    }
    // Makes the callback on the procedure's thread and waits for it to finish. The wait is what
    // allows callers to capture loop variables by reference and to check the screen on the next
    // line.
    void step(std::function<void()> call) {
        thread.run(std::move(call));
        ASSERT_TRUE(thread.wait_idle());
    }

    // Members are destroyed in reverse order: the view goes before the screen it shows, and the
    // screen before the connection, device and owner it was given. Keep screen and rig at the end.
    zov::testing::test_owner owner;
    std::shared_ptr<zov::connection_holder> connection;
    qt_device_information device;
    erase_calls calls;
    QStringList statuses;
    zov::testing::procedure_thread thread;
    std::unique_ptr<qreset_equalization_screen> screen;
    view_rig rig;
};

TEST_F(ResetEqualization,
       RemovesTheCorrectionFromTheDemonstrationProcessorAfterTheWarningAndReturnsToLaunch) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(testing::connect_demo_processor(session, device));
    connection = session.holder;
    enter(zov::make_erase_proc);

    const QString device_line = device.friendly_name() + " HUX pb " + device.brand_name();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Warning"));
    EXPECT_EQ(owner.prompt().primary_button()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(status_shown(), device_line);
    EXPECT_FALSE(screen->busy());
    rig.screenshot(QStringLiteral("reset_equalization_warning"));

    owner.prompt().primary_button()->invoke_action();
    EXPECT_TRUE(screen->busy());
    // The removal takes real time on other threads. The warning must already be closed here, or
    // this wait would end at once; the title check that follows would reveal that.
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("ZOV Settings Removed."));
    EXPECT_TRUE(owner.prompt().message().startsWith(
        QStringLiteral("ZOV equalization parameters have been removed from the connected audio device.\n")));
    // How many reports arrive is not fixed, so one progress text is enough. On failure the whole
    // history is printed.
    EXPECT_TRUE(
        statuses.filter(QStringLiteral("Please wait while removing the zov setting from the device: "))
            .size() > 0)
        << statuses.join('|').toStdString();
    EXPECT_EQ(status_shown(), device_line);
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->cancel_button()->enabled());
    rig.screenshot(QStringLiteral("reset_equalization_removed"));
    // The result alone moves nothing; the step is left only when the user confirms it.
    EXPECT_TRUE(owner.moves.isEmpty());
    owner.prompt().primary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
}

TEST_F(ResetEqualization, ProgressIsShownAsAPercentageOfTheSteps) {
    enter_fake();
    owner.prompt().primary_button()->invoke_action();
    EXPECT_EQ(calls.starts, 1);
    // The rows fix the number format: 1 of 3 is cut to six significant digits, 1 of 8 gives 12.5
    // with no trailing zeros, and 0 of 0 must read 0 instead of dividing by zero.
    const struct {
        unsigned done, total;
        const char* percent;
    } rows[] = {{1, 3, "33.3333"}, {1, 8, "12.5"}, {3, 3, "100"}, {0, 0, "0"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.percent);
        step([&] { calls.progress(r.done, r.total); });
        // Only %1 is replaced by arg; the percent sign after it stays as text, so 1 of 8 ends in
        // "12.5%".
        EXPECT_EQ(screen->status_message(),
                  QStringLiteral("Please wait while removing the zov setting from the device: %1%")
                      .arg(QLatin1String(r.percent)));
        EXPECT_EQ(status_shown(), screen->status_message());
    }
    rig.screenshot(QStringLiteral("reset_equalization_progress"));
}

TEST_F(ResetEqualization, DecliningTheWarningLeavesTheDeviceAloneAndReturnsToLaunch) {
    enter_fake();
    owner.prompt().secondary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(calls.starts, 0);
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
    // Help stays available after the step was declined and uses the same prompt.
    screen->show_help();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Remove ZOV Settings from Device Help"));
}

TEST_F(ResetEqualization, ALostConnectionOffersRetryAndCancelWhichEndsAtLaunch) {
    enter_fake();
    owner.prompt().primary_button()->invoke_action();
    // Here ended is still false, so the failure can be retried. The same error with ended set
    // leads to "Reset Failed" in AnEndedEraseOffersOnlyTheWayHome.
    step([&] { calls.error(zov::upload_proc::upload_failed); });
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Device connection lost."));
    EXPECT_EQ(owner.prompt().message(), QStringLiteral("Please power cycle the audio device and try again"));
    // Retry resumes the existing procedure, which is why resumes goes up.
    owner.prompt().primary_button()->invoke_action();
    EXPECT_EQ(calls.resumes, 1);
    EXPECT_TRUE(screen->busy());

    // A second failure after a resume must bring the same choice again, this time answered with
    // Cancel.
    step([&] { calls.error(zov::upload_proc::upload_failed); });
    owner.prompt().secondary_button()->invoke_action();
    EXPECT_EQ(calls.cancels, 1);
    EXPECT_TRUE(owner.moves.isEmpty());
    // Stopping: a second Cancel meanwhile changes nothing.
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->stopping());
    screen->cancel_button()->invoke_action();
    EXPECT_EQ(calls.cancels, 1);
    step([&] { calls.cancelled(); });
    // The user is told what the device holds, then the step ends at the launch page.
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Reset Cancelled"));
    // No progress was reported in this test, hence zero of zero.
    EXPECT_EQ(owner.prompt().message(), qreset_equalization_screen::cancelled_text(0, 0));
    EXPECT_FALSE(screen->busy());
    EXPECT_TRUE(owner.moves.isEmpty());
    owner.prompt().primary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
}

// After a cancel the user learns how much of the removal the device confirmed;
// a retry that starts the steps again keeps what was confirmed before.
TEST_F(ResetEqualization, ACancelledRemovalSaysWhatTheDeviceConfirmed) {
    // One row for each wording: nothing, part or all confirmed. In the second row the reports run
    // 1, 2, 1 of 5 and the text must say 2, the highest count and not the latest.
    const struct {
        std::vector<std::pair<unsigned, unsigned>> progress;
        const char* told;
    } rows[] = {
        {{},
         "The reset was cancelled before the device confirmed removing anything: its ZOV settings were "
         "most likely left as they were."},
        {{{1, 5}, {2, 5}, {1, 5}},
         "The reset was cancelled after the device had confirmed 2 of 5 removal steps: its ZOV settings are "
         "only partly removed. Run Reset Equalization again to remove them all."},
        {{{5, 5}},
         "The device had confirmed every removal step before the reset was cancelled: its ZOV settings have "
         "been removed. For changes to take effect, the device must be power cycled (turn it off and on)."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.told);
        start_again();
        for (const auto& report : r.progress)
            step([&] { calls.progress(report.first, report.second); });
        screen->cancel_button()->invoke_action();
        // The request alone does not end the step; it stays in this state until the cancelled
        // callback arrives.
        EXPECT_TRUE(screen->stopping());
        step([&] { calls.cancelled(); });
        EXPECT_EQ(owner.prompt().title(), QStringLiteral("Reset Cancelled"));
        EXPECT_EQ(owner.prompt().message(), QString::fromUtf8(r.told));
        owner.prompt().primary_button()->invoke_action();
        view_rig::settle();
        EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
    }
}

// An erase that ended on an unexpected failure, or that the device refused,
// says so with one OK that leaves; nothing waits for a Retry.
TEST_F(ResetEqualization, AnEndedEraseOffersOnlyTheWayHome) {
    for (const auto error : {zov::upload_proc::upload_failed, zov::upload_proc::document_refused}) {
        SCOPED_TRACE(error);
        start_again();
        // Set after start_again, because the factory resets the struct, and before the error is
        // delivered, so that failed() already answers true while the screen handles it.
        calls.ended = true;
        step([&] { calls.error(error); });
        EXPECT_EQ(owner.prompt().title(), QStringLiteral("Reset Failed"));
        // An empty text stands for a button that is not offered.
        EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
        EXPECT_FALSE(screen->busy());
        owner.prompt().primary_button()->invoke_action();
        view_rig::settle();
        EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
        EXPECT_EQ(calls.resumes, 0);
    }
}

} // namespace
} // namespace zov3_qml_cpp
