// The wizard as a user meets it in the main window, over the real back end,
// with a document of two speaker profiles of 13 speakers each (7.2.4):
//
// - switching between the Levels and Target steps by clicking the header's
//   step: the time from the click to the first frame of the new step's view
//   (target: under 150 ms), and to the first frame with its pages drawn;
// - the calculation started by Continue on the Target step: the longest
//   stall of the GUI thread while the Calculate step is shown, as the largest
//   gap between the turns of a 1 ms timer and between frames (target: no
//   stall over 50 ms).

// Before Qt, whose "slots" keyword these headers use as a name.
#include "tests/support/lib/demo_document.h"
#include "tests/support/pals/loopback_transports.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "app/start_up.h"
#include "core/speaker_profile.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace {

using zov3_qml_cpp::APP_STATE;
using zov3_qml_cpp::RUN_ZOV_STATE;

QString accessible_name(const QQuickItem* item) {
    for (const QObject* child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("name").toString();
    return {};
}

// The visible item under `under` whose objectName or Accessible.name is `name`, or null.
QQuickItem* find_visible(QQuickItem* under, const QString& name) {
    if (!under->isVisible())
        return nullptr;
    if (under->objectName() == name || accessible_name(under) == name)
        return under;
    for (QQuickItem* child : under->childItems())
        if (QQuickItem* found = find_visible(child, name))
            return found;
    return nullptr;
}

// Turns the event loop until `done` holds; false after `limit_ms`.
bool wait_for(const std::function<bool()>& done, qint64 limit_ms) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > limit_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The main window over a real back end in a folder of its own, in the
// professional mode, with the 13-speaker document open at the Levels step.
// With `pending`, the document's correction is still to be calculated.
class open_wizard {
public:
    explicit open_wizard(bool pending) {
        qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        settings = std::make_unique<zov::app_settings_controller>(folder.path().toStdString());
        zov::app_settings& stored = settings->load();
        stored.is_first_time_launch = false;
        stored.is_professional_app_mode = zov::app_mode::professional;
        settings->save();
        back_end = zov3_app::make_back_end(*settings, zov::testing::loopback_transports());
        engine = std::make_unique<QQmlApplicationEngine>();
        zov3_app::load_main_windows(*engine, *back_end);
        for (QObject* root : engine->rootObjects())
            if (root->objectName() == QLatin1String("mainWindow"))
                window = qobject_cast<QQuickWindow*>(root);
        if (window == nullptr || !QTest::qWaitForWindowExposed(window, 5000))
            return;
        QObject::connect(window, &QQuickWindow::frameSwapped, [this] { on_frame(); });

        zov::persisted_file document = zov::integration::measured_13_speaker_document();
        if (pending)
            zov::integration::reopen_calculation(document);
        speakers = document.balanced_curves.at(zov::basic_speaker_profile::profile_1()).size();
        back_end->document() = std::move(document);
        back_end->apply_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(RUN_ZOV_STATE::LEVELS, zov::basic_speaker_profile::profile_1());
        ready = settled(RUN_ZOV_STATE::LEVELS);
    }
    ~open_wizard() {
        engine.reset();
        back_end.reset();
    }
    open_wizard(const open_wizard&) = delete;
    open_wizard& operator=(const open_wizard&) = delete;

    // Watches the frames for `step`: the first that shows its view, the first
    // that shows it idle (its pages drawn).
    void watch(RUN_ZOV_STATE step) {
        watched = step;
        first_view = first_idle = 0;
    }
    void on_frame() {
        last_frame = clock.nsecsElapsed();
        if (!watched || back_end->run_zov_state() != *watched || !view_loaded())
            return;
        if (first_view == 0)
            first_view = last_frame;
        if (first_idle == 0 && !back_end->current_screen()->busy())
            first_idle = last_frame;
    }
    // Whether a frame showed `step` idle.
    bool settled(RUN_ZOV_STATE step) {
        if (watched != step)
            watch(step);
        return wait_for([&] { return first_idle != 0; }, 120000);
    }
    bool view_loaded() const {
        const QQuickItem* loader = find_visible(window->contentItem(), loader_name());
        if (loader == nullptr || loader->property("status").toInt() != 1)
            return false;
        const auto* view = loader->property("item").value<QObject*>();
        return view && back_end->current_screen() &&
               view->property("screen").value<QObject*>() == back_end->current_screen();
    }
    static QString loader_name() { return QStringLiteral("loader_%1").arg(int(APP_STATE::RUN_ZOV)); }

    // Clicks the centre of the visible control named `name`; false when there is none enabled.
    bool click(const QString& name) {
        QQuickItem* control = find_visible(window->contentItem(), name);
        if (control == nullptr || !control->isEnabled())
            return false;
        const QPoint at = control->mapToScene(control->boundingRect().center()).toPoint();
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at, 20);
        return true;
    }

    QTemporaryDir folder;
    std::size_t speakers = 0;
    std::unique_ptr<zov::app_settings_controller> settings;
    std::unique_ptr<zov3_qml_cpp::back_end> back_end;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
    QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 last_frame = 0;
    std::optional<RUN_ZOV_STATE> watched;
    qint64 first_view = 0;
    qint64 first_idle = 0;
    bool ready = false;
};

double ms(qint64 ns) {
    return double(ns) / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SwitchBetweenLevelsAndTargetByTheHeader(benchmark::State& state) {
    open_wizard wizard(false);
    if (!wizard.ready) {
        state.SkipWithError("the Levels step did not show");
        return;
    }
    // The header's customization row: Profiles, Selection, Levels, Target.
    const QString levels = QStringLiteral("headerCustomization_2");
    const QString targets = QStringLiteral("headerCustomization_3");
    std::vector<double> drawn;
    bool to_targets = true;
    for (auto _ : state) {
        const RUN_ZOV_STATE step = to_targets ? RUN_ZOV_STATE::TARGETS : RUN_ZOV_STATE::LEVELS;
        wizard.watch(step);
        const qint64 clicked = wizard.clock.nsecsElapsed();
        if (!wizard.click(to_targets ? targets : levels)) {
            state.SkipWithError("the header's step is not there to click");
            return;
        }
        if (!wizard.settled(step)) {
            state.SkipWithError("the new step did not show its pages");
            return;
        }
        state.SetIterationTime(double(wizard.first_view - clicked) / 1e9);
        drawn.push_back(ms(wizard.first_idle - clicked));
        to_targets = !to_targets;
    }
    state.counters["speakers"] = double(wizard.speakers);
    state.counters["drawn_median_ms"] = median(drawn);
}
BENCHMARK(BM_SwitchBetweenLevelsAndTargetByTheHeader)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_LongestStallWhileCalculating(benchmark::State& state) {
    std::vector<double> tick_gaps, frame_gaps, spans;
    for (auto _ : state) {
        state.PauseTiming();
        open_wizard wizard(true);
        wizard.watch(RUN_ZOV_STATE::TARGETS);
        if (!wizard.ready || !wizard.click(QStringLiteral("headerCustomization_3")) ||
            !wizard.settled(RUN_ZOV_STATE::TARGETS)) {
            state.SkipWithError("the Target step did not show");
            return;
        }
        // The Calculate step's span, from its entry to the wizard's move past it.
        qint64 entered = 0, left = 0;
        QObject::connect(wizard.back_end.get(), &zov3_qml_cpp::back_end_core::current_run_zov_state_changed,
                         [&] {
                             const bool at = wizard.back_end->run_zov_state() == RUN_ZOV_STATE::CALCULATING;
                             if (at && entered == 0)
                                 entered = wizard.clock.nsecsElapsed();
                             else if (!at && entered != 0 && left == 0)
                                 left = wizard.clock.nsecsElapsed();
                         });
        // Gaps between the probe's turns and between frames, each clipped to the span.
        qint64 last_tick = 0, tick_gap = 0, frame_gap = 0, previous_frame = 0;
        const auto within = [&](qint64 from, qint64 to) {
            if (entered == 0 || to <= entered)
                return qint64(0);
            return std::min(to, left != 0 ? left : to) - std::max(from, entered);
        };
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = wizard.clock.nsecsElapsed();
            if (last_tick != 0)
                tick_gap = std::max(tick_gap, within(last_tick, now));
            last_tick = now;
        });
        QObject::connect(wizard.window, &QQuickWindow::frameSwapped, [&] {
            const qint64 now = wizard.clock.nsecsElapsed();
            if (previous_frame != 0)
                frame_gap = std::max(frame_gap, within(previous_frame, now));
            previous_frame = now;
        });
        probe.start();
        state.ResumeTiming();
        // Continue on each profile's Target step, up to the Calculate step.
        for (int press = 0; entered == 0 && press < 4; ++press) {
            if (!wizard.click(QStringLiteral("continue")) ||
                !wait_for(
                    [&] {
                        return entered != 0 ||
                               (wizard.back_end->run_zov_state() == RUN_ZOV_STATE::TARGETS &&
                                wizard.view_loaded() && !wizard.back_end->current_screen()->busy());
                    },
                    60000))
                break;
        }
        if (entered == 0 ||
            !wait_for(
                [&] {
                    return (left != 0 && last_tick > left && previous_frame > left) ||
                           (left == 0 && wizard.back_end->prompt().active());
                },
                600000) ||
            left == 0) {
            state.SkipWithError("the calculation did not end");
            return;
        }
        state.PauseTiming();
        probe.stop();
        if (wizard.back_end->run_zov_state() != RUN_ZOV_STATE::REVIEW)
            state.SkipWithError("the wizard did not move on to the review");
        tick_gaps.push_back(ms(tick_gap));
        frame_gaps.push_back(ms(frame_gap));
        spans.push_back(ms(left - entered));
        state.ResumeTiming();
    }
    // Each the median of the runs' figures.
    state.counters["max_gap_ms"] = median(tick_gaps);
    state.counters["max_frame_gap_ms"] = median(frame_gaps);
    state.counters["calculating_ms"] = median(spans);
}
BENCHMARK(BM_LongestStallWhileCalculating)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
