// The wizard's whole road in demonstration mode, as a user walks it in the
// running program: a simulated receiver, its connection, the configuration,
// the microphone, five measuring positions, the calculation, the review with
// its PDF report, the upload; then the document is saved; after a restart the
// receiver's correction is erased and the document reopened from the launch
// page's recent files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/program_driver.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using driver_steps::measure_with_the_demo_receiver;
using driver_steps::open_launch_page;
using user_steps::answer_prompt;
using user_steps::choose_from_menu;
using user_steps::pdf_text;
using zov::testing::program_driver;

TEST(wizard_driver, the_demo_receiver_is_measured_calculated_reported_uploaded_saved_reopened_and_erased) {
    // The user's folders, kept for the second start.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zovdrv-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    zov::testing::program_options options;
    options.home = home.path();
    program_driver program(QStringLiteral("wizard"), options);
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
    ASSERT_TRUE(program.click(QStringLiteral("exportPdf")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("export_pdf_file_dialog"));
    // One file dialog asks for the file.
    int dialogs = 0;
    for (const QJsonValue& window : program.windows().value(QStringLiteral("windows")).toArray())
        dialogs +=
            window.toObject().value(QStringLiteral("objectName")).toString() == QLatin1String("QFileDialog");
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), report));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("exportPdfTitle"), 120s));
    ASSERT_TRUE(QFile::exists(report));
    const QString text = pdf_text(report);
    EXPECT_TRUE(text.contains(QStringLiteral("Front Left"))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Level Settings"))) << text.left(2000).toStdString();
    program.screenshot(QStringLiteral("review_after_export"));

    // The upload, from the review, which shows the speakers it sends.
    driver_steps::expect_review_shows(program, driver_steps::uploaded_document(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::upload_from_the_review(program));
    ASSERT_TRUE(answer_prompt(program));
    // The review's Curve Viewer, after the upload: the correction it shows is what the device got.
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    const zov::testing::shown_corrections shown = driver_steps::read_curve_viewer(program);

    // Saved through the File menu's Save As and its file dialog.
    const QString document = program.home() + QStringLiteral("/living_room.zov3");
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("menuFileTitle"), 3)); // Open, Save, Save As
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("save_as_dialog"));
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), document));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    // Saved once the title names the file.
    ASSERT_TRUE(program.wait_until(
        "the title",
        [&] { return user_steps::title_of(program).endsWith(QStringLiteral("(living_room.zov3)")); }, 60s))
        << user_steps::title_of(program).toStdString();
    ASSERT_TRUE(QFile::exists(document));
    program.screenshot(QStringLiteral("saved"));

    // Closed with the program, which lets the receiver go: it holds what the saved document asks.
    // Started again in the same folders, the receiver's correction is erased (Reset Equalization),
    // then the document is reopened from the launch page's recent files.
    EXPECT_EQ(program.quit(), 0);
    {
        QFile saved(document);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QJsonObject kept = QJsonDocument::fromJson(saved.readAll()).object();
        driver_steps::expect_device_holds(program, kept);
        driver_steps::expect_device_filters(program, kept, shown);
    }
    zov::testing::program_options again;
    again.home = home.path();
    program_driver restarted(QStringLiteral("wizard_restarted"), again);
    ASSERT_TRUE(restarted.connected());
    ASSERT_NO_FATAL_FAILURE(open_launch_page(restarted));
    ASSERT_TRUE(restarted.click(QStringLiteral("resetEqualizationButton")));
    // The tool connects and goes on to its question by itself.
    ASSERT_TRUE(restarted.click(QStringLiteral("Demo_VLTjc, Corvith VLT jc"), 60s));
    ASSERT_TRUE(restarted.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                        QStringLiteral("Warning"), 60s));
    restarted.screenshot(QStringLiteral("erase_warning"));
    ASSERT_TRUE(answer_prompt(restarted));
    ASSERT_TRUE(restarted.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                        QStringLiteral("ZOV Settings Removed."), 120s));
    restarted.screenshot(QStringLiteral("erased"));
    ASSERT_TRUE(answer_prompt(restarted));

    ASSERT_TRUE(restarted.wait_for(QStringLiteral("recent_0")));
    restarted.screenshot(QStringLiteral("recent_files"));
    ASSERT_TRUE(restarted.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(restarted.wait_gone(QStringLiteral("recent_0")));
    const auto title = [&] { return user_steps::title_of(restarted); };
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!title().contains(QStringLiteral("living_room")) && std::chrono::steady_clock::now() < until)
        QThread::msleep(100);
    EXPECT_TRUE(title().contains(QStringLiteral("living_room"))) << title().toStdString();
    restarted.screenshot(QStringLiteral("reopened"));
    EXPECT_EQ(restarted.quit(), 0);
}

} // namespace
} // namespace zov3_app
