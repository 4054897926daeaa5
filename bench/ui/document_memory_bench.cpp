// Resident memory of the real program over ten documents opened, reviewed and
// closed as a user does it (two finished documents in turn: File > Open, the
// review, File > Close, answered No when it asks; both by their shortcuts),
// worked through its views by the UI driver.
// The program's memory after each close is reported (MB); after the tenth it
// stays within 10 % of after the second, once the caches of the first
// documents are filled.
//
//   zov_bench_memory
//   ZOV_BENCH_LAUNCHER="heaptrack -o /tmp/documents" zov_bench_memory   # where the growth is

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/lib/demo_document.h"

namespace {

using namespace zov3_app::user_steps;

// The resident memory of process `pid` in MB, from the kernel's account; 0 when it cannot be read.
double resident_mb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0.0;
}

// The finished demonstration document, and one with another level, under `folder`.
QStringList finished_documents(const QTemporaryDir& folder) {
    zov::persisted_file second = zov::integration::calculated_demo_document();
    for (auto& [profile, levels] : second.levels)
        levels.reference_level.db_offset += 1.0;
    const QStringList paths = {folder.filePath(QStringLiteral("first room.zov3")),
                               folder.filePath(QStringLiteral("second room.zov3"))};
    if (!zov::write_document(zov::integration::calculated_demo_document(), paths[0].toStdString()) ||
        !zov::write_document(second, paths[1].toStdString()))
        return {};
    return paths;
}

// File > Open, the document's device connected again, its review shown (the offer of the upload
// answered "Review"), then File > Close answered No, back at the launch page.
bool open_review_and_close(program_driver& program, const QString& path) {
    if (!program.key(Qt::Key_O, Qt::ControlModifier) || !save_in_dialog(program, path) ||
        !advance_to(program, QStringLiteral("summaryHeading"),
                    {demo_processor, QStringLiteral("continueButton")}, 240s))
        return false;
    if (zov3_app::driver_steps::wait_text_starting(program, QStringLiteral("promptTitle"),
                                                   QStringLiteral("Upload Available"), 10s) &&
        !(program.click(QStringLiteral("Review")) && program.wait_gone(QStringLiteral("promptTitle"))))
        return false;
    // Work unchanged since it was opened closes without the question.
    if (!program.key(Qt::Key_F4, Qt::ControlModifier))
        return false;
    const QString next =
        advance_to_any(program, {QStringLiteral("startButton"), QStringLiteral("promptTitle")});
    if (next == QLatin1String("promptTitle") &&
        !(text_of(program, QStringLiteral("promptTitle")) == QLatin1String("Closing File") &&
          program.click(QStringLiteral("promptSecondary"))))
        return false;
    return program.wait_for(QStringLiteral("startButton"), 60s);
}

void BM_TenDocumentsOpenedReviewedAndClosed(benchmark::State& state) {
    QTemporaryDir folder;
    const QStringList documents = finished_documents(folder);
    if (documents.isEmpty()) {
        state.SkipWithError("the documents could not be written");
        return;
    }
    program_options options;
    const QString launcher = qEnvironmentVariable("ZOV_BENCH_LAUNCHER");
    if (!launcher.isEmpty())
        options.launcher = launcher.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (auto _ : state) {
        program_driver program(QStringLiteral("memory_ten_documents"), options);
        if (!to_launch(program)) {
            state.SkipWithError("the launch page did not show");
            return;
        }
        std::vector<double> after_close;
        for (int i = 0; i < 10; ++i) {
            if (!open_review_and_close(program, documents[i % 2])) {
                state.SkipWithError("a document did not open, show its review and close");
                return;
            }
            after_close.push_back(resident_mb(program.process_id()));
            state.counters["MB_after_" + std::to_string(i + 1)] = after_close.back();
        }
        state.counters["growth_2_to_10_percent"] = (after_close[9] / after_close[1] - 1.0) * 100.0;
        EXPECT_EQ(program.quit(), 0);
    }
}
BENCHMARK(BM_TenDocumentsOpenedReviewedAndClosed)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
