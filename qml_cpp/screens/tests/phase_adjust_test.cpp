// The automatic phase adjustment as a user meets it. A fake calibrator,
// driven from a procedure thread, shows the trial curves, the status line
// and the upload request; a run in the virtual room (the scripted device of
// the calibration tests, with its microphone) measures, chooses the phase
// and leaves the phase filters in the open document.

#include <cmath>

#include <QCoreApplication>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/screens/qphase_adjust_screen.h"
#include "qml_cpp/shell/translation_controller.h"
#include "tests/support/procs/proc_fixtures.h"
#include "tests/support/procs/room_phase.h"
#include "tests/support/procs/virtual_room.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using proc_t = zov::auto_phase_calibrator_proc;

// Records what the screen asks of it; the test makes its callbacks.
class fake_calibrator final : public proc_t {
public:
    // The fake only keeps the callbacks and returns at once, so nothing is measured and no state
    // changes until a test calls one of them. They are meant to be called on the procedure thread,
    // as a real run reports from a thread of its own.
    void start_measuring(std::function<void()> prompt, curve_callback first, curve_callback curve,
                         std::function<void(err_t)> error, std::function<void()> paused,
                         std::function<void()> canceled,
                         std::function<void(phase_filter_dictionary)> complete) override {
        on_prompt = std::move(prompt);
        on_first = std::move(first);
        on_curve = std::move(curve);
        on_error = std::move(error);
        on_paused = std::move(paused);
        on_canceled = std::move(canceled);
        on_complete = std::move(complete);
    }
    void resume() override { ++resumes; }
    void pause() override { ++pauses; }
    // The answer tells whether a run is still there to stop. While it is true the screen waits for
    // on_canceled before it leaves, so a test that cancels must make that call itself. Once
    // `ended` is set the answer is false and no confirmation is due.
    bool cancel() override {
        ++cancels;
        return !ended;
    }
    // As a real procedure whose task ended on an unexpected failure.
    bool failed() const override { return ended; }
    bool writing_device() const override { return writing; }
    bool writing = false;
    bool active() const override { return !ended; }
    std::vector<unrestored_phase> unrestored_phases() const override { return unrestored; }
    std::vector<const zov::speaker*> unread_speakers() const override { return unread; }
    void accept_unknown() override { ++accepted; }
    // One flag drives three answers: cancel() turns false, failed() turns true and active() turns
    // false. Set it before on_error is called, because the same error is otherwise shown as one
    // the user can continue from.
    bool ended = false;
    // Fill this before on_canceled is called: the notice the screen then shows is built from these
    // entries.
    std::vector<unrestored_phase> unrestored;
    std::vector<const zov::speaker*> unread;
    int accepted = 0;

    std::function<void()> on_prompt, on_paused, on_canceled;
    // Both take the speaker, the response, its level in dB and the trial phase in degrees, in that
    // order. on_first opens a pass and empties the graph, while on_curve adds to what is already
    // drawn.
    curve_callback on_first, on_curve;
    std::function<void(err_t)> on_error;
    std::function<void(phase_filter_dictionary)> on_complete;
    int resumes = 0, pauses = 0, cancels = 0;
};

// A smooth response around `level` dB.
zov::CCurve response(double level) {
    std::vector<double> hz, v, p;
    // Twelve points to the octave from 10 Hz: 24000 / 10 is about 11.23 octaves, so the loop makes
    // 135 points and stops below 24 kHz.
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0)) {
        hz.push_back(f);
        // The dip is 6 dB deep at 80 Hz, where the logarithm is zero, and fades to both sides. For
        // a level of 71.2 the curve holds 65.2 dB at 80 Hz and about 71.1 dB at 10 Hz.
        v.push_back(level - 6.0 * std::exp(-std::pow(std::log(f / 80.0), 2.0)));
        p.push_back(0.0);
    }
    // The three arrays are passed as bare pointers of one type, magnitudes first, then phases,
    // then frequencies, so the compiler would not notice a swap. They must have equal lengths,
    // which the loop ensures by pushing one value to each in every turn.
    return zov::CCurve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(),
                       hz.data());
}

// Holds one screen over one view. A test enters the step with the fake or a real procedure, makes
// the procedure's callbacks through `thread`, waits for it to be idle, and then reads the screen,
// the view, the owner's prompt and the moves the owner recorded.
class PhaseAdjust : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    void enter(phase_adjust_links links) {
        // The screen and its view are made by the first call alone. A later call in the same test
        // only shows the step again, and the links passed to it are dropped, so a test cannot
        // change the factory or the handles this way.
        if (!screen) {
            screen = std::make_unique<qphase_adjust_screen>(owner, std::move(links));
            ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/summary/PhaseAdjust.qml"),
                                 {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        }
        owner.show(RUN_ZOV_STATE::PHASE_ADJUST);
        view_rig::settle();
    }
    void enter_fake() {
        // The links point at the fixture's own members, so a test can set `connection` or fill
        // `document` before entering. Both handles stay null in the tests that don't set them,
        // which is enough because the factory ignores them.
        enter({&connection, &microphone, [this]() -> zov::persisted_file& { return document; },
               [this](std::shared_ptr<zov::connection_holder>, std::shared_ptr<zov::microphone_handle>,
                      const zov::file* given) {
                   // The addresses are compared, not the contents: the procedure must be given the
                   // open document itself.
                   EXPECT_EQ(given, &document);
                   auto made = std::make_unique<fake_calibrator>();
                   // The pointer is taken before ownership goes to the screen through the return
                   // value. The fixture only observes the fake and must not delete it.
                   fake = made.get();
                   return std::unique_ptr<proc_t>(std::move(made));
               }});
    }
    // Reads the text the view shows and not the screen's property, so a binding lost in the view
    // fails the test as well.
    QString status() const { return rig.find(QStringLiteral("phaseStatus"))->property("text").toString(); }

    zov::testing::test_owner owner;
    std::shared_ptr<zov::connection_holder> connection;
    std::shared_ptr<zov::microphone_handle> microphone;
    zov::persisted_file document;
    fake_calibrator* fake = nullptr;
    zov::testing::procedure_thread thread;
    // Members are destroyed in reverse order: the view first, then the screen it is bound to, and
    // after that the thread, the document, the handles and the owner that the screen refers to.
    // Keep the rig last and the owner first.
    std::unique_ptr<qphase_adjust_screen> screen;
    view_rig rig{QSize(1280, 720)};
};

TEST_F(PhaseAdjust, TrialCurvesAreNamedByPhaseAndLevelAndTheFirstOfAPassClearsTheGraph) {
    enter_fake();
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);
    EXPECT_EQ(status(), QStringLiteral("Please wait while measuring ..."));
    EXPECT_EQ(rig.find(QStringLiteral("phaseHeading"))->property("text").toString(),
              QStringLiteral("Automatic Phase Adjust"));

    // The callback comes from another thread, so the screen is read only after wait_idle. Reading
    // it earlier would race with the call.
    thread.run([&] { fake->on_prompt(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_TRUE(status().startsWith(QStringLiteral("From the primary listening position")));
    // The count is taken just before the click, so the check is on the one resume the click
    // causes, whatever the screen asked for earlier.
    const int resumes = fake->resumes;
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    EXPECT_EQ(fake->resumes, resumes + 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);

    const zov::speaker* sub = zov::basic_speaker::subwoofer();
    thread.run([&] {
        fake->on_first(sub, response(71.2), 71.2, 0.0);
        // The legend rounds the level to two decimals and leaves the phase without any: 74.324 dB
        // at 60 degrees becomes "60 (74.32)", and 71.2 becomes "71.20".
        fake->on_curve(sub, response(74.324), 74.324, 60.0);
        fake->on_curve(sub, response(73.05), 73.05, 120.0);
    });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->graph()->plot_count() == 3u; }));
    EXPECT_EQ(screen->legend()->names(), (QStringList{"0 (71.20)", "60 (74.32)", "120 (73.05)"}));
    EXPECT_EQ(screen->graph()->home_y_range().second, 90.0);
    rig.screenshot(QStringLiteral("phase_adjust_trials"));

    // A second pass begins with one curve, so the count must fall from three to one. Had the graph
    // not been emptied it would rise to four.
    thread.run([&] { fake->on_first(sub, response(70.0), 70.0, 105.0); });
    ASSERT_TRUE(thread.wait_idle());
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->graph()->plot_count() == 1u; }));
    EXPECT_EQ(screen->legend()->names(), (QStringList{"105 (70.00)"}));
    // The arguments and the text run in opposite order: the level is passed first, but the phase
    // is written first.
    EXPECT_EQ(qphase_adjust_screen::plot_name(74.32, 60.0), QStringLiteral("60 (74.32)"));
}

TEST_F(PhaseAdjust, EachErrorShowsItsStatusAndTheSeriousOnesPause) {
    enter_fake();
    // A null `status` stands for the long audio text, which two of the errors share. `is_error`
    // and `pauses` are separate because a pause need not be an error: auto_phase_paused stops the
    // work without marking one.
    struct row {
        proc_t::err_t error;
        const char* status;
        bool is_error;
        bool pauses;
    };
    const QString audio = QStringLiteral("ZOV could not complete measuring due to a critical audio problem. "
                                         "Check microphone and speaker connections.");
    const row rows[] = {
        {proc_t::noisy_measurement, "Excessive background noise or insufficient volume level.", false, false},
        {proc_t::continuing_from_primary_position, "Continuing measurement from the primary position.", false,
         false},
        {proc_t::audio_quality_failure, nullptr, true, true},
        {proc_t::network_failure, "Unable to discover audio devices. Check network connections.", true, true},
        {proc_t::audio_capture_failure, nullptr, true, true},
        {proc_t::auto_phase_paused, "Auto phase is paused, press resume to continue", false, true},
        {static_cast<proc_t::err_t>(42), "", false, false},
    };
    for (const row& r : rows) {
        // The lambda refers to the loop's row, which is sound because wait_idle ends the call
        // before the loop goes on to the next one.
        thread.run([&] { fake->on_error(r.error); });
        ASSERT_TRUE(thread.wait_idle());
        const QString expected = r.status ? QString::fromLatin1(r.status) : audio;
        EXPECT_EQ(screen->status_message(), expected) << int(r.error);
        EXPECT_EQ(status(), expected) << int(r.error);
        EXPECT_EQ(screen->has_error(), r.is_error) << int(r.error);
        // Rows that do not pause must leave the work running. An unknown value such as 42
        // therefore shows an empty status, marks no error and does not interrupt the measurement.
        EXPECT_EQ(screen->work_state(), r.pauses ? qsub_screen::paused : qsub_screen::working)
            << int(r.error);
        if (r.error == proc_t::network_failure)
            rig.screenshot(QStringLiteral("phase_adjust_error"));
        // Each row expects to start from working, so a paused screen is continued through its
        // button before the next error. Without this the next row that does not pause would find
        // the state left by the row before.
        if (screen->work_state() == qsub_screen::paused) {
            ASSERT_TRUE(rig.click(QStringLiteral("continue")));
        }
        EXPECT_FALSE(owner.prompt().active());
    }
    EXPECT_TRUE(owner.moves.isEmpty());
}

TEST_F(PhaseAdjust, ARunThatEndedOnAFailureOffersOnlyTheWayBackToTheReview) {
    enter_fake();
    ASSERT_TRUE(screen->busy());
    const int resumes = fake->resumes;
    // This is the only difference from the network_failure row of the error table, which leaves
    // Continue usable. With the run over there is nothing to resume, so the same error must end in
    // a prompt.
    fake->ended = true;
    thread.run([&] { fake->on_error(proc_t::network_failure); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Phase Adjust Stopped"));
    EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->continue_button()->enabled());
    EXPECT_TRUE(screen->has_error());
    EXPECT_EQ(fake->resumes, resumes);
    owner.prompt().primary_button()->invoke_action();
    view_rig::settle();
    // The move comes without on_canceled being called, since a run that has ended will not confirm
    // anything.
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
}

TEST_F(PhaseAdjust, WithoutAnUploadedCorrectionUploadNowLeadsToTheUpload) {
    enter_fake();
    document.current_profile = zov::basic_speaker_profile::profile_1();
    thread.run([&] { fake->on_error(proc_t::corrections_not_uploaded); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_TRUE(screen->has_error());
    // The work is held, not ended, while the prompt is open: the run is cancelled only by the
    // choice made there.
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    ASSERT_TRUE(owner.prompt().active());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("ZOV Corrections Upload Needed"));
    EXPECT_EQ(owner.prompt().primary_button()->text(), QStringLiteral("Upload Now"));
    EXPECT_EQ(owner.prompt().secondary_button()->text(), QStringLiteral("Return to Review"));
    EXPECT_FALSE(owner.prompt().tertiary_button()->visible());
    rig.screenshot(QStringLiteral("phase_adjust_upload_needed"));
    // Leaving is deferred until the procedure confirms its cancellation.
    owner.prompt().primary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(fake->cancels, 1);
    EXPECT_EQ(owner.current(), screen.get());
    thread.run([&] { fake->on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    // The choice made in the prompt is kept across the cancellation. The confirmation leads to the
    // upload here, where a plain cancel would lead to the review.
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.UPLOAD"}));
    EXPECT_NE(owner.current(), screen.get());
    // A late completion is ignored.
    thread.run([&] { fake->on_complete({}); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_FALSE(owner.prompt().active());
}

// A run stopped after it changed the device says, until it has ended, that it gives the device back
// what it held (Home and Quit stop it as Cancel does).
TEST_F(PhaseAdjust, a_run_stopped_after_it_changed_the_device_says_it_gives_it_back) {
    enter_fake();
    ASSERT_NE(fake, nullptr);
    // Set before the click, because the status that replaces the usual one is looked for while the
    // cancellation is still unconfirmed. It is read before on_canceled is called, which ends the
    // step.
    fake->writing = true;
    ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    EXPECT_EQ(fake->cancels, 1);
    EXPECT_EQ(status(),
              QStringLiteral("The device is being given back the settings it held before this step ..."));
    rig.screenshot(QStringLiteral("phase_adjust_giving_back"));
    thread.run([&] { fake->on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
}

TEST_F(PhaseAdjust, WithoutAnUploadedCorrectionReturnToReviewCancels) {
    enter_fake();
    thread.run([&] { fake->on_error(proc_t::corrections_not_uploaded); });
    ASSERT_TRUE(thread.wait_idle());
    // Only the other button differs from the Upload Now path: the cancellation is confirmed in the
    // same way, but the destination is the review.
    owner.prompt().secondary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(fake->cancels, 1);
    thread.run([&] { fake->on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
}

// A run stopped on a device that did not take everything back says what each speaker may hold and
// what it held before. Upload Now is offered only where the upload restores it: the family's upload
// sends the phase and polarity and the document holds one for every speaker named. Home or Quit go on
// once it is read.
struct notice_case {
    // Names the test and its screenshot, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest asks of parameter names.
    const char* name;
    // True stops the run through stop_for_leave, as Home and Quit do; false clicks the Cancel
    // button.
    bool leaving;
    bool family_uploads_phase;
    // False leaves Subwoofer 2 without a filter in the document, although the notice names it, so
    // an upload could not restore everything.
    bool filters_for_both;
    // The expected result, not an input. It is false for leaving even when both conditions hold,
    // as that notice has only an OK button.
    bool upload_offered;
};

class PhaseNotRestored : public PhaseAdjust, public ::testing::WithParamInterface<notice_case> {};

TEST_P(PhaseNotRestored, TellsWhatEachSpeakerMayHoldAndOffersOnlyWhatRestoresIt) {
    const notice_case c = GetParam();
    zov::testing::virtual_room room;
    // Every family here has a phase filter; not every family's upload sends it.
    room.settings.has_phase_filter = true;
    room.settings.upload_sends_phase = c.family_uploads_phase;
    zov::testing::inline_dispatcher dispatcher;
    zov::testing::phase_room_profile profile(room, true, true);
    connection = room.make_holder(&dispatcher, &profile);
    // Declared after the room, the dispatcher and the profile, so it runs before they are
    // destroyed. The screen goes first because its links point at the connection, and the
    // connection goes before the room that made it; otherwise both would outlive this function as
    // members of the fixture.
    const auto drop_connection = qScopeGuard([this] {
        screen.reset();
        connection.reset();
    });
    const zov::speaker_profile* profile_1 = zov::basic_speaker_profile::profile_1();
    document.current_profile = profile_1;
    // Filters are found by profile and then by the speaker's combination. The phases 100 and 200
    // differ from those in the notice, which lists what the device may hold and held before, not
    // what the document holds.
    document.phase_filters[profile_1].insert_or_assign(zov::basic_speaker::subwoofer()->combination(),
                                                       zov::basic_phase_filter{zov::freq_t{80}, 100.0});
    if (c.filters_for_both)
        document.phase_filters[profile_1].insert_or_assign(zov::basic_speaker::subwoofer_2()->combination(),
                                                           zov::basic_phase_filter{zov::freq_t{80}, 200.0});
    enter_fake();
    ASSERT_TRUE(screen->busy());
    // The second subwoofer's polarity was not read.
    fake->unrestored = {
        {profile_1,
         zov::basic_speaker::subwoofer(),
         {.crossover_hz = 80, .phase = 60.0, .inverted = false},
         {.crossover_hz = 95, .phase = 37.0, .inverted = true}},
        {profile_1, zov::basic_speaker::subwoofer_2(), {.phase = 120.0, .inverted = false}, {.phase = 0.0}}};
    if (c.leaving)
        EXPECT_TRUE(screen->stop_for_leave());
    else
        ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    EXPECT_EQ(fake->cancels, 1);
    thread.run([&] { fake->on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    qprompt& prompt = owner.prompt();
    ASSERT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), QStringLiteral("Phase Not Restored"));
    const QString message = prompt.message();
    // Values that were not given are treated in two ways: Subwoofer 2 has no crossover, so its
    // line omits it, while its missing earlier polarity is written as "unknown". The last line is
    // matched without the name of its speaker.
    for (const char* line :
         {"Not everything the device held before the adjustment was put back.",
          "Subwoofer 2 may hold phase 120°, polarity normal; before the adjustment it held phase 0°, "
          "polarity unknown.",
          "may hold crossover 80 Hz, phase 60°, polarity normal; before the adjustment it held crossover "
          "95 Hz, phase 37°, polarity inverted."})
        EXPECT_TRUE(message.contains(QString::fromUtf8(line))) << line << "\n" << message.toStdString();
    // The sentence follows the two conditions alone. It is also there when leaving, though that
    // notice has no upload button.
    EXPECT_EQ(message.contains(QStringLiteral(
                  "Uploading the correction again gives the device the document's phase and polarity.")),
              c.family_uploads_phase && c.filters_for_both);
    EXPECT_TRUE(screen->has_error());
    if (c.leaving) {
        // The step stops only once the user has read it.
        EXPECT_TRUE(prompt.secondary_button()->text().isEmpty());
        EXPECT_TRUE(screen->busy());
        prompt.primary_button()->invoke_action(); // OK
        view_rig::settle();
        EXPECT_FALSE(screen->busy());
        EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
        return;
    }
    rig.screenshot(QStringLiteral("phase_adjust_not_restored_") + QLatin1String(c.name));
    // After Cancel the step has already moved to the review while the notice is open. OK must
    // therefore add no move, and Upload Now adds a second one.
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
    if (!c.upload_offered) {
        EXPECT_EQ(prompt.primary_button()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(prompt.secondary_button()->text().isEmpty());
        prompt.primary_button()->invoke_action();
        view_rig::settle();
        EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
        return;
    }
    EXPECT_EQ(prompt.primary_button()->text(), QStringLiteral("Upload Now"));
    EXPECT_EQ(prompt.secondary_button()->text(), QStringLiteral("OK"));
    prompt.primary_button()->invoke_action();
    view_rig::settle();
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW", "RUN_ZOV_STATE.UPLOAD"}));
}

// The first case meets both conditions and is offered the upload. The next two each take one
// condition away, and the last keeps both but leaves, so each reason for not offering it is tested
// alone.
INSTANTIATE_TEST_SUITE_P(
    cases, PhaseNotRestored,
    ::testing::Values(notice_case{"cancel", false, true, true, true},
                      notice_case{"cancel_one_without_a_filter", false, true, false, false},
                      notice_case{"cancel_upload_without_phase", false, false, true, false},
                      notice_case{"leaving", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A speaker whose settings the device did not tell is tried only once the user accepts it;
// Read Again asks the device once more.
TEST_F(PhaseAdjust, SettingsNotReadAskToReadAgainOrToGoOn) {
    // Both answers are tried on the same screen, so the second round also shows that the step can
    // be entered again after a cancelled visit.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "Adjust Anyway" : "Read Again");
        enter_fake();
        // Must be filled before values_unread is reported, since the prompt names the speakers
        // found here.
        fake->unread = {zov::basic_speaker::subwoofer_2()};
        thread.run([&] { fake->on_error(proc_t::reading_device); });
        ASSERT_TRUE(thread.wait_idle());
        EXPECT_EQ(status(),
                  QStringLiteral(
                      "Please wait while reading the crossover, phase and polarity the device holds ..."));
        EXPECT_FALSE(screen->has_error());
        const int resumes = fake->resumes;
        // reading_device only changed the status line; this error also pauses the work and waits
        // for an answer.
        thread.run([&] { fake->on_error(proc_t::values_unread); });
        ASSERT_TRUE(thread.wait_idle());
        EXPECT_TRUE(screen->has_error());
        EXPECT_EQ(screen->work_state(), qsub_screen::paused);
        qprompt& prompt = owner.prompt();
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(), QStringLiteral("Settings Not Read"));
        EXPECT_TRUE(prompt.message().startsWith(
            QStringLiteral("The device did not tell what it holds for Subwoofer 2,")))
            << prompt.message().toStdString();
        EXPECT_EQ(prompt.primary_button()->text(), QStringLiteral("Read Again"));
        EXPECT_EQ(prompt.secondary_button()->text(), QStringLiteral("Adjust Anyway"));
        if (!accept)
            rig.screenshot(QStringLiteral("phase_adjust_settings_not_read"));
        (accept ? prompt.secondary_button() : prompt.primary_button())->invoke_action();
        view_rig::settle();
        // Both buttons resume the run exactly once. Only Adjust Anyway accepts the unknown values
        // first; Read Again must not, or the run would go on without asking the device.
        EXPECT_EQ(fake->accepted, accept ? 1 : 0);
        EXPECT_EQ(fake->resumes, resumes + 1);
        EXPECT_EQ(screen->work_state(), qsub_screen::working);
        // The visit is ended with its confirmation and the moves are cleared, so that the next
        // round starts from a finished visit.
        ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
        thread.run([&] { fake->on_canceled(); });
        ASSERT_TRUE(thread.wait_idle());
        owner.moves.clear();
    }
}

TEST_F(PhaseAdjust, CompletionStoresTheFiltersAndTheTextsReadInEnglish) {
    // The program's English translation replaces the two placeholders.
    QTemporaryDir folder;
    // The settings live in a temporary folder, so the test does not depend on the user's own. The
    // folder is declared first and thus removed last.
    zov::app_settings_controller settings(folder.path().toStdString());
    translation_controller translations(QCoreApplication::instance(), &settings);
    translations.load();
    enter_fake();
    screen->show_help();
    ASSERT_TRUE(owner.prompt().active());
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Automatic Phase Adjust Help"));
    EXPECT_TRUE(owner.prompt().message().startsWith(QStringLiteral("Corvith’s QLN Preamplifier")));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("with ZOV Solvane,  use this feature")));
    owner.prompt().close();

    proc_t::phase_filter_dictionary filters;
    filters[zov::basic_speaker_profile::profile_1()].insert_or_assign(
        zov::basic_speaker::subwoofer()->combination(), zov::basic_phase_filter{zov::freq_t{80}, 105.0});
    thread.run([&] { fake->on_complete(filters); });
    ASSERT_TRUE(thread.wait_idle());
    // The whole dictionary is compared, so a filter lost, changed or added on the way into the
    // document fails here.
    EXPECT_EQ(document.phase_filters, filters);
    EXPECT_EQ(status(), QStringLiteral("Phase adjust complete"));
    ASSERT_TRUE(owner.prompt().active());
    EXPECT_EQ(owner.prompt().message(),
              QStringLiteral("ZOV has finished optimizing the phase between your front channels and "
                             "subwoofer(s) and uploaded the settings to your audio device."));
    // A cancellation confirmed after the end changes nothing.
    thread.run([&] { fake->on_canceled(); });
    ASSERT_TRUE(thread.wait_idle());
    // Completion alone does not end the step: the state stays working until the user closes the
    // prompt, and only then becomes completed with the move to the next step.
    EXPECT_EQ(screen->work_state(), qsub_screen::working);
    owner.prompt().primary_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    EXPECT_EQ(screen->work_state(), qsub_screen::completed);
}

TEST_F(PhaseAdjust, WithoutADeviceNothingRunsAndCancelReturnsToTheReview) {
    // The factory gives a null procedure each time it is asked, which is how a missing device
    // looks to the screen. It must show the network text and pause, and Continue cannot change
    // that.
    enter({&connection, &microphone, [this]() -> zov::persisted_file& { return document; },
           [](auto, auto, auto) { return std::unique_ptr<proc_t>(); }});
    EXPECT_TRUE(screen->has_error());
    EXPECT_EQ(status(), QStringLiteral("Unable to discover audio devices. Check network connections."));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    ASSERT_TRUE(rig.click(QStringLiteral("cancel")));
    // There is no procedure to confirm a cancellation, so the move must come without a callback.
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, (QStringList{"RUN_ZOV_STATE.REVIEW"}));
}

TEST_F(PhaseAdjust, ARunInTheVirtualRoomStoresTheChosenPhaseFilter) {
    zov::testing::virtual_room room;
    zov::testing::inline_dispatcher dispatcher;
    zov::testing::room_speaker main;
    main.who = zov::basic_speaker::front_left();
    zov::testing::room_speaker sub;
    sub.who = zov::basic_speaker::subwoofer();
    room.add(main);
    room.add(sub);
    // The phase is set on the main speaker, after it was added to the room; the subwoofer is the
    // one adjusted to match it.
    room.set_phase(room.code_of(main.who), 120.0);
    zov::testing::phase_room_profile profile(room, true, true);
    const zov::speaker_profile* profile_1 = zov::basic_speaker_profile::profile_1();
    // One pass at 60-degree steps: the subwoofer sums best at the main speaker's 120 degrees.
    profile.phases.plan = {{profile_1, {main.who, sub.who}, sub.who, 20.0, 80.0}};
    auto context = std::make_unique<zov::testing::room_context>();
    context->offset_db = -10.0;
    // The enabled speakers are the same pair the plan names, under the same profile as the
    // document's current one.
    context->enabled.insert_or_assign(profile_1, std::vector<const zov::speaker*>{main.who, sub.who});
    document.measurement_metadata = zov::measurement_metadata("ROOM", std::move(context));
    document.current_profile = profile_1;
    connection = room.make_holder(&dispatcher, &profile);
    microphone = room.make_microphone();
    // A run cut short by a failed check ends with its screen, before the room it plays in goes.
    const auto end_run_first = qScopeGuard([this] {
        // After a failed check the run may still be going, and the screen is a member that would
        // outlive this function's room. When all checks pass, the end of the test leaves the step
        // itself.
        if (HasFailure())
            screen.reset();
    });

    // No factory is given, so the links keep their default and a real run takes the place of the
    // fake.
    enter({&connection, &microphone, [this]() -> zov::persisted_file& { return document; }});
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::paused; }));
    EXPECT_TRUE(status().startsWith(QStringLiteral("From the primary listening position")));
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    // The run makes and analyses every sweep: about 6 s of CPU under the address sanitizer. The limit,
    // as for the other whole runs, holds where the test gets a small share of a busy machine.
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(3)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Phase adjust complete"));
    EXPECT_EQ(status(), QStringLiteral("Phase adjust complete"));
    EXPECT_GE(screen->graph()->plot_count(), 1u);
    EXPECT_FALSE(screen->legend()->names().isEmpty());
    ASSERT_TRUE(document.phase_filters.contains(profile_1));
    // An exact comparison is sound, because the chosen phase is one of the trial steps (0, 60, 120
    // and so on) and not a computed value between them.
    EXPECT_EQ(document.phase_filters.at(profile_1).at(sub.who->combination()).phase, 120.0);
    rig.screenshot(QStringLiteral("phase_adjust_complete"));

    owner.prompt().primary_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, (QStringList{"next"}));
    // Leaving after the end is not deferred.
    owner.show(RUN_ZOV_STATE::REVIEW);
    // The room is a local variable and the connection a member, so the connection is let go here,
    // after the step was left and before the room is destroyed.
    connection.reset();
}

} // namespace
} // namespace zov3_qml_cpp
