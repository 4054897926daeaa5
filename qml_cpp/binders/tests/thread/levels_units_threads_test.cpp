// The levels pages' units switched back and forth while the pool recomputes
// the distances and the trims move: the distance texts change on the GUI
// thread only, and the last choice wins.

#include <atomic>
#include <chrono>
#include <cmath>

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "calculations/persisted_file.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "tests/support/device/test_profile.h"

ZOV_DEFINE_LOGGER(levels_threads_log, "levels_threads_test");

namespace zov3_qml_cpp {
namespace {

using distance_context = zov::testing::distance_test_context;

// Builds a curve of constant magnitude and zero phase over four frequencies. The level is in
// decibels and becomes a linear factor by 10^(level/20), so 70.0 gives about 3162.
zov::CCurve flat(const char* name, double level) {
    std::vector<double> hz{20.0, 200.0, 2000.0, 20000.0}, v(4, std::pow(10.0, level / 20.0)), p(4, 0.0);
    zov::CCurve c(hz.size(), 0, zov::CCurveValues::magnitude_phase_format, v.data(), p.data(), hz.data());
    c.m_Text = name;
    return c;
}

TEST(LevelsUnitsThreads, TextsChangeOnTheGuiThreadAndTheLastChoiceWins) {
    context gui;
    context* previous = gui_context;
    // The global is redirected to a context that lives in this test. The old pointer is put back
    // at the end, because gui dies with the test body.
    gui_context = &gui;
    zov::worker_threadpool pool{2, std::chrono::milliseconds(200)};
    const zov::speaker* left = zov::basic_speaker::front_left();
    const zov::speaker* right = zov::basic_speaker::front_right();
    const zov::speaker_profile* profile = zov::basic_speaker_profile::profile_1();
    zov::measurement_settings settings = zov::common_measurement_settings(0, 2.0, 20000.0);
    settings.speakers = {left, right};
    settings.distance_units.add(
        {static_cast<int32_t>(zov::distance_units::metric), 0, 10000, 1, 34.3, "{}.{:02} m", 100});
    settings.distance_units.add(
        {static_cast<int32_t>(zov::distance_units::imperial), 0, 4000, 1, 13.5, "{}' {}\"", 12});
    distance_context measurement_context;
    zov::persisted_file document;
    document.current_profile = profile;
    document.combined_curves[profile].insert_or_assign(left, flat("Front Left", 70.0));
    document.combined_curves[profile].insert_or_assign(right, flat("Front Right", 72.0));
    document.enabled_delays[profile].insert_or_assign(left, 0.0);
    document.enabled_delays[profile].insert_or_assign(right, 1.0);
    document.speaker_mapping.source_measurements[profile] = profile;
    document.speaker_mapping.spkr_enables[profile].insert_or_assign(left->combination(), true);
    zov::levels_t levels;
    levels.reference_level = {75.0, 0.0};
    levels.speaker_level.insert_or_assign(left, zov::level_entry{70.0, 0.0});
    levels.speaker_level.insert_or_assign(right, zov::level_entry{72.0, 0.0});
    zov::speaker_distances_t distances;
    distances.insert_or_assign(left, 300.0);
    distances.insert_or_assign(right, 334.0);
    // Starts as metric, so finding imperial here at the end shows that the selector's choice was
    // written back into this variable and not only into the displayed text.
    zov::distance_units units = zov::distance_units::metric;
    qgraph_legend legend;
    {
        // The result lives in an inner block so that the pages and their controls are destroyed
        // while the pool, document, settings and legend they were bound to still exist.
        auto result = bind_levels({&pool, &levels_threads_log, &settings, &measurement_context}, nullptr,
                                  document, units, distances, levels, legend);
        auto control = [&](int page, int row) {
            return result.settings.at(page)->settings_list().items().at(row).get();
        };
        // Each cast yields null if the row holds another kind of control, so the assertion below
        // also pins the page and row positions the test relies on.
        auto* selector = qobject_cast<QPIStringListSelector*>(control(0, 1));
        auto* trim = qobject_cast<QPISlider*>(control(1, 0));
        auto* text = qobject_cast<QPIStaticTextWithValue*>(control(1, 1));
        ASSERT_TRUE(selector && trim && text);
        std::atomic<int> off_gui{0};
        // A direct connection runs the lambda in whichever thread emits the signal, which is what
        // makes the thread check meaningful. A queued one would run it in the receiver's thread
        // and the count would stay at zero. The counter is atomic because an emission could come
        // from a pool thread.
        QObject::connect(
            text, &QPIStaticTextWithValue::value_changed, text,
            [&] {
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++off_gui;
            },
            Qt::DirectConnection);

        // The index alternates and the trim cycles through -3 to 3, so both inputs move while
        // earlier runs may still be going. The last pass, i = 39, leaves index 1 and trim 1.0,
        // which makes the later set_index(0) a real change.
        for (int i = 0; i < 40; ++i) {
            selector->set_index(i % 2);
            trim->set_value((i % 7) - 3.0);
            // Handling events in every pass lets finished runs deliver their results between two
            // changes instead of all after the loop.
            QCoreApplication::processEvents();
        }
        selector->set_index(0); // Imperial, last
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Only the imperial format contains an apostrophe, so it tells the two units apart. The
        // deadline turns a text that never arrives into a failed expectation instead of a hang.
        while (!text->value().contains('\'') && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Runs still queued behind the last choice end with it.
        const auto drain = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < drain)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The left distance of 300, scaled by 13.5 / 34.3, is about 118.07. 118 splits by 12 into
        // 9 and 10, hence 9' 10". A late metric run would have replaced this text during the
        // drain.
        EXPECT_EQ(text->value(), QStringLiteral("9' 10\""));
        EXPECT_EQ(off_gui.load(), 0);
        EXPECT_EQ(units, zov::distance_units::imperial);
    }
    // Delivers what was posted up to the destruction of the controls while gui is still the
    // current context.
    QCoreApplication::processEvents();
    gui_context = previous;
}

} // namespace
} // namespace zov3_qml_cpp
