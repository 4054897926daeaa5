// A report being written when the program is told to end, in the real program
// under the sanitizers: by the system (SIGTERM) at several moments of the
// export, and by the window's close button answered "No". The program ends
// cleanly, and the report's path holds the earlier report or the whole new
// one, with nothing beside it.

#include <chrono>
#include <iostream>
#include <memory>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "file_management/document_json.h"
#include "tests/support/app/program_driver.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;
using zov::testing::program_options;

// The finished document's device, as its row in the discovery reads.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

QString pdf_info(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(60000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
        return {};
    return QString::fromUtf8(info.readAllStandardOutput());
}

// A one-page report of an earlier run.
void write_earlier_report(const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("The earlier report"));
}

// A home whose folder holds a finished document (measured and calculated), the program started on it.
struct started_on_a_document {
    explicit started_on_a_document(const QString& run) {
        const QString document = folder.filePath(QStringLiteral("den.zov3"));
        EXPECT_TRUE(
            zov::write_document(zov::integration::calculated_demo_document(), document.toStdString()));
        EXPECT_TRUE(QDir().mkpath(reports()));
        write_earlier_report(report());
        earlier = pdf_info(report());
        program_options options;
        options.home = folder.path();
        options.arguments = QStringList{document};
        program = std::make_unique<program_driver>(run, options);
    }

    QString reports() const { return folder.filePath(QStringLiteral("reports")); }
    QString report() const { return reports() + QStringLiteral("/report.pdf"); }

    // From the release notes, through the device's connection, to the review.
    ::testing::AssertionResult to_the_review() {
        program_driver& p = *program;
        if (!p.click(QStringLiteral("releaseNotesClose"), 60s))
            return ::testing::AssertionFailure() << "no release notes";
        const auto until = std::chrono::steady_clock::now() + 240s;
        while (std::chrono::steady_clock::now() < until) {
            if (p.find(QStringLiteral("summaryHeading")).value(QStringLiteral("found")).toBool())
                break;
            for (const QString& on_the_way : {processor, QStringLiteral("continueButton")}) {
                const QJsonObject control = p.find(on_the_way);
                if (control.value(QStringLiteral("found")).toBool() &&
                    control.value(QStringLiteral("enabled")).toBool())
                    p.click(on_the_way, 1s);
            }
            QThread::msleep(100);
        }
        if (!p.wait_for(QStringLiteral("summaryHeading"), 1s))
            return ::testing::AssertionFailure() << "never reached the review";
        // The first review offers the upload: declined.
        if (p.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString() ==
                QLatin1String("Upload Available") &&
            !p.click(QStringLiteral("Review")))
            return ::testing::AssertionFailure() << "the offer of the upload stays";
        return ::testing::AssertionSuccess();
    }

    // Asks for the report over the earlier one; it is being written once this returns.
    ::testing::AssertionResult start_export() {
        program_driver& p = *program;
        if (!p.wait_gone(QStringLiteral("promptTitle")) || !p.click(QStringLiteral("exportToPdf")) ||
            !p.click(QStringLiteral("exportPdf")) || !p.type_over(QStringLiteral("fileNameEdit"), report()) ||
            !p.key(Qt::Key_Return))
            return ::testing::AssertionFailure() << "the export did not start";
        // The dialog asks before it replaces a file: Yes, by its letter.
        const auto dialog_gone = [&p] {
            return !p.find(QStringLiteral("fileNameEdit")).value(QStringLiteral("found")).toBool();
        };
        if (!p.wait_until(QStringLiteral("the dialog's question"), dialog_gone, 3s))
            p.key(Qt::Key_Y);
        if (!p.wait_until(QStringLiteral("the dialog's end"), dialog_gone, 30s))
            return ::testing::AssertionFailure() << "the replacement was not confirmed";
        return ::testing::AssertionSuccess();
    }

    // The earlier report or a whole new one, and nothing else in its folder.
    void expect_a_whole_report() {
        EXPECT_EQ(QDir(reports()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
        const QString info = pdf_info(report());
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:"))) << "not a readable PDF";
        if (info != earlier)
            std::cout << "the new report was written\n";
    }

    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/zovquit-XXXXXX")};
    QString earlier;
    std::unique_ptr<program_driver> program;
};

class report_on_quit : public ::testing::TestWithParam<int> {};

TEST_P(report_on_quit, a_signal_while_a_report_is_written_ends_the_program_with_a_whole_report) {
    started_on_a_document run(QStringLiteral("report_on_signal_%1ms").arg(GetParam()));
    ASSERT_FALSE(run.earlier.isEmpty());
    ASSERT_TRUE(run.to_the_review());
    ASSERT_TRUE(run.start_export());
    QThread::msleep(static_cast<unsigned long>(GetParam()));
    EXPECT_EQ(run.program->quit(), 0);
    run.program.reset(); // its faults (sanitizer reports, QML warnings) are checked here
    run.expect_a_whole_report();
}

INSTANTIATE_TEST_SUITE_P(at, report_on_quit, ::testing::Values(0, 1200, 2500));

TEST(report_on_close, the_close_button_answered_no_while_a_report_is_written_ends_with_a_whole_report) {
    started_on_a_document run(QStringLiteral("report_on_close"));
    ASSERT_TRUE(run.to_the_review());
    ASSERT_TRUE(run.start_export());
    QThread::msleep(1200);
    program_driver& p = *run.program;
    ASSERT_TRUE(p.close_window(QStringLiteral("mainWindow")));
    ASSERT_TRUE(p.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                QStringLiteral("Closing Application")));
    ASSERT_TRUE(p.click(QStringLiteral("promptSecondary")));
    EXPECT_TRUE(p.wait_until(
        QStringLiteral("the program's end"), [&p] { return !p.running(); }, 60s));
    EXPECT_EQ(p.exit_code(), 0);
    run.program.reset();
    run.expect_a_whole_report();
}

} // namespace
} // namespace zov3_app
