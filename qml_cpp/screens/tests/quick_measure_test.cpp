// The quick measurement as a user meets it: the view over the real screen,
// once sweeping a speaker of the simulated processor of the demonstration
// mode with the demonstration microphone, and once over a fake procedure
// whose callbacks a test thread makes.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "qml_cpp/screens/tests/demo_processor.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "qml_cpp/screens/qquick_measure_screen.h"
#include "qml_cpp/screens/tests/fake_quick_measurement.h"
#include "tests/support/qt/chart_series.h"
#include "tests/support/qt/graph_legends.h"
#include "tests/support/qt/procedure_thread.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"
#include "tests/support/ui/test_owner.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;
using S = QUICK_MEASURE_STATE;
using namespace testing;

// Puts one screen over its view, with either the real procedure or a fake. With the fake, each
// test plays the procedure: it makes a callback through step(), which returns once the call is
// over, and then reads the buttons, the legend, the graph and the log of what the screen asked
// for.
class QuickMeasure : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zov::testing::prepare_views(); }

    void enter(quick_measurement_factory make) {
        // Each call makes a new screen, so a test that visits the step twice shows it again
        // through the owner instead of calling this a second time.
        screen = std::make_unique<qquick_measure_screen>(
            owner, quick_measure_links{&connection, &microphone, std::move(make)});
        ASSERT_TRUE(rig.load(QStringLiteral("qrc:/views/quick_measure/QuickMeasure.qml"),
                             {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(screen.get())},
                              {QStringLiteral("device"), QVariant::fromValue<QObject*>(&device)}}));
        owner.show(S::QUICK_MEASURE);
    }
    // The screen over the fake, prepared unless told otherwise.
    void enter_fake(bool prepare = true) {
        device.set({"Den", "HUX pb", "Hux", "0001"});
        enter([this](auto, auto, auto error, auto finished, auto curve) {
            auto proc = std::make_shared<fake_quick>();
            // The callbacks and a shared hold on the fake are kept together. A new visit makes a
            // new fake and replaces them, so `calls` speaks for the latest visit and its log
            // starts empty.
            calls = {error, finished, curve, proc};
            return std::shared_ptr<zov::quick_measurement_proc>(proc);
        });
        // Until prepared() is called the screen is still preparing, with no speaker to choose and
        // Start disabled. Tests of that state pass false.
        if (prepare)
            step([this] { calls.proc->prepared(); });
    }
    // The call may refer to local variables of the test, because it has ended by the time this
    // returns.
    void step(std::function<void()> call) {
        thread.run(std::move(call));
        ASSERT_TRUE(thread.wait_idle());
    }
    void curve(double level) {
        // The same number serves as the height of the curve and as the level reported with it, so
        // a test can tell its curves apart by level.
        step([this, level] { calls.curve(flat(level), level); });
    }
    // Curves are numbered from 1 within a visit. The live curve keeps its number while sweeps
    // replace it; pinning fixes that number as a snapshot and the next sweep draws under the
    // following one.
    bool plotted(int number) const {
        view_rig::settle();
        return !zov::testing::first_levels_of_series(rig, QStringLiteral("Curve %1").arg(number)).empty();
    }
    // The tests rely on find giving null for an item that is hidden, not only for one that does
    // not exist.
    bool visible(const char* name) const { return rig.find(QString::fromLatin1(name)) != nullptr; }

    zov::testing::test_owner owner;
    std::shared_ptr<zov::connection_holder> connection;
    std::shared_ptr<zov::microphone_handle> microphone;
    qt_device_information device;
    quick_calls calls;
    zov::testing::procedure_thread thread;
    std::unique_ptr<qquick_measure_screen> screen;
    // Declared last and so destroyed first: the view goes before the screen and the device
    // information it is bound to.
    view_rig rig;
};

TEST_F(QuickMeasure, PinsAndClearsLiveCurvesOfTheDemonstrationProcessorAndLeavingStopsTheRunFirst) {
    zov::integration::engine_session session(true, zov::integration::simulated_devices_only());
    ASSERT_TRUE(testing::connect_demo_processor(session, device));
    connection = session.holder;
    microphone = zov::integration::demonstration_microphone();
    enter(make_quick_measurement_proc);
    EXPECT_TRUE(screen->busy());
    // The real procedure prepares in its own time, hence the wait of up to 30 seconds. The choices
    // are filled by the time interaction is enabled.
    ASSERT_TRUE(
        view_rig::wait_until([&] { return screen->interaction_enabled(); }, std::chrono::seconds(30)));
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->profile()->values().isEmpty());
    EXPECT_FALSE(screen->speaker()->values().isEmpty());

    const auto wait_for_curve = [&](int number) {
        return view_rig::wait_until([&] { return plotted(number); }, std::chrono::seconds(30));
    };
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    EXPECT_FALSE(screen->start_button()->enabled());
    ASSERT_TRUE(wait_for_curve(1));
    EXPECT_GT(screen->sensitivity(), 0.0);
    // Pinning turns curve 1 into "Snapshot 1", and the sweep that goes on draws curve 2. After the
    // second pin the live curve is number 3, which is why the legend lists two snapshots and
    // "Live".
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    ASSERT_TRUE(wait_for_curve(2));
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    ASSERT_TRUE(wait_for_curve(3));
    EXPECT_EQ(screen->legend()->names(), (QStringList{"Snapshot 1", "Snapshot 2", "Live"}));
    EXPECT_TRUE(plotted(1));
    rig.screenshot(QStringLiteral("quick_measure_two_pinned"));

    // Clearing takes away the latest snapshot, number 2, and leaves the older one and the live
    // curve alone.
    ASSERT_TRUE(rig.click(QStringLiteral("clearSnapshot")));
    EXPECT_EQ(screen->legend()->names(), (QStringList{"Snapshot 1", "Live"}));
    EXPECT_FALSE(plotted(2));
    EXPECT_TRUE(plotted(1));
    // The live curve was number 3 when it was pinned, so the snapshot is called 3 and the freed
    // number 2 is not used again. The next sweep becomes curve 4.
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    // The live curve's entry comes back with the next sweep, which may have arrived already.
    QStringList listed = screen->legend()->names();
    listed.removeAll(QStringLiteral("Live"));
    EXPECT_EQ(listed, (QStringList{"Snapshot 1", "Snapshot 3"}));
    EXPECT_EQ(screen->snapshots(), (std::deque<int>{1, 3}));
    ASSERT_TRUE(wait_for_curve(4));

    // Leaving during the run: the screen holds the change until the device is let go.
    owner.set_current_quick_measure_state(S::DISCOVERY);
    EXPECT_EQ(owner.current(), screen.get());
    EXPECT_TRUE(screen->busy());
    ASSERT_TRUE(
        view_rig::wait_until([&] { return owner.current() != screen.get(); }, std::chrono::seconds(30)));
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("QUICK_MEASURE_STATE.DISCOVERY")});
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->interaction_enabled());
    // Leaving also empties the snapshots and the legend, so that nothing from this visit is listed
    // in the next.
    EXPECT_TRUE(screen->snapshots().empty());
    EXPECT_TRUE(screen->legend()->names().isEmpty());
}

TEST_F(QuickMeasure, LeavingCancelsTheRunThenCleansUpThenMoves) {
    // Both rounds use one screen. The log must hold "cancel" before "cleanup" either way; only the
    // running round has to wait for finished() between the two.
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "idle");
        owner.moves.clear();
        if (!screen)
            enter_fake();
        else {
            owner.show(S::QUICK_MEASURE);
            step([this] { calls.proc->prepared(); });
        }
        if (running) {
            ASSERT_TRUE(rig.click(QStringLiteral("start")));
            curve(80.0);
        }
        owner.set_current_quick_measure_state(S::DISCOVERY);
        EXPECT_TRUE(screen->busy());
        EXPECT_EQ(owner.current(), screen.get());
        // Refused while the screen is busy.
        owner.set_current_state(APP_STATE::LAUNCH, {});
        // The refused request is recorded but changes nothing: the move to the discovery step
        // asked for first is still the one carried out.
        EXPECT_EQ(owner.moves.back(), QStringLiteral("APP_STATE.LAUNCH (refused)"));
        if (running) {
            EXPECT_EQ(calls.proc->log.back(), "cancel");
            step([this] { calls.finished(); });
        }
        EXPECT_EQ(calls.proc->log.back(), "cleanup");
        // Starting the clean-up is not enough to leave. The screen stays current until cleaned()
        // reports that the device was let go.
        EXPECT_EQ(owner.current(), screen.get());
        step([this] { calls.proc->cleaned(); });
        EXPECT_EQ(owner.current(), nullptr);
        EXPECT_FALSE(screen->busy());
        const std::vector<std::string> expected =
            running ? std::vector<std::string>{"prepare", "start", "cancel", "cleanup"}
                    : std::vector<std::string>{"prepare", "cancel", "cleanup"};
        EXPECT_EQ(calls.proc->log, expected);
    }
}

TEST_F(QuickMeasure, ProfilesWithOneSpeakerHideTheSpeakerChoiceAndAFalseFlagHidesAndClearsApplyProcessing) {
    enter_fake();
    EXPECT_EQ(screen->profile()->values(), (QStringList{"Profile 1", "Profile 2"}));
    EXPECT_TRUE(screen->profile()->visible());
    EXPECT_FALSE(screen->speaker()->visible());
    EXPECT_FALSE(screen->apply_processing()->visible());
    EXPECT_FALSE(visible("speakerChoice"));
    EXPECT_FALSE(visible("applyProcessing"));

    // Profile 2 has two speakers, so both the speaker choice and the processing switch appear,
    // where the single speaker of profile 1 hid them.
    screen->profile()->set_index(1);
    EXPECT_EQ(screen->speaker()->values().size(), 2);
    EXPECT_TRUE(visible("speakerChoice"));
    EXPECT_TRUE(visible("applyProcessing"));
    ASSERT_TRUE(rig.click(QStringLiteral("applyProcessing")));
    EXPECT_TRUE(screen->apply_processing()->value());
    screen->speaker()->set_index(1);
    rig.screenshot(QStringLiteral("quick_measure_idle"));
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    // The order is the processing flag, the profile and the speaker. The casts give the pointers
    // the base types stored in the tuple, so that the two tuples can be compared.
    EXPECT_EQ(calls.proc->started,
              std::make_tuple(true, static_cast<const zov::speaker_profile*>(prof::profile_2()),
                              static_cast<const zov::speaker*>(spk::front_right())));
    EXPECT_FALSE(screen->profile()->enabled());
    EXPECT_FALSE(screen->apply_processing()->enabled());
    step([this] { calls.finished(); });
    EXPECT_TRUE(screen->start_button()->enabled());
    EXPECT_TRUE(screen->apply_processing()->enabled());

    // Going back to the profile without the switch must also turn it off. A value left on while
    // hidden would go into the next run without the user seeing it.
    screen->profile()->set_index(0);
    EXPECT_FALSE(screen->apply_processing()->value());
    EXPECT_FALSE(screen->apply_processing()->visible());
}

TEST_F(QuickMeasure, CurvesSetTheLevelAndGraphTopAndStopDisablesPinUntilTheNextRunsCurve) {
    enter_fake();
    // For both levels the graph ends 15 dB above the curve: 85 gives 100 and 75 gives 90.
    EXPECT_DOUBLE_EQ(qquick_measure_screen::graph_maximum(85.0), 100.0);
    EXPECT_DOUBLE_EQ(qquick_measure_screen::graph_maximum(75.0), 90.0);
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    EXPECT_FALSE(screen->pin_button()->enabled());
    curve(85.0);
    EXPECT_DOUBLE_EQ(screen->sensitivity(), 85.0);
    EXPECT_TRUE(screen->pin_button()->enabled());
    QQuickItem* level = rig.find(QStringLiteral("level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->property("text").toString(), QStringLiteral("Level: 85.00 db SPL"));
    // The wheel does not zoom this graph.
    QQuickItem* area = rig.find(QStringLiteral("graphArea"));
    ASSERT_NE(area, nullptr);
    const QPointF centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
    // One notch of the wheel over the middle of the graph, given in scene coordinates. sendEvent
    // delivers it before returning, so the zoom step can be checked at once.
    QWheelEvent wheel(centre, centre, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&rig.window(), &wheel);
    EXPECT_EQ(screen->graph()->zoom_step(), 0u);
    // Stop disables all three buttons at once, before the run has ended. The end of the run does
    // not bring Pin back either; only the first curve of a new run does, as there is no live curve
    // to pin until then.
    ASSERT_TRUE(rig.click(QStringLiteral("stop")));
    EXPECT_FALSE(screen->pin_button()->enabled());
    EXPECT_FALSE(screen->clear_snapshot_button()->enabled());
    EXPECT_FALSE(screen->stop_button()->enabled());
    step([this] { calls.finished(); });
    EXPECT_FALSE(screen->pin_button()->enabled());
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    curve(70.0);
    EXPECT_TRUE(screen->pin_button()->enabled());
    // Nothing has been pinned in this test, so the clear button follows the live run and not the
    // number of snapshots.
    EXPECT_TRUE(screen->clear_snapshot_button()->enabled());

    // The level as the user's language writes numbers.
    zov::testing::installed_language german("de", "de_DE");
    curve(78.51);
    EXPECT_TRUE(view_rig::wait_until([&] {
        return level->property("text").toString() == "Pegel: 78,51 dB SPL";
    })) << level->property("text").toString().toStdString();
}

// The live curve is named in the legend in a colour of its own; a pinned snapshot takes a colour of
// its own too, not the live curve's, and every curve drawn is listed in the colour it is drawn in.
TEST_F(QuickMeasure, TheLegendNamesTheLiveCurveAndEachSnapshotInItsOwnColour) {
    enter_fake();
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    curve(80.0);
    EXPECT_EQ(screen->legend()->names(), QStringList{"Live"});
    // The curve on screen changes from live to pinned, so "Live" leaves the legend until the next
    // sweep brings a new one.
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    EXPECT_EQ(screen->legend()->names(), QStringList{"Snapshot 1"});
    curve(81.0);
    EXPECT_EQ(screen->legend()->names(), (QStringList{"Snapshot 1", "Live"}));
    const QStringList colours = screen->legend()->colors();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_NE(colours[0], colours[1]);
    QStringList wrong;
    EXPECT_TRUE(view_rig::wait_until([&] {
        // The list is kept outside the lambda, so that after a timeout the message shows which
        // curves were still listed wrongly at the last try.
        return (wrong = zov::testing::unnamed_plots(rig.window().contentItem())).isEmpty();
    })) << wrong.join('\n').toStdString();
    rig.screenshot(QStringLiteral("quick_measure_live_and_snapshot"));
}

TEST_F(QuickMeasure, ReactivationStartsAnEmptyGraphNumberedFromOne) {
    enter_fake();
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    curve(80.0);
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    curve(81.0);
    EXPECT_TRUE(plotted(2));
    ASSERT_TRUE(rig.click(QStringLiteral("stop")));
    step([this] { calls.finished(); });
    // Leaving waits for cleaned(), so that call must come before the step is shown again; the
    // second visit then needs a prepared() of its own.
    owner.set_current_state(APP_STATE::LAUNCH, {});
    step([this] { calls.proc->cleaned(); });
    owner.show(S::QUICK_MEASURE);
    step([this] { calls.proc->prepared(); });
    view_rig::settle();
    EXPECT_EQ(screen->graph()->plot_count(), 0u);
    EXPECT_TRUE(screen->legend()->names().isEmpty());
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    curve(80.0);
    EXPECT_TRUE(plotted(1));
    // Number 2 was drawn in the first visit, so finding it here would mean that an old curve had
    // survived.
    EXPECT_FALSE(plotted(2));
    ASSERT_TRUE(rig.click(QStringLiteral("pin")));
    EXPECT_EQ(screen->legend()->names(), QStringList{"Snapshot 1"});
}

TEST_F(QuickMeasure, ErrorPromptsRetryOrCancelAndAFailedPreparationLeavesTheStep) {
    // `retry` decides the whole prompt: true gives Retry with a second button and leads to
    // "resume", false gives Cancel alone and leads to "cancel".
    const struct {
        zov::quick_measurement_proc::err_t error;
        const char* message;
        bool retry;
    } rows[] = {
        {zov::quick_measurement_proc::connection_lost,
         "Lost connection to device. Check network connections.", true},
        {zov::quick_measurement_proc::audio_failure,
         "ZOV could not complete measuring due to a critical audio problem.", true},
        {zov::quick_measurement_proc::quick_measure_not_supported,
         "Selected device does not support Quick Measure.", false},
    };
    enter_fake();
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.message);
        // All rows are reported to the same run. The one that cannot be retried comes last because
        // its button cancels, after which the run only has to report that it finished.
        step([&] { calls.error(r.error); });
        EXPECT_EQ(owner.prompt().title(), QStringLiteral("Error"));
        EXPECT_EQ(owner.prompt().message(), QString::fromLatin1(r.message));
        EXPECT_FALSE(screen->stop_button()->enabled());
        EXPECT_EQ(owner.prompt().primary_button()->text(),
                  r.retry ? QStringLiteral("Retry") : QStringLiteral("Cancel"));
        EXPECT_EQ(owner.prompt().secondary_button()->visible(), r.retry);
        owner.prompt().primary_button()->invoke_action();
        EXPECT_EQ(calls.proc->log.back(), r.retry ? "resume" : "cancel");
    }
    step([this] { calls.finished(); });
    EXPECT_TRUE(screen->start_button()->enabled());

    // The preparation never completed: cancelling it leaves the step.
    owner.set_current_state(APP_STATE::LAUNCH, {});
    step([this] { calls.proc->cleaned(); });
    owner.moves.clear();
    owner.show(S::QUICK_MEASURE);
    calls.proc->running = true; // the preparation's task
    step([&] { calls.error(zov::quick_measurement_proc::quick_measure_not_supported); });
    rig.screenshot(QStringLiteral("quick_measure_not_supported"));
    owner.prompt().primary_button()->invoke_action();
    // Stopping until the run has ended: Home and Quit wait for it rather than being refused.
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->stopping());
    // The end of the cancelled preparation is what moves the step back; until then the screen
    // counts as busy and stopping.
    step([this] { calls.finished(); });
    EXPECT_EQ(owner.moves, QStringList{QStringLiteral("back")});
    EXPECT_FALSE(screen->busy());
    EXPECT_FALSE(screen->stopping());
    // The run let the device go as it ended: leaving does not release it a second time.
    owner.set_current_state(APP_STATE::LAUNCH, {});
    EXPECT_EQ(std::count(calls.proc->log.begin(), calls.proc->log.end(), "cleanup"), 0);
}

// A task that ended on an unexpected failure is over: the prompt offers no
// Retry, the screen is not left busy, and what can work is offered: Start
// again once prepared, else the way back. Leaving still cleans the device up.
TEST_F(QuickMeasure, AnUnexpectedFailureEndsTheTaskAndOffersOnlyWhatCanWork) {
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "while sweeping" : "while preparing");
        owner.moves.clear();
        if (!screen) {
            enter_fake(prepared);
        } else {
            owner.show(S::QUICK_MEASURE);
            if (prepared)
                step([this] { calls.proc->prepared(); });
        }
        if (prepared)
            ASSERT_TRUE(rig.click(QStringLiteral("start")));
        // Preparing keeps the screen busy, while sweeping does not, since the user can work with
        // the curves meanwhile.
        EXPECT_EQ(screen->busy(), !prepared);
        // Set before the error is reported: connection_lost would otherwise offer Retry, as in the
        // table of errors above.
        calls.proc->ended = true;
        step([&] { calls.error(zov::quick_measurement_proc::connection_lost); });
        EXPECT_EQ(owner.prompt().title(), QStringLiteral("Quick Measure Stopped"));
        EXPECT_TRUE(owner.prompt().secondary_button()->text().isEmpty());
        EXPECT_FALSE(screen->busy());
        // Start needs only a finished preparation, so it comes back after a failed sweep but not
        // after a failed preparation.
        EXPECT_EQ(screen->start_button()->enabled(), prepared);
        owner.prompt().primary_button()->invoke_action();
        if (prepared) {
            EXPECT_TRUE(owner.moves.isEmpty());
            // Home: nothing runs to cancel, so the device is cleaned up at once, then the step is left.
            owner.set_current_state(APP_STATE::LAUNCH, {});
            EXPECT_EQ(calls.proc->log.back(), "cleanup");
            step([this] { calls.proc->cleaned(); });
            EXPECT_EQ(owner.moves, QStringList{QStringLiteral("APP_STATE.LAUNCH")});
        } else {
            EXPECT_EQ(owner.moves, QStringList{QStringLiteral("back")});
        }
        EXPECT_FALSE(screen->busy());
    }
}

TEST_F(QuickMeasure, StartWithoutASpeakerToSweepStaysIdle) {
    // The preparation is held back so that the first profile's speakers can be removed before the
    // screen reads them.
    enter_fake(false);
    calls.proc->speakers_of[prof::profile_1()] = {};
    step([this] { calls.proc->prepared(); });
    ASSERT_TRUE(rig.click(QStringLiteral("start")));
    // The click reaches an enabled button, but with no speaker selected the procedure must not be
    // asked to start, so the log still ends at "prepare" and Start stays usable.
    EXPECT_EQ(calls.proc->log, std::vector<std::string>{"prepare"});
    EXPECT_TRUE(screen->start_button()->enabled());
    screen->show_help();
    EXPECT_EQ(owner.prompt().title(), QStringLiteral("Quick Measure Help"));
    EXPECT_TRUE(owner.prompt().message().startsWith(QStringLiteral(
        "Quick Measure allows you to run continuous tone sweeps on an individual speaker and see "
        "the resulting curve.")));
}

} // namespace
} // namespace zov3_qml_cpp
