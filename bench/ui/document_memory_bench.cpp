// Resident memory of the real program over twenty documents opened, reviewed and
// closed as a user does it (two large finished documents in turn: the simulated
// receiver measured with all its speakers, and the simulated processor's; File >
// Open, the review, File > Close, answered No when it asks; both by their
// shortcuts), worked through its views by the UI driver.
// The program's anonymous resident memory (RssAnon: its heaps, not the mapped
// libraries and fonts) after each close, once what the close gives back has
// gone, is reported (MB), with its whole resident memory, the machine's hardware
// threads (the pool grows to twice as many workers) and the most threads seen;
// after the tenth and the twentieth it stays within 10 % of after the second,
// once the caches of the first documents are filled: a closed document's memory
// is given back.
//
//   zov_bench_memory
//   ZOV_BENCH_LAUNCHER="heaptrack -o /tmp/documents" zov_bench_memory   # where the growth is

#include <thread>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/lib/demo_document.h"

namespace {

using namespace zov3_app::user_steps;

const QString demo_receiver = QStringLiteral("Demo_VLTjc, Corvith VLT jc");

// A value of process `pid`'s status in MB (or as counted), from the kernel's account; 0 when it
// cannot be read.
double status_value(qint64 pid, const char* key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0.0;
    const QByteArray name = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) {
            const QList<QByteArray> parts = line.mid(name.size()).trimmed().split(' ');
            const double value = parts.front().toDouble();
            return parts.size() > 1 && parts[1] == "kB" ? value / 1024.0 : value;
        }
    return 0.0;
}

// RssAnon once the memory a close gives back has gone back: the same in two readings a second
// apart, or the last after half a minute.
double settled_anonymous_mb(qint64 pid) {
    double last = status_value(pid, "RssAnon");
    for (int i = 0; i < 30; ++i) {
        QThread::sleep(1);
        const double now = status_value(pid, "RssAnon");
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

// The simulated receiver measured with the simulated microphone at its five positions and
// calculated, saved from its review under `path` by a program of its own.
bool measured_receiver(const QString& path) {
    program_driver program(QStringLiteral("memory_receiver_measured"));
    if (!to_launch(program) || !program.click(QStringLiteral("startButton")) ||
        !connect_to(program, demo_receiver, QStringLiteral("pages")) ||
        !wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")) ||
        !program.click(QStringLiteral("continue")) ||
        !program.wait_for(QStringLiteral("selectMicrophone_0")) ||
        !program.click(QStringLiteral("selectMicrophone_0")))
        return false;
    for (int position = 1; position <= 5; ++position)
        if (!program.click(QStringLiteral("continue")) ||
            !zov3_app::driver_steps::wait_text_starting(program, QStringLiteral("measureStatus"),
                                                        zov3_app::driver_steps::after_position(position),
                                                        240s))
            return false;
    if (!program.wait_for(QStringLiteral("summaryHeading"), 240s) ||
        !wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available")) ||
        !program.click(QStringLiteral("Review")) || !program.wait_gone(QStringLiteral("promptTitle")) ||
        !choose_from_menu(program, QStringLiteral("File"), 3) || !save_in_dialog(program, path) ||
        !program.wait_until(
            "the saved file", [&] { return QFile::exists(path); }, 60s))
        return false;
    return program.quit() == 0;
}

struct document {
    QString path;
    QString device; // its row in the discovery
};

// The measured receiver and the finished demonstration processor, under `folder`.
std::vector<document> finished_documents(const QTemporaryDir& folder) {
    const document receiver{folder.filePath(QStringLiteral("receiver room.zov3")), demo_receiver};
    const document processor{folder.filePath(QStringLiteral("processor room.zov3")), demo_processor};
    if (!measured_receiver(receiver.path) ||
        !zov::write_document(zov::integration::calculated_demo_document(), processor.path.toStdString()))
        return {};
    return {receiver, processor};
}

// File > Open, the document's device connected again, its review shown (the offer of the upload
// answered "Review"), then File > Close answered No, back at the launch page.
bool open_review_and_close(program_driver& program, const document& opened) {
    if (!program.key(Qt::Key_O, Qt::ControlModifier) || !save_in_dialog(program, opened.path) ||
        !advance_to(program, QStringLiteral("summaryHeading"),
                    {opened.device, QStringLiteral("continueButton")}, 240s))
        return false;
    // The offer comes once the device is read, later on a loaded machine.
    if (zov3_app::driver_steps::wait_text_starting(program, QStringLiteral("promptTitle"),
                                                   QStringLiteral("Upload Available"), 60s) &&
        !(program.click(QStringLiteral("Review")) && program.wait_gone(QStringLiteral("promptTitle"))))
        return false;
    // The main window takes the shortcut, not the file name's completion list the dialog may have left.
    if (!program.click(QStringLiteral("summaryHeading")))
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

void BM_TwentyLargeDocumentsOpenedReviewedAndClosed(benchmark::State& state) {
    QTemporaryDir folder;
    const std::vector<document> documents = finished_documents(folder);
    if (documents.empty()) {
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
        double threads = 0;
        for (int i = 0; i < 20; ++i) {
            if (!open_review_and_close(program, documents[static_cast<std::size_t>(i % 2)])) {
                state.SkipWithError("a document did not open, show its review and close");
                return;
            }
            after_close.push_back(settled_anonymous_mb(program.process_id()));
            threads = std::max(threads, status_value(program.process_id(), "Threads"));
            state.counters["RssAnon_MB_after_" + std::to_string(i + 1)] = after_close.back();
            state.counters["VmRSS_MB_after_" + std::to_string(i + 1)] =
                status_value(program.process_id(), "VmRSS");
        }
        state.counters["growth_2_to_10_percent"] = (after_close[9] / after_close[1] - 1.0) * 100.0;
        state.counters["growth_2_to_20_percent"] = (after_close[19] / after_close[1] - 1.0) * 100.0;
        // The pool grows to twice the machine's hardware threads: 16 workers on 8.
        state.counters["hardware_threads"] = std::thread::hardware_concurrency();
        state.counters["threads_after_closes_max"] = threads;
        EXPECT_EQ(program.quit(), 0);
    }
}
BENCHMARK(BM_TwentyLargeDocumentsOpenedReviewedAndClosed)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
