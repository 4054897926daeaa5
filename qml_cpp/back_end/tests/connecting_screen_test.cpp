// The connecting screen as a user meets it, over the real back end, with a
// fake discovery procedure whose connection reports come from a procedure
// thread: passcode, firmware offer, errors and the connection itself.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <QQuickItem>
#include <QTemporaryDir>

#include "device/profile/target_profile_manager.h"
#include "profiles/registry_blocks.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qconnecting_screen.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "tests/support/device/test_profile.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::procedure_thread;
using zov::testing::view_rig;
using proc_t = zov::discovery_and_query_proc;

// Hands each connection's callbacks to the test; cancelling is accepted.
class fake_discovery final : public proc_t {
public:
    bool cancel() override { return true; }
    // Reports no devices, because the fixture sets the selected device itself.
    void start_discovery(device_callback, device_callback, device_callback, std::function<void(err_t)>,
                         std::function<void()>) override {}
    // Each call replaces the stored callbacks, so reports reach the screen that connected last.
    // The returned function is the screen's way to cancel: it counts the call and accepts it, but
    // sends no on_canceled, which a test has to report itself. It captures this, so the fake must
    // outlive whoever holds it.
    std::function<bool()> connect(std::shared_ptr<const zov::dev_info_t>, bool,
                                  connect_callbacks given) override {
        callbacks = std::move(given);
        ++connections;
        return [this] {
            ++cancels;
            return true;
        };
    }
    bool is_idle() override { return true; }

    connect_callbacks callbacks;
    int connections = 0;
    int cancels = 0;
};

// The wizard's context query: started, resumed and cancelled on the test's word.
struct fake_context_query final : zov::auto_meas_context_proc {
    void start() override { ++starts; }
    void resume() override { ++resumes; }
    bool cancel() override {
        ++cancels;
        return true;
    }
    int starts = 0, resumes = 0, cancels = 0;
};

// Runs the real back end with both procedures replaced by fakes that a test drives by hand. The
// folder, the fake discovery and the procedure thread are declared before back_end, so they are
// destroyed after it and the factories' captured pointers stay valid while it lives.
struct ConnectingScreen : ::testing::Test {
    QTemporaryDir folder;
    fake_discovery discovery;
    procedure_thread proc;
    std::unique_ptr<back_end_model_impl> back_end;
    // Not owned: the back end holds the query and this only observes it. Null until the factory
    // below has run, which lets a test tell whether a query was made.
    fake_context_query* query = nullptr;
    std::function<void(zov::auto_meas_context_proc::err_t)> query_error;
    std::function<void()> query_cancelled;
    std::function<void(std::unique_ptr<zov::measurement_context>, std::string)> query_complete;

    ConnectingScreen() {
        zov::testing::prepare_views();
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        options.procedures.discovery = [this] { return &discovery; };
        // Keeps the three result callbacks in the fixture so that a test can play a failure, a
        // cancellation or a result whenever it likes. The first argument is ignored.
        options.procedures.context_query = [this](auto, auto on_error, auto on_canceled, auto on_complete) {
            query_error = std::move(on_error);
            query_cancelled = std::move(on_canceled);
            query_complete = std::move(on_complete);
            auto made = std::make_unique<fake_context_query>();
            // The raw pointer is taken before ownership moves into the returned pointer;
            // afterwards made is empty.
            query = made.get();
            return std::unique_ptr<zov::auto_meas_context_proc>(std::move(made));
        };
        back_end = std::make_unique<back_end_model_impl>(std::move(options));
        // Takes the place of a pick on the discovery screen, so a test can go straight to the
        // connecting step.
        back_end->selected_device = std::make_shared<fake_device>();
        back_end->document().info = {"Den", "Model", "Brand", "1"};
    }
    // The body runs before any member is destroyed, so the workflow is left while the fakes and
    // the thread are still there to be called.
    ~ConnectingScreen() override { back_end->set_current_state(APP_STATE::LAUNCH); }

    // The data terminal's connecting step, shown and connecting.
    qconnecting_screen& open_terminal(DATA_TERMINAL_STATE state = DATA_TERMINAL_STATE::CONNECTING) {
        // The workflow is entered first and its step second. The returned screen belongs to the
        // back end's controller, so the reference is good only while back_end lives.
        back_end->set_current_state(APP_STATE::DATA_TERMINAL);
        back_end->set_current_data_terminal_state(state);
        return *qobject_cast<qconnecting_screen*>(back_end->data_terminal_controller()->connecting_screen());
    }
    // Runs a report as the procedure would, and waits until the screen has it.
    void report(std::function<void()> step) {
        // Steps may capture a test's locals by reference, because this function waits for the
        // thread to become idle before it returns. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        proc.run(std::move(step));
        ASSERT_TRUE(proc.wait_idle());
    }
};

TEST_F(ConnectingScreen, APasscodeIsAskedMaskedLimitedAndAskedAgainAfterAWrongOne) {
    auto& screen = open_terminal();
    // Entering the step is enough to start the connection; no button is pressed.
    ASSERT_EQ(discovery.connections, 1);
    EXPECT_EQ(screen.title(), "Connecting to Brand Den");
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Connecting.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    // The field is absent until the procedure asks for a passcode, so later waits for it prove
    // that the request caused it.
    EXPECT_EQ(rig.find("passcodeField"), nullptr);
    rig.screenshot("connecting");
    // The device picture turns while the screen is busy.
    QQuickItem* picture = rig.find("devicePicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(view_rig::wait_until([&] { return picture->rotation() != 0.0; }));

    std::vector<std::string> tried;
    // The request is raised on the procedure thread, but its reply runs later, when the screen
    // answers, and adds the passcode to tried. Each call makes a fresh request with its own reply.
    const auto ask = [&] {
        report([&] { discovery.callbacks.on_passcode_request([&](std::string p) { tried.push_back(p); }); });
    };
    ask();
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("passcodeField") != nullptr; }));
    auto* field = rig.find("passcodeField");
    EXPECT_EQ(field->property("echoMode").toInt(), 2); // TextInput.Password
    EXPECT_EQ(screen.passcode_length(), 4);
    // Five digits against a length of four: the fifth is dropped and the text stays "1234".
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5})
        rig.key(key);
    EXPECT_EQ(field->property("text").toString(), "1234");
    rig.screenshot("connecting_passcode");
    ASSERT_TRUE(rig.click("passcodeOk"));
    EXPECT_EQ(tried, std::vector<std::string>{"1234"});
    // Answering ends the request at once, before the procedure has said whether the passcode was
    // right.
    EXPECT_FALSE(screen.needs_passcode());

    // Wrong: the procedure asks again, and the field opens empty.
    ask();
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("passcodeField") != nullptr; }));
    EXPECT_EQ(rig.find("passcodeField")->property("text").toString(), "");
    // A second answer to a spent request goes nowhere.
    screen.try_passcode("9999");
    screen.try_passcode("0000");
    // The second request takes "9999" and is spent by it, so "0000" reaches no reply and the list
    // stops at two entries.
    EXPECT_EQ(tried, (std::vector<std::string>{"1234", "9999"}));

    // The data terminal needs no context query, so the connection report alone completes the step
    // and puts the connection in the back end.
    report([&] { discovery.callbacks.on_connected(open_connection()); });
    EXPECT_EQ(screen.message(), "Connection complete");
    EXPECT_EQ(screen.title(), "Connected to device Brand Den");
    EXPECT_EQ(screen.work_state(), qsub_screen::completed);
    EXPECT_NE(back_end->connection, nullptr);
    // Done: upright again.
    EXPECT_TRUE(view_rig::wait_until([&] { return picture->rotation() == 0.0; }));
    // A turning picture can also pass through 0, so the angle is read again after the view has
    // settled to show that it really stopped.
    view_rig::settle();
    EXPECT_EQ(picture->rotation(), 0.0);
}

// The passcode dialog is left by its Cancel button, or by Escape as any pop-up window.
void cancel_the_passcode(ConnectingScreen& test, bool by_escape) {
    // Shared by the two tests below, which differ only in how the dialog is closed. Both ways must
    // reach the procedure's cancel function once and must leave the passcode reply uncalled.
    auto& screen = test.open_terminal();
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/shared/Connecting.qml", {{"screen", QVariant::fromValue<QObject*>(&screen)}}));
    test.report([&] {
        test.discovery.callbacks.on_passcode_request([](std::string) { FAIL() << "no passcode was given"; });
    });
    ASSERT_TRUE(view_rig::wait_until([&] { return rig.find("passcodeCancel") != nullptr; }));
    if (by_escape) {
        // A digit is typed first, so Escape has to discard a partly filled field without sending
        // it; a sent passcode would run the FAIL above.
        rig.key(Qt::Key_1);
        rig.key(Qt::Key_Escape);
    } else {
        ASSERT_TRUE(rig.click("passcodeCancel"));
    }
    EXPECT_EQ(screen.title(), "Disconnecting from Brand Den");
    // The fake accepts the cancellation but does not confirm it, so the step stays in cancelling.
    // Only the on_canceled report below moves it to cancelled.
    EXPECT_EQ(test.discovery.cancels, 1);
    EXPECT_EQ(screen.work_state(), qsub_screen::cancelling);
    test.report([&] { test.discovery.callbacks.on_canceled(); });
    EXPECT_EQ(screen.work_state(), qsub_screen::cancelled);
}

TEST_F(ConnectingScreen, CancellingThePasscodeDialogCancelsTheConnection) {
    cancel_the_passcode(*this, false);
}

TEST_F(ConnectingScreen, EscapeInThePasscodeDialogCancelsTheConnection) {
    cancel_the_passcode(*this, true);
}

TEST_F(ConnectingScreen, TheFirmwareOffersThreeAnswers) {
    // One answer of the prompt and its effects: the reply the procedure gets, whether the screen
    // turns to updating, and how often the connection is cancelled.
    struct row {
        QString button;
        // Empty when the reply must not be called at all: Cancel ends the connection instead of
        // answering the offer.
        std::optional<proc_t::firmware_prompt_result_t> reply;
        bool updating;
        int cancels;
    };
    const row rows[] = {
        {"Yes", proc_t::update, true, 0},
        {"Ignore", proc_t::ignore, false, 0},
        {"Cancel", std::nullopt, false, 1},
    };
    // Quick measure is used because its connecting step takes firmware offers, while the data
    // terminal's gives the procedure no such callback.
    back_end->set_current_state(APP_STATE::QUICK_MEASURE);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button.toStdString());
        // The fake lives through all rows, so its count starts again for each; otherwise a cancel
        // from one row would show up in the next.
        discovery.cancels = 0;
        back_end->set_current_quick_measure_state(QUICK_MEASURE_STATE::CONNECTING);
        auto& screen =
            *qobject_cast<qconnecting_screen*>(back_end->run_quick_measure_controller()->connecting_screen());
        ASSERT_TRUE(discovery.callbacks.on_firmware_prompt);
        std::optional<proc_t::firmware_prompt_result_t> answered;
        report([&] { discovery.callbacks.on_firmware_prompt("1.0", "2.0", [&](auto a) { answered = a; }); });
        auto& prompt = back_end->prompt();
        EXPECT_EQ(prompt.title(), "New firmware available");
        EXPECT_EQ(prompt.message(), "Would you like to update from version 1.0 to version 2.0?");
        // The button is found by its text and not by its place, so the rows say nothing about
        // which answer is the primary one.
        qbutton* const buttons[] = {prompt.primary_button(), prompt.secondary_button(),
                                    prompt.tertiary_button()};
        for (auto* b : buttons)
            if (b->text() == r.button)
                b->invoke_action();
        view_rig::settle();
        EXPECT_EQ(answered, r.reply);
        EXPECT_EQ(screen.fw_update_active(), r.updating);
        EXPECT_EQ(discovery.cancels, r.cancels);
        // Going back to discovery makes the next row enter the connecting step anew, with new
        // callbacks and no update left active from the row before.
        back_end->set_current_quick_measure_state(QUICK_MEASURE_STATE::DISCOVERY);
    }
    // The update's progress: 0 % moves only the bar, 100 % waits for the restart.
    back_end->set_current_quick_measure_state(QUICK_MEASURE_STATE::CONNECTING);
    auto& screen =
        *qobject_cast<qconnecting_screen*>(back_end->run_quick_measure_controller()->connecting_screen());
    // The versions come before any progress, since the text shown at 100 % names the new version,
    // "2.0".
    report([&] { discovery.callbacks.on_update_versions("1.0", "2.0"); });
    // At 0 the general waiting text stays; 42 puts the number into the message, and 100 switches
    // to the restart text although the procedure has not yet reported a connection.
    report([&] { discovery.callbacks.on_update_progress(0); });
    EXPECT_EQ(screen.message(), "Please wait while updating");
    report([&] { discovery.callbacks.on_update_progress(42); });
    EXPECT_EQ(screen.message(), "Updating device 42%");
    report([&] { discovery.callbacks.on_update_progress(100); });
    EXPECT_EQ(screen.message(), "Please wait while restarting the device");
    EXPECT_EQ(screen.fw_update_message(), "Waiting for version 2.0 to restart.");
    // A report beyond the range is held at the top: 101 leaves the progress at 100.
    report([&] { discovery.callbacks.on_update_progress(101); });
    EXPECT_EQ(screen.fw_progress(), 100u);
}

TEST_F(ConnectingScreen, ToolsWithoutAnUpdateOfferGetNoFirmwarePrompt) {
    open_terminal();
    // An empty std::function tests as false: the screen left this callback unset when it
    // connected, so the procedure has nothing to call with an offer.
    EXPECT_FALSE(discovery.callbacks.on_firmware_prompt);
}

TEST_F(ConnectingScreen, ErrorsShowTheirMessageAndOkCancels) {
    // Each number is cast to the procedure's error type below, so the rows depend on the order of
    // its values. Row 0 is the one whose text names the device.
    const std::pair<int, QString> rows[] = {
        {0, "Den needs a firmware update to work with this version of ZOV Solvane"},
        {1, "A network error has occurred"},
        {2, "Unable to connect to the device"},
        {3, "An internal error has occurred"},
        {4, "Unable to update the device"},
    };
    for (const auto& [err, text] : rows) {
        auto& screen = open_terminal();
        report([&, e = err] { discovery.callbacks.on_error(static_cast<proc_t::err_t>(e)); });
        EXPECT_EQ(back_end->prompt().title(), "Connection Error");
        EXPECT_EQ(back_end->prompt().message(), text);
        // The page no longer asks the user to wait for a connection.
        EXPECT_EQ(screen.title(), "Connecting to Brand Den");
        EXPECT_EQ(screen.message(), "");
        back_end->prompt().primary_button()->invoke_action();
        // No on_canceled report is needed here, unlike after a cancelled passcode: the attempt has
        // already ended with the error, so OK takes the step straight to cancelled.
        EXPECT_EQ(screen.work_state(), qsub_screen::cancelled);
        // Leaves the step so that open_terminal starts a new connection for the next error.
        back_end->set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
    }
}

TEST_F(ConnectingScreen, TheWizardQueriesTheContextOnlyWhenTheDocumentHasNone) {
    // The product lines' profiles, so the connected model is known.
    zov::install_profile_blocks();
    back_end->set_current_state(APP_STATE::RUN_ZOV);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::CONNECTING);
    auto& screen = *qobject_cast<qconnecting_screen*>(back_end->run_zov_controller()->connecting_screen());
    ASSERT_EQ(back_end->current_screen(), &screen);
    report([&] { discovery.callbacks.on_connected(open_connection()); });
    // The document has no context yet, so the connection report does not complete the step but
    // makes a query and starts it once.
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->starts, 1);
    EXPECT_EQ(screen.message(), "Querying configuration...");

    EXPECT_EQ(screen.title(), "Connected to device Brand Den");

    // A failed query asks to retry, and the page stops saying it is connected
    // and querying; Retry resumes the query.
    report([&] { query_error(zov::auto_meas_context_proc::network_failure); });
    EXPECT_EQ(back_end->prompt().primary_button()->text(), "Retry");
    EXPECT_EQ(screen.title(), "Connecting to Brand Den");
    EXPECT_EQ(screen.message(), "");
    back_end->prompt().primary_button()->invoke_action();
    EXPECT_EQ(query->resumes, 1);
    EXPECT_EQ(screen.message(), "Querying configuration...");

    // A device set to imperial: its distances are shown and uploaded in inches.
    auto imperial = std::make_unique<zov::testing::test_measurement_context>();
    imperial->unit = 0;
    // Checked beforehand so that the imperial units found at the end can only come from the
    // queried context.
    ASSERT_EQ(back_end->document().distance_units, zov::distance_units::metric);
    // The context is moved into the callback and ends up in the document's metadata; the string
    // beside it is the model name that the profile lookup below uses.
    report([&] { query_complete(std::move(imperial), "VLT jc"); });
    EXPECT_EQ(screen.title(), "Connected to device Brand Den");
    // The path through the query ends with a capital C in "Complete"; the path without one, at the
    // end of this test, shows "Connection complete". The two texts tell which path ran.
    EXPECT_EQ(screen.message(), "Connection Complete");
    EXPECT_EQ(screen.work_state(), qsub_screen::completed);
    const auto& metadata = back_end->document().measurement_metadata;
    EXPECT_NE(metadata.measurement_context, nullptr);
    EXPECT_EQ(metadata.model_name, "VLT jc");
    EXPECT_GT(metadata.measurement_date, 0);
    EXPECT_EQ(back_end->document().distance_units, zov::distance_units::imperial);
    // The measurement's calculations run on the connected model's settings.
    const auto* profile = zov::target_profile_manager::lookup("VLT jc");
    ASSERT_NE(profile, nullptr);
    // The document must hold the settings of the profile found under the reported model name. The
    // lookup succeeds only because the profile blocks were installed at the start.
    EXPECT_EQ(back_end->document().settings, profile->measurement_settings());

    // A document that has its context connects without asking again.
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::DISCOVERY);
    // Cleared so that a non-null pointer afterwards could only mean that the factory had run
    // again.
    query = nullptr;
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::CONNECTING);
    report([&] { discovery.callbacks.on_connected(open_connection()); });
    EXPECT_EQ(query, nullptr);
    EXPECT_EQ(screen.message(), "Connection complete");
}

// The connection itself succeeds here and only the query fails, so the prompt's second button must
// cancel the query. As with a connection, the step ends only when the procedure confirms it.
TEST_F(ConnectingScreen, CancellingTheFailedQueryEndsCancelled) {
    back_end->set_current_state(APP_STATE::RUN_ZOV);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::CONNECTING);
    auto& screen = *qobject_cast<qconnecting_screen*>(back_end->run_zov_controller()->connecting_screen());
    report([&] { discovery.callbacks.on_connected(open_connection()); });
    report([&] { query_error(zov::auto_meas_context_proc::network_failure); });
    EXPECT_EQ(back_end->prompt().message(),
              "A connection error has occured. Would you like to retry connecting to the device?");
    back_end->prompt().secondary_button()->invoke_action();
    // The count is the query's own, not that of the fake discovery.
    EXPECT_EQ(query->cancels, 1);
    report([&] { query_cancelled(); });
    EXPECT_EQ(screen.work_state(), qsub_screen::cancelled);
}

} // namespace
} // namespace zov3_qml_cpp::testing
