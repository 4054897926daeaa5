#pragma once
// A report asked for from the review of a finished document, in the real program: a home whose
// folder holds the document (measured and calculated) and an earlier report, the program started
// on the document, the way to its review and the export over the earlier report.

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

namespace zov3_app::report_steps {

using namespace std::chrono_literals;
using zov::testing::program_driver;
using zov::testing::program_options;

// The finished document's device, as its row in the discovery reads.
inline const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

inline QString pdf_info(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(60000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
        return {};
    return QString::fromUtf8(info.readAllStandardOutput());
}

// A one-page report of an earlier run.
inline void write_earlier_report(const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("The earlier report"));
}

// A home whose folder holds a finished document (measured and calculated), the program started on it.
struct started_on_a_document {
    // `options` as the run asks (its environment); the home and the document are this one's.
    explicit started_on_a_document(const QString& run, program_options options = {}) {
        const QString document = folder.filePath(QStringLiteral("den.zov3"));
        EXPECT_TRUE(
            zov::write_document(zov::integration::calculated_demo_document(), document.toStdString()));
        EXPECT_TRUE(QDir().mkpath(reports()));
        write_earlier_report(report());
        earlier = pdf_info(report());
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

} // namespace zov3_app::report_steps
