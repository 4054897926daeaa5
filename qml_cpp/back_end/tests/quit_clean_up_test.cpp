// Quitting while a workflow drives the device, by the menu or the window's
// close button (both ask go_to_quit) or by the system's request to end: the
// program puts the device back, with the same clean-up as Home, before it
// ends, and never leaves a procedure to be stopped by its destructor. The
// Quick Measure and the upload run against the simulated processor served over
// TCP on 127.0.0.1, whose received commands are read back; the measurement
// against the demonstration processor.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "qml_cpp/back_end/tests/served_devices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/workflow_controllers.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "qml_cpp/screens/qquick_measure_screen.h"
#include "qml_cpp/screens/qupload_screen.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using namespace std::chrono_literals;

enum class quit_road { menu_or_window, signal };

// Quick Measure sweeping the served processor, connected in `b`; the commands the device
// receives from the sweep on are kept. Null (with a failure) when it does not get there.
qquick_measure_screen* sweeping(back_end& b, testing::served_processor& served) {
    if (!served.session.open("HUX pb")) {
        ADD_FAILURE() << "the served processor did not connect";
        return nullptr;
    }
    b.set_connection(served.session.holder);
    b.set_microphone(zov::integration::demonstration_microphone());
    b.set_current_quick_measure_state(QUICK_MEASURE_STATE::QUICK_MEASURE);
    auto* screen =
        qobject_cast<qquick_measure_screen*>(b.run_quick_measure_controller()->quick_measure_screen());
    if (!screen || b.current_screen() != screen ||
        !view_rig::wait_until([&] { return screen->start_button()->enabled(); }, 1min)) {
        ADD_FAILURE() << "Quick Measure did not get ready";
        return nullptr;
    }
    served.server.record_commands();
    screen->start_button()->invoke_action();
    // Sweeping: a curve has been drawn.
    if (!view_rig::wait_until([&] { return screen->pin_button()->enabled(); }, 1min)) {
        ADD_FAILURE() << "Quick Measure drew no curve";
        return nullptr;
    }
    return screen;
}

std::string name_of(const ::testing::TestParamInfo<quit_road>& info) {
    return info.param == quit_road::menu_or_window ? "MenuOrWindow" : "Signal";
}

class QuitFixture : public ::testing::Test {
protected:
    QuitFixture() {
        (void)zov::integration::data_folder();
        back_end::options options;
        options.configuration_folder = folder.path().toStdString();
        b = std::make_unique<back_end>(std::move(options));
        // The bounds are not what is tested: a loaded machine still finishes the clean-up and a
        // write in them.
        b->set_clean_up_bound(60s);
        b->set_write_bound(3min);
    }

    // The program ended (quit_now released the connection) after the step was left, not given up on:
    // within `limit`, which is shorter than the bound.
    void expect_ended_in_order(std::chrono::milliseconds limit = 50s) {
        // The program's own files written meanwhile are waited for with the windows up.
        ASSERT_TRUE(view_rig::wait_until(
            [&] { return b->current_state() == APP_STATE::CLOSING && b->connection == nullptr; }, limit));
        EXPECT_FALSE(messages.contains(QtWarningMsg, QStringLiteral("quitting anyway")));
    }

    zov::testing::qt_message_log messages;
    QTemporaryDir folder;
    std::unique_ptr<back_end> b;
};

class QuitCleanUp : public QuitFixture, public ::testing::WithParamInterface<quit_road> {};

TEST_P(QuitCleanUp, QuitDuringQuickMeasureSendsTheDeviceCleanUpBeforeTheEnd) {
    testing::served_processor served;
    qquick_measure_screen* screen = sweeping(*b, served);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->busy());

    if (GetParam() == quit_road::menu_or_window) {
        // The window stays until the device is back; the program then ends.
        EXPECT_FALSE(b->go_to_quit());
        // A second press meanwhile waits for the same end, without a question.
        EXPECT_FALSE(b->go_to_quit());
        view_rig::settle();
        EXPECT_FALSE(b->prompt_object()->active());
    } else
        b->quit_on_request();
    expect_ended_in_order();
    b.reset();
    const auto received = served.server.commands();
    // The run's exit commands give the device its own control back.
    EXPECT_NE(std::find(received.begin(), received.end(), "CTRL00"), received.end())
        << "received " << received.size() << " commands";
}

// At a position the step is left as Home leaves it (the menu's question
// answered "No"); while a sweep runs the system's request stops it first, as
// Cancel does. Either way the procedure has ended before it is destroyed.
TEST_P(QuitCleanUp, QuitDuringTheMeasurementStopsTheProcedureBeforeTheEnd) {
    zov::testing::log_capture log("MEASUREMENT");
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    b->document() = session.document;
    b->document().current_profile = b->document().profile_progress.items.front().first;
    b->set_connection(session.holder);
    b->set_microphone(zov::integration::demonstration_microphone());
    b->set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT);
    auto* screen = qobject_cast<qmeasurement_screen*>(b->run_zov_controller()->measurement_screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(b->current_screen(), screen);
    // Told where to hold the microphone: the procedure waits for Continue. A level question on
    // the way is answered as a user would, going on with what was measured.
    qprompt& prompt = *b->prompt_object();
    for (;;) {
        ASSERT_TRUE(view_rig::wait_until(
            [&] { return prompt.active() || screen->work_state() == qsub_screen::paused; }, 2min))
            << screen->status_message().toStdString();
        if (!prompt.active())
            break;
        qbutton* go_on =
            prompt.secondary_button()->text().isEmpty() ? prompt.primary_button() : prompt.secondary_button();
        go_on->invoke_action();
        view_rig::settle();
    }

    if (GetParam() == quit_road::menu_or_window) {
        EXPECT_FALSE(b->go_to_quit());
        ASSERT_EQ(prompt.title(), QStringLiteral("Closing Application"));
        prompt.secondary_button()->invoke_action(); // No
    } else {
        screen->continue_button()->invoke_action();
        ASSERT_TRUE(screen->busy());
        b->quit_on_request();
    }
    expect_ended_in_order();
    b.reset();
    EXPECT_FALSE(log.contains("May crash!"));
}

INSTANTIATE_TEST_SUITE_P(Roads, QuitCleanUp, ::testing::Values(quit_road::menu_or_window, quit_road::signal),
                         name_of);

// The program's own bound (3 s), against the simulated processor served over
// TCP while Quick Measure sweeps: a device that answers is put back within it;
// one that has stalled (it keeps the connection, reads and answers nothing)
// is given up at the bound, so the program ends then instead of waiting on
// the device's reads, and the back end goes at once after. The device sees its
// connection ended by the give-up itself: the test's session keeps the
// connection, so neither its end nor the back end's can close it.
class QuitBound : public ::testing::TestWithParam<bool> {};

TEST_P(QuitBound, QuittingEndsWithinTheProgramsBound) {
    const bool stalled = GetParam();
    zov::testing::qt_message_log messages;
    QTemporaryDir folder;
    testing::served_processor served;
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    auto b = std::make_unique<back_end>(std::move(options));
    ASSERT_NE(sweeping(*b, served), nullptr);
    served.server.stall(stalled);

    const auto start = std::chrono::steady_clock::now();
    b->quit_after_leaving();
    // quit_now lets the connection go.
    ASSERT_TRUE(view_rig::wait_until([&] { return b->connection == nullptr; }, 1min));
    const auto ended = std::chrono::steady_clock::now() - start;
    b.reset();
    const auto gone = std::chrono::steady_clock::now() - start;
    constexpr auto bound = 3s;
    // Room for a loaded machine to run the timer and take the back end apart; before the device
    // was given up, the reads of a stalled device held the end for about 25 s.
    EXPECT_LT(ended, bound + 2s);
    EXPECT_LT(gone, bound + 4s);
    EXPECT_EQ(messages.contains(QtWarningMsg, QStringLiteral("quitting anyway")), stalled);
    if (!stalled) {
        EXPECT_LT(ended, bound);
        const auto received = served.server.commands();
        EXPECT_NE(std::find(received.begin(), received.end(), "CTRL00"), received.end());
        return;
    }
    // Given up, not timed out and reconnected: every later call fails, and the device saw the
    // program end its last connection.
    namespace dc = zov::mini_pals::discovery_and_connection;
    dc::device_connection& device = *served.session.holder->helper.device();
    EXPECT_FALSE(device.isConnected());
    try {
        device.sendBytes("Z1VOL?;", 7);
        ADD_FAILURE() << "the device was not given up";
    } catch (const dc::dc_exception& e) {
        EXPECT_STREQ(e.what(), "connection abandoned");
    }
    EXPECT_TRUE(view_rig::wait_until([&] { return served.server.last_client_left(); }, 30s))
        << "the stalled device still holds an open connection";
}

INSTANTIATE_TEST_SUITE_P(Devices, QuitBound, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Stalled") : std::string("Answering");
                         });

// The system's request to end while an upload writes into the served processor:
// the upload marks the device's correction invalid at its start and valid at its
// end, so it runs to its end before the program ends instead of being cut. The
// device hangs from the moment it was marked invalid until the request was made,
// so the request comes in the middle of the upload.
using QuitDuringUpload = QuitFixture;

TEST_F(QuitDuringUpload, TheSystemsRequestLetsTheUploadFinishWithTheCorrectionValid) {
    testing::served_processor served;
    auto& server = served.server;
    ASSERT_TRUE(served.session.open("HUX pb"));
    b->document() = zov::integration::calculated_demo_document();
    b->set_connection(served.session.holder);

    std::atomic<bool> marked_invalid{false};
    server.record_commands();
    server.on_command([&](const std::string& command) {
        if (command == "Z1ZOVVAL0" && !marked_invalid.exchange(true))
            server.stall(true);
    });
    b->apply_current_state(APP_STATE::RUN_ZOV);
    b->set_current_run_zov_state(RUN_ZOV_STATE::UPLOAD);
    auto* screen = qobject_cast<qupload_screen*>(b->run_zov_controller()->upload_screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(b->current_screen(), screen);
    ASSERT_TRUE(view_rig::wait_until([&] { return marked_invalid.load(); }, 1min));
    ASSERT_TRUE(screen->busy());

    b->quit_on_request();
    // Said on screen while it lasts; Quit or the window's close button say it again.
    qprompt& prompt = *b->prompt_object();
    ASSERT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), QStringLiteral("Closing Application"));
    EXPECT_TRUE(prompt.message().contains(QStringLiteral("ends as soon as")))
        << prompt.message().toStdString();
    prompt.primary_button()->invoke_action();
    EXPECT_FALSE(prompt.active());
    EXPECT_FALSE(b->go_to_quit());
    EXPECT_TRUE(prompt.active());
    server.stall(false);
    expect_ended_in_order(170s);
    EXPECT_EQ(screen->percent_complete(), 100.0F);
    b.reset();
    const auto received = server.commands();
    const auto invalid = std::find(received.rbegin(), received.rend(), "Z1ZOVVAL0");
    ASSERT_NE(invalid, received.rend());
    EXPECT_NE(std::find(received.rbegin(), invalid, "Z1ZOVVAL1"), invalid)
        << "the device's correction was left invalid; " << received.size() << " commands received";
}

} // namespace
} // namespace zov3_qml_cpp
