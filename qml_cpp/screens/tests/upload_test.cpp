// The upload step as a user meets it: the view over the real screen, once
// uploading a calculated document into the simulated processor of the
// demonstration mode, and once over a fake procedure whose callbacks a test
// thread makes, for the lost connection, the cancel and odd progress.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/demo_document.h"
#include "tests/support/lib/engine_session.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include <QQuickItem>
#include <gtest/gtest.h>

#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qupload_screen.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Records what the screen asks of it; the test makes its callbacks.
class fake_upload final : public zov::upload_proc {
public:
    void start() override { ++starts; }
    void resume() override { ++resumes; }
    // Counts refused requests too. The answer decides what the screen does next: true puts it in
    // cancelling, false in cancel_pending, where it waits for the upload's own end.
    bool cancel() override {
        ++cancels;
        return accept_cancel && !ended;
    }
    // As a real procedure whose task ended on an unexpected failure.
    bool failed() const override { return ended; }
    // Always the opposite of failed(): setting ended switches both answers at once.
    bool active() const override { return !ended; }
    int starts = 0, resumes = 0, cancels = 0;
    // Set to false to play a procedure that can no longer be stopped; the test then reports
    // completion instead of cancellation.
    bool accept_cancel = true;
    bool ended = false;
};

// What the screen handed to the newest fake procedure. It is replaced whole on every visit, so
// counters read through proc start again from zero.
struct upload_calls {
    std::function<void(zov::upload_proc::err_t)> error;
    std::function<void()> cancelled, completed;
    std::function<void(unsigned, unsigned)> progress;
    std::string name;
    // Not owned: the unique_ptr returned by the factory passes ownership to the screen.
    fake_upload* proc = nullptr;
};

// Holds one screen and one view for a test, over either a real upload procedure or the fake. With
// the fake, the test makes the callbacks on the procedure thread and then uses wait_idle before it
// looks at the screen, so that their effects have arrived.
class Upload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    // Builds the screen and its view once (the screen registers with the
    // owner for good); every call enters the step.
    void enter(upload_links links) {
        // On a later call the new links are dropped and the first ones stay in use. This works for
        // enter_fake because its lambdas go through the fixture and read saved_at and write calls
        // afresh.
        if (screen) {
            owner.show(RUN_ZOV_STATE::UPLOAD);
            return;
        }
        screen = std::make_unique<qupload_screen>(owner, std::move(links));
        // These values come back in the texts the tests expect: the headings name Living Room, and
        // the progress line begins with Hux HUX pb.
        device.set({"Living Room", "HUX pb", "Hux", "0001"});
        ASSERT_TRUE(rig.load(
            QStringLiteral("qrc:/views/zov/Upload.qml"),
            {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())},
             {QStringLiteral("device"), QVariant::fromValue<QObject*>(&device)},
             {QStringLiteral("picture"), QUrl(QStringLiteral("qrc:/imgs/devices/device_hux_pb.png"))}}));
        owner.show(RUN_ZOV_STATE::UPLOAD);
    }
    // The screen over the fake procedure, for a document saved at `path`.
    void enter_fake(std::string path = {}) {
        // Must be set before enter, because entering the step asks for the path and passes the
        // name made from it to the procedure's factory.
        saved_at = std::move(path);
        enter({&connection, [this]() -> const zov::persisted_file& { return document; },
               [this] { return saved_at; },
               [this](std::shared_ptr<zov::connection_holder>, std::string name, const zov::persisted_file*,
                      auto error, auto cancelled, auto completed, auto progress) {
                   auto proc = std::make_unique<fake_upload>();
                   // proc.get() is taken here because the next line moves the pointer away.
                   calls = {error, cancelled, completed, progress, name, proc.get()};
                   return std::unique_ptr<zov::upload_proc>(std::move(proc));
               }});
    }
    // A missing item gives an empty string rather than a null access, so a comparison with an
    // expected text fails with a readable message.
    QString text_of(const char* name) const {
        QQuickItem* item = rig.find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // Settling after the press lets the queued work and the view catch up before the test checks
    // moves or texts.
    void press_prompt(qbutton* button) {
        button->invoke_action();
        view_rig::settle();
    }

    zov::testing::test_owner owner;
    // Stays null: the fake factory ignores the holder. Tests with the real procedure link to their
    // session's holder instead.
    std::shared_ptr<zov::connection_holder> connection;
    zov::persisted_file document;
    std::string saved_at;
    upload_calls calls;
    // Declared before the screen, so it outlives the screen and the procedure the screen owns.
    zov::testing::procedure_thread thread;
    qt_device_information device;
    std::unique_ptr<qupload_screen> screen;
    // Last member, hence destroyed first: the view holds plain pointers to the screen and the
    // device and must go before them.
    view_rig rig;
};

TEST_F(Upload, UploadsTheCalculatedDocumentIntoTheDemonstrationProcessorAndReturnsToTheReview) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    session.document = zov::integration::calculated_demo_document();
    // Establishes the starting point; without it the valid correction at the end could be one the
    // device already had.
    ASSERT_FALSE(session.correction_valid());
    std::string uploaded_name;
    enter({&session.holder, [&]() -> const zov::persisted_file& { return session.document; },
           [] { return std::string("/home/user/rooms/Living Room.v2.zov3"); },
           [&](auto holder, std::string name, auto doc, auto error, auto cancelled, auto completed,
               auto progress) {
               // Notes the name on its way to the real procedure, the one value of this call that
               // the test cannot read from the screen.
               uploaded_name = name;
               return zov::make_upload_proc(holder, name, doc, error, cancelled, completed, progress);
           }});
    // Checked before wait_until turns events, so the page is seen while the upload is still under
    // way.
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(text_of("uploadHeading").startsWith(QStringLiteral("Uploading to Living Room")));
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Upload Completed"));
    // The directory and the last extension are removed, and no more: Living Room.v2.zov3 gives
    // Living Room.v2, with the inner dot kept.
    EXPECT_EQ(uploaded_name, "Living Room.v2");
    EXPECT_EQ(text_of("uploadHeading"), QStringLiteral("Uploaded to Living Room"));
    EXPECT_EQ(text_of("uploadProgress"), QStringLiteral("Hux HUX pb: Upload Complete"));
    EXPECT_FALSE(screen->cancel_button()->enabled());
    rig.screenshot(QStringLiteral("upload_completed"));
    press_prompt(owner.prompt().primary_button());
    // The move is made by answering the prompt, so the list holds this single entry.
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
    EXPECT_TRUE(session.correction_valid());
}

// A cancel after the upload began writing leaves the device without a valid
// correction: the page and the prompt say so, and Upload Again puts one back.
TEST_F(Upload, CancelAtAFifthSaysTheCorrectionWasRemovedAndUploadAgainPutsOneBack) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    session.document = zov::integration::calculated_demo_document();
    // Shared because the progress callback is copied into the procedure and sets the flag on
    // another thread while this one polls it.
    auto at_a_fifth = std::make_shared<std::atomic<bool>>(false);
    // Holds the upload back until the test has pressed Cancel. The future is shared because the
    // lambda that waits on it must be copyable to serve as a progress callback.
    std::promise<void> cancelled;
    std::shared_future<void> go_on = cancelled.get_future().share();
    int uploads = 0;
    enter({&session.holder, [&]() -> const zov::persisted_file& { return session.document; },
           [] { return std::string("/home/user/rooms/Living Room.zov3"); },
           [&](auto holder, std::string name, auto doc, auto error, auto cancel, auto completed,
               auto progress) {
               // The first upload holds at a fifth until Cancel has been pressed.
               auto held = [at_a_fifth, go_on, progress, first = ++uploads == 1](unsigned done,
                                                                                 unsigned total) {
                   // Passed on before the hold, so the screen has been given this report when the
                   // upload stops.
                   progress(done, total);
                   // Compares without division: with a total of 12, two steps give 10 and go on,
                   // three give 15 and hold. The flag makes it hold once, and first, fixed when
                   // the procedure is made, lets the second upload run through.
                   if (first && !*at_a_fifth && done * 5 >= total) {
                       *at_a_fifth = true;
                       // Blocks the thread that reports progress, not the GUI thread, which has to
                       // stay free to take the click on Cancel.
                       go_on.wait();
                   }
               };
               return zov::make_upload_proc(holder, name, doc, error, cancel, completed, held);
           }});
    ASSERT_TRUE(view_rig::wait_until([&] { return at_a_fifth->load(); }, std::chrono::minutes(1)));
    ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    // Released only after the click. In the other order the upload could run on, perhaps to its
    // end, before Cancel was pressed.
    cancelled.set_value();
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Upload Cancelled"));
    // Proves that writing had begun, which the page's text depends on, and makes the valid
    // correction at the end the second upload's work.
    ASSERT_FALSE(session.correction_valid());
    EXPECT_EQ(text_of("uploadError"),
              QStringLiteral("The upload was cancelled. The device's earlier correction was removed; upload "
                             "again to correct your room."));
    EXPECT_EQ(owner.prompt().secondary_button()->text(), QStringLiteral("Upload Again"));
    rig.screenshot(QStringLiteral("upload_cancelled_correction_removed"));

    press_prompt(owner.prompt().secondary_button());
    // Relies on the press having closed the first prompt; if that were still up, the wait would
    // end at once and the title below would be the old one.
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Upload Completed"));
    EXPECT_TRUE(session.correction_valid());
    press_prompt(owner.prompt().primary_button());
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
}

TEST_F(Upload, ALostConnectionAsksRetryWhichKeepsTheProgressUntilTheNextReport) {
    enter_fake();
    // No path was given, so the document has no file name and the upload gets this fallback.
    EXPECT_EQ(calls.name, "ZOV Solvane");
    EXPECT_EQ(calls.proc->starts, 1);
    // Queued ahead of the error, so the prompt finds the upload at one of four steps, which is 25
    // percent.
    thread.run([&] { calls.progress(1, 4); });
    thread.run([&] { calls.error(zov::upload_proc::upload_failed); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_FLOAT_EQ(screen->percent_complete(), 25.0F);
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Device connection lost."));
    EXPECT_EQ(screen->error_message(), QStringLiteral("Please power cycle the audio device and try again"));
    EXPECT_EQ(text_of("uploadError"), screen->error_message());
    EXPECT_EQ(text_of("uploadProgress"), QStringLiteral("Hux HUX pb: 25.0% Completed"));
    rig.screenshot(QStringLiteral("upload_connection_lost"));
    press_prompt(owner.prompt().primary_button());
    // Retry goes on with the same procedure: had the screen made a new one, calls.proc would point
    // to it and its count would be zero.
    EXPECT_EQ(calls.proc->resumes, 1);
    EXPECT_TRUE(screen->error_message().isEmpty());
    // The error text is cleared, but the percentage is left alone until the procedure reports
    // again, here with 3 of 4.
    EXPECT_FLOAT_EQ(screen->percent_complete(), 25.0F);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);
    thread.run([&] { calls.progress(3, 4); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_FLOAT_EQ(screen->percent_complete(), 75.0F);
}

TEST_F(Upload, CancelInTheErrorPromptEndsInUploadCancelledAndTheReview) {
    enter_fake();
    thread.run([&] { calls.error(zov::upload_proc::upload_failed); });
    ASSERT_TRUE(thread.wait_idle());
    press_prompt(owner.prompt().secondary_button());
    // The press only asks the procedure to stop. The screen announces the cancellation after the
    // procedure has confirmed it through its callback.
    EXPECT_EQ(calls.proc->cancels, 1);
    EXPECT_TRUE(screen->error_message().isEmpty());
    thread.run([&] { calls.cancelled(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Upload Cancelled"));
    // The prompt alone does not leave the step; the user's OK does.
    EXPECT_TRUE(owner.moves.isEmpty());
    // The page does not claim an upload that did not happen.
    EXPECT_EQ(text_of("uploadHeading"), QStringLiteral("Not uploaded to Living Room"));
    EXPECT_EQ(text_of("uploadError"), QStringLiteral("The upload was cancelled."));
    press_prompt(owner.prompt().primary_button());
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
}

// The program must end: a running upload is let finish, since a cut one leaves
// the device's correction marked invalid, and a failure meanwhile is not asked
// about; an upload that already waits for Retry or Cancel is cancelled.
TEST_F(Upload, QuittingLetsARunningUploadFinishAndCancelsOneThatWaitsForAnAnswer) {
    enter_fake();
    thread.run([&] { calls.progress(1, 4); });
    ASSERT_TRUE(thread.wait_idle());
    // True while the upload runs on: nothing has been cancelled and the screen stays busy.
    EXPECT_TRUE(screen->stop_for_quit());
    EXPECT_EQ(calls.proc->cancels, 0);
    EXPECT_TRUE(screen->busy());
    thread.run([&] { calls.error(zov::upload_proc::upload_failed); });
    ASSERT_TRUE(thread.wait_idle());
    // With the program ending, nobody is asked: the screen answers the failure with a cancel
    // itself, and the step ends when the procedure confirms it.
    EXPECT_EQ(calls.proc->cancels, 1);
    EXPECT_NE(owner.prompt().title(), QStringLiteral("Device connection lost."));
    thread.run([&] { calls.cancelled(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_FALSE(screen->busy());

    // A new visit asks again; the program's end then answers Cancel.
    owner.prompt().close();
    // Makes a new fake, so the single cancel counted below belongs to this visit and not to the
    // one before.
    enter_fake();
    thread.run([&] { calls.error(zov::upload_proc::upload_failed); });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_EQ(owner.prompt().title(), QStringLiteral("Device connection lost."));
    // False this time, since the upload stands still waiting for an answer. The cancel is sent
    // during this call, and resume is not used.
    EXPECT_FALSE(screen->stop_for_quit());
    EXPECT_EQ(calls.proc->cancels, 1);
    EXPECT_EQ(calls.proc->resumes, 0);
}

TEST_F(Upload, TheCancelButtonWaitsForTheProcedureAndARefusedCancelStillEndsInTheReview) {
    const auto cancelled = [](upload_calls& c) { c.cancelled(); };
    const auto completed = [](upload_calls& c) { c.completed(); };
    // Both rounds use the same screen with a new fake, so the second also shows that a cancelled
    // visit leaves nothing behind that blocks the next.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        owner.moves.clear();
        enter_fake();
        calls.proc->accept_cancel = accepted;
        ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
        EXPECT_EQ(screen->work_state(), accepted ? qsub_screen::cancelling : qsub_screen::cancel_pending);
        // A refused cancel means the upload runs to its end, so that round reports completion.
        thread.run([&, accepted] { accepted ? cancelled(calls) : completed(calls); });
        ASSERT_TRUE(thread.wait_idle());
        EXPECT_EQ(owner.prompt().title(),
                  accepted ? QStringLiteral("Upload Cancelled") : QStringLiteral("Upload Completed"));
        press_prompt(owner.prompt().primary_button());
        // The same end state in both rounds: the prompt tells the truth about the upload, while
        // the step still honours the user's wish to leave.
        EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
        EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
        rig.screenshot(QStringLiteral("upload_cancel_pressed"));
    }
}

// Every way the upload's work can end for the user leaves the step for the
// review, or leaves a way there; none keeps the step busy. Quit and the
// window's close ask the screen for the same leave as Home.
TEST_F(Upload, EveryWayOutOfTheWorkReachesTheReview) {
    // One way for the work to end: act brings it about, and the loop below checks the prompt,
    // answers it and compares the moves.
    struct row {
        const char* way;
        std::function<void()> act;
        QString title;    // the prompt that says what happened, empty: none
        QStringList then; // the prompt's buttons pressed after it, by text
    };
    // ended is set before the callback is queued, because the screen can ask failed() or active()
    // while it handles the error. With true the task is over and the prompt offers just OK; with
    // false it offers Retry and Cancel.
    const auto fail = [this](zov::upload_proc::err_t error, bool ended) {
        calls.proc->ended = ended;
        thread.run([this, error] { calls.error(error); });
        ASSERT_TRUE(thread.wait_idle());
    };
    const auto cancelled = [this] {
        thread.run([this] { calls.cancelled(); });
        ASSERT_TRUE(thread.wait_idle());
    };
    const row rows[] = {
        {"unexpected failure", [&] { fail(zov::upload_proc::upload_failed, true); }, "Upload Failed", {"OK"}},
        {"refused document",
         [&] { fail(zov::upload_proc::document_refused, true); },
         "Upload Failed",
         {"OK"}},
        {"retryable error, then Cancel",
         [&] {
             fail(zov::upload_proc::upload_failed, false);
             // The secondary button of the retry prompt is Cancel; the primary one would resume
             // the upload.
             press_prompt(owner.prompt().secondary_button());
             cancelled();
         },
         "Upload Cancelled",
         {"OK"}},
        {"Cancel",
         [&] {
             ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
             cancelled();
         },
         "Upload Cancelled",
         {"OK"}},
        {"Home while busy, then Cancel",
         [&] {
             owner.set_current_state(APP_STATE::LAUNCH, {});
             // Home is refused while the upload runs, and the owner records the attempt. Taking
             // the entry out leaves the list empty, so the final comparison sees just the move to
             // the review.
             EXPECT_EQ(owner.moves.takeFirst(), QStringLiteral("APP_STATE.LAUNCH (refused)"));
             ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
             cancelled();
         },
         "Upload Cancelled",
         {"OK"}},
        {"Quit or window close after a failure",
         [&] {
             fail(zov::upload_proc::upload_failed, true);
             // The failure prompt has not been answered, yet the step no longer counts as busy, so
             // the close that follows is not refused.
             EXPECT_FALSE(screen->busy());
             owner.set_current_state(APP_STATE::CLOSING, {});
         },
         "",
         {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.way);
        owner.moves.clear();
        // A prompt left over from one row would otherwise pass for the next row's own.
        if (owner.prompt().active())
            owner.prompt().close();
        enter_fake();
        r.act();
        view_rig::settle();
        // The row with an empty title leaves without answering a prompt, so these checks do not
        // apply to it.
        if (!r.title.isEmpty()) {
            ASSERT_TRUE(owner.prompt().active());
            EXPECT_EQ(owner.prompt().title(), r.title);
            EXPECT_FALSE(screen->busy());
            // Nothing is offered that cannot work: no Retry of an ended task.
            EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
        }
        for (const QString& button : r.then) {
            ASSERT_EQ(owner.prompt().primary_button()->text(), button);
            press_prompt(owner.prompt().primary_button());
        }
        // An empty title marks the row that closes the program; the others end in the review.
        const QString where =
            r.title.isEmpty() ? QStringLiteral("APP_STATE.CLOSING") : QStringLiteral("RUN_ZOV_STATE.REVIEW");
        // Compares the whole list, so a second move or a refused one fails as well.
        EXPECT_EQ(owner.moves, QStringList{where});
        EXPECT_FALSE(screen->busy());
    }
}

TEST_F(Upload, ADocumentTheDeviceRefusesNamesTheCauseAndPutsTheDeviceBack) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(session.open("HUX pb"));
    // Remembered rather than assumed, so the last check holds whether or not the simulated device
    // starts with a correction.
    const bool held_a_correction = session.correction_valid();
    // Nothing measured or calculated for this device: its profile cannot make the upload's commands.
    zov::persisted_file refused;
    // Uses the real factory directly, so the refusal comes from the procedure itself and not from
    // a callback made by the test.
    enter({&session.holder, [&]() -> const zov::persisted_file& { return refused; },
           [] { return std::string(); }, zov::make_upload_proc});
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Upload Failed"));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("does not accept this document")))
        << owner.prompt().message().toStdString();
    // The cause is the document, so the prompt must not send the user looking for a connection
    // problem.
    EXPECT_FALSE(owner.prompt().message().contains(QStringLiteral("connection")));
    EXPECT_EQ(owner.prompt().primary_button()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
    EXPECT_FALSE(screen->busy());
    // Together with the empty secondary button this leaves OK as the way on; the step does not
    // offer to try the same document again.
    EXPECT_FALSE(screen->continue_button()->enabled());
    EXPECT_EQ(text_of("uploadError"), screen->error_message());
    EXPECT_EQ(text_of("uploadHeading"), QStringLiteral("Not uploaded to Living Room"));
    EXPECT_EQ(text_of("uploadProgress"), QStringLiteral("Hux HUX pb: Upload Stopped"));
    rig.screenshot(QStringLiteral("upload_refused"));
    press_prompt(owner.prompt().primary_button());
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
    // Nothing was written: the device holds what it held.
    EXPECT_EQ(session.correction_valid(), held_a_correction);
}

TEST_F(Upload, ProgressAndNames) {
    struct row {
        std::string path;
        unsigned done, total;
        const char* name;
        float percent;
    };
    // The edge cases: 0 of 0 must give 0 percent and not a division by zero, 1 of 3 a fraction,
    // and 5 of 5 exactly 100. The names cover the fallback without a path and a name with an inner
    // dot, where a.b.zov3 becomes a.b.
    const row rows[] = {
        {"", 0, 0, "ZOV Solvane", 0.0F},
        {"/rooms/Den.zov3", 1, 3, "Den", 100.0F / 3.0F},
        {"/rooms/a.b.zov3", 5, 5, "a.b", 100.0F},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        // The screen exists from the first row on, so a changed name shows that the path is asked
        // for again on each visit.
        enter_fake(r.path);
        EXPECT_EQ(calls.name, r.name);
        thread.run([&] { calls.progress(r.done, r.total); });
        // Also keeps the row alive for the callback, which holds it by reference.
        ASSERT_TRUE(thread.wait_idle());
        EXPECT_FLOAT_EQ(screen->percent_complete(), r.percent);
    }
}

} // namespace
} // namespace zov3_qml_cpp
