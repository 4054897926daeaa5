// The debounced replot of a settings graph under a stream of changes: the
// GUI thread announces, the pool computes, and neither ever waits for the
// other, so a burst of changes while a run is going ends promptly.

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/qml_graph_binder.h"
#include "tests/support/device/test_profile.h"

ZOV_DEFINE_LOGGER(replot_log, "replot_test");

namespace zov3_qml_cpp {
namespace {

using zov::CCurve;

CCurve response(double level) {
    std::vector<double> hz, v, p;
    for (double f = 10.0; f <= 24000.0; f *= std::exp2(1.0 / 12.0)) {
        hz.push_back(f);
        v.push_back(std::pow(10.0, (level + std::sin(f / 300.0)) / 20.0));
        p.push_back(0.0);
    }
    return CCurve(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(), hz.data());
}

TEST(ReplotThreads, FiftyChangesDuringARunEndWithoutDeadlock) {
    context gui;
    context* previous = gui_context;
    gui_context = &gui;
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
    zov::measurement_settings settings;
    settings.sampling_frequencies = {zov::basic_sampling_frequency::fs_48k()};
    zov::testing::test_measurement_context measurement_context;
    const std::shared_ptr<qgraph> graph = qgraph::create(QStringLiteral("Fronts"));

    zov::dictionary<const zov::speaker*, CCurve> measurements;
    measurements.insert_or_assign(zov::basic_speaker::front_left(), response(70.0));
    measurements.insert_or_assign(zov::basic_speaker::front_right(), response(72.0));
    zov::levels_t levels;
    levels.reference_level = {75.0, 0.0};
    zov::customization_info customization;
    customization.speaker_combination_infos.insert_or_assign(
        zov::basic_speaker_combination::fronts(),
        zov::speaker_info_t{80, zov::speaker_info_t::small, 30.0, 20000});

    // The first run holds until the burst has been announced.
    std::mutex mutex;
    std::condition_variable released_cv;
    bool released = false;
    std::atomic<int> runs{0};
    std::function<void()> before = [&] {
        if (runs++ == 0) {
            std::unique_lock lock(mutex);
            released_cv.wait(lock, [&] { return released; });
        }
    };
    qml_graph_binder binder({&pool, &replot_log, &settings, &measurement_context}, graph, nullptr);
    const std::shared_ptr<replot_handler> handler = binder.make_speaker_changed_handler(
        measurements, zov::basic_speaker_combination::fronts(), levels, customization, false, &before);

    handler->value_changed();
    while (runs.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 50; ++i) {
        // The user drags a slider: the settings change on the GUI thread only.
        customization.speaker_combination_infos.at(zov::basic_speaker_combination::fronts()).fx =
            zov::freq_t{static_cast<std::uint32_t>(60 + i)};
        handler->value_changed();
    }
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    released_cv.notify_all();

    QElapsedTimer watchdog;
    watchdog.start();
    bool finished = false;
    while (!finished && watchdog.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        finished = handler->pending() == 0 &&
                   handler->last_run().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    ASSERT_TRUE(finished) << "the replot did not end within 10 s";
    EXPECT_NO_THROW(handler->last_run().get());
    // The burst was coalesced into one more run.
    EXPECT_EQ(runs.load(), 2);
    QCoreApplication::processEvents();
    gui_context = previous;
}

} // namespace
} // namespace zov3_qml_cpp
