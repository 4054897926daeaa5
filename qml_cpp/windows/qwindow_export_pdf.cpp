#include "qml_cpp/windows/qwindow_export_pdf.h"

#include <chrono>
#include <exception>

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

#include "core/time_source.h"
#include "file_management/app_settings_controller.h"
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
    : document_(document),
      controller_(new pdf_controller(this)), args_{pool, nullptr, document_.settings,
                                                   document_.measurement_metadata.measurement_context.get()} {
}

void ExportToPDFThread::run() {
    zov::sleep_for(std::chrono::seconds(1));
    bool written = false;
    try {
        written = controller_->export_to_pdf(destination, document_, flags, args_);
    } catch (const std::exception& e) {
        qDebug() << "ExportToPDFThread: the export failed:" << e.what();
    } catch (...) {
        qDebug() << "ExportToPDFThread: the export failed";
    }
    emit onFinished(written);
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
    // A running job keeps its own copies; it is released when its thread ends.
    if (job_ && job_->isRunning())
        set_job(nullptr);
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
    if (job_ && job_->isRunning()) {
        ExportToPDFThread* running = job_.release();
        disconnect(running, nullptr, this, nullptr);
        connect(running, &QThread::finished, running, &QObject::deleteLater);
    }
    job_ = std::move(job);
}

void qwindow_export_pdf::export_to_pdf(QUrl file_path) {
    if (!job_ || job_->isRunning()) {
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
    job_->start();
}

void qwindow_export_pdf::onExportFinished(bool written) {
    export_button_->set_enabled(true);
    cancel_button_->set_enabled(true);
    set_busy(false);
    hide();
    if (written && destination_.isLocalFile()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(destination_.toLocalFile()));
        return;
    }
    // The user reads a path, not a URL.
    const QString where = destination_.isLocalFile() ? QDir::toNativeSeparators(destination_.toLocalFile())
                                                     : destination_.toDisplayString();
    prompt_->show_ok(tr("Create a PDF of ZOV Results"),
                     tr("The PDF file could not be written to %1.").arg(where));
}

void qwindow_export_pdf::hide() {
    set_shown(false);
}

void qwindow_export_pdf::close() {
    hide();
    if (job_ && !job_->isRunning())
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
