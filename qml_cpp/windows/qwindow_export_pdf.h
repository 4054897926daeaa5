#pragma once
// The PDF export window's model and its export job. The window keeps the six
// report flags for the program's run and the last export folder in the
// settings; the job builds the report on its own thread from its own copy of
// the document and hands it to the program's writer, which writes the file
// off the GUI thread; the window opens the file only when it was written.
// The window and the job object live on the GUI thread; only the job's run
// is on its thread. No job's thread outlives the window; a report still being
// written when the window goes is left to the writer, and tells nobody.

#include <chrono>
#include <memory>
#include <system_error>
#include <vector>

#include <QThread>
#include <QUrl>

#include "calculations/persisted_file.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/windows/pdf_controller.h"
#include "qml_cpp/windows/qwindow_base.h"

namespace zov {
class app_settings_controller;
class zov_lib;
class worker_threadpool;
} // namespace zov

namespace zov3_qml_cpp {

class posting_gate;
class qbutton;
class qprompt;
class QPropertyInterfaceBase;

class ExportToPDFThread : public QThread {
    Q_OBJECT

public:
    // A copy of `document`; the arguments read the copy's settings and context.
    ExportToPDFThread(const zov::persisted_file& document, zov::worker_threadpool* pool);
    ~ExportToPDFThread() override;

    // GUI thread: starts the export.
    void begin();
    // GUI thread: its export runs, or its report is being written: its outcome is still to come.
    bool busy() const { return isRunning() || awaiting_; }
    // GUI thread: why its report was not written, as onFinished last told it, with its kind (a
    // read-only file, not only a number).
    std::error_code error() const { return error_; }

    // GUI thread. A running export gets up to `bound` to end, its chart work
    // served meanwhile by this thread; then it is stopped, writing nothing,
    // and gets as long again to end. False when its thread still runs then.
    bool end_within(std::chrono::milliseconds bound);
    // The least time a stopped export gets to end.
    static constexpr std::chrono::seconds stop_bound{5};

    QUrl destination;
    pdf_export_settings flags;

signals:
    // On the GUI thread: whether the report was written; when not, the
    // system's reason (an errno value; 0 when the document lacked data the
    // report needs). Not emitted for an export that was stopped.
    void onFinished(bool written, int error);

protected:
    void run() override;

private:
    // GUI thread: the outcome is told.
    void finish(bool written, std::error_code error);

    // What the export's thread and the writer tell comes through here, while the job lives.
    std::shared_ptr<posting_gate> gate_;
    bool awaiting_ = false;
    std::error_code error_;
    zov::persisted_file document_;
    pdf_controller* controller_;
    zov::calculations::calculator_base_args args_;
};

class qwindow_export_pdf : public qwindow_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_vector_base* pdf_settings READ pdf_settings NOTIFY pdf_settings_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* export_button READ export_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* cancel_button READ cancel_button CONSTANT)
    Q_PROPERTY(bool busy READ busy WRITE set_busy NOTIFY busy_changed)
    Q_PROPERTY(zov3_qml_cpp::qprompt* prompt READ prompt CONSTANT)
    Q_PROPERTY(QUrl last_used_file_path READ last_used_file_path WRITE set_last_used_file_path NOTIFY
                   last_used_file_path_changed)

public:
    qwindow_export_pdf(qprompt* prompt, zov::app_settings_controller* settings, zov::zov_lib* library);
    ~qwindow_export_pdf() override;

    qt_vector_base* pdf_settings();
    qbutton* export_button() const { return export_button_.get(); }
    qbutton* cancel_button() const { return cancel_button_.get(); }
    bool busy() const { return busy_; }
    void set_busy(bool busy);
    qprompt* prompt() const { return prompt_; }
    QUrl last_used_file_path() const { return last_used_file_path_; }
    void set_last_used_file_path(const QUrl& url);
    const pdf_export_settings& flags() const { return flags_; }
    QUrl destination() const { return destination_; }

    // The latest job; a superseded busy job is kept until its thread has
    // ended and its report is written (or not), and its thread awaited (or
    // stopped) with the window.
    void set_job(std::unique_ptr<ExportToPDFThread> job);
    ExportToPDFThread* job() const { return job_.get(); }
    // A report is still being made by one of its jobs, not yet handed to the writer.
    bool making() const;

    // Ends the window with the step or the document it was opened for: hidden,
    // and a job that has not started is dropped, so no later export can write
    // a report of that document. A busy export finishes on its own copy.
    void close();

public slots:
    void export_to_pdf(QUrl file_path);
    void onExportFinished(bool written, int error);
    void hide();
    void show_help();

signals:
    void pdf_settings_changed();
    void busy_changed();
    void last_used_file_path_changed();

private:
    // Buttons enabled, not busy.
    void become_idle();

    qprompt* prompt_;
    zov::app_settings_controller* settings_;
    zov::zov_lib* library_;
    // How long a superseded export that still runs may take to end before it is stopped.
    static constexpr std::chrono::seconds end_bound{5};

    std::unique_ptr<ExportToPDFThread> job_;
    // Superseded jobs whose threads still run.
    std::vector<std::unique_ptr<ExportToPDFThread>> retired_;
    QUrl destination_;
    QUrl last_used_file_path_;
    std::unique_ptr<qbutton> cancel_button_;
    std::unique_ptr<qbutton> export_button_;
    pdf_export_settings flags_;
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> pdf_settings_;
    bool busy_ = false;
};

} // namespace zov3_qml_cpp
