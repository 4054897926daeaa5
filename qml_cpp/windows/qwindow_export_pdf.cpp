#include "qml_cpp/windows/qwindow_export_pdf.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#include "core/time_source.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/base/file_error_text.h"
#include "qml_cpp/base/posting_gate.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qprompt.h"

namespace zov3_qml_cpp {

namespace {

// The file the user chose, always ending in ".pdf".
QUrl with_pdf_suffix(const QUrl& chosen) {
    if (!chosen.isLocalFile())
        return chosen;
    QString path = chosen.toLocalFile();
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return QUrl::fromLocalFile(path);
}

} // namespace

ExportToPDFThread::ExportToPDFThread(const zov::persisted_file& document, zov::worker_threadpool* pool)
    : gate_(std::make_shared<posting_gate>(this)), document_(document),
      controller_(new pdf_controller(this)), args_{pool, nullptr, document_.settings,
                                                   document_.measurement_metadata.measurement_context.get()} {
}

ExportToPDFThread::~ExportToPDFThread() {
    gate_->close();
}

void ExportToPDFThread::begin() {
    awaiting_ = true;
    start();
}

void ExportToPDFThread::finish(bool written, std::error_code error) {
    awaiting_ = false;
    error_ = error;
    emit onFinished(written, error.value());
}

void ExportToPDFThread::run() {
    // A second before it starts, in steps short enough for a stop to be heard at once.
    using namespace std::chrono_literals;
    constexpr auto step = 50ms;
    for (auto waited = 0ms; waited < 1s && !controller_->stopped(); waited += step)
        zov::sleep_for(step);
    pdf_export_result result;
    // The writer tells how the file went, on its lane; the job hears it on the GUI thread.
    auto written = [this, gate = gate_](bool in_place, std::error_code error) {
        gate->post([this, in_place, error] { finish(in_place, error); });
    };
    try {
        result = controller_->export_to_pdf(destination, document_, flags, args_, written);
    } catch (const std::exception& e) {
        qDebug() << "ExportToPDFThread: the export failed:" << e.what();
    } catch (...) {
        qDebug() << "ExportToPDFThread: the export failed";
    }
    if (result.handed)
        return;
    if (result.stopped || controller_->stopped())
        gate_->post([this] { awaiting_ = false; });
    else
        written(false, result.error);
}

bool ExportToPDFThread::end_within(std::chrono::milliseconds bound) {
    const auto serve_until = [this](std::chrono::steady_clock::time_point until) {
        while (isRunning() && std::chrono::steady_clock::now() < until) {
            controller_->serve_gui_thread();
            wait(10);
        }
    };
    serve_until(std::chrono::steady_clock::now() + bound);
    if (isRunning()) {
        qDebug() << "ExportToPDFThread: the export did not end in time; stopping it";
        controller_->stop();
        // The GUI thread never waits without bound: a stopped export ends at its next step.
        serve_until(std::chrono::steady_clock::now() +
                    std::max<std::chrono::milliseconds>(bound, stop_bound));
    }
    // Views the export left behind are destroyed here, on the GUI thread.
    controller_->serve_gui_thread();
    return !isRunning();
}

qwindow_export_pdf::qwindow_export_pdf(qprompt* prompt, zov::app_settings_controller* settings,
                                       zov::zov_lib* library)
    : prompt_(prompt), settings_(settings), library_(library),
      cancel_button_(std::make_unique<qbutton>(nullptr, tr("Cancel"))),
      export_button_(std::make_unique<qbutton>(nullptr, tr("Create a PDF of ZOV results"))),
      pdf_settings_(std::make_unique<qt_vector<QPropertyInterfaceBase>>()) {
    append_check_boxes(
        *pdf_settings_, "zov3_qml_cpp::PdfTr",
        {{QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Title Page"), &flags_.show_title_page},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Graph(s)"), &flags_.show_graphs},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Speaker Profile Settings"),
          &flags_.show_profile_settings},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Speaker Enabled Settings"),
          &flags_.show_speakers_enabled},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Level Settings"), &flags_.show_levels},
         {QT_TRANSLATE_NOOP("zov3_qml_cpp::PdfTr", "Show Target Settings"), &flags_.show_targets}});
    pdf_settings_->moveToThread(thread());
    connect(cancel_button_.get(), &qaction::invoked, this, &qwindow_export_pdf::hide);
    set_busy(false);
    const std::string stored = settings_->load().last_used_export_pdf_file_path;
    last_used_file_path_ =
        stored.empty()
            ? QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            : QUrl::fromLocalFile(QString::fromStdString(stored));
}

qwindow_export_pdf::~qwindow_export_pdf() {
    // No export outlives the window. The end has waited for the reports being made as long as it
    // could (an export begun after it began got no wait at all): one still running is stopped.
    if (job_)
        retired_.push_back(std::move(job_));
    for (auto& retired : retired_)
        if (!retired->end_within(std::chrono::milliseconds::zero())) {
            // Its thread still holds it: it is left to end with the program.
            qWarning() << "An export did not end when stopped; the program no longer waits for it";
            (void)retired.release();
        }
}

bool qwindow_export_pdf::making() const {
    return (job_ && job_->isRunning()) ||
           std::any_of(retired_.begin(), retired_.end(), [](const auto& job) { return job->isRunning(); });
}

qt_vector_base* qwindow_export_pdf::pdf_settings() {
    return pdf_settings_.get();
}

void qwindow_export_pdf::set_busy(bool busy) {
    busy_ = busy;
    emit busy_changed();
}

void qwindow_export_pdf::set_last_used_file_path(const QUrl& url) {
    last_used_file_path_ = url;
    zov::app_settings& record = settings_->load();
    record.last_used_export_pdf_file_path = url.path(QUrl::FullyDecoded).toStdString();
    settings_->save();
    emit last_used_file_path_changed();
}

void qwindow_export_pdf::set_job(std::unique_ptr<ExportToPDFThread> job) {
    if (job_ && job_->busy()) {
        ExportToPDFThread* going = job_.get();
        disconnect(going, nullptr, this, nullptr);
        // Goes once its thread has ended and its report is written (or not); queued, so that it is
        // never destroyed inside its own signal.
        const auto release = [this, going] {
            const auto it = std::find_if(retired_.begin(), retired_.end(),
                                         [going](const auto& held) { return held.get() == going; });
            if (it == retired_.end() || going->busy())
                return;
            going->end_within(end_bound);
            retired_.erase(it);
        };
        connect(going, &QThread::finished, this, release, Qt::QueuedConnection);
        connect(going, &ExportToPDFThread::onFinished, this, release, Qt::QueuedConnection);
        retired_.push_back(std::move(job_));
        // The window is the new job's, which has not started.
        become_idle();
    }
    job_ = std::move(job);
}

void qwindow_export_pdf::become_idle() {
    export_button_->set_enabled(true);
    cancel_button_->set_enabled(true);
    set_busy(false);
}

void qwindow_export_pdf::export_to_pdf(QUrl file_path) {
    if (!job_ || job_->busy()) {
        qDebug() << "export_to_pdf: no export job is ready";
        return;
    }
    destination_ = with_pdf_suffix(file_path);
    set_busy(true);
    export_button_->set_enabled(false);
    cancel_button_->set_enabled(false);
    job_->destination = destination_;
    job_->flags = flags_;
    connect(job_.get(), &ExportToPDFThread::onFinished, this, &qwindow_export_pdf::onExportFinished,
            Qt::UniqueConnection);
    job_->begin();
}

void qwindow_export_pdf::onExportFinished(bool written, int error) {
    become_idle();
    hide();
    if (written && destination_.isLocalFile()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(destination_.toLocalFile()));
        return;
    }
    // The user reads a path, not a URL.
    const QString where = destination_.isLocalFile() ? QDir::toNativeSeparators(destination_.toLocalFile())
                                                     : destination_.toDisplayString();
    QString message = tr("The PDF file could not be written to %1.").arg(where);
    // The job keeps the kind of the reason, which the number alone loses (a read-only file).
    const auto* job = qobject_cast<const ExportToPDFThread*>(sender());
    const QString reason = file_error_text(job && job->error().value() == error
                                               ? job->error()
                                               : std::error_code(error, std::generic_category()));
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    prompt_->show_ok(tr("Create a PDF of ZOV Results"), message);
}

void qwindow_export_pdf::hide() {
    set_shown(false);
}

void qwindow_export_pdf::close() {
    hide();
    if (job_ && !job_->busy())
        job_.reset();
}

void qwindow_export_pdf::show_help() {
    prompt_->show_ok(
        tr("Create a PDF of ZOV Results Help"),
        tr("Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF "
           "will "
           "include graphs of the measurement curves, target curves, and ZOV correction curves. You can "
           "select "
           "whether to include an overview graph, individual speaker groups, or setting in the PDF file."));
}

} // namespace zov3_qml_cpp
