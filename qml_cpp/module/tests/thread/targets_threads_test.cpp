// The Targets pages under a burst of user changes with a detection running:
// the GUI thread never waits for the pool, the controls change on the GUI
// thread only, and everything settles well within the watchdog's 10 s.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <gtest/gtest.h>

#include "calculations/auto_detect.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/module/tests/targets_fixture.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

// Aborts the program when the test has not ended in time: a deadlock must
// fail, not hang the test run.
class watchdog {
public:
    explicit watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: the targets pages did not settle within %lld s\n",
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          }) {}
    ~watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;
};

TEST(TargetsThreads, FiftyRapidChangesAndADetectionEndWithoutDeadlock) {
    // Without a view the graphs report every plot they cannot draw.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    targets_testing::targets_inputs in;
    zov::customization_info expected;
    zov::calculations::auto_detect detect(in.args);
    detect(expected, in.document.balanced_curves.at(in.profile),
           in.document.levels.at(in.profile).reference_level, in.profile);

    const watchdog guard(std::chrono::seconds(10));
    auto result = in.bind();
    auto replot = result.replot;
    qt_vector<QSettingsGraph> pages;
    for (auto& page : result.settings)
        pages.append(std::move(page));
    auto control = [&](int page, int row) {
        return pages.items().at(page)->settings_list().items().at(row).get();
    };
    auto* gain = qobject_cast<QPISlider*>(control(0, 0));
    auto* slope = qobject_cast<QPIStringListSelector*>(control(1, 1));
    auto* high_pass = qobject_cast<QPISliderUnsigned*>(control(3, 1));
    ASSERT_TRUE(gain && slope && high_pass);
    auto* crossover = qobject_cast<QPIStringListSelector*>(control(1, 0));
    ASSERT_TRUE(crossover);
    std::atomic<int> off_gui{0};
    const auto count_off_gui = [&off_gui] {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++off_gui;
    };
    QObject::connect(gain, &QPISlider::value_changed, gain, count_off_gui, Qt::DirectConnection);
    QObject::connect(high_pass, &QPISliderUnsigned::value_changed, high_pass, count_off_gui,
                     Qt::DirectConnection);
    QObject::connect(crossover, &QPIStringListSelector::index_changed, crossover, count_off_gui,
                     Qt::DirectConnection);
    QObject::connect(crossover, &QPIStringListSelector::values_changed, crossover, count_off_gui,
                     Qt::DirectConnection);
    QObject::connect(crossover, &QPropertyInterfaceBase::enabled_changed, crossover, count_off_gui,
                     Qt::DirectConnection);
    replot();
    for (int i = 0; i < 50; ++i) {
        gain->set_value(0.5 * (i % 9));
        slope->set_index(i % 8);
        high_pass->set_value(40.0 + i);
        QCoreApplication::processEvents();
    }
    // Detected while the burst's redraws are still running.
    pages.items().at(0)->menu_list().items().at(1)->invoke_action();
    // The detection writes its room curve over whatever the burst left.
    EXPECT_TRUE(view_rig::wait_until([&] { return in.customization.room_curve == expected.room_curve; },
                                     std::chrono::seconds(8)));
    // Redraws still queued behind the burst end with it.
    const auto drain = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < drain)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(off_gui.load(), 0);
    pages.clear();
    QCoreApplication::processEvents();
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
} // namespace zov3_qml_cpp
