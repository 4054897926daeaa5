// Replotting a shown graph: ten curves of 611 points replaced at once, then
// one frame rendered, as a live measurement refreshes its graph.

#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QQuickView>
#include <benchmark/benchmark.h>

#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/module/qml_types.h"

namespace {

using zov3_qml_cpp::qgraph;

QVector<QPointF> curve(int index, double phase) {
    QVector<QPointF> points;
    const double lo = std::log10(15.0), hi = std::log10(20000.0);
    for (int i = 0; i < 611; ++i) {
        const double x = lo + (hi - lo) * i / 610;
        points.append({x, 60.0 + 2.0 * index + 4.0 * std::sin(5 * x + phase)});
    }
    return points;
}

void BM_ReplaceTenPlotsOnAShownGraph(benchmark::State& state) {
    auto graph = qgraph::create(QStringLiteral("Live"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setInitialProperties({{QStringLiteral("graph"), QVariant::fromValue<QObject*>(graph.get())}});
    view.resize(1280, 720);
    view.setSource(QUrl(QStringLiteral("qrc:/views/widgets/Graph.qml")));
    view.show();
    if (!graph->valid()) {
        state.SkipWithError("the graph view did not load");
        return;
    }
    graph->set_max(90);
    // Two sets of curves, swapped every round so that every replot changes every point.
    std::vector<QVector<QPointF>> sets[2];
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 10; ++i)
            sets[s].push_back(curve(i, s * 1.3));
    const QColor colour(0x04, 0x72, 0xE8);
    int round = 0;
    for (auto _ : state) {
        const auto& set = sets[round++ % 2];
        for (int i = 0; i < 10; ++i)
            graph->add_or_replace_plot(QStringLiteral("Curve %1").arg(i + 1), set[i], colour);
        QCoreApplication::processEvents();
        const QImage frame = view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["plots"] = double(graph->plot_count());
}
BENCHMARK(BM_ReplaceTenPlotsOnAShownGraph)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// The offscreen platform never frees its screen, and the software renderer
// keeps a little past its windows; both are Qt's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:libQt5Gui.so\nleak:libQt5Quick.so\n";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    zov3_qml_cpp::init_qml_resources();
    zov3_qml_cpp::set_controls_style();
    zov3_qml_cpp::register_enum_types();
    zov3_qml_cpp::register_control_types();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
