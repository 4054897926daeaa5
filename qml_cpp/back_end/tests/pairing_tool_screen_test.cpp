// The pairing tool as a user meets it, over the real back end: the view with
// its room cards, once over a fake procedure handing three made-up records
// from a procedure thread (the summary, the tone, the error questions, the
// pages' release), and once over a scripted speaker unit renamed and turned
// into a right speaker.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/tests/speaker_unit_connection.h"
#include "qml_cpp/screens/qpairing_tool_screen.h"
#include "tests/support/core/virtual_clock.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::procedure_thread;
using zov::testing::view_rig;

// Records what the screen asks of it; the test makes its callbacks. Idle
// between operations, so a cancel stops nothing.
class fake_pairing final : public zov::pairing_tool_proc {
public:
    // Answers nothing itself: the callback is kept so that a test can see the waiting state first
    // and then call it from the procedure thread.
    void customize(rooms_callback done) override {
        on_rooms = std::move(done);
        ++customizes;
    }
    // Shares on_rooms with customize, so after an apply the next call of on_rooms answers the
    // apply. The name and type are kept in order of arrival, for example {"Kitchen", 1} for the
    // unchanged values.
    void set_name_and_type(rooms_callback done, std::string name, unsigned type) override {
        on_rooms = std::move(done);
        applied.emplace_back(std::move(name), type);
    }
    void play_id_tone(std::function<void()> done) override { on_tone = std::move(done); }
    void resume() override { ++resumes; }
    // Counts twice: a test may set its own count back to zero, while the fixture's count can still
    // be read once the procedure is gone. It makes no cancelled report, so a test that wants one
    // calls on_cancelled.
    bool cancel() override {
        ++cancels;
        ++*cancels_seen;
        return false;
    }
    // As a real procedure whose task ended on an unexpected failure.
    bool failed() const override { return ended; }
    // Set before the error is reported. The same step_failed then gives "Pairing Failed" with one
    // button instead of the question offering Retry.
    bool ended = false;

    // Empty until the screen has asked for something; calling an empty std::function throws.
    rooms_callback on_rooms;
    std::function<void()> on_tone;
    std::vector<std::pair<std::string, unsigned>> applied;
    int customizes = 0, resumes = 0, cancels = 0;
    // Outlives the procedure.
    int* cancels_seen = nullptr;
};

// A number shown without a formatter of its own.
struct plain_real_binding final : zov::type_erased_binding {
    plain_real_binding(const char* label, double* target)
        : zov::type_erased_binding(label, true), value(target),
          range(zov::value_descriptor_t<double>{0, 5, 0.5}) {}
    // Passes no text function along, so the screen has to turn the number into text by itself: 2.5
    // is expected as "Height: 2.5".
    void accept(zov::type_erased_bind_handler& h) override { h.handle_real(name, enabled, value, range); }
    zov::basic_property<double> value;
    zov::stored_basic_property<zov::value_descriptor_t<double>> range;
};

// The values three made-up records are bound to, two settings each.
struct made_up_units {
    // These values decide the summary lines a test expects, so changing one here means changing
    // the expected list as well.
    std::string name = "Kitchen";
    bool paired = false;
    unsigned type = 1;
    bool enabled = true;
    double height = 2.5;
    double measure = 3;
    zov::stored_basic_property<std::string> titles[3]{zov::stored_basic_property<std::string>("Kitchen"),
                                                      zov::stored_basic_property<std::string>("Lounge"),
                                                      zov::stored_basic_property<std::string>("Study")};

    // Each call builds new records from the values as they stand then. A test can thus change a
    // field, call again and see both a new model and the new value, as with paired before the
    // second apply.
    te_speaker_rooms make() {
        te_speaker_rooms rooms(3);
        // The order of the records, and of the bindings within each, is the order of the summary
        // lines: Name and Paired, then Type and Enabled, then Height and Measure.
        rooms[0].bindings.push_back(
            std::make_unique<zov::basic_text_type_erased_binding>("Name", &name, true, 14));
        rooms[0].bindings.push_back(
            std::make_unique<zov::basic_bool_type_erased_binding>("Paired", &paired, false));
        // Values and labels match by position: type 1 is the second value, so it reads "Type:
        // Right".
        rooms[1].bindings.push_back(std::make_unique<zov::basic_ranged_type_erased_binding<unsigned>>(
            "Type", &type, std::vector<unsigned>{0, 1}, std::vector<std::string>{"Left", "Right"}, true));
        rooms[1].bindings.push_back(
            std::make_unique<zov::basic_bool_type_erased_binding>("Enabled", &enabled, true));
        rooms[2].bindings.push_back(std::make_unique<plain_real_binding>("Height", &height));
        // Unlike Height, this one brings its own text function. The cast drops the decimals that
        // std::to_string would print for a double, so 3.0 becomes "3 ft".
        rooms[2].bindings.push_back(std::make_unique<zov::basic_real_t_type_erased_binding>(
            "Measure", &measure, zov::value_descriptor_t<double>{0, 10, 1},
            [](double v) { return std::to_string(static_cast<int>(v)) + " ft"; }, true));
        for (int i = 0; i < 3; ++i) {
            // The titles are properties of their own, apart from the name the first binding edits.
            rooms[i].title = std::make_unique<zov::prefixed_property_string_clone>(titles[i], "<NOTR>");
            // The rooms get the speaker ids 4, 5 and 6, one each, so a test can tell from the id
            // which record a page shows.
            rooms[i].speakers = std::make_unique<zov::stored_basic_property<std::vector<zov::Speaker_ID>>>(
                std::vector<zov::Speaker_ID>{static_cast<zov::Speaker_ID>(4 + i)});
        }
        return rooms;
    }
};

// Holds a whole back end with its pairing tool screen and a view. The test runs on the main thread
// and plays the procedure's part through report, which makes the stored callbacks on the procedure
// thread.
class PairingTool : public ::testing::Test {
protected:
    PairingTool() {
        zov::testing::prepare_views();
        back_end_model_impl::options options;
        options.configuration_folder = folder.path().toStdString();
        // Called when the tool is entered, not here, which is why a test can still choose the real
        // procedure after the fixture is built.
        options.procedures.pairing_tool = [this](std::shared_ptr<zov::connection_holder> holder, auto error,
                                                 auto cancelled) -> std::unique_ptr<zov::pairing_tool_proc> {
            // A default set of factories supplies the real procedure; on this path proc, on_error
            // and on_cancelled stay empty.
            if (real)
                return procedure_factories{}.pairing_tool(holder, error, cancelled);
            on_error = error;
            on_cancelled = cancelled;
            auto made = std::make_unique<fake_pairing>();
            made->cancels_seen = &cancels_seen;
            // Only a way to look in: the returned unique_ptr hands the ownership over, so proc
            // must not be used once the tool has let its procedure go.
            proc = made.get();
            return made;
        };
        owner = std::make_unique<back_end>(std::move(options));
        owner->pairing_tool_controller()->device()->set({"Den", "TRN12", "Dalvren", "1"});
        screen = qobject_cast<qpairing_tool_screen*>(owner->pairing_tool_controller()->pairing_tool_screen());
        rig.set_context_property(QStringLiteral("back_end_singleton"), owner.get());
    }
    // Leaves the tool while the values, the thread and the view still exist, since members are
    // destroyed only after this body. Leaving is refused while a tone plays, so a test should
    // finish its tone before it ends.
    ~PairingTool() override { owner->set_current_state(APP_STATE::LAUNCH); }

    // The connection is put in place before the states change, because the factory is handed the
    // holder. The fake ignores it, hence the null default. A failed assertion ends only this
    // helper, not the test that called it.
    void enter(std::shared_ptr<zov::connection_holder> connection = nullptr) {
        owner->connection = std::move(connection);
        owner->set_current_state(APP_STATE::PAIRING_TOOL);
        owner->set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/pairing_tool/PairingTool.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen)}}));
    }
    // Waits for the step to finish, so a step may capture the caller's locals by reference and the
    // caller may read the screen on the next line.
    void report(std::function<void()> step) {
        thread.run(std::move(step));
        ASSERT_TRUE(thread.wait_idle());
    }
    // The made-up records arrive, and their room views show their speakers.
    void deliver_rooms() {
        report([&] { proc->on_rooms(units.make()); });
        // The room views fill in after the report has returned. The last room is watched, and a
        // missing model simply counts as no speakers yet.
        ASSERT_TRUE(view_rig::wait_until([&] { return !speakers_of(2).isEmpty(); }));
    }
    // Before the records arrive and after the tool is left there is no model, which gives an empty
    // list. The page number is not checked here, so it must be 0 to 2 for the made-up records.
    QVariantList speakers_of(int page) const {
        auto* pages = static_cast<qt_vector<qsettings_room_3d>*>(screen->settings());
        return pages ? pages->items()[static_cast<std::size_t>(page)]->room()->speakers() : QVariantList();
    }
    // Runs the button's action without going through the mouse, then lets the view settle so that
    // the outcome can be read at once.
    static void press(qbutton* button) {
        button->invoke_action();
        view_rig::settle();
    }

    // The order matters at the end, as members are destroyed from the last to the first: the view
    // goes before the back end it shows, the procedure thread before the callbacks and the back
    // end, and the back end before the values its records are bound to.
    QTemporaryDir folder;
    made_up_units units;
    std::unique_ptr<back_end> owner;
    qpairing_tool_screen* screen = nullptr;
    fake_pairing* proc = nullptr;
    // Both are filled by the factory together with proc, so they are empty until the tool has been
    // entered with the fake.
    std::function<void(zov::pairing_tool_proc::err_t)> on_error;
    std::function<void()> on_cancelled;
    // Must be set before enter, since the factory reads it when it is called.
    bool real = false;
    int cancels_seen = 0;
    procedure_thread thread;
    view_rig rig;
};

// Three records of two settings make six lines; an empty line and the closing sentence bring the
// message to eight.
TEST_F(PairingTool, ThreeRecordsOfTwoSettingsGiveSixSummaryLinesAndTheClosingLine) {
    enter();
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc->customizes, 1);
    EXPECT_TRUE(screen->busy());
    EXPECT_EQ(screen->status_message(), QStringLiteral("Initializing"));
    // The fake has only stored its callback, so the screen has no pages to show yet.
    EXPECT_EQ(screen->settings(), nullptr);

    deliver_rooms();
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->status_message(), QStringLiteral("Select the personality"));
    EXPECT_EQ(rig.find_all(QStringLiteral("roomCard")).size(), 3u);
    EXPECT_EQ(speakers_of(0), QVariantList{4});
    EXPECT_TRUE(rig.find(QStringLiteral("applyChanges"))->hasActiveFocus());
    rig.screenshot(QStringLiteral("pairing_tool_rooms"));

    ASSERT_TRUE(rig.click(QStringLiteral("applyChanges")));
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->apply_changes_button()->loading());
    EXPECT_FALSE(screen->play_tone_button()->enabled());
    EXPECT_EQ(screen->status_message(), QStringLiteral("Configuring personality"));
    ASSERT_EQ(proc->applied.size(), 1u);
    EXPECT_EQ(proc->applied[0], (std::pair<std::string, unsigned>{"Kitchen", 1}));

    // on_rooms now holds the callback of the apply, so the same kind of delivery that ended the
    // start-up ends the apply and brings up the summary.
    report([&] { proc->on_rooms(units.make()); });
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->status_message(), QStringLiteral("changes complete"));
    auto& prompt = *owner->prompt_object();
    EXPECT_EQ(prompt.title(), QStringLiteral("Changes Complete"));
    const QStringList lines = prompt.message().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, (QStringList{"Name: Kitchen", "Not Paired", "Type: Right", "Enabled", "Height: 2.5",
                                  "Measure: 3 ft", "",
                                  "Press continue to go to the launch screen or cancel to make additional "
                                  "changes."}));
    EXPECT_EQ(prompt.primary_button()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(prompt.secondary_button()->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(prompt.tertiary_button()->visible());

    // Cancel stays with the new records bound; Continue leaves the tool.
    const QAbstractListModel* before = screen->settings();
    press(prompt.secondary_button());
    EXPECT_EQ(owner->current_state(), APP_STATE::PAIRING_TOOL);
    ASSERT_TRUE(screen->settings());
    EXPECT_EQ(screen->settings()->rowCount(), 3);
    screen->apply_changes();
    units.paired = true;
    report([&] { proc->on_rooms(units.make()); });
    // Only the addresses are compared; the old model has been replaced and must not be read
    // through this pointer.
    EXPECT_NE(screen->settings(), before);
    EXPECT_TRUE(prompt.message().split(QStringLiteral("\r\n")).contains(QStringLiteral("Paired")));
    press(prompt.primary_button());
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
    EXPECT_EQ(screen->settings(), nullptr);
}

TEST_F(PairingTool, WhileTheTonePlaysApplyIsDisabledAndTheToolIsNotLeft) {
    enter();
    deliver_rooms();
    ASSERT_TRUE(rig.click(QStringLiteral("playTone")));
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->play_tone_button()->loading());
    EXPECT_FALSE(screen->apply_changes_button()->enabled());
    EXPECT_EQ(screen->status_message(), QStringLiteral("Playing ID Tone"));
    rig.screenshot(QStringLiteral("pairing_tool_playing_tone"));
    // The request to leave is dropped rather than kept for later: the state is unchanged, and the
    // end of the tone does not leave the tool either.
    owner->set_current_state(APP_STATE::LAUNCH);
    EXPECT_EQ(owner->current_state(), APP_STATE::PAIRING_TOOL);

    report([&] { proc->on_tone(); });
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->play_tone_button()->loading());
    EXPECT_TRUE(screen->apply_changes_button()->enabled());
    EXPECT_EQ(screen->status_message(), QStringLiteral("tone complete"));
}

TEST_F(PairingTool, AStepThatEndedOnAFailureFreesTheToolAtOnce) {
    enter();
    deliver_rooms();
    ASSERT_TRUE(rig.click(QStringLiteral("playTone")));
    ASSERT_TRUE(screen->busy());
    // Has to come before the report, because the answer of failed() decides which prompt the error
    // gets.
    proc->ended = true;
    report([&] { on_error(zov::pairing_tool_proc::step_failed); });
    auto& prompt = *owner->prompt_object();
    EXPECT_EQ(prompt.title(), QStringLiteral("Pairing Failed"));
    EXPECT_FALSE(prompt.secondary_button()->visible());
    EXPECT_FALSE(screen->busy());
    EXPECT_TRUE(screen->play_tone_button()->enabled());
    EXPECT_TRUE(screen->apply_changes_button()->enabled());
    press(prompt.primary_button());
    // The procedure's task has ended, so the button only closes the prompt and there is nothing to
    // resume.
    EXPECT_EQ(proc->resumes, 0);
    // Home is no longer refused.
    owner->set_current_state(APP_STATE::LAUNCH);
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
}

TEST_F(PairingTool, TheErrorQuestionsRetryOrCancelAndTheCancelReleasesTheButtons) {
    enter();
    deliver_rooms();
    auto& prompt = *owner->prompt_object();
    struct row {
        zov::pairing_tool_proc::err_t error;
        const char* title;
        const char* primary;
        bool secondary_shown;
    };
    // The first row goes apply, error, Retry, error again, Cancel; the second goes apply, error,
    // Cancel, as its only button is the cancel.
    for (const row& r : {row{zov::pairing_tool_proc::step_failed, "Device connection lost.", "Retry", true},
                         row{zov::pairing_tool_proc::pairing_failed, "Update Failed.", "Cancel", false}}) {
        SCOPED_TRACE(r.title);
        // Both rows use the same fake, so the count starts again for each. resumes is not reset:
        // it reads 1 because a single row retries, and a second such row would find 2.
        proc->cancels = 0;
        screen->apply_changes();
        report([&] { on_error(r.error); });
        EXPECT_EQ(prompt.title(), QString::fromLatin1(r.title));
        EXPECT_EQ(prompt.message(), QStringLiteral("Please power cycle the audio device and try again"));
        EXPECT_EQ(prompt.primary_button()->text(), QString::fromLatin1(r.primary));
        EXPECT_EQ(prompt.secondary_button()->visible(), r.secondary_shown);
        EXPECT_FALSE(prompt.tertiary_button()->visible());
        if (r.secondary_shown) {
            press(prompt.primary_button());
            EXPECT_EQ(proc->resumes, 1);
            // Retry closed the question, so the error is reported once more to reach its Cancel
            // button.
            report([&] { on_error(r.error); });
            press(prompt.secondary_button());
        } else {
            press(prompt.primary_button());
        }
        EXPECT_EQ(proc->cancels, 1);
        // The press only asked for the cancel. The procedure's own report that it has stopped
        // comes separately, and the buttons are checked after it.
        report([&] { on_cancelled(); });
        EXPECT_EQ(screen->status_message(), QStringLiteral("Canceled"));
        EXPECT_FALSE(screen->busy());
        for (qbutton* b : {screen->play_tone_button(), screen->apply_changes_button()}) {
            EXPECT_TRUE(b->enabled());
            EXPECT_FALSE(b->loading());
        }
    }
}

TEST_F(PairingTool, LeavingDetachesThePagesBeforeDeletingThem) {
    enter();
    deliver_rooms();
    auto* pages = static_cast<qt_vector<qsettings_room_3d>*>(screen->settings());
    // A QPointer turns null when its object is deleted, so it tells whether the page is still
    // alive without keeping it so.
    QPointer<qsettings_room_3d> first(pages->items()[0].get());
    bool detached_first = false;
    // Looks at the moment of the signal: the model must already be gone from the screen while the
    // first page still exists. In the other order the view could still be bound to deleted pages.
    QObject::connect(screen, &qpairing_tool_screen::settings_changed,
                     [&] { detached_first = screen->settings() == nullptr && first; });
    owner->set_current_state(APP_STATE::LAUNCH);
    EXPECT_EQ(owner->current_state(), APP_STATE::LAUNCH);
    // Read from the fixture, since the fake may have been destroyed on leaving.
    EXPECT_EQ(cancels_seen, 1); // asked, and nothing was running
    EXPECT_TRUE(detached_first);
    EXPECT_FALSE(first);
}

TEST_F(PairingTool, AScriptedUnitIsRenamedAndTurnedIntoARightSpeaker) {
    zov::testing::scoped_virtual_clock clock;
    speaker_unit_connection unit({.paired = "0", .role = "L", .name = "  Kitchen"});
    real = true;
    enter(unit.holder);
    // The model is tested first because it is null until the real procedure has read the unit.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->settings() && !speakers_of(0).isEmpty(); },
                                     std::chrono::seconds(30)));
    auto* page = static_cast<qt_vector<qsettings_room_3d>*>(screen->settings())->items()[0].get();
    // The unit holds the name with leading blanks, and the title shows it without them.
    EXPECT_EQ(page->title(), QStringLiteral("Kitchen"));
    const auto& controls = page->settings_list().items();
    ASSERT_EQ(controls.size(), 3u);
    // A name with a command separator in it.
    controls[0]->setProperty("value", QStringLiteral("Den;PRGS11"));
    // Index 1 is the right side; the unit started as "L", so the apply has to send CHANR.
    controls[1]->setProperty("index", 1);
    // The title follows the edit at once and still shows the separator, which is removed only on
    // the way to the unit.
    EXPECT_EQ(page->title(), QStringLiteral("Den;PRGS11"));
    rig.screenshot(QStringLiteral("pairing_tool_scripted_unit"));

    ASSERT_TRUE(rig.click(QStringLiteral("applyChanges")));
    auto& prompt = *owner->prompt_object();
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.active(); }, std::chrono::seconds(30)));
    EXPECT_EQ(prompt.title(), QStringLiteral("Changes Complete"));
    const QStringList lines = prompt.message().split(QStringLiteral("\r\n"));
    // Three settings, an empty line and the closing sentence.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Name: DenPRGS11", "Type: Right", "Not Paired"}));
    // The separator never reached the unit.
    const auto sent = unit.device->commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CHANR"), sent.end());
    // Had the separator gone through, the unit would have taken the rest of the name as a command
    // of its own.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PRGS11"), 0);
    EXPECT_EQ(unit.device->value("IDF").find(';'), std::string::npos);
    // Only the end is compared, because the stored name may have blanks in front, as the first one
    // had.
    EXPECT_TRUE(unit.device->value("IDF").ends_with("DenPRGS11"));
    press(prompt.secondary_button());
    // The page is fetched anew: the apply brought new records, so the earlier page pointer is no
    // longer to be used.
    EXPECT_EQ(static_cast<qt_vector<qsettings_room_3d>*>(screen->settings())->items()[0]->title(),
              QStringLiteral("DenPRGS11"));
}

} // namespace
} // namespace zov3_qml_cpp::testing
