// A later launch's start, from the program's preparation to the first frame
// of the main window, with the settings of an earlier run present.

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/start_up.h"

namespace {

// Each round measures from building the program to the first swapped frame of a visible window.
// Preparing the earlier run and tearing the program down stay outside the timing.
void BM_StartToFirstFrameOfTheMainWindow(benchmark::State& state) {
    auto& application = *static_cast<QApplication*>(QCoreApplication::instance());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        // Both folders are new in each round and set before either program is built, so no round
        // starts from what another one left behind.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        {
            // The inner scope ends this program before the timed one is built.
            zov3_app::program earlier(application);
            earlier.settings().load().is_first_time_launch = false;
            earlier.settings().save();
        }
        state.ResumeTiming();

        auto start = std::make_unique<zov3_app::program>(application);
        bool framed = false;
        start->show_main_windows();
        for (QObject* root : start->engine().rootObjects())
            if (auto* window = qobject_cast<QQuickWindow*>(root); window && window->isVisible())
                QObject::connect(window, &QQuickWindow::frameSwapped, [&framed] { framed = true; });
        // Ten seconds bound the wait, so a window that swaps no frame cannot hang the run.
        QElapsedTimer limit;
        limit.start();
        while (!framed && limit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);

        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameOfTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
