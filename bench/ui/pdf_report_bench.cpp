// The full PDF report (title page, charts, every settings section) of a
// document with two speaker profiles of 13 speakers each, written on the GUI
// thread to a temporary file. The document is the demonstration processor's
// finished one with its first speaker's curves, levels and targets given to
// 13 speakers of a 7.2.4 layout in two profiles. Target: under 3 s per report.

// The engine's headers use "slots" as a name: they come before Qt's.
#include "tests/support/lib/demo_document.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <future>
#include <memory>
#include <system_error>

#include <QTemporaryDir>
#include <QUrl>

#include "qml_cpp/windows/pdf_controller.h"

namespace {

using namespace zov;

void BM_PdfFullReport(benchmark::State& state) {
    const auto big = integration::two_profile_document();
    calculations::calculator_base_args args{nullptr, nullptr, &big->settings,
                                            big->document.measurement_metadata.measurement_context.get()};
    QTemporaryDir folder;
    zov3_qml_cpp::pdf_controller controller;
    for (auto _ : state) {
        // Built here, written on the writer's lane: the report counts once it is on the disk.
        auto told = std::make_shared<std::promise<bool>>();
        auto written = told->get_future();
        const auto handed =
            controller.export_to_pdf(QUrl::fromLocalFile(folder.filePath("report.pdf")), big->document, {},
                                     args, [told](bool ok, std::error_code) { told->set_value(ok); });
        if (!handed.handed || written.wait_for(std::chrono::minutes(2)) != std::future_status::ready ||
            !written.get())
            state.SkipWithError("the report was not written");
    }
}
BENCHMARK(BM_PdfFullReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
