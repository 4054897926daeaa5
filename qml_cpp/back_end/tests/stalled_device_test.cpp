// Every step that runs a procedure can be left while its device has stalled:
// the device keeps its TCP connection but neither reads nor answers, so the
// procedure waits on real reads. Each step is left by the Cancel of the
// question it asks about the device (or, where it tells it on its page, the
// page's Cancel), by the page's Cancel while it waits, by both, and by Home or
// Quit right after that Cancel; each way leaves the step, or stops it so that
// Home leaves it at once, within the bound, and none is refused with "Step in
// progress". The devices are served on 127.0.0.1 by the device server: the
// demonstration processor "HUX pb", and a scripted active speaker unit for
// the tools that need one.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "qml_cpp/back_end/tests/served_devices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "device/commands/command_generator.h"
#include "device/connection/connection_helper.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/workflow_controllers.h"
#include "qml_cpp/screens/qdata_terminal_screen.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "qml_cpp/screens/qphase_adjust_screen.h"
#include "qml_cpp/screens/qupdate_firmware_screen.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/user_wait.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using namespace std::chrono_literals;

// Every reply wait is cut to this, where the real commands wait seconds: the
// ways out behave the same, in a fraction of the time.
constexpr auto reply_wait = 1s;
// A stalled device lets the step's clean-up wait out one reply wait before the
// step stops, and a quit then takes at most its own bound (3 s); the rest is
// room for a loaded machine.
constexpr auto leave_bound = 15s;
// The step reports the device it waits for: after one or two reply waits and a reconnection.
constexpr auto question_limit = 2min;

enum class step {
    connecting,
    measurement,
    phase_adjust,
    upload,
    reset,
    firmware,
    quick_measure,
    pairing,
    terminal
};
enum class way { question, page, both, home, quit };

// What the user does on a step whose device has stalled.
struct step_setup {
    // The device is the scripted speaker unit rather than the processor.
    bool speaker_unit = false;
    // The page has a Cancel of its own (the work cycle's).
    bool page_cancel = true;
    // The step asks nothing about the device; Home and Quit come without a Cancel first.
    bool no_question = false;
};

step_setup setup_of(step s) {
    switch (s) {
    case step::firmware:
        return {.speaker_unit = true};
    case step::pairing:
        return {.speaker_unit = true, .page_cancel = false};
    case step::quick_measure:
        return {.page_cancel = false};
    case step::terminal:
        return {.no_question = true};
    default:
        return {};
    }
}

const char* name_of(way w) {
    switch (w) {
    case way::question:
        return "CancelOnTheQuestion";
    case way::page:
        return "CancelOnThePage";
    case way::both:
        return "CancelOnTheQuestionThenOnThePage";
    case way::home:
        return "CancelThenHome";
    case way::quit:
        return "CancelThenQuit";
    }
    return "";
}

using case_t = std::tuple<step, way>;

// A step over a device served on 127.0.0.1, which the test stalls.
class stalled_step_fixture : public ::testing::Test {
protected:
    explicit stalled_step_fixture(step s) : the_step_(s) {
        zov::connection_helper::set_reply_wait_rule([](std::chrono::milliseconds own) {
            return std::min<std::chrono::milliseconds>(own, reply_wait);
        });
    }
    ~stalled_step_fixture() override {
        end_discovery();
        b.reset();
        processor.reset();
        unit.reset();
        zov::connection_helper::set_reply_wait_rule(nullptr);
    }

    step the_step() const { return the_step_; }

    // The session's discovery outlives the back end that started it: it is ended, and the reports it
    // queued reach the back end (waiting on this thread) before the back end goes. A device list still
    // shown is left first: its screen starts the search from the back end's pool, and a start still
    // queued there would begin after a cancel of the procedure alone and never end.
    void end_discovery() {
        if (!session || !b)
            return;
        if (auto* list = qobject_cast<qdiscovery_screen*>(b->current_screen()))
            list->deactivate();
        auto* proc = session->lib->discovery_and_query_proc();
        proc->cancel();
        std::atomic<bool> drained{false}, given_up{false};
        std::thread drain([&] {
            while (!proc->is_idle() && !given_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            session->dispatcher.drain();
            drained = true;
        });
        if (!QTest::qWaitFor([&] { return drained.load(); }, zov::testing::user_wait_ms)) {
            ADD_FAILURE() << "the discovery did not end";
            given_up = true;
            b->gui().shutdown(); // a report still waiting on this thread returns
        }
        drain.join();
    }

    // Serves the step's device, connects to it as the connecting step leaves it and builds the back end.
    void connect() {
        const step s = the_step();
        if (setup_of(s).speaker_unit) {
            unit = std::make_unique<testing::served_speaker_unit>();
            server = &unit->server;
            ASSERT_TRUE(unit->open());
        } else {
            processor = std::make_unique<testing::served_processor>();
            server = &processor->server;
            session = &processor->session;
            if (s == step::connecting) {
                found = session->discover("HUX pb");
                ASSERT_NE(found, nullptr);
            } else {
                ASSERT_TRUE(session->open("HUX pb"));
            }
        }
        back_end::options options;
        options.configuration_folder = folder.path().toStdString();
        if (session)
            options.procedures.discovery = [this] { return session->lib->discovery_and_query_proc(); };
        b = std::make_unique<back_end>(std::move(options));
    }

    // The device stops answering; the step starts its work on it.
    void stall_and_enter() {
        const step s = the_step();
        qprompt& prompt = *b->prompt_object();
        if (s != step::connecting)
            b->set_connection(unit ? unit->holder : session->holder);
        b->set_microphone(zov::integration::demonstration_microphone());
        if (stall_at_once)
            server->stall(true);
        sent.emplace("connection_helper");
        switch (s) {
        case step::connecting:
            b->selected_device = found;
            b->set_current_run_zov_state(RUN_ZOV_STATE::CONNECTING);
            screen = b->run_zov_controller()->connecting_screen();
            break;
        case step::measurement:
            b->document() = session->document;
            b->document().current_profile = b->document().profile_progress.items.front().first;
            b->set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT);
            screen = b->run_zov_controller()->measurement_screen();
            break;
        case step::phase_adjust:
            b->document() = zov::integration::calculated_demo_document();
            if (prepare_document)
                prepare_document(b->document());
            b->set_current_run_zov_state(RUN_ZOV_STATE::PHASE_ADJUST);
            screen = b->run_zov_controller()->phase_adjust_screen();
            break;
        case step::upload:
            b->document() = zov::integration::calculated_demo_document();
            b->set_current_run_zov_state(RUN_ZOV_STATE::UPLOAD);
            screen = b->run_zov_controller()->upload_screen();
            break;
        case step::reset:
            b->set_current_state(APP_STATE::RESET_EQUALIZATION);
            b->set_current_reset_equalization_state(RESET_EQUALIZATION_STATE::RESET_EQUALIZATION);
            screen = b->reset_equalization_controller()->reset_equalization_screen();
            ASSERT_EQ(prompt.title(), QStringLiteral("Warning"));
            prompt.primary_button()->invoke_action(); // Continue
            break;
        case step::firmware: {
            b->set_current_state(APP_STATE::FIRMWARE_UPDATE);
            b->set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
            auto* update = qobject_cast<qupdate_firmware_screen*>(
                b->firmware_update_controller()->update_firmware_screen());
            screen = update;
            ASSERT_TRUE(view_rig::wait_until([&] { return update->file_dialog_visible(); }));
            // The device is asked to take the update before the file is read.
            update->set_update_file_path(QUrl::fromLocalFile(folder.filePath("TRN12 v0.2.7300.upd")));
            break;
        }
        case step::quick_measure:
            b->set_current_state(APP_STATE::QUICK_MEASURE);
            b->set_current_quick_measure_state(QUICK_MEASURE_STATE::QUICK_MEASURE);
            screen = b->run_quick_measure_controller()->quick_measure_screen();
            break;
        case step::pairing:
            b->set_current_state(APP_STATE::PAIRING_TOOL);
            b->set_current_pairing_tool_state(PAIRING_TOOL_STATE::PAIRING_TOOL);
            screen = b->pairing_tool_controller()->pairing_tool_screen();
            break;
        case step::terminal:
            b->set_current_state(APP_STATE::DATA_TERMINAL);
            b->set_current_data_terminal_state(DATA_TERMINAL_STATE::DATA_TERMINAL);
            screen = b->data_terminal_controller()->data_terminal_screen();
            break;
        }
        ASSERT_EQ(b->current_screen(), screen);
    }

    qsub_screen* step_screen() const { return qobject_cast<qsub_screen*>(screen); }

    // Whether the step has asked about its device: a question with a Cancel (or the connection's
    // OK), or an error shown on a paused page.
    bool asked() const {
        const qprompt& prompt = *b->prompt_object();
        if (prompt.active())
            return !stopping_button().isNull();
        if (auto* measurement = qobject_cast<qmeasurement_screen*>(screen))
            return measurement->work_state() == qsub_screen::paused && measurement->has_error();
        if (auto* phase = qobject_cast<qphase_adjust_screen*>(screen))
            return phase->work_state() == qsub_screen::paused && phase->has_error();
        return false;
    }
    // The question's button that stops the work.
    QPointer<qbutton> stopping_button() const {
        qprompt& prompt = *b->prompt_object();
        for (qbutton* button : {prompt.primary_button(), prompt.secondary_button()})
            if (button->visible() && (button->text() == QStringLiteral("Cancel") ||
                                      (prompt.title() == QStringLiteral("Connection Error") &&
                                       button->text() == QStringLiteral("OK"))))
                return button;
        return nullptr;
    }
    void answer_question() {
        if (QPointer<qbutton> button = stopping_button())
            button->invoke_action();
        else
            step_screen()->cancel_button()->invoke_action();
    }

    // Turns the event loop as the user waits: "No" to the question whether to save first, OK to
    // what the step tells once it has stopped. Notes a refusal.
    bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return view_rig::wait_until(
            [&] {
                qprompt& prompt = *b->prompt_object();
                if (prompt.active()) {
                    const QString title = prompt.title();
                    if (title == QStringLiteral("Step in progress"))
                        refused = true;
                    if (title == QStringLiteral("Phase Not Restored"))
                        not_restored = prompt.message();
                    // The user goes on as asked: not saving first, reviewing rather than uploading,
                    // and reading what a step tells.
                    if (title == QStringLiteral("Closing File") ||
                        title == QStringLiteral("Closing Application") ||
                        title == QStringLiteral("Upload Available"))
                        prompt.secondary_button()->invoke_action(); // No, Review
                    else if (!prompt.secondary_button()->visible() && stopping_button().isNull())
                        prompt.primary_button()->invoke_action(); // OK
                }
                return done();
            },
            limit);
    }
    // Where the user is, for a failure's message.
    std::string where() const {
        const qprompt& prompt = *b->prompt_object();
        return "state " + std::to_string(static_cast<int>(b->current_state())) +
               (on_step() ? ", on the step" : "") + (screen->busy() ? ", busy" : "") +
               (step_screen() ? ", work state " + std::to_string(step_screen()->work_state())
                              : std::string()) +
               (prompt.active() ? ", asking \"" + prompt.title().toStdString() + "\"" : std::string());
    }
    bool on_step() const { return b->current_state() != APP_STATE::CLOSING && b->current_screen() == screen; }

    std::unique_ptr<testing::served_speaker_unit> unit;
    std::unique_ptr<testing::served_processor> processor;
    // The step's device and, for the processor, its session.
    zov::testing::demo_device_server* server = nullptr;
    zov::integration::engine_session* session = nullptr;
    std::shared_ptr<const zov::dev_info_t> found;
    QTemporaryDir folder;
    std::unique_ptr<back_end> b;
    qscreen_base* screen = nullptr;
    // False: the test stalls the device later itself.
    bool stall_at_once = true;
    // Changes the document the phase adjustment starts with.
    std::function<void(zov::persisted_file&)> prepare_document;
    // The commands the procedure sends once the device has stalled.
    std::optional<zov::testing::log_capture> sent;
    bool refused = false;
    // What "Phase Not Restored" said, when it was shown.
    QString not_restored;

private:
    step the_step_;
};

class StalledDevice : public stalled_step_fixture, public ::testing::WithParamInterface<case_t> {
protected:
    StalledDevice() : stalled_step_fixture(std::get<0>(GetParam())) {}
    way the_way() const { return std::get<1>(GetParam()); }
};

TEST_P(StalledDevice, TheStepIsLeftWithinItsBound) {
    const step_setup setup = setup_of(the_step());
    const way w = the_way();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_NO_FATAL_FAILURE(stall_and_enter());

    if (w == way::page) {
        // The procedure waits for the stalled device's reply (the terminal only ever reads a moment).
        if (!setup.no_question)
            ASSERT_TRUE(view_rig::wait_until([&] { return sent->contains("TX: "); }, question_limit));
        if (step_screen()) {
            // As the user can: a step still preparing its work offers Cancel once it may be pressed.
            qbutton* cancel = step_screen()->cancel_button();
            ASSERT_TRUE(view_rig::wait_until([&] { return cancel->enabled(); }, question_limit));
            cancel->invoke_action();
        } else
            qobject_cast<qdata_terminal_screen*>(screen)->disconnect();
    } else if (!setup.no_question) {
        ASSERT_TRUE(view_rig::wait_until([&] { return asked(); }, question_limit))
            << "the step never asked about its device";
        answer_question();
    }
    if (w == way::both)
        step_screen()->cancel_button()->invoke_action();
    if (w == way::home)
        b->go_to_close_zov_file();
    if (w == way::quit)
        b->go_to_quit();

    const auto start = std::chrono::steady_clock::now();
    if (w == way::quit) {
        EXPECT_TRUE(wait_for([&] { return b->current_state() == APP_STATE::CLOSING; }, leave_bound))
            << "the program did not end: " << where();
    } else if (w == way::home) {
        EXPECT_TRUE(wait_for([&] { return b->current_state() == APP_STATE::LAUNCH; }, leave_bound))
            << "Home did not leave the step: " << where();
    } else {
        EXPECT_TRUE(wait_for([&] { return !on_step() || !screen->busy(); }, leave_bound))
            << "the step is still busy: " << where();
        // A step still shown is left by Home at once.
        if (on_step())
            b->go_to_close_zov_file();
        EXPECT_TRUE(wait_for([&] { return !on_step(); }, 5s))
            << "Home did not leave the stopped step: " << where();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, leave_bound);
    EXPECT_FALSE(refused) << "a way out was refused with \"Step in progress\"";
}

// The removal stops answering half-way; the user cancels at the question about the device: within
// seconds the step says how much of the removal the device confirmed, and OK returns home.
class ResetOnAStalledDevice : public stalled_step_fixture {
protected:
    ResetOnAStalledDevice() : stalled_step_fixture(step::reset) {}
};

TEST_F(ResetOnAStalledDevice, CancelEndsWithinSecondsAndSaysHowMuchWasRemoved) {
    ASSERT_NO_FATAL_FAILURE(connect());
    // The device hangs on the third of the removal's five steps (taking control, marking the
    // correction invalid, its date, its name, giving control back).
    server->on_command([stalling = server](const std::string& command) {
        if (command.rfind("Z1ZOVUPL", 0) == 0)
            stalling->stall(true);
    });
    stall_at_once = false;
    ASSERT_NO_FATAL_FAILURE(stall_and_enter());
    qprompt& prompt = *b->prompt_object();
    ASSERT_TRUE(view_rig::wait_until([&] { return asked(); }, question_limit));
    EXPECT_EQ(prompt.title(), QStringLiteral("Device connection lost."));
    answer_question();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(view_rig::wait_until([&] { return prompt.title() == QStringLiteral("Reset Cancelled"); },
                                     leave_bound))
        << where();
    EXPECT_LT(std::chrono::steady_clock::now() - start, leave_bound);
    EXPECT_EQ(
        prompt.message(),
        QStringLiteral("The reset was cancelled after the device had confirmed 2 of 5 removal steps: its ZOV "
                       "settings are only partly removed. Run Reset Equalization again to remove them all."));
    EXPECT_FALSE(screen->busy());
    prompt.primary_button()->invoke_action(); // OK
    EXPECT_TRUE(view_rig::wait_until([&] { return b->current_state() == APP_STATE::LAUNCH; }));
}

// While the phase adjustment measures, its Cancel, Home and Quit stop its run and leave as from any
// other step. The document is as the wizard makes it, with no phase filter: each subwoofer the run
// tried holds the phase it held before again, as the device answered it; a device that has stalled
// by then is told of, each subwoofer named with the trial phase it may hold, and the way out goes on
// once that is read.
class PhaseAdjustWhileMeasuring : public stalled_step_fixture,
                                  public ::testing::WithParamInterface<std::tuple<way, bool>> {
protected:
    PhaseAdjustWhileMeasuring() : stalled_step_fixture(step::phase_adjust) {}
    way the_way() const { return std::get<0>(GetParam()); }
    bool stalls() const { return std::get<1>(GetParam()); }

    // The phase commands ("BMSP" profile channel "1" phase) of the first profile's subwoofer
    // `channel` the device received, queries left out.
    std::vector<std::string> phases_sent(char channel) const {
        const std::string prefix = std::string("BMSP1") + channel + "1";
        std::vector<std::string> phases;
        for (const std::string& command : server->commands())
            if (command.starts_with(prefix) && !command.ends_with('?'))
                phases.push_back(command);
        return phases;
    }
};

TEST_P(PhaseAdjustWhileMeasuring, CancelHomeAndQuitPutEverySubwooferTriedBackOrSaySo) {
    ASSERT_NO_FATAL_FAILURE(connect());
    stall_at_once = false;
    // Two subwoofers per profile, measured and calculated; no phase adjustment has completed.
    prepare_document = [](zov::persisted_file& document) {
        document = zov::integration::measured_13_speaker_document();
    };
    ASSERT_TRUE(zov::integration::measured_13_speaker_document().phase_filters.empty());
    // The device holds an uploaded correction, which the adjustment needs, and its subwoofers hold
    // phases none of the trials tries (those are multiples of 5 degrees from 0 to 180, or 0).
    zov::basic_command_generator before;
    before.add_set(zov::command_mode::both, "a valid correction", "Z1ZOVVAL", "1");
    before.add_set(zov::command_mode::both, "phase of Subwoofer 1", "BMSP111", "37");
    before.add_set(zov::command_mode::both, "phase of Subwoofer 2", "BMSP121", "58");
    ASSERT_TRUE(session->holder->helper.execute_commands(&before));
    server->record_commands();
    ASSERT_NO_FATAL_FAILURE(stall_and_enter());
    auto* phase = qobject_cast<qphase_adjust_screen*>(screen);
    ASSERT_TRUE(
        view_rig::wait_until([&] { return phase->work_state() == qsub_screen::paused; }, question_limit))
        << where();
    ASSERT_FALSE(phase->has_error()) << phase->status_message().toStdString();
    phase->continue_button()->invoke_action();
    // The first subwoofer's phase chosen, the second one's trials have begun.
    ASSERT_TRUE(view_rig::wait_until([&] { return !phases_sent('2').empty(); }, 2 * question_limit))
        << where();
    ASSERT_TRUE(phase->busy());
    ASSERT_FALSE(phases_sent('1').empty());
    if (stalls())
        server->stall(true);

    const auto start = std::chrono::steady_clock::now();
    switch (the_way()) {
    case way::home:
        b->go_to_close_zov_file();
        EXPECT_TRUE(wait_for([&] { return b->current_state() == APP_STATE::LAUNCH; }, leave_bound))
            << "Home did not leave the step: " << where();
        break;
    case way::quit:
        EXPECT_FALSE(b->go_to_quit());
        EXPECT_TRUE(wait_for([&] { return b->current_state() == APP_STATE::CLOSING; }, leave_bound))
            << "the program did not end: " << where();
        break;
    default:
        phase->cancel_button()->invoke_action();
        // The prompt of a phase not restored stays to offer the upload.
        EXPECT_TRUE(wait_for(
            [&] { return !phase->busy() && (!not_restored.isEmpty() || !b->prompt_object()->active()); },
            leave_bound))
            << "Cancel did not end the step: " << where();
        break;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, leave_bound);
    EXPECT_FALSE(refused) << "the way out was refused with \"Step in progress\"";
    if (stalls()) {
        ASSERT_FALSE(not_restored.isEmpty()) << "the phase left on the device was not told";
        // Each named with what it may hold and, as read before its first trial, what it held.
        for (const char* told : {"Subwoofer 1 may hold ", "Subwoofer 2 may hold ",
                                 "phase 37°, polarity normal.", "phase 58°, polarity normal."})
            EXPECT_TRUE(not_restored.contains(QString::fromUtf8(told))) << not_restored.toStdString();
        return;
    }
    EXPECT_TRUE(not_restored.isEmpty()) << not_restored.toStdString();
    // Each subwoofer was sent trial phases, and last the phase it held before.
    for (const auto& [channel, held] : {std::pair{'1', "37"}, std::pair{'2', "58"}}) {
        const std::vector<std::string> phases = phases_sent(channel);
        ASSERT_GE(phases.size(), 2u) << channel;
        EXPECT_NE(phases.front(), phases.front().substr(0, 7) + held) << channel;
        EXPECT_EQ(phases.back(), phases.back().substr(0, 7) + held) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, PhaseAdjustWhileMeasuring,
                         ::testing::Combine(::testing::Values(way::page, way::home, way::quit),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<way, bool>>& info) {
                             const way w = std::get<0>(info.param);
                             return std::string(w == way::home   ? "Home"
                                                : w == way::quit ? "Quit"
                                                                 : "Cancel") +
                                    (std::get<1>(info.param) ? "OnAStalledDevice" : "");
                         });

std::string case_name(const ::testing::TestParamInfo<case_t>& info) {
    return name_of(std::get<1>(info.param));
}

// The ways out a step offers: the Cancel of a page that has one, the question's where it asks one.
std::vector<case_t> cases_of(step s) {
    const step_setup setup = setup_of(s);
    std::vector<case_t> cases;
    for (const way w : {way::question, way::page, way::both, way::home, way::quit}) {
        if ((w == way::page || w == way::both) && !setup.page_cancel)
            continue;
        if ((w == way::question || w == way::both) && setup.no_question)
            continue;
        cases.emplace_back(s, w);
    }
    return cases;
}

// One suite per step, so the steps run side by side; each waits mostly on the stalled device.
#define STALLED_STEP(s)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(s, StalledDevice, ::testing::ValuesIn(cases_of(step::s)), case_name)
STALLED_STEP(connecting);
STALLED_STEP(measurement);
STALLED_STEP(phase_adjust);
STALLED_STEP(upload);
STALLED_STEP(reset);
STALLED_STEP(firmware);
STALLED_STEP(quick_measure);
STALLED_STEP(pairing);
STALLED_STEP(terminal);

} // namespace
} // namespace zov3_qml_cpp
