// A file-system watcher told its descriptor is readable when no change waits,
// as the event loop does after a nested loop has read the change, returns at
// once instead of stopping the thread until the folder next changes.

#include <chrono>
#include <future>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zov3_app {
namespace {

using namespace std::chrono_literals;

TEST(file_watch, a_stale_readiness_report_does_not_stop_the_thread) {
    QTemporaryDir folder;
    QFileSystemWatcher watcher({folder.path()});
    // The watcher's own notifier: the inotify descriptor's.
    auto* notifier = watcher.findChild<QSocketNotifier*>();
    ASSERT_NE(notifier, nullptr);

    // A read that waits for a change is ended by one after 5 s, so that the test ends either way.
    std::promise<void> returned;
    std::thread change([&folder, done = returned.get_future()] {
        if (done.wait_for(5s) == std::future_status::ready)
            return;
        QFile file(folder.filePath(QStringLiteral("change")));
        file.open(QIODevice::WriteOnly);
    });
    QElapsedTimer timer;
    timer.start();
    QEvent stale(QEvent::SockAct);
    QCoreApplication::sendEvent(notifier, &stale);
    const qint64 took = timer.elapsed();
    returned.set_value();
    change.join();
    EXPECT_LT(took, 2000) << "the watcher waited for the next change of the folder";
}

} // namespace
} // namespace zov3_app
