// The measurement step as a user meets it: the view over the real screen and
// a fake procedure whose callbacks a test thread makes, as the procedure's
// dispatcher would. The open document is the measured demonstration document,
// so the curves handed to the calculator at the end are real ones.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/demo_document.h"
#include "tests/support/lib/engine_session.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QQuickItem>
#include <gtest/gtest.h>

#include "core/measurement_position.h"
#include "core/speaker.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/qt/visible_texts.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using proc_t = zov::full_measurement_proc;
using zov::testing::view_rig;

// Records what the screen asks of it; the test makes its callbacks. At each
// resume it notes the answer flag the screen was asked about, if any.
class fake_measurement final : public proc_t {
public:
    // Stores the callbacks and returns. Nothing is reported until a test calls one of them through
    // run(), so each step of a procedure is under the test's control.
    void start_measuring(callbacks&& given) override {
        cb = std::move(given);
        ++starts;
    }
    void resume() override {
        ++resumes;
        // The value is copied at the moment of the resume. An answer written after resume() would
        // be recorded with its old value, which is how the tests prove the order of the two.
        if (flag)
            flag_at_resume.push_back(*flag);
    }
    void pause() override { ++pauses; }
    // A procedure stops once: a later request finds nothing to cancel.
    bool cancel() override {
        ++cancels;
        // Three ways to refuse: the test forbids it, a stop is already under way, or the task has
        // ended. An accepted request sets `stopping`, so the first call returns true and a second
        // one false. The test still has to call on_canceled itself.
        if (!accept_cancel || stopping || over)
            return false;
        stopping = true;
        return true;
    }
    bool failed() const override { return ended_by_failure; }
    // Stays true while a cancel is under way; end() alone turns it off.
    bool active() const override { return !over; }
    // The task has ended, by an unexpected failure or otherwise, as a real procedure's would.
    void end(bool by_failure) {
        over = true;
        ended_by_failure = by_failure;
    }
    callbacks cb;
    int starts = 0, resumes = 0, pauses = 0, cancels = 0;
    bool accept_cancel = true;
    bool stopping = false;
    bool over = false;
    bool ended_by_failure = false;
    // Points to a local variable of the test, so it must be set back to null before that variable
    // goes out of scope. While it is null, resumes are counted but no answer is noted.
    bool* flag = nullptr;
    std::vector<bool> flag_at_resume;
};

const zov::measurement_position* position(int k) {
    return zov::basic_measurement_position::position(k);
}

// The screen reaches the document, the connection and the microphone through references to these
// members. A test can therefore reset or replace them, before entering or in the middle of a run,
// and the screen meets the change.
class Measurement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    Measurement() {
        document = zov::integration::calculated_demo_document();
        profile = document.profile_progress.items.front().first;
        document.current_profile = profile;
        // Points into the document's metadata, so a test that replaces the document or its context
        // must fetch this pointer again before using it.
        context = document.measurement_metadata.measurement_context.get();
        speakers = context->speakers().at(profile);
        // A copy, so the demonstration curves stay at hand after a test erases the document's
        // measurements or replaces the document.
        original = document.measurements.at(profile);
        connection->is_demo = true;
    }

    // Builds the screen and its view once; every call enters the step.
    void enter() {
        if (!screen) {
            measurement_links links{[this]() -> zov::persisted_file& { return document; },
                                    &connection,
                                    &microphone,
                                    [this](const auto&...) {
                                        auto made = std::make_unique<fake_measurement>();
                                        // Refers to the newest fake, which the screen owns.
                                        // Entering again replaces it, so its counters start from
                                        // zero for each entry and an older pointer must not be
                                        // kept.
                                        proc = made.get();
                                        return std::unique_ptr<proc_t>(std::move(made));
                                    },
                                    [this] { owner.go_to_next_state(); },
                                    [this] { owner.enter(APP_STATE::LAUNCH); },
                                    [this](const zov::file& kept) { auto_saved.push_back(kept); }};
            screen = std::make_unique<qmeasurement_screen>(owner, std::move(links));
            ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/zov/measure/Measure.qml"),
                                 {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())}}));
        }
        owner.show(RUN_ZOV_STATE::MEASUREMENT);
        view_rig::settle();
    }
    zov::measurement_info info(std::size_t speaker, int k) const {
        return {profile, speakers.at(speaker), position(k)};
    }
    // The demonstration curve of the speaker at the position.
    const zov::CCurve& curve(std::size_t speaker, int k) const {
        return original.at(speakers.at(speaker)).at(position(k));
    }

    // Runs the step on the procedure thread, waits until it is done and lets the view catch up.
    // Because of that wait, steps may capture the caller's locals by reference.
    void run(std::function<void()> step) {
        thread.run(std::move(step));
        ASSERT_TRUE(thread.wait_idle());
        view_rig::settle();
    }
    void prompt_at(std::size_t speaker, int k, zov::region_of_room region = zov::region_of_room::FRONT) {
        run([this, speaker, k, region] { proc->cb.on_prompt(info(speaker, k), region); });
    }
    // The level is handed over beside the curve and not derived from it, so a test can choose the
    // top of the graph through the level alone.
    void measure(std::size_t speaker, int k, double level) {
        run([this, speaker, k, level] {
            proc->cb.on_measurement(info(speaker, k), curve(speaker, k), level);
        });
    }
    // Enters the step and starts measuring at the first position.
    void start_working() {
        enter();
        prompt_at(0, 1);
        ASSERT_TRUE(rig.click(QStringLiteral("continue")));
        ASSERT_EQ(screen->work_state(), qsub_screen::working);
    }
    // The text as the view shows it, status and message joined by a line break, in contrast to
    // status_message(), which comes from the screen.
    QString status_text() const {
        QQuickItem* item = rig.find(QStringLiteral("measureStatus"));
        return item ? item->property("text").toString() : QString();
    }
    double graph_max() const { return screen->graph()->home_y_range().second; }
    void press_prompt(qbutton* button) {
        button->invoke_action();
        view_rig::settle();
    }

    zov::testing::test_owner owner;
    zov::persisted_file document;
    const zov::speaker_profile* profile = nullptr;
    const zov::measurement_context* context = nullptr;
    std::vector<const zov::speaker*> speakers;
    zov::speaker_measurements original;
    std::shared_ptr<zov::connection_holder> connection = zov::make_connection_holder(
        zov::connection_helper(std::make_shared<zov::testing::scripted_connection>()));
    std::shared_ptr<zov::microphone_handle> microphone = zov::integration::demonstration_microphone();
    // Null until the screen has asked for a procedure, and still null after enter() when something
    // needed for measuring is missing.
    fake_measurement* proc = nullptr;
    // What the screen handed to the auto-save, in order.
    std::vector<zov::file> auto_saved;
    zov::testing::procedure_thread thread;
    std::unique_ptr<qmeasurement_screen> screen;
    // Last member, so the view is destroyed first, then the screen with its procedure, and after
    // them the thread and the data they use.
    view_rig rig;
};

TEST_F(Measurement, EachNewPositionWaitsForTheUserAndTheGraphShowsOnlyItsCurves) {
    enter();
    ASSERT_NE(proc, nullptr);
    ASSERT_GE(speakers.size(), 2U);
    EXPECT_EQ(proc->starts, 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::initializing);
    EXPECT_EQ(status_text(), QStringLiteral("Initializing\nPlease wait..."));
    EXPECT_EQ(screen->room_3d()->speakers().size(), static_cast<int>(speakers.size()));

    // A new position pauses even while initializing; Continue starts measuring there.
    prompt_at(0, 1, zov::region_of_room::CEILING);
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_EQ(screen->status_message(), QStringLiteral("Measuring from position 1"));
    EXPECT_EQ(
        screen->current_message(),
        QStringLiteral("From position 1 hold the microphone at ear level and point it directly towards the "
                       "ceiling. Adjust the microphone's front face towards the ceiling of your room."));
    EXPECT_EQ(screen->room_3d()->current_speaker(), context->speaker_code(speakers[0], profile));
    EXPECT_EQ(screen->room_3d()->current_position(), 1);
    EXPECT_EQ(screen->room_3d()->number_of_positions(),
              static_cast<int>(context->number_of_positions(profile)));
    // The button reads "Start" at the first position and "Resume" at a later one, as checked
    // further down.
    EXPECT_EQ(screen->continue_button()->text(), QStringLiteral("Start"));
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    EXPECT_EQ(proc->resumes, 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);

    // One curve at 74.9 dB: the graph reaches up to 90 dB.
    measure(0, 1, 74.9);
    EXPECT_EQ(screen->graph()->title(), QStringLiteral("Position 1"));
    EXPECT_EQ(screen->graph()->plot_count(), 1U);
    EXPECT_DOUBLE_EQ(graph_max(), 90.0);
    // Another speaker at the same position is measured at once.
    prompt_at(1, 1);
    EXPECT_EQ(proc->resumes, 2);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);
    EXPECT_EQ(
        screen->status_message(),
        QStringLiteral("Measuring %1 from position 1").arg(QString::fromLatin1(speakers[1]->name().data())));
    EXPECT_EQ(screen->current_message(), QStringLiteral("Please wait while measuring..."));
    EXPECT_EQ(screen->room_3d()->current_speaker(), context->speaker_code(speakers[1], profile));
    measure(1, 1, 76.0);
    // The delay and the frequency range are held back like the curves; they are looked for in the
    // document after completion.
    run([this] { proc->cb.on_relative_delay(info(1, 1), 2.5); });
    run([this] { proc->cb.on_frequency_range({20.0, 18000.0}); });
    EXPECT_EQ(screen->legend()->names(), (QStringList{string_helper::speaker_text(*speakers[0]),
                                                      string_helper::speaker_text(*speakers[1])}));
    rig.screenshot(QStringLiteral("measure_two_speakers"));

    // The first curve of the next position clears the graph, and its level alone sets the top: 85 dB → 100.
    prompt_at(0, 2, zov::region_of_room::BACK_LEFT);
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_EQ(screen->continue_button()->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(screen->current_message().endsWith(QStringLiteral("towards the back left of your room.")));
    rig.screenshot(QStringLiteral("measure_position_prompt"));
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    // The 85 dB is above both levels of the first position, and the graph must now hold one curve,
    // not three.
    measure(0, 2, 85.0);
    EXPECT_EQ(screen->graph()->title(), QStringLiteral("Position 2"));
    EXPECT_EQ(screen->graph()->plot_count(), 1U);
    EXPECT_EQ(screen->legend()->names(), QStringList{string_helper::speaker_text(*speakers[0])});
    EXPECT_DOUBLE_EQ(graph_max(), 100.0);

    // Completion: the working copies go to the calculator, then Continue moves on. Meanwhile the
    // button turns and takes no press: there is no sweep left to pause.
    EXPECT_EQ(document.measurements.at(profile), original);
    std::vector<std::pair<bool, bool>> button_states; // loading, enabled
    // The states are recorded as they change, since the hand-over may be finished by the time
    // run() returns and a later look could miss the busy phase.
    QObject::connect(screen->continue_button(), &qbutton::loading_changed, [&] {
        button_states.emplace_back(screen->continue_button()->loading(),
                                   screen->continue_button()->enabled());
    });
    run([this] { proc->cb.on_complete(); });
    EXPECT_EQ(screen->status_message(), QStringLiteral("Measurements Complete"));
    EXPECT_EQ(screen->current_message(), QStringLiteral("Resuming momentarily..."));
    // After completion the room marks no speaker and no position; 0 and -1 are the values for
    // that.
    EXPECT_EQ(screen->room_3d()->current_speaker(), 0);
    EXPECT_EQ(screen->room_3d()->current_position(), -1);
    // The calculator works on real curves here, so the wait is far longer than an ordinary one.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::completed; },
                                     std::chrono::minutes(1)));
    ASSERT_FALSE(button_states.empty());
    // The first change must already show the button loading and disabled together, so there is no
    // moment in which it turns but can still be pressed.
    EXPECT_EQ(button_states.front(), std::make_pair(true, false));
    EXPECT_FALSE(screen->continue_button()->loading());
    EXPECT_TRUE(screen->continue_button()->enabled());
    EXPECT_FALSE(owner.prompt().active());
    const auto& kept = document.measurements.at(profile);
    // This curve equals the demonstration's own; the delay and the range below are what show that
    // new values were written.
    EXPECT_EQ(kept.at(speakers[0]).at(position(2)), curve(0, 2));
    EXPECT_DOUBLE_EQ(document.delays_ms.at(profile).at(speakers[1]), 2.5);
    EXPECT_EQ(document.measurement_metadata.mic_eq_range, (std::pair<double, double>{20.0, 18000.0}));
    // Continue counts down and would press itself.
    EXPECT_TRUE(screen->continue_button()->text().endsWith(QStringLiteral("(5)")));
    rig.screenshot(QStringLiteral("measure_completed"));
    // Pressed before the countdown ends, so the single "next" comes from the click.
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
}

TEST_F(Measurement, EachMeasuredPositionGoesToTheAutoSaveAndASaveWhileTheDocumentWaits) {
    // Nothing measured yet for the profile.
    document.measurements.erase(profile);
    document.profile_progress.at(profile) = zov::progress_stage::measuring;
    // Collects the distinct position numbers over all speakers of the profile, sorted. Two
    // speakers measured at positions 1 and 2 give {1, 2}; a profile without measurements gives an
    // empty list.
    const auto positions_in = [this](const zov::file& kept) {
        std::vector<int> found;
        if (const auto* measured = kept.measurements.try_get(profile))
            for (const auto& [speaker, curves] : *measured)
                for (const auto& [at, c] : curves)
                    if (std::find(found.begin(), found.end(), at->index()) == found.end())
                        found.push_back(at->index());
        std::sort(found.begin(), found.end());
        return found;
    };
    start_working();
    EXPECT_TRUE(auto_saved.empty());
    std::shared_ptr<const zov::persisted_file> shown;
    const auto take = [&](std::shared_ptr<const zov::persisted_file> d) { shown = std::move(d); };
    EXPECT_FALSE(screen->shown_document(take)); // nothing measured: the document is what is shown

    for (int k = 1; k <= 2; ++k) {
        prompt_at(0, k);
        // start_working() has already pressed Continue at position 1, so asking for it again does
        // not pause. From position 2 on the step waits for the click.
        if (k > 1)
            ASSERT_TRUE(rig.click(QStringLiteral("continue")));
        measure(0, k, 75.0);
        prompt_at(1, k);
        measure(1, k, 75.0);
    }
    // Reported before the third position is asked for, so it has to be part of the second
    // auto-save.
    run([this] { proc->cb.on_relative_delay(info(1, 1), 2.5); });
    // The third position is asked for: the first two are kept, as measured so far.
    prompt_at(0, 3);
    // A position is saved when the next one is asked for: the prompt for 2 saves {1} and the
    // prompt for 3 saves {1, 2}. Measuring alone saves nothing.
    ASSERT_EQ(auto_saved.size(), 2U);
    EXPECT_EQ(positions_in(auto_saved.front()), std::vector<int>{1});
    EXPECT_EQ(positions_in(auto_saved.back()), (std::vector<int>{1, 2}));
    EXPECT_EQ(auto_saved.back().measurements.at(profile).at(speakers[1]).at(position(2)), curve(1, 2));
    EXPECT_DOUBLE_EQ(auto_saved.back().delays_ms.at(profile).at(speakers[1]), 2.5);
    EXPECT_EQ(auto_saved.back().profile_progress.at(profile), zov::progress_stage::measuring);
    // Measuring that document again starts where this run stands.
    const auto pending = auto_saved.back().pending_measurements(
        profile, auto_saved.back().measurements.at(profile), true, auto_saved.back().delays_ms.at(profile),
        auto_saved.back().measure_delays_ms);
    ASSERT_FALSE(pending.empty());
    EXPECT_EQ(pending.front().position, position(3));

    // A save writes the same; the open document gets them only when the run ends or is left.
    ASSERT_TRUE(screen->shown_document(take));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(positions_in(*shown), (std::vector<int>{1, 2}));
    EXPECT_FALSE(document.measurements.contains(profile));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
}

TEST_F(Measurement, ReportsOfSpeakersOutsideTheProfileAreIgnored) {
    start_working();
    const zov::speaker* stranger = nullptr;
    // Picks a speaker the profile does not have; when several qualify the last one stays. The
    // assertion below stops the test if the profile contains all three.
    for (const zov::speaker* s : {zov::basic_speaker::height_2_right(), zov::basic_speaker::back_right(),
                                  zov::basic_speaker::subwoofer_2()})
        if (std::find(speakers.begin(), speakers.end(), s) == speakers.end())
            stranger = s;
    ASSERT_NE(stranger, nullptr);
    const int resumes = proc->resumes;
    // The prompt names position 3, which would pause for a real speaker. Here the screen resumes
    // the procedure at once, since it would otherwise wait for an answer, and the room stays at
    // position 1.
    run([&] { proc->cb.on_prompt({profile, stranger, position(3)}, zov::region_of_room::FRONT); });
    EXPECT_EQ(proc->resumes, resumes + 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::working);
    EXPECT_EQ(screen->room_3d()->current_position(), 1);
    run([&] { proc->cb.on_measurement({profile, stranger, position(1)}, curve(0, 1), 80.0); });
    run([&] { proc->cb.on_relative_delay({profile, stranger, position(1)}, 1.0); });
    EXPECT_EQ(screen->graph()->plot_count(), 0U);
    // The run is completed so that the document is written; only then can it show that neither the
    // curve nor the delay of the stranger was kept.
    run([this] { proc->cb.on_complete(); });
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::completed; },
                                     std::chrono::minutes(1)));
    EXPECT_FALSE(document.measurements.at(profile).contains(stranger));
    EXPECT_FALSE(document.delays_ms.at(profile).contains(stranger));
}

// What one error report does: where its text goes, whether it asks and pauses.
struct error_row {
    proc_t::err_t error;
    // Which argument goes with the error: an empty text, a level with an answer flag, or a
    // distance text with or without a flag. Without a flag there is nowhere to write an answer.
    enum { text, level, distance, distance_without_flag } argument;
    // An empty string differs from null: it expects the status line to have been cleared, as for
    // ready_for_relative_delays.
    const char* status;  // null: unchanged
    const char* message; // the current message, or the prompt's message when it asks
    bool is_error;
    bool asks;
    // An empty part stands for a button without text: "Retry||Abort" has no second button and
    // "|Continue|" has only the second.
    const char* buttons; // primary|secondary|tertiary
    bool pauses;
};

TEST_F(Measurement, EveryErrorGoesToItsLineOrPromptAndPausesWhereItMust) {
    const char* capture =
        "ZOV could not complete measuring due to a critical audio problem. Check microphone and "
        "speaker connections.";
    // The two speaker_distance_failed rows differ in the flag alone: with it the user is asked,
    // without it the same text goes to the message line. The last row casts the number 11 to the
    // error type; it clears the message, asks nothing and does not pause.
    const error_row rows[] = {
        {proc_t::noisy_measurement, error_row::text, nullptr,
         "Excessive background noise or insufficient volume level.", false, false, "", false},
        {proc_t::ready_for_relative_delays, error_row::text,
         "ZOV is ready to measure relative delays. Place the microphone in the primary listening position "
         "and "
         "click resume.",
         "", false, false, "", true},
        {proc_t::speaker_distance_failed, error_row::distance, nullptr,
         "Speaker distance measurement failed: no arrival", false, true, "Retry||Abort", false},
        {proc_t::speaker_distance_failed, error_row::distance_without_flag, nullptr,
         "Speaker distance measurement failed: no arrival", false, false, "", false},
        {proc_t::relative_delay_fallback, error_row::distance, nullptr,
         "ZOVS will switch to relative delays. This is not an issue, your system will be properly time "
         "aligned. "
         "Click Continue to move forward.",
         false, true, "|Continue|", false},
        {proc_t::subwoofer_too_quiet, error_row::level, nullptr,
         "Your subwoofer's volume is too low. Please turn its volume up by about 6dB and retry or click "
         "continue "
         "to move forward.",
         false, true, "Retry|Continue|", false},
        {proc_t::subwoofer_too_loud, error_row::level, nullptr,
         "Your subwoofer's volume is too high. Please turn its volume down by about 6dB and retry or click "
         "continue to move forward.",
         false, true, "Retry|Continue|", false},
        {proc_t::continuing_from_previous_position, error_row::text, nullptr,
         "Continuing measurement from previous position.", false, false, "", false},
        {proc_t::audio_quality_failure, error_row::text, nullptr, capture, true, false, "", true},
        {proc_t::network_failure, error_row::text, nullptr,
         "Unable to discover audio devices. Check network connections.", true, false, "", true},
        {proc_t::audio_capture_failure, error_row::text, nullptr, capture, true, false, "", true},
        {proc_t::measurement_paused, error_row::text, nullptr,
         "Measurement is paused, press resume to continue", false, false, "", true},
        {static_cast<proc_t::err_t>(11), error_row::text, nullptr, "", false, false, "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.error) + " " + r.message);
        // Entered anew for each row, so every error meets a working step and not the pause or
        // error state the previous row left.
        start_working();
        const QString status_before = screen->status_message();
        const QString message_before = screen->current_message();
        bool flag = false;
        // Starts as an empty text, which the text rows use as it is; the other kinds replace it.
        proc_t::error_argument argument = std::string();
        if (r.argument == error_row::level)
            argument = proc_t::err_level_argument{6.0, &flag};
        else if (r.argument == error_row::distance)
            argument = proc_t::err_speaker_distance_argument{&flag, "no arrival"};
        else if (r.argument == error_row::distance_without_flag)
            argument = proc_t::err_speaker_distance_argument{nullptr, "no arrival"};
        // The rows' expectations are all checked after this one report, with no button pressed in
        // between.
        run([&] { proc->cb.on_error(r.error, argument); });

        qprompt& prompt = owner.prompt();
        EXPECT_EQ(prompt.active(), r.asks);
        if (r.asks) {
            EXPECT_EQ(prompt.title(), QStringLiteral("Attention Needed"));
            EXPECT_EQ(prompt.message(), QString::fromUtf8(r.message));
            EXPECT_EQ(prompt.primary_button()->text() + "|" + prompt.secondary_button()->text() + "|" +
                          prompt.tertiary_button()->text(),
                      QString::fromUtf8(r.buttons));
            // A prompt leaves the two lines as they were.
            EXPECT_EQ(screen->current_message(), message_before);
            // Closed without an answer, so that the next row does not find this prompt still
            // active.
            prompt.close();
        } else {
            EXPECT_EQ(screen->current_message(), QString::fromUtf8(r.message));
            EXPECT_EQ(screen->has_error(), r.is_error);
        }
        // Null stands for "as before the error", so the earlier status is compared instead.
        EXPECT_EQ(screen->status_message(), r.status ? QString::fromUtf8(r.status) : status_before);
        // The rows that ask do not pause: the step stays working behind the prompt, and the
        // procedure waits for the resume that a button brings.
        EXPECT_EQ(screen->work_state(), r.pauses ? qsub_screen::paused : qsub_screen::working);
        if (r.error == proc_t::network_failure) {
            EXPECT_EQ(status_text(), screen->status_message() + "\n" + screen->current_message());
            rig.screenshot(QStringLiteral("measure_network_failure"));
        }
        if (r.error == proc_t::ready_for_relative_delays) {
            EXPECT_EQ(screen->room_3d()->current_speaker(), 0);
        }
    }
}

TEST_F(Measurement, RetryAndContinueWriteTheAnswerBeforeResumingAndAbortPausesThenCancels) {
    struct answer {
        const char* label;
        // A pointer to the prompt's accessor, called on the owner's prompt once the question is
        // up.
        qbutton* (qprompt::*button)();
        bool written;
    };
    const answer answers[] = {{"Retry", &qprompt::primary_button, false},
                              {"Continue", &qprompt::secondary_button, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.label);
        start_working();
        // Starts as the opposite of the expected answer, so a button that writes nothing fails the
        // check. Retry expects false, so its flag starts as true.
        bool flag = !a.written;
        // Set after start_working(), so the resume of the first Continue is not noted and the list
        // holds exactly the one answer.
        proc->flag = &flag;
        run([&] { proc->cb.on_error(proc_t::subwoofer_too_quiet, proc_t::err_level_argument{3.0, &flag}); });
        const int resumes = proc->resumes;
        press_prompt((owner.prompt().*a.button)());
        EXPECT_EQ(proc->resumes, resumes + 1);
        EXPECT_EQ(proc->flag_at_resume, std::vector<bool>{a.written});
        // The flag ends with this pass of the loop; a later resume must not read through the
        // pointer.
        proc->flag = nullptr;
    }

    // Abort: paused first, then the cancel; the answer is left as it was.
    start_working();
    // True beforehand, so both a write of false and an untouched flag can be told apart below.
    bool flag = true;
    run([&] {
        proc->cb.on_error(proc_t::speaker_distance_failed, proc_t::err_speaker_distance_argument{&flag, "x"});
    });
    const int resumes = proc->resumes;
    press_prompt(owner.prompt().tertiary_button());
    EXPECT_EQ(proc->cancels, 1);
    // Abort must not resume: the procedure would go on with a question the user did not answer.
    EXPECT_EQ(proc->resumes, resumes);
    EXPECT_TRUE(flag);
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelling);
    // Until this report the step is cancelling; the procedure's own word that it has stopped turns
    // that into cancelled.
    run([this] { proc->cb.on_canceled(); });
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
    // The cancelled step returns to the launch screen (Cancel counts down and presses itself).
    ASSERT_TRUE(view_rig::wait_until([&] { return !owner.moves.isEmpty(); }));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
    EXPECT_EQ(document.measurements.at(profile), original);
}

TEST_F(Measurement, LeavingDuringARunKeepsThePartialCurvesOnceTheProcedureHasStopped) {
    start_working();
    measure(0, 1, 80.0);
    prompt_at(0, 2);
    ASSERT_FALSE(screen->busy());
    // The partial curve: position 1 measured again, with another curve.
    const zov::CCurve& replaced = curve(0, 2);
    run([&] { proc->cb.on_measurement(info(0, 1), replaced, 80.0); });

    // The change of state is held back: the screen asks the procedure to stop and stays current
    // until on_canceled arrives.
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    EXPECT_EQ(proc->cancels, 1);
    EXPECT_EQ(owner.current(), screen.get());
    // The procedure may still read the copies: the document waits.
    EXPECT_EQ(document.measurements.at(profile).at(speakers[0]).at(position(1)), curve(0, 1));
    run([this] { proc->cb.on_canceled(); });
    // The deferred change has run.
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
    EXPECT_EQ(owner.current(), nullptr);
    EXPECT_EQ(document.measurements.at(profile).at(speakers[0]).at(position(1)), replaced);

    // A refused cancel lets the change go ahead at once, with the document as it was.
    document = zov::integration::calculated_demo_document();
    document.current_profile = profile;
    owner.moves.clear();
    start_working();
    run([&] { proc->cb.on_measurement(info(0, 1), replaced, 80.0); });
    prompt_at(0, 2);
    // The procedure is refused a stop but is still active, so its copies may be in use and the
    // curves are not written. After end() the tests below expect them to be kept.
    proc->accept_cancel = false;
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
    EXPECT_EQ(owner.current(), nullptr);
    EXPECT_EQ(document.measurements.at(profile).at(speakers[0]).at(position(1)), curve(0, 1));
}

TEST_F(Measurement, ACompletionAfterARefusedCancelEndsCancelledWithoutTheCalculator) {
    start_working();
    measure(0, 1, 80.0);
    proc->accept_cancel = false;
    bool flag = false;
    run([&] {
        proc->cb.on_error(proc_t::speaker_distance_failed, proc_t::err_speaker_distance_argument{&flag, "x"});
    });
    press_prompt(owner.prompt().tertiary_button());
    // The refused cancel leaves the wish to cancel standing. The step waits in this state for the
    // procedure's next end, whichever callback reports it.
    EXPECT_EQ(screen->work_state(), qsub_screen::cancel_pending);
    // A completion would normally go to the calculator; with a cancel pending it ends the step as
    // cancelled.
    run([this] { proc->cb.on_complete(); });
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
    view_rig::settle();
    EXPECT_EQ(document.measurements.at(profile), original);
}

TEST_F(Measurement, WithoutAMicrophoneNothingRunsAndHelpExplainsTheStep) {
    // Taken away before entering: the screen then never calls the factory, and `proc` stays null.
    microphone.reset();
    enter();
    EXPECT_EQ(proc, nullptr);
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_FALSE(screen->busy());
    // The page says why, rather than waiting to initialise.
    EXPECT_TRUE(screen->has_error());
    EXPECT_TRUE(screen->current_message().contains(QStringLiteral("No microphone is selected")));
    EXPECT_TRUE(status_text().startsWith(QStringLiteral("Unable to measure")));
    // Nothing to start: Continue is not offered.
    EXPECT_FALSE(screen->continue_button()->enabled());
    // Called directly, past the view, to check that the action itself does nothing while the
    // button is disabled.
    screen->continue_button()->invoke_action();
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_FALSE(screen->continue_button()->enabled());
    screen->show_help();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Measurement Help"));
    EXPECT_TRUE(owner.prompt().message().contains(QStringLiteral("\n\nPlease pay careful attention")));
}

TEST_F(Measurement, WhatIsMissingToMeasureIsShownAndTheStepIsLeftAtOnce) {
    struct row {
        const char* missing;
        std::function<void()> take_away;
        const char* told;
    };
    // What a row takes away is not put back, so the second row runs without connection and profile
    // and still expects the profile's message. The order of the rows therefore matters.
    const row rows[] = {
        {"connection", [this] { connection.reset(); }, "No device is connected"},
        {"profile", [this] { document.current_profile = nullptr; }, "no speakers set up for measuring"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.missing);
        owner.moves.clear();
        r.take_away();
        enter();
        EXPECT_EQ(screen->work_state(), qsub_screen::paused);
        EXPECT_FALSE(screen->busy());
        EXPECT_TRUE(screen->current_message().contains(QString::fromLatin1(r.told)))
            << screen->current_message().toStdString();
        rig.screenshot(QStringLiteral("measure_without_%1").arg(QString::fromLatin1(r.missing)));
        // The header's step or the menu leaves at once.
        owner.set_current_run_zov_state(RUN_ZOV_STATE::CONFIGURATION, nullptr);
        EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.CONFIGURATION")});
    }
}

// Every way the measurement's work can end for the user leaves the step or
// pauses it with a way out, and the curves measured stay in the document
// whenever the step is left by another way than Abort (which, as Cancel,
// goes to the launch page). The page has no Cancel button: a prompt's Abort
// and the Cancel countdown after it are its cancel. Quit and the window's
// close ask the screen for the same leave as Home (LAUNCH / CLOSING).
// Cancel while the run still prepares the device stops the run at once, and the step ends
// cancelled once it has stopped.
TEST_F(Measurement, CancelWhileInitializingStopsTheRun) {
    enter();
    ASSERT_EQ(screen->work_state(), qsub_screen::initializing);
    // The action is invoked on the screen, because the page has no such button to click.
    screen->cancel_button()->invoke_action();
    view_rig::settle();
    // One cancel without a resume or pause before it: the step need not reach a position first.
    EXPECT_EQ(proc->cancels, 1);
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelling);
    run([this] { proc->cb.on_canceled(); });
    EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
    EXPECT_FALSE(screen->busy());
}

TEST_F(Measurement, EveryWayOutLeavesTheStepOrPausesItWithAWayOut) {
    struct row {
        const char* way;
        std::function<void()> act;
        QString move;     // where the step went
        bool curves_kept; // the new curve of position 1 is in the document
    };
    const zov::CCurve& replaced = curve(0, 2);
    // For a leave while the procedure runs: the request alone must not move on, and on_canceled
    // releases it.
    const auto leave_to = [this](APP_STATE target) {
        owner.set_current_state(target, {});
        EXPECT_EQ(owner.current(), screen.get());
        run([this] { proc->cb.on_canceled(); });
    };
    // The end is marked before the error is reported. The code is the same network_failure as in
    // the retryable row; failed() alone makes it a final stop.
    const auto fail = [this] {
        proc->end(true);
        run([this] { proc->cb.on_error(proc_t::network_failure, std::string{}); });
    };
    const row rows[] = {
        {"unexpected failure, OK, Home",
         [&] {
             fail();
             ASSERT_TRUE(owner.prompt().active());
             EXPECT_EQ(owner.prompt().title(), QStringLiteral("Measurement Stopped"));
             EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
             // With the procedure gone there is nothing to wait for, so the step is not busy, and
             // Continue is off because no task could be resumed.
             EXPECT_FALSE(screen->busy());
             EXPECT_FALSE(screen->continue_button()->enabled());
             EXPECT_TRUE(screen->has_error());
             rig.screenshot(QStringLiteral("measure_stopped"));
             press_prompt(owner.prompt().primary_button());
             EXPECT_EQ(screen->work_state(), qsub_screen::paused);
             // The OK just closes the prompt; the user stays on the paused page and leaves it by
             // the request that follows.
             EXPECT_TRUE(owner.moves.isEmpty());
             owner.set_current_state(APP_STATE::LAUNCH, {});
         },
         QStringLiteral("APP_STATE.LAUNCH"), true},
        {"unexpected failure, then Quit or window close",
         [&] {
             fail();
             owner.prompt().close();
             // No leave_to() here: the procedure is over and makes no more callbacks, so the
             // request has to go through by itself.
             owner.set_current_state(APP_STATE::CLOSING, {});
         },
         QStringLiteral("APP_STATE.CLOSING"), true},
        {"retryable error, Home",
         [&] {
             run([this] { proc->cb.on_error(proc_t::network_failure, std::string{}); });
             // The procedure is still alive, so this error is a pause, and leaving needs the
             // cancel and its report.
             EXPECT_EQ(screen->work_state(), qsub_screen::paused);
             EXPECT_TRUE(screen->has_error());
             leave_to(APP_STATE::LAUNCH);
         },
         QStringLiteral("APP_STATE.LAUNCH"), true},
        {"Abort in a question, then the Cancel countdown",
         [&] {
             bool flag = false;
             run([&] {
                 proc->cb.on_error(proc_t::speaker_distance_failed,
                                   proc_t::err_speaker_distance_argument{&flag, "x"});
             });
             // The tertiary button is Abort. In this row the new curve is dropped, unlike in the
             // others.
             press_prompt(owner.prompt().tertiary_button());
             EXPECT_EQ(screen->work_state(), qsub_screen::cancelling);
             run([this] { proc->cb.on_canceled(); });
             EXPECT_EQ(screen->work_state(), qsub_screen::cancelled);
             EXPECT_FALSE(screen->busy());
             // What the countdown presses after its 2 s.
             screen->cancel_button()->invoke_action();
         },
         QStringLiteral("APP_STATE.LAUNCH"), false},
        {"Home at a position", [&] { leave_to(APP_STATE::LAUNCH); }, QStringLiteral("APP_STATE.LAUNCH"),
         true},
        {"Quit or window close at a position", [&] { leave_to(APP_STATE::CLOSING); },
         QStringLiteral("APP_STATE.CLOSING"), true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.way);
        // A fresh document for each row, since an earlier row may have written the replaced curve,
        // which would make the final comparison true beforehand.
        document = zov::integration::calculated_demo_document();
        document.current_profile = profile;
        owner.moves.clear();
        // A row may end with its prompt still open; it is closed so the next row starts without
        // one.
        if (owner.prompt().active())
            owner.prompt().close();
        start_working();
        run([&] { proc->cb.on_measurement(info(0, 1), replaced, 80.0); });
        // Rows are chosen by their name: those containing "position" also get the prompt for
        // position 2 and leave while paused there. Renaming a row can change what it does.
        if (std::string_view(r.way).find("position") != std::string_view::npos)
            prompt_at(0, 2);
        r.act();
        EXPECT_EQ(owner.moves, QStringList{r.move});
        EXPECT_FALSE(screen->busy());
        const zov::CCurve& kept = document.measurements.at(profile).at(speakers[0]).at(position(1));
        // Compared with the new curve, not the old: true means the document was written on the way
        // out, which Abort must not do.
        EXPECT_EQ(kept == replaced, r.curves_kept);
    }
}

TEST_F(Measurement, LeavingAfterAFailedHandOverKeepsEveryMeasuredCurve) {
    start_working();
    const zov::CCurve& replaced = curve(0, 2);
    run([&] { proc->cb.on_measurement(info(0, 1), replaced, 80.0); });
    // The delay belongs to a different speaker than the curve, so the two are checked as separate
    // results.
    run([this] { proc->cb.on_relative_delay(info(1, 1), 4.25); });
    // The calculator cannot take the curves: the document has lost its device settings.
    document.settings = nullptr;
    // Ended but not by a failure, as a procedure that has finished its work. A leave then has no
    // task to cancel and has to write the results itself.
    proc->end(false);
    run([this] { proc->cb.on_complete(); });
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    owner.prompt().close();
    // Busy would mean the leave below is held back; with the prompt closed it must go through at
    // once.
    ASSERT_FALSE(screen->busy());
    owner.set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, nullptr);
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("RUN_ZOV_STATE.REVIEW")});
    EXPECT_EQ(document.measurements.at(profile).at(speakers[0]).at(position(1)), replaced);
    EXPECT_DOUBLE_EQ(document.delays_ms.at(profile).at(speakers[1]), 4.25);
}

TEST_F(Measurement, ACalculatorThatFailsAtTheEndPromptsAndContinueHandsTheResultsOverAgain) {
    start_working();
    measure(0, 1, 80.0);
    run([this] { proc->cb.on_relative_delay(info(1, 1), 4.25); });
    // Kept to show that a failed hand-over leaves the delays untouched instead of partly written.
    const zov::delays_per_profile delays_before = document.delays_ms;
    // The open document has lost its device settings meanwhile: the calculator cannot take the curves.
    const zov::measurement_settings* settings = document.settings;
    document.settings = nullptr;
    run([this] { proc->cb.on_complete(); });
    ASSERT_TRUE(view_rig::wait_until([&] { return owner.prompt().active(); }, std::chrono::minutes(1)));
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Error"));
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    EXPECT_EQ(document.delays_ms, delays_before);
    // Pressing the button only dismisses the prompt; the results wait in the screen for Continue.
    press_prompt(owner.prompt().primary_button());
    // Settings back: Continue hands the same results over again.
    document.settings = settings;
    ASSERT_TRUE(rig.click(QStringLiteral("continue")));
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::completed; },
                                     std::chrono::minutes(1)));
    // The one resume is from the start of the run. Continue after the failure repeats the
    // hand-over and does not wake the procedure.
    EXPECT_EQ(proc->resumes, 1);
    EXPECT_DOUBLE_EQ(document.delays_ms.at(profile).at(speakers[1]), 4.25);
}

// The measuring page on every screen checked, in each language: thirteen speakers in the legend
// and the room, the status while measuring and a new position's instruction, none of it cut; in
// the pseudo-language every text translated, the speaker's name in the status among them.
class MeasurementPage : public Measurement, public ::testing::WithParamInterface<zov::testing::screen_case> {
protected:
    // The base is built first and the language installed next, but the view is not loaded until
    // enter(), so its texts are created in the tested language and window size.
    MeasurementPage() : language(GetParam().language, GetParam().locale) {
        document.measurement_metadata.measurement_context =
            zov::integration::seven_two_four(*document.measurement_metadata.measurement_context);
        // The previous context has been replaced, so the pointer and the speaker list taken by the
        // base constructor are fetched again; 7 + 2 + 4 gives the thirteen speakers the test
        // counts.
        context = document.measurement_metadata.measurement_context.get();
        speakers = context->speakers().at(profile);
        rig.window().resize(GetParam().area());
    }
    // The pseudo-language is checked for texts that were left untranslated, a real language for
    // texts cut off within the screen's area. The screenshot and the failure message carry the
    // same name, so one leads to the other.
    void check(const QString& moment) {
        const QString name =
            QStringLiteral("measure_%1_%2").arg(moment, QString::fromStdString(GetParam().name()));
        rig.screenshot(name);
        const QStringList found =
            GetParam().pseudo() ? zov::testing::untranslated_texts(rig.window().contentItem(), {})
                                : zov::testing::cut_texts(rig.window().contentItem(),
                                                          QRectF(QPointF(), QSizeF(GetParam().area())), {});
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  " << found.join("\n  ").toStdString();
    }

    zov::testing::installed_language language;
};

TEST_P(MeasurementPage, ShowsEveryTextWhole) {
    ASSERT_EQ(speakers.size(), 13U);
    start_working();
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        prompt_at(i, 1);
        // The first speaker's curve stands in for all: the added speakers have no demonstration
        // curves, so measure() could not look one up for them.
        run([this, i] { proc->cb.on_measurement(info(i, 1), curve(0, 1), 75.0); });
    }
    EXPECT_EQ(screen->legend()->names().size(), 13);
    // The legend wraps: each entry shows inside it, none scrolled away.
    const QQuickItem* legend = rig.find(QStringLiteral("graphLegend"));
    ASSERT_NE(legend, nullptr);
    // Widened by one unit on each side, so that rounding in the layout does not count as an entry
    // lying outside.
    const QRectF legend_area = legend->mapRectToScene(legend->boundingRect()).adjusted(-1, -1, 1, 1);
    const auto entries = rig.find_all(QStringLiteral("legendEntry"));
    EXPECT_EQ(entries.size(), 13U);
    for (const QQuickItem* entry : entries)
        EXPECT_TRUE(legend_area.contains(entry->mapRectToScene(entry->boundingRect())));
    check(QStringLiteral("thirteen_speakers"));
    prompt_at(0, 2, zov::region_of_room::BACK_RIGHT);
    EXPECT_EQ(screen->work_state(), qsub_screen::paused);
    check(QStringLiteral("next_position"));
}

// A keyboard user's Continue keeps the focus, and shows it, from position to position and through
// the end of the fifth, while the button turns busy and back; on a 1280x720 screen, in English,
// German and Japanese.
class MeasurementFocus : public Measurement, public ::testing::WithParamInterface<zov::testing::screen_case> {
protected:
    MeasurementFocus() : language(GetParam().language, GetParam().locale) {
        rig.window().resize(GetParam().area());
    }
    // Needs both the active focus and `visualFocus`, which Qt Quick Controls sets when the focus
    // came from the keyboard. A focus gained by a click would not show the ring.
    bool continue_shows_focus() {
        const QQuickItem* button = rig.find(QStringLiteral("continue"));
        return button && rig.window().activeFocusItem() == button && button->property("visualFocus").toBool();
    }

    zov::testing::installed_language language;
};

TEST_P(MeasurementFocus, ContinueKeepsItsShownFocusThroughTheFifthPosition) {
    enter();
    prompt_at(0, 1);
    // Reached with Tab and not with a click, so that the focus counts as a keyboard focus from the
    // start.
    rig.key(Qt::Key_Tab);
    ASSERT_TRUE(rig.focused(QStringLiteral("continue")));
    for (int k = 1; k <= 5; ++k) {
        // The first prompt was made before the loop, since the button must be enabled before Tab
        // can reach it.
        if (k > 1)
            prompt_at(0, k);
        ASSERT_EQ(screen->work_state(), qsub_screen::paused) << k;
        EXPECT_TRUE(continue_shows_focus()) << "position " << k;
        // Return goes to whatever holds the focus, so reaching the working state also proves that
        // Continue still has it.
        rig.key(Qt::Key_Return);
        ASSERT_EQ(screen->work_state(), qsub_screen::working) << k;
        measure(0, k, 75.0);
    }
    run([this] { proc->cb.on_complete(); });
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->work_state() == qsub_screen::completed; },
                                     std::chrono::minutes(1)));
    // The completed state and the enabled button are waited for separately, because the button may
    // turn back later than the state changes.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->continue_button()->enabled(); }));
    view_rig::settle();
    EXPECT_TRUE(continue_shows_focus());
    rig.screenshot(
        QStringLiteral("measure_focus_after_fifth_%1").arg(QString::fromStdString(GetParam().name())));
    // Return presses it where the ring shows.
    rig.key(Qt::Key_Return);
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("next")});
}

// The generator takes each test's suffix from the screen case, so the names of the cases must
// differ from each other.
INSTANTIATE_TEST_SUITE_P(screens_1280, MeasurementFocus,
                         ::testing::ValuesIn(zov::testing::checked_screens(1280)),
                         [](const auto& info) { return info.param.name(); });

INSTANTIATE_TEST_SUITE_P(screens, MeasurementPage, ::testing::ValuesIn(zov::testing::checked_screens()),
                         [](const auto& info) { return info.param.name(); });
// A separate instantiation, because the pseudo-language case takes the other branch in check().
INSTANTIATE_TEST_SUITE_P(pseudo_language, MeasurementPage, ::testing::Values(zov::testing::pseudo_screen()),
                         [](const auto& info) { return info.param.name(); });

} // namespace
} // namespace zov3_qml_cpp
