// The firmware-update step as a user meets it, over the real back end: the
// view with its file dialog, once over a fake procedure whose reports come
// from a procedure thread (progress, refusals while flashing, the error
// questions, the dismissed dialog), and once writing an update file into a
// scripted speaker unit that restarts with the new version.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>

#include "device/properties/property_container.h"
#include "device/properties/property_names.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "qml_cpp/back_end/tests/speaker_unit_connection.h"
#include "qml_cpp/screens/qupdate_firmware_screen.h"
#include "tests/support/core/temp_folder.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/device/firmware_file_builder.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::procedure_thread;
using zov::testing::view_rig;

// Records what the screen asks of it; the test makes its callbacks.
class fake_update final : public zov::firmware_update_proc {
public:
    // The counters only record the call. Nothing is reported back from here, so each progress,
    // error, cancelled or completed report comes from the test through update_calls.
    void start() override { ++starts; }
    void resume() override { ++resumes; }
    // True means the cancel was taken and a cancelled() report will follow, which the test makes
    // itself. Once ended is set the answer is false and no such report comes.
    bool cancel() override {
        ++cancels;
        return !ended;
    }
    // As a real procedure whose task ended on an unexpected failure.
    bool failed() const override { return ended; }
    bool active() const override { return !ended; }
    int starts = 0, resumes = 0, cancels = 0;
    // This one flag turns cancel() and active() to false and failed() to true together. A test
    // sets it before it reports the error, so the screen already finds a finished procedure when
    // the error arrives.
    bool ended = false;
};

// What the factory was handed the last time the screen asked for a procedure. A new procedure
// overwrites the whole struct, and only the count in made carries on.
struct update_calls {
    std::function<void(zov::firmware_update_proc::err_t)> error;
    std::function<void()> cancelled;
    std::function<void(zov::version_t)> completed;
    std::function<void(double)> progress;
    std::string path;
    // Borrowed: the unique_ptr given to the back end owns the object. It is null until a file has
    // been chosen, and usable only while the back end keeps that procedure.
    fake_update* proc = nullptr;
    int made = 0;
};

// Builds a back end whose firmware procedure is either the fake or the real one, and drives the
// step through its view. The usual order is enter(), choose(), then report() for a fake or a timed
// wait for a real procedure.
class FirmwareUpdate : public ::testing::Test {
protected:
    FirmwareUpdate() {
        zov::testing::prepare_views();
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        // The options are moved into the back end below, so the factory must be set before that.
        // It reads `real` at each call and not when it is installed, which lets a test switch to
        // the real procedure after the fixture is built.
        options.procedures.firmware_update = [this](std::shared_ptr<zov::connection_holder> holder,
                                                    std::string path, auto error, auto cancelled,
                                                    auto completed, auto progress) {
            if (real)
                return zov::make_firmware_update_proc(holder, path, error, cancelled, completed, progress);
            auto made = std::make_unique<fake_update>();
            // The braces are evaluated before the assignment, so calls.made on the right is still
            // the old count: 0 becomes 1 for the first procedure, 1 becomes 2 for the next.
            calls = {error, cancelled, completed, progress, path, made.get(), calls.made + 1};
            return std::unique_ptr<zov::firmware_update_proc>(std::move(made));
        };
        owner = std::make_unique<back_end>(std::move(options));
        // The prompts and status lines checked below are put together from these strings: the
        // first three give "Den TRN12 Dalvren", and the second names the unit in the dialog title.
        owner->firmware_update_controller()->device()->set({"Den", "TRN12", "Dalvren", "1"});
        screen = qobject_cast<qupdate_firmware_screen*>(
            owner->firmware_update_controller()->update_firmware_screen());
        rig = std::make_unique<view_rig>();
        // The property has to exist before show() loads the QML, and it belongs to the rig. Each
        // new rig a test makes therefore needs it set again.
        rig->set_context_property(QStringLiteral("back_end_singleton"), owner.get());
    }
    ~FirmwareUpdate() override {
        // The view goes first, so no loaded QML is left to react when the back end leaves the step
        // or to use the screen it was handed.
        rig.reset();
        owner->set_current_state(APP_STATE::LAUNCH);
    }

    // Enters the step over `connection` with the view shown; waits for the file dialog.
    void enter(std::shared_ptr<zov::connection_holder> connection = open_connection()) {
        show(std::move(connection));
        ASSERT_TRUE(view_rig::wait_until([&] { return dialog_shown(); }));
    }
    // Enters the step over `connection` with the view shown.
    void show(std::shared_ptr<zov::connection_holder> connection) {
        // The connection is in place before either state changes, so entering the step already
        // finds it. The view is loaded last, over a screen that is in its step.
        owner->connection = std::move(connection);
        owner->set_current_state(APP_STATE::FIRMWARE_UPDATE);
        owner->set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
        ASSERT_TRUE(rig->load(QStringLiteral("qrc:/views/firmware_update/FirmwareUpdate.qml"),
                              {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}}));
    }
    // Looked up anew on each call instead of being kept, because the tests with a loop replace the
    // rig and the old dialog goes with it.
    QObject* dialog() const { return rig->root()->findChild<QObject*>(QStringLiteral("updateFileDialog")); }
    // A dialog that does not exist yet counts as not shown, so this can be polled while the view
    // comes up.
    bool dialog_shown() const { return dialog() && dialog()->property("visible").toBool(); }
    // The user chooses `path` in the dialog.
    void choose(const QString& path) {
        const QUrl file = QUrl::fromLocalFile(path);
        // Calls the view's own accept function with the file and its folder, which stands in for
        // the dialog's signal. For "/a/b.upd" the second argument is "/a", the value
        // last_used_file_path() gives afterwards.
        QMetaObject::invokeMethod(rig->root(), "accept", Q_ARG(QVariant, file),
                                  Q_ARG(QVariant, QUrl::fromLocalFile(QFileInfo(path).path())));
        // Since accept was called directly, the dialog has not closed itself. It is closed here
        // and the main window asked to be active again.
        QMetaObject::invokeMethod(dialog(), "close");
        rig->window().requestActivate();
        view_rig::settle();
    }
    // Runs the step on the procedure thread and waits until that thread is idle, so the callback
    // arrives from a foreign thread but has returned before the test goes on. The helper returns
    // void because ASSERT_TRUE leaves through a plain return.
    void report(std::function<void()> step) {
        thread.run(std::move(step));
        ASSERT_TRUE(thread.wait_idle());
    }
    QString text_of(const char* name) const {
        QQuickItem* item = rig->find(QString::fromLatin1(name));
        // A missing item gives an empty string, so a comparison with real text fails instead of
        // crashing.
        return item ? item->property("text").toString() : QString();
    }
    static void press(qbutton* button) {
        button->invoke_action();
        view_rig::settle();
    }

    // Holds the back end's configuration. The fake tests also take file paths from it, but
    // filePath() only joins names: no such file exists, and the fake never opens one. Declared
    // before owner, so it outlives the back end.
    QTemporaryDir folder;
    std::unique_ptr<back_end> owner;
    qupdate_firmware_screen* screen = nullptr;
    update_calls calls;
    // Must be set before a procedure is made: choosing the file makes it in most tests, while a
    // unit that takes no file gets that far without one.
    bool real = false;
    procedure_thread thread;
    std::unique_ptr<view_rig> rig;
};

TEST_F(FirmwareUpdate, ProgressShowsWhileLeavingAndQuittingAreRefusedThenTheCompletionReturnsToLaunch) {
    enter();
    EXPECT_EQ(dialog()->property("title").toString(), QStringLiteral("Select the update file for the TRN12"));
    EXPECT_EQ(dialog()->property("nameFilters").toStringList(),
              QStringList{QStringLiteral("Firmware update files (*.upd)")});
    // Opening the step makes no procedure; it is the chosen file that does.
    EXPECT_EQ(calls.made, 0);
    rig->screenshot(QStringLiteral("firmware_update_file_dialog"));

    choose(folder.filePath(QStringLiteral("TRN12 v0.2.7300.upd")));
    ASSERT_EQ(calls.made, 1);
    EXPECT_EQ(calls.proc->starts, 1);
    EXPECT_EQ(calls.path, folder.filePath(QStringLiteral("TRN12 v0.2.7300.upd")).toStdString());
    EXPECT_EQ(owner->last_used_file_path(), QUrl::fromLocalFile(folder.path()));
    EXPECT_EQ(screen->status_message(), QStringLiteral("Den TRN12 Dalvren"));
    EXPECT_TRUE(screen->busy());

    report([&] { calls.progress(12.5); });
    EXPECT_EQ(screen->status_message(), QStringLiteral("Update in progress.\n12.5% complete."));
    EXPECT_EQ(text_of("statusMessage"), screen->status_message());
    EXPECT_TRUE(text_of("updateFile").endsWith(QStringLiteral("TRN12 v0.2.7300.upd")));
    rig->screenshot(QStringLiteral("firmware_update_in_progress"));

    // While the device is written nothing may take the screen away.
    EXPECT_TRUE(screen->busy());
    // The request is simply not carried out: the state stays FIRMWARE_UPDATE and the procedure is
    // not cancelled, as the count of 0 cancels below shows.
    owner->set_current_state(APP_STATE::LAUNCH);
    EXPECT_EQ(owner->current_state(), APP_STATE::FIRMWARE_UPDATE);
    EXPECT_FALSE(owner->go_to_quit());
    EXPECT_EQ(owner->current_state(), APP_STATE::FIRMWARE_UPDATE);
    EXPECT_EQ(owner->current_screen(), screen);
    EXPECT_EQ(calls.proc->cancels, 0);
    // The refusal is told, not silent.
    view_rig::settle();
    ASSERT_TRUE(owner->prompt_object()->active());
    EXPECT_EQ(owner->prompt_object()->title(), QStringLiteral("Step in progress"));
    rig->screenshot(QStringLiteral("firmware_update_quit_refused"));
    // The refusal and the completion use the same prompt object, so this one is answered before
    // the completion is reported.
    press(owner->prompt_object()->primary_button());

    // Together with 12.5 above this fixes the number format: a fraction is kept, while 100.0 reads
    // "100" with no decimals.
    report([&] { calls.progress(100.0); });
    EXPECT_EQ(screen->status_message(), QStringLiteral("Update in progress.\n100% complete."));
    report([&] { calls.completed(zov::version_t(0, 2, 7300)); });
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->cancel_button()->enabled());
    EXPECT_EQ(screen->status_message(), QStringLiteral("Den updated to 0.2.7300"));
    auto& prompt = *owner->prompt_object();
    EXPECT_EQ(prompt.title(), QStringLiteral("Firmware update complete"));
    EXPECT_EQ(prompt.message(), QStringLiteral("Your Den has been updated to 0.2.7300."));
    press(prompt.primary_button());
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
}

TEST_F(FirmwareUpdate, DismissingTheDialogReturnsToLaunchWithoutAProcedure) {
    enter();
    // Only the dialog is rejected; the step itself has to notice and go back to launch.
    QMetaObject::invokeMethod(dialog(), "reject");
    view_rig::settle();
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(calls.made, 0);
    EXPECT_FALSE(screen->file_dialog_visible());
}

TEST_F(FirmwareUpdate, TheErrorQuestionsRetryOrCancel) {
    struct row {
        zov::firmware_update_proc::err_t error;
        const char* title;
        const char* primary;
        bool secondary_shown;
        // Rows that give no message of their own, such as cannot_begin, expect this text.
        const char* message = "Please power cycle the audio device and try again";
    };
    const row rows[] = {
        {zov::firmware_update_proc::session_failed, "Device connection lost.", "Retry", true},
        // Nothing failed: the unit updates itself online.
        {zov::firmware_update_proc::no_file_update, "Firmware Update", "OK", false,
         "The TRN12 takes no firmware update from a file. Den was not changed."},
        {zov::firmware_update_proc::cannot_begin, "Update Failed.", "Cancel", false},
        {zov::firmware_update_proc::update_failed, "Update Failed.", "Cancel", false},
        // A refused file blames the file, not the device, which was not touched.
        {zov::firmware_update_proc::wrong_file, "Update Failed.", "OK", false,
         "The chosen file is not a firmware update for Den, or its name does not match the version it "
         "holds. Den was not changed."},
        {zov::firmware_update_proc::unreadable_file, "Update Failed.", "OK", false,
         "The chosen file could not be read as a firmware update: it is missing, empty, too large or "
         "damaged. Den was not changed."},
    };
    auto& prompt = *owner->prompt_object();
    // The back end is kept through all rows, but each pass chooses a file again and so gets a
    // fresh fake. That is why the cancel and resume counts are compared with 1 in every row.
    for (const row& r : rows) {
        SCOPED_TRACE(r.message);
        enter();
        choose(folder.filePath(QStringLiteral("TRN12 v0.2.7300.upd")));
        // Puts the progress text on the screen first. Without it the status check below would pass
        // even if the error did not clear that text.
        report([&] { calls.progress(0.0); });
        report([&] { calls.error(r.error); });
        ASSERT_TRUE(prompt.active());
        // Under the question no update is in progress.
        EXPECT_EQ(text_of("statusMessage"), QStringLiteral("Den TRN12 Dalvren"));
        EXPECT_EQ(prompt.title(), QString::fromLatin1(r.title));
        EXPECT_EQ(prompt.message(), QString::fromLatin1(r.message));
        EXPECT_EQ(prompt.primary_button()->text(), QString::fromLatin1(r.primary));
        EXPECT_EQ(prompt.secondary_button()->visible(), r.secondary_shown);
        EXPECT_FALSE(prompt.tertiary_button()->visible());
        // The question stops the flash; the screen may be left meanwhile.
        EXPECT_FALSE(screen->busy());
        // Where a retry is offered, the primary button resumes the same procedure, and a second
        // error must bring the question back so that the secondary button can cancel. In the other
        // rows the primary button is itself the cancel. Both ways end with exactly one cancel.
        if (r.secondary_shown) {
            press(prompt.primary_button());
            EXPECT_EQ(calls.proc->resumes, 1);
            EXPECT_TRUE(screen->busy());
            report([&] { calls.error(r.error); });
            press(prompt.secondary_button());
        } else {
            press(prompt.primary_button());
        }
        EXPECT_EQ(calls.proc->cancels, 1);
        report([&] { calls.cancelled(); });
        EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
        // Reset before the new rig is made: a plain assignment would build the second rig while
        // the first still existed.
        rig.reset();
        rig = std::make_unique<view_rig>();
        rig->set_context_property(QStringLiteral("back_end_singleton"), owner.get());
    }
}

TEST_F(FirmwareUpdate, AnUpdateThatEndedOnAFailureOffersOnlyTheWayHome) {
    auto& prompt = *owner->prompt_object();
    enter();
    choose(folder.filePath(QStringLiteral("TRN12 v0.2.7300.upd")));
    ASSERT_TRUE(screen->busy());
    // The same session_failed that offers Retry in the table above must now offer no second
    // button, because the procedure has already ended and cannot be resumed.
    calls.proc->ended = true;
    report([&] { calls.error(zov::firmware_update_proc::session_failed); });
    ASSERT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), QStringLiteral("Update Failed."));
    EXPECT_FALSE(prompt.secondary_button()->visible());
    EXPECT_FALSE(screen->busy());
    press(prompt.primary_button());
    // No cancelled() was reported here. With cancel() answering false, the screen has to go home
    // by itself.
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
}

TEST_F(FirmwareUpdate, AnUpdateFileIsWrittenIntoAScriptedUnitThatComesBackWithItsVersion) {
    zov::testing::scoped_virtual_clock clock;
    speaker_unit_connection unit({.version = "0.2.7268"});
    // The unit restarts into the written version once the finish command arrived.
    auto flashed = std::make_shared<std::atomic<bool>>(false);
    unit.device->on_set("PRGF0", [flashed](auto member, auto, auto, std::string_view value, auto& replies) {
        *member = std::string(value);
        flashed->store(true);
        replies.emplace_back(";");
        return true;
    });
    // The answer changes only after the finish command, so a procedure that asks too early still
    // reads 0.2.7268.
    unit.device->on_get("IDS", [flashed](auto, auto, auto, auto& replies) {
        replies.push_back(flashed->load() ? "IDS0.2.7300;" : "IDS0.2.7268;");
        return true;
    });
    // Fills the unit's properties before the step is entered; the screen's current version,
    // checked below, is expected to match it.
    ASSERT_TRUE(zov::read_device_property(unit.holder->properties, unit.holder->helper, *unit.holder->profile,
                                          zov::property_names::firmware_version));
    zov::testing::temp_folder files{"zov_fw_screen"};
    // Three things agree in this file: the 7300 in its name, the 7300 it holds and the product id
    // of the unit. A change to one alone makes it a file to be refused.
    const std::string path =
        files.write("TRN12 v0.2.7300.upd",
                    zov::testing::firmware_file_multi(7300, zov::tarnels_t12_models::trn12.product_id(),
                                                      {zov::testing::firmware_sub_payload(0x11, 200, 3)}));
    real = true;
    enter(unit.holder);
    EXPECT_EQ(screen->current_version(), QStringLiteral("0.2.7268"));
    EXPECT_EQ(text_of("currentVersion"), QStringLiteral("Current version: 0.2.7268"));

    choose(QString::fromStdString(path));
    auto& prompt = *owner->prompt_object();
    // The real procedure makes its own reports from here on, so the test waits for the closing
    // prompt instead of calling report().
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(prompt.title(), QStringLiteral("Firmware update complete"));
    EXPECT_EQ(screen->status_message(), QStringLiteral("Den updated to 0.2.7300"));
    EXPECT_TRUE(unit.device->wait_for_command("PRGF01"));
    rig->screenshot(QStringLiteral("firmware_update_completed"));
    press(prompt.primary_button());
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
}

// The processor updates itself online: it is not asked for a file, and the
// user is told so without a word against the device.
TEST_F(FirmwareUpdate, AUnitThatTakesNoFileIsToldSoAndAskedForNone) {
    owner->firmware_update_controller()->device()->set({"Den", "HUX pb", "Corvith", "1"});
    auto unit = std::make_shared<zov::testing::scripted_connection>();
    auto holder = zov::make_connection_holder(zov::connection_helper(unit));
    holder->profile = &zov::gen3_models::hux_pb;
    real = true;
    // Uses show() and not enter(), since enter() waits for a file dialog that must not appear for
    // this unit.
    show(holder);
    auto& prompt = *owner->prompt_object();
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }));
    EXPECT_EQ(prompt.title(), QStringLiteral("Firmware Update"));
    EXPECT_EQ(prompt.message(), QStringLiteral("The HUX pb takes no firmware update from a file. Den was not "
                                               "changed."));
    EXPECT_EQ(prompt.primary_button()->text(), QStringLiteral("OK"));
    EXPECT_FALSE(prompt.secondary_button()->visible());
    EXPECT_FALSE(dialog_shown());
    EXPECT_EQ(text_of("statusMessage"), QStringLiteral("Den HUX pb Corvith"));
    rig->screenshot(QStringLiteral("firmware_update_no_file_update"));
    press(prompt.primary_button());
    ASSERT_TRUE(view_rig::wait_until([&] { return owner->current_state() == APP_STATE::LAUNCH; }));
    // Stricter than the refused-file test below: not even the version is asked over this
    // connection.
    EXPECT_TRUE(unit->sent.empty());
}

// A file that cannot be used is refused with its reason before the unit is
// touched: nothing but its version is asked, so it never enters update mode.
TEST_F(FirmwareUpdate, AFileThatCannotBeUsedLeavesTheUnitAsItWas) {
    zov::testing::temp_folder files{"zov_fw_refused"};
    const std::string sparse = files.write("huge TRN12 v0.2.7300.upd", "");
    // Grows the empty file to 3,000,000,000 bytes without writing any content. That is more than a
    // signed 32-bit size can hold (2,147,483,647).
    std::filesystem::resize_file(sparse, 3'000'000'000ull);
    struct refused {
        std::string path;
        const char* message;
    };
    const char* const wrong =
        "The chosen file is not a firmware update for Den, or its name does not match the "
        "version it holds. Den was not changed.";
    const char* const unreadable = "The chosen file could not be read as a firmware update: it is missing, "
                                   "empty, too large or damaged. Den was not changed.";
    // The first file keeps a matching name and version and differs only in its product id, one
    // above the unit's. The others are five bytes long, empty and far too large. The differing
    // prefixes keep them apart in one folder.
    const refused cases[] = {
        {files.write("other TRN12 v0.2.7300.upd",
                     zov::testing::firmware_file_multi(7300, zov::tarnels_t12_models::trn12.product_id() + 1,
                                                       {zov::testing::firmware_sub_payload(0x11, 200, 3)})),
         wrong},
        {files.write("five TRN12 v0.2.7300.upd", "UPD\x01\x02"), unreadable},
        {files.write("empty TRN12 v0.2.7300.upd", ""), unreadable},
        {sparse, unreadable},
    };
    auto& prompt = *owner->prompt_object();
    for (const refused& c : cases) {
        SCOPED_TRACE(c.path);
        // A new unit for each file, so the command list checked below holds nothing from an
        // earlier case.
        speaker_unit_connection unit({.version = "0.2.7268"});
        real = true;
        enter(unit.holder);
        choose(QString::fromStdString(c.path));
        ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }, std::chrono::minutes(1)));
        EXPECT_EQ(prompt.title(), QStringLiteral("Update Failed."));
        EXPECT_EQ(prompt.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(text_of("statusMessage"), QStringLiteral("Den TRN12 Dalvren"));
        const auto sent = unit.device->commands();
        // An empty list passes too: the version query is allowed, not required, and any other
        // command fails the case.
        EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const std::string& c) { return c == "IDS?"; }))
            << sent.size() << " commands";
        press(prompt.primary_button());
        // The real procedure confirms the cancel in its own time, so the return to launch is
        // waited for instead of being checked at once.
        ASSERT_TRUE(view_rig::wait_until([&] { return owner->current_state() == APP_STATE::LAUNCH; }));
        rig.reset();
        rig = std::make_unique<view_rig>();
        rig->set_context_property(QStringLiteral("back_end_singleton"), owner.get());
    }
}

} // namespace
} // namespace zov3_qml_cpp::testing
