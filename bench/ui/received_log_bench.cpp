// A burst into the data terminal's log while it is shown: 512 kB in the
// 1 kB pieces the terminal reads, then one frame. The work per piece must not
// grow with what the log already holds, so the whole burst stays well under
// a second.

#include <memory>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

#include "qml_cpp/data/qreceived_log.h"

namespace {

using zov3_qml_cpp::qreceived_log;

// A list as the terminal's view lays it out: one wrapped text per row.
constexpr char shown_log[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
Window {
    width: 1280; height: 690; visible: true
    property alias model: list.model
    ListView {
        id: list
        anchors.fill: parent
        delegate: Text { width: list.width; text: model.text; wrapMode: Text.WrapAnywhere; font.family: "monospace" }
        onCountChanged: positionViewAtEnd()
    }
}
)";

void BM_BurstIntoAShownLog(benchmark::State& state) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(shown_log, QUrl());
    qreceived_log log;
    std::unique_ptr<QObject> window(component.create());
    auto* shown = qobject_cast<QQuickWindow*>(window.get());
    if (!shown) {
        state.SkipWithError("the log did not load");
        return;
    }
    shown->setProperty("model", QVariant::fromValue<QObject*>(&log));
    QString piece;
    for (int line = 0; piece.size() < 1024; ++line)
        piece += QStringLiteral("Z1MUT0;Z1VOL-30;line %1\n").arg(line);
    piece.truncate(1024);
    for (auto _ : state) {
        for (int i = 0; i < 512; ++i)
            log.append(piece);
        const QImage frame = shown->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rows"] = double(log.rowCount());
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 1024);
}
BENCHMARK(BM_BurstIntoAShownLog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
