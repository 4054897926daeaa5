// The wizard's whole road in demonstration mode, as a user walks it in the
// running program: a simulated receiver, its connection, the configuration,
// the microphone, five measuring positions, the calculation, the review with
// its PDF report, the upload; then the document is saved, closed, reopened
// from the launch page's recent files and erased.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include "app/tests/driver/driver_steps.h"
#include "tests/support/app/program_driver.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;

// The text `pdftotext` finds in a PDF file, or empty.
QString pdf_text(const QString& file) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Presses the prompt's primary button; the prompt closes or asks the next question.
::testing::AssertionResult answer_prompt(program_driver& program) {
    const QString title = program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString();
    if (!program.click(QStringLiteral("promptPrimary")))
        return ::testing::AssertionFailure() << "no primary button";
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString() == title &&
           std::chrono::steady_clock::now() < until)
        QThread::msleep(100);
    if (program.property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString() == title)
        return ::testing::AssertionFailure()
               << "the prompt \"" << title.toStdString() << "\" stays; primary button: "
               << QJsonDocument(program.find(QStringLiteral("promptPrimary"))).toJson().toStdString();
    return ::testing::AssertionSuccess();
}

// Opens the menu `menu` of the menu bar and picks its entry number `entry` (from 1) with the arrow keys.
::testing::AssertionResult choose_from_menu(program_driver& program, const QString& menu, int entry) {
    if (!program.click(menu))
        return ::testing::AssertionFailure() << "no menu " << menu.toStdString();
    QThread::msleep(300); // the menu opens
    for (int i = 0; i < entry; ++i)
        if (!program.key(Qt::Key_Down))
            return ::testing::AssertionFailure() << "no key press in " << menu.toStdString();
    if (!program.key(Qt::Key_Return))
        return ::testing::AssertionFailure() << "no key press in " << menu.toStdString();
    return ::testing::AssertionSuccess();
}

// Past the release notes, at the launch page.
void open_launch_page(program_driver& program) {
    ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    program.screenshot(QStringLiteral("launch"));
}

// Picks the simulated receiver in a workflow's discovery and goes past its connection.
void connect_to_the_demo_receiver(program_driver& program, const QString& workflow) {
    // Named as its row shows it.
    ASSERT_TRUE(program.wait_for(QStringLiteral("Demo_VLTjc"), 60s));
    program.screenshot(workflow + QStringLiteral("_discovery"));
    ASSERT_TRUE(program.click(QStringLiteral("Demo_VLTjc")));
    ASSERT_TRUE(program.wait_property(QStringLiteral("message"), QStringLiteral("text"),
                                      QStringLiteral("Connection Complete"), 60s));
    program.screenshot(workflow + QStringLiteral("_connecting"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
}

// From the launch page through the five measuring positions, by clicks.
void measure_with_the_demo_receiver(program_driver& program) {
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_NO_FATAL_FAILURE(connect_to_the_demo_receiver(program, QStringLiteral("wizard")));

    ASSERT_TRUE(program.wait_property(QStringLiteral("title"), QStringLiteral("text"),
                                      QStringLiteral("Configuration")));
    program.screenshot(QStringLiteral("configuration"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));

    ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0")));
    program.screenshot(QStringLiteral("microphone_selection"));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));

    for (int position = 1; position <= 5; ++position) {
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(driver_steps::wait_text_starting(program, QStringLiteral("measureStatus"),
                                                     driver_steps::after_position(position)))
            << "position " << position;
        program.screenshot(QStringLiteral("measured_position_%1").arg(position));
    }
}

TEST(wizard_driver, the_demo_receiver_is_measured_calculated_reported_uploaded_saved_reopened_and_erased) {
    program_driver program(QStringLiteral("wizard"));
    ASSERT_TRUE(program.connected());
    ASSERT_NO_FATAL_FAILURE(open_launch_page(program));
    ASSERT_NO_FATAL_FAILURE(measure_with_the_demo_receiver(program));

    // The calculation runs by itself, then the review offers the upload.
    ASSERT_TRUE(program.wait_for(QStringLiteral("calculatingText"), 60s));
    program.screenshot(QStringLiteral("calculate"));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 180s));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Upload Available")));
    program.screenshot(QStringLiteral("review_upload_available"));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    program.screenshot(QStringLiteral("review"));

    // The PDF report, through the export window and the file dialog.
    const QString report = program.home() + QStringLiteral("/report.pdf");
    ASSERT_TRUE(program.click(QStringLiteral("exportToPdf")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("exportPdfTitle")));
    program.screenshot(QStringLiteral("export_pdf"));
    ASSERT_TRUE(program.click(QStringLiteral("export")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("export_pdf_file_dialog"));
    // One file dialog asks for the file.
    int dialogs = 0;
    for (const QJsonValue& window : program.windows().value(QStringLiteral("windows")).toArray())
        dialogs +=
            window.toObject().value(QStringLiteral("objectName")).toString() == QLatin1String("QFileDialog");
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(program.type(QStringLiteral("fileNameEdit"), report));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("exportPdfTitle"), 120s));
    ASSERT_TRUE(QFile::exists(report));
    const QString text = pdf_text(report);
    EXPECT_TRUE(text.contains(QStringLiteral("Front Left"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Level Settings"))) << text.left(2000).toStdString();
    program.screenshot(QStringLiteral("review_after_export"));

    // The upload, from the review.
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("uploadHeading")));
    program.screenshot(QStringLiteral("upload"));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Upload Completed"), 180s));
    program.screenshot(QStringLiteral("upload_completed"));
    ASSERT_TRUE(answer_prompt(program));

    // Saved through the File menu's Save As and its file dialog.
    const QString document = program.home() + QStringLiteral("/living_room.zov3");
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Open, Save, Save As
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("save_as_dialog"));
    ASSERT_TRUE(program.type(QStringLiteral("fileNameEdit"), document));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    for (int tries = 0; tries < 300 && !QFile::exists(document); ++tries)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(document));
    program.screenshot(QStringLiteral("saved"));

    // Closed (the File menu's Close), then reopened from the launch page's recent files.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4));
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_0")));
    program.screenshot(QStringLiteral("closed_recent_files"));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("recent_0")));
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!program.find(QStringLiteral("mainWindow"))
                .value(QStringLiteral("window"))
                .toString()
                .contains(QStringLiteral("living_room")) &&
           std::chrono::steady_clock::now() < until)
        QThread::msleep(100);
    EXPECT_TRUE(program.find(QStringLiteral("mainWindow"))
                    .value(QStringLiteral("window"))
                    .toString()
                    .contains(QStringLiteral("living_room")));
    program.screenshot(QStringLiteral("reopened"));

    // The device's correction erased: home, then Reset Equalization on the receiver.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // About, Preferences, Check, Home
    ASSERT_TRUE(program.click(QStringLiteral("resetEqualizationButton")));
    ASSERT_NO_FATAL_FAILURE(connect_to_the_demo_receiver(program, QStringLiteral("erase")));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Warning"), 60s));
    program.screenshot(QStringLiteral("erase_warning"));
    ASSERT_TRUE(answer_prompt(program));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("ZOV Settings Removed."), 120s));
    program.screenshot(QStringLiteral("erased"));
    ASSERT_TRUE(answer_prompt(program));

    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
