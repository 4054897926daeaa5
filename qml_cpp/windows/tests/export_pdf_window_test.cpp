// The PDF export window as a user meets it: its view over the real window
// model, a real export job over the demonstration document, poppler-utils
// reading the file, and the "file" URL handler standing in for the desktop.

// The engine's headers use "slots" as a name: they come before Qt's.
#include "tests/support/lib/engine_session.h"

#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QRegExp>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/atomic_file_writer.h"
#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"
#include "qml_cpp/windows/tests/window_views.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/held_write.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {

// Records the URLs the desktop would open.
class url_catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

using zov::testing::view_rig;

const char* const labels[] = {"Show Title Page",
                              "Show Graph(s)",
                              "Show Speaker Profile Settings",
                              "Show Speaker Enabled Settings",
                              "Show Level Settings",
                              "Show Target Settings"};

class ExportPdfWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepare_window_views(); }

    ExportPdfWindowTest() { QDesktopServices::setUrlHandler("file", &catcher, "open"); }
    ~ExportPdfWindowTest() override { QDesktopServices::unsetUrlHandler("file"); }

    void load() {
        ASSERT_TRUE(rig->load("qrc:/views/windows/ExportPDF.qml",
                              {{"model", QVariant::fromValue<QObject*>(&window)}}));
    }

    // The switch of the row labelled `label`: the rows show the list in its order.
    QQuickItem* switch_of(const QString& label) {
        const auto switches = rig->find_all("switch");
        qt_vector_base* list = window.pdf_settings();
        for (int i = 0; i < list->rowCount() && i < int(switches.size()); ++i)
            if (list->data(list->index(i), qt_vector_base::value_role).value<QObject*>()->property("label") ==
                label)
                return switches[size_t(i)];
        return nullptr;
    }

    bool click_switch(const QString& label) {
        QQuickItem* s = switch_of(label);
        if (!s)
            return false;
        QMetaObject::invokeMethod(s, "clicked");
        view_rig::settle();
        return true;
    }

    void start_job() {
        window.set_job(
            std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
        window.set_shown(true);
        view_rig::settle();
    }

    // Exports from the view to `target`, until the report's write hangs (`hold`) and the export's
    // own thread has ended.
    void export_until_held(const QString& target, const zov::testing::held_write& hold) {
        load();
        start_job();
        window.export_to_pdf(QUrl::fromLocalFile(target));
        ASSERT_TRUE(view_rig::wait_until([&hold] { return hold.held(); }, std::chrono::seconds(120)));
        ASSERT_TRUE(view_rig::wait_until([this] { return !window.job()->isRunning(); }));
    }

    bool export_finished() {
        return view_rig::wait_until([this] { return !window.busy(); }, std::chrono::seconds(120));
    }

    QTemporaryDir config;
    QTemporaryDir out;
    zov::app_settings_controller settings{config.path().toStdString()};
    qprompt prompt;
    qwindow_export_pdf window{&prompt, &settings, nullptr};
    url_catcher catcher;
    zov::integration::scoped_fast_forward fast;
    std::unique_ptr<view_rig> rig = std::make_unique<view_rig>();
};

TEST_F(ExportPdfWindowTest, the_ticks_survive_closing_and_reopening_and_an_unticked_report_holds_the_logo) {
    load();
    start_job();
    rig->screenshot("export_pdf_window");
    for (const char* label : labels)
        ASSERT_TRUE(switch_of(label)) << label;
    for (const char* label : labels)
        ASSERT_TRUE(click_switch(label)) << label;
    ASSERT_TRUE(rig->click("exportCancel"));
    EXPECT_FALSE(window.shown());
    EXPECT_TRUE(window.job());
    window.set_shown(true);
    view_rig::settle();
    for (const char* label : labels)
        EXPECT_FALSE(switch_of(label)->property("checked").toBool()) << label;
    EXPECT_EQ(window.flags(), (pdf_export_settings{false, false, false, false, false, false}));

    // The export button asks for the file.
    const QUrl folder = QUrl::fromLocalFile(out.path());
    window.set_last_used_file_path(folder);
    ASSERT_TRUE(rig->click("exportPdf"));
    // Made afresh for each export, and gone once it is closed.
    QPointer<QObject> dialog = rig->root()->findChild<QObject*>("exportFileDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(), "Please choose an export location");
    EXPECT_EQ(dialog->property("defaultSuffix").toString(), "pdf");
    rig->screenshot("export_pdf_file_dialog");
    QMetaObject::invokeMethod(dialog, "close");
    EXPECT_TRUE(view_rig::wait_until([&dialog] { return !dialog || !dialog->property("visible").toBool(); }));

    // A name without the suffix gets it; the folder of the chosen file is kept, wherever the dialog
    // was when the user typed the whole path.
    const QUrl typed_folder = QUrl::fromLocalFile(out.filePath("typed"));
    ASSERT_TRUE(QDir(out.path()).mkdir("typed"));
    QMetaObject::invokeMethod(rig->root(), "choose",
                              Q_ARG(QVariant, QUrl::fromLocalFile(out.filePath("typed/report"))));
    EXPECT_EQ(window.last_used_file_path(), typed_folder);
    EXPECT_TRUE(window.busy());
    EXPECT_FALSE(window.export_button()->enabled());
    EXPECT_FALSE(window.cancel_button()->enabled());
    EXPECT_TRUE(rig->find("exportBusy"));
    // The dialog's own window took the focus: back to the view's.
    rig->window().requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&rig->window()));
    view_rig::settle();
    rig->screenshot("export_pdf_window_busy");
    ASSERT_TRUE(export_finished());
    const QString written = out.filePath("typed/report.pdf");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(written)});
    EXPECT_FALSE(window.shown());
    EXPECT_FALSE(prompt.active());
    EXPECT_TRUE(window.export_button()->enabled());
    QProcess info;
    info.start("pdfinfo", {written});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegExp("Pages:\\s+1\\n")));

    // The folder survives a restart through the settings file; the ticks do not.
    zov::app_settings_controller reread(config.path().toStdString());
    qwindow_export_pdf restarted(&prompt, &reread, nullptr);
    EXPECT_EQ(restarted.last_used_file_path(), typed_folder);
    EXPECT_EQ(restarted.flags(), pdf_export_settings{});
}

TEST_F(ExportPdfWindowTest, an_unwritable_destination_prompts_and_opens_nothing) {
    qwindow_export_pdf fresh(&prompt, &settings, nullptr);
    EXPECT_EQ(fresh.last_used_file_path(),
              QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    load();
    start_job();
    const QString target = out.filePath("missing/folder/report.pdf");
    window.export_to_pdf(QUrl::fromLocalFile(target));
    ASSERT_TRUE(export_finished());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(prompt.active());
    // The prompt names the file as a path, never as a URL.
    EXPECT_TRUE(prompt.message().contains(target)) << prompt.message().toStdString();
    EXPECT_FALSE(prompt.message().contains("file:")) << prompt.message().toStdString();
    EXPECT_FALSE(window.shown());
}

TEST_F(ExportPdfWindowTest, closing_with_its_document_drops_the_job_so_nothing_stale_is_exported) {
    load();
    start_job();
    ASSERT_TRUE(rig->find("exportPdfTitle"));
    window.close();
    view_rig::settle();
    EXPECT_FALSE(window.shown());
    EXPECT_FALSE(rig->find("exportPdfTitle"));
    EXPECT_EQ(window.job(), nullptr);
    // An export asked of the closed window (a view that lagged behind) writes nothing.
    const QString target = out.filePath("stale.pdf");
    window.export_to_pdf(QUrl::fromLocalFile(target));
    EXPECT_FALSE(window.busy());
    view_rig::settle();
    EXPECT_FALSE(QFileInfo::exists(target));

    // A running export is left to end on its own copy, and the window comes back to idle.
    start_job();
    window.export_to_pdf(QUrl::fromLocalFile(out.filePath("running.pdf")));
    ASSERT_TRUE(window.busy());
    window.close();
    EXPECT_FALSE(window.shown());
    EXPECT_NE(window.job(), nullptr);
    ASSERT_TRUE(export_finished());
    EXPECT_TRUE(window.export_button()->enabled());
    EXPECT_TRUE(window.cancel_button()->enabled());
}

// The files of a folder: the reports, and never a temporary file beside them.
QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

QString pdf_info(const QString& file) {
    QProcess info;
    info.start("pdfinfo", {file});
    return info.waitForFinished(60000) && info.exitCode() == 0
               ? QString::fromUtf8(info.readAllStandardOutput())
               : QString();
}

TEST_F(ExportPdfWindowTest, a_report_the_disk_refuses_says_why_opens_nothing_and_keeps_the_earlier_one) {
    const QString target = out.filePath("report.pdf");
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier report");
    }
    load();
    start_job();
    {
        zov::testing::file_size_limit full(8192);
        window.export_to_pdf(QUrl::fromLocalFile(target));
        ASSERT_TRUE(export_finished());
    }
    EXPECT_TRUE(catcher.opened.isEmpty());
    ASSERT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Create a PDF of ZOV Results");
    EXPECT_TRUE(prompt.message().startsWith(QString("The PDF file could not be written to %1.").arg(target)))
        << prompt.message().toStdString();
    EXPECT_TRUE(prompt.message().endsWith("The file is larger than the system allows."))
        << prompt.message().toStdString();
    EXPECT_EQ(files_in(out.path()), QStringList{"report.pdf"});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the earlier report");
}

// A read-only report is not replaced, and the prompt says that the file is read-only (not that the
// folder refuses writing).
TEST_F(ExportPdfWindowTest, a_read_only_report_is_kept_and_the_prompt_says_so) {
    const QString target = out.filePath("report.pdf");
    {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier report");
    }
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    load();
    start_job();
    window.export_to_pdf(QUrl::fromLocalFile(target));
    ASSERT_TRUE(export_finished());
    EXPECT_TRUE(catcher.opened.isEmpty());
    ASSERT_TRUE(prompt.active());
    EXPECT_TRUE(prompt.message().endsWith("The file is read-only.")) << prompt.message().toStdString();
    EXPECT_EQ(files_in(out.path()), QStringList{"report.pdf"});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the earlier report");
}

TEST_F(ExportPdfWindowTest, the_temporary_file_of_a_killed_export_goes_at_the_next_export) {
    const QString target = out.filePath("report.pdf");
    // A program killed while it wrote its report.
    const pid_t child = ::fork();
    if (child == 0) {
        zov::atomic_file report(QFile::encodeName(target).toStdString());
        (void)report.write("%PDF-1.4\n");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(files_in(out.path()).size(), 1);
    EXPECT_FALSE(files_in(out.path()).contains("report.pdf"));
    load();
    start_job();
    window.export_to_pdf(QUrl::fromLocalFile(target));
    ASSERT_TRUE(export_finished());
    EXPECT_EQ(files_in(out.path()), QStringList{"report.pdf"});
    EXPECT_FALSE(pdf_info(target).isEmpty());
}

TEST_F(ExportPdfWindowTest, an_export_ended_with_the_window_leaves_the_earlier_report_or_the_whole_new_one) {
    const QString target = out.filePath("report.pdf");
    window.set_job(
        std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
    window.export_to_pdf(QUrl::fromLocalFile(target));
    ASSERT_TRUE(export_finished());
    const QString first = pdf_info(target);
    ASSERT_FALSE(first.isEmpty());

    // Stopped at once: nothing is written, nothing is said, and the thread has ended.
    window.set_job(
        std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
    window.export_to_pdf(QUrl::fromLocalFile(target));
    ExportToPDFThread* job = window.job();
    job->end_within(std::chrono::milliseconds(0));
    EXPECT_FALSE(job->isRunning());
    view_rig::settle();
    EXPECT_EQ(files_in(out.path()), QStringList{"report.pdf"});
    EXPECT_EQ(pdf_info(target), first);
    EXPECT_FALSE(prompt.active());

    // A window that goes while its exports run (the latest and one it superseded) takes them
    // with it: each ends or is stopped first, and the file is a whole report either way.
    {
        qwindow_export_pdf going(&prompt, &settings, nullptr);
        going.set_job(
            std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
        going.export_to_pdf(QUrl::fromLocalFile(out.filePath("superseded.pdf")));
        ASSERT_TRUE(going.busy());
        // Closed and asked for again while it runs: the window is the new job's, ready to export.
        going.hide();
        going.set_job(
            std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
        EXPECT_FALSE(going.busy());
        EXPECT_TRUE(going.export_button()->enabled());
        EXPECT_TRUE(going.cancel_button()->enabled());
        going.export_to_pdf(QUrl::fromLocalFile(target));
    }
    // A report its export handed over before the window went is still written, by the writer.
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(120)));
    const QStringList left = files_in(out.path());
    for (const QString& name : left) {
        EXPECT_TRUE(name == "report.pdf" || name == "superseded.pdf") << name.toStdString();
        EXPECT_TRUE(pdf_info(out.filePath(name)).contains(QRegExp("Pages:\\s+\\d+\\n")))
            << name.toStdString();
    }
    EXPECT_TRUE(left.contains("report.pdf"));
}

// The report is written off the window's thread: while the disk hangs in its write the window
// answers (these waits run its event loop) and shows that it exports, the export's own thread has
// ended, and a window that goes meanwhile goes at once; once the disk answers, the window hears
// that the report is written and opens it.
TEST_F(ExportPdfWindowTest, while_the_reports_write_hangs_the_window_answers_and_then_opens_the_report) {
    const QString target = out.filePath("held.pdf");
    const QString other = out.filePath("going/held.pdf");
    ASSERT_TRUE(QDir(out.path()).mkdir("going"));
    {
        zov::testing::held_write hold(zov::write_step::synced, "held.pdf");
        ASSERT_NO_FATAL_FAILURE(export_until_held(target, hold));
        EXPECT_TRUE(window.busy());
        EXPECT_TRUE(rig->find("exportBusy"));
        rig->screenshot("export_pdf_write_held");
        bool reported = false;
        for (const zov::write_entry& e : zov::file_writer::shared().in_flight())
            reported |= e.kind == zov::write_kind::report && QFile::decodeName(e.path.c_str()) == target;
        EXPECT_TRUE(reported);

        // Another window's report hangs too; that window goes without waiting for it.
        {
            qwindow_export_pdf going(&prompt, &settings, nullptr);
            going.set_job(
                std::make_unique<ExportToPDFThread>(zov::integration::calculated_demo_document(), nullptr));
            going.export_to_pdf(QUrl::fromLocalFile(other));
            ASSERT_TRUE(
                view_rig::wait_until([&hold] { return hold.times_held() == 2; }, std::chrono::seconds(120)));
        }
        EXPECT_TRUE(window.busy());
        EXPECT_TRUE(catcher.opened.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    ASSERT_TRUE(export_finished());
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(target)});
    EXPECT_FALSE(prompt.active());
    EXPECT_FALSE(window.shown());
    EXPECT_TRUE(window.export_button()->enabled());
    // Both reports are whole once the disk answers; the one whose window went told nobody.
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(120)));
    EXPECT_EQ(files_in(out.path()), QStringList{"held.pdf"});
    EXPECT_TRUE(pdf_info(target).contains(QRegExp("Pages:\\s+\\d+\\n")));
    EXPECT_EQ(files_in(out.filePath("going")), QStringList{"held.pdf"});
    EXPECT_EQ(catcher.opened.size(), 1);
}

// A report asked for again while the last one is still being written makes the window the new
// job's at once; the earlier report is still written, and its end does not close the window.
TEST_F(ExportPdfWindowTest, a_new_export_while_the_last_report_hangs_is_ready_at_once) {
    const QString first = out.filePath("first.pdf");
    {
        zov::testing::held_write hold(zov::write_step::synced, "first.pdf");
        ASSERT_NO_FATAL_FAILURE(export_until_held(first, hold));
        ASSERT_TRUE(window.busy());
        start_job();
        EXPECT_FALSE(window.busy());
        EXPECT_TRUE(window.export_button()->enabled());
        EXPECT_TRUE(window.shown());
    }
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(120)));
    view_rig::settle();
    EXPECT_TRUE(window.shown());
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_FALSE(pdf_info(first).isEmpty());
    const QString second = out.filePath("second.pdf");
    window.export_to_pdf(QUrl::fromLocalFile(second));
    ASSERT_TRUE(export_finished());
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(second)});
}

// The file dialog asks whether to replace a file in an event loop of its own; closed under that
// question it is left whole (destroying it there freed the question), the answer No exports
// nothing, and the next export gets a dialog of its own.
TEST_F(ExportPdfWindowTest, a_dialog_closed_under_its_replace_question_is_left_whole) {
    load();
    start_job();
    const QString existing = out.filePath("report.pdf");
    {
        QFile earlier(existing);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier report");
    }
    ASSERT_TRUE(rig->click("exportPdf"));
    QPointer<QObject> dialog = rig->root()->findChild<QObject*>("exportFileDialog");
    ASSERT_TRUE(dialog);
    QPointer<QFileDialog> widget;
    ASSERT_TRUE(view_rig::wait_until([&widget] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                widget = d;
        return !widget.isNull();
    }));
    widget->setDirectory(out.path());
    // Typed into its name field, as the walk and a user do.
    auto* name = widget->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(name);
    name->setText("report.pdf");
    bool asked = false;
    QTimer::singleShot(0, [&widget, &asked] {
        asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        if (widget)
            widget->close();
    });
    // The events the close posts run under the question before it is answered.
    QTimer::singleShot(300, [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            question->reject();
    });
    QMetaObject::invokeMethod(widget.data(), "accept"); // as Return in its name field
    EXPECT_TRUE(asked);
    view_rig::settle();
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(window.busy());
    EXPECT_TRUE(catcher.opened.isEmpty());
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the earlier report");

    window.set_shown(true);
    view_rig::settle();
    ASSERT_TRUE(rig->click("exportPdf"));
    QPointer<QObject> next = rig->root()->findChild<QObject*>("exportFileDialog");
    EXPECT_TRUE(next && next != dialog);
    EXPECT_TRUE(view_rig::wait_until([&dialog] { return dialog.isNull(); }));
}

TEST_F(ExportPdfWindowTest, help_shows_a_one_button_prompt) {
    window.show_help();
    EXPECT_TRUE(prompt.active());
    EXPECT_EQ(prompt.title(), "Create a PDF of ZOV Results Help");
    EXPECT_TRUE(prompt.message().startsWith("Create a PDF of ZOV Results allows you"));
}

} // namespace
} // namespace zov3_qml_cpp

#include "export_pdf_window_test.moc"
