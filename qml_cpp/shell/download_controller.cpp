#include "qml_cpp/shell/download_controller.h"

#include <string_view>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>

#include "core/atomic_file_writer.h"
#include "qml_cpp/shell/download_service.h"
#include "qml_cpp/shell/file_controller.h"

namespace zov3_qml_cpp {

struct download_controller::transfer {
    QString destination;
    // Beside the destination; removed unless it replaced the destination.
    std::unique_ptr<zov::atomic_file> file;
    bool calibration = false;
    bool too_large = false;
    bool write_failed = false; // a failed or short write (a full disk)
    std::function<void(QString)> on_finished;
    std::function<void(qint64, qint64)> on_progress;
    std::function<void()> on_error;
};

download_controller::download_controller(QObject* parent, file_controller* files)
    : QObject(parent), files_(files) {}

// Replies still running are aborted and deleted with the manager, after
// they have been cut off from this object.
download_controller::~download_controller() {
    for (const auto& [reply, t] : transfers_)
        reply->disconnect(this);
}

download_controller::transfer* download_controller::transfer_of(QObject* reply) {
    const auto it = transfers_.find(reply);
    return it == transfers_.end() ? nullptr : it->second.get();
}

void download_controller::download(const QUrl& url, const QString& destination) {
    auto t = std::make_unique<transfer>();
    t->destination = destination;
    t->calibration = destination.contains(QStringLiteral("calibration_files"), Qt::CaseSensitive);
    t->on_finished = finished_callback;
    t->on_progress = progress_callback;
    t->on_error = error_callback;

    // A build that names no download service has nowhere to look: the caller hears that it failed,
    // and nothing went wrong.
    if (url.isEmpty()) {
        qInfo() << "No download service configured; not downloading" << QFileInfo(destination).fileName();
        if (t->on_error)
            t->on_error();
        return;
    }
    if (!download_service::is_allowed_transport(url)) {
        qWarning() << "ERROR: refused download address" << url.toString();
        if (t->on_error)
            t->on_error();
        return;
    }
    if (QFile::exists(destination))
        qDebug() << "Output exists over-writting";
    t->file = std::make_unique<zov::atomic_file>(QFile::encodeName(destination).toStdString());
    if (!t->file->is_open()) {
        qWarning() << "Problem opening save file: " << QString::fromStdString(t->file->error().message());
        if (t->on_error)
            t->on_error();
        return;
    }

    qDebug() << "download file " << url.toString();
    qDebug() << "Support SSL: " << QSslSocket::supportsSsl();
    qDebug() << "sslLibraryBuildVersionString: " << QSslSocket::sslLibraryBuildVersionString();
    qDebug() << "sslLibraryVersionString " << QSslSocket::sslLibraryVersionString();

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    transfers_.emplace(reply, std::move(t));
    connect(reply, &QNetworkReply::downloadProgress, this, &download_controller::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, &download_controller::downloadFinished);
    connect(reply, &QNetworkReply::readyRead, this, &download_controller::downloadReadyRead);
    connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError>& errors) {
        for (const auto& e : errors)
            qWarning() << "ERROR: TLS:" << e.errorString();
    });
    qDebug() << "Downloading " << url.toString() << "to" << destination;
}

void download_controller::download_version_file(bool beta, std::function<void(QString)> on_finished,
                                                std::function<void(qint64, qint64)> on_progress,
                                                std::function<void()> on_error) {
    finished_callback = std::move(on_finished);
    progress_callback = std::move(on_progress);
    error_callback = std::move(on_error);
    download(download_service::version_file_url(beta),
             files_->temporary_directory + QStringLiteral("/version.json"));
}

void download_controller::downloadReadyRead() {
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    transfer* t = transfer_of(reply);
    if (!t || t->too_large || t->write_failed)
        return;
    const qint64 limit = t->calibration ? calibration_size_limit : other_size_limit;
    const QByteArray data = reply->readAll();
    if (qint64(t->file->size()) + data.size() > limit) {
        qWarning() << "ERROR: download larger than" << limit << "bytes";
        t->too_large = true;
        reply->abort();
        return;
    }
    if (!write_whole(*t, data))
        reply->abort();
}

bool download_controller::write_whole(transfer& t, const QByteArray& data) {
    if (t.write_failed)
        return false;
    if (!t.file->write(std::string_view(data.constData(), std::size_t(data.size())))) {
        qWarning() << "ERROR: cannot write" << t.destination << ":"
                   << QString::fromStdString(t.file->error().message());
        t.write_failed = true;
    }
    return !t.write_failed;
}

void download_controller::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal) {
    transfer* t = transfer_of(sender());
    qDebug() << "Progress: " << bytesReceived << "/" << bytesTotal << " bytes";
    if (t && t->on_progress)
        t->on_progress(bytesReceived, bytesTotal);
}

void download_controller::downloadFinished() {
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const auto node = transfers_.extract(reply);
    if (node.empty())
        return;
    transfer& t = *node.mapped();
    reply->deleteLater();

    if (!t.too_large && reply->bytesAvailable() > 0)
        write_whole(t, reply->readAll());
    const qint64 size = qint64(t.file->size());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    bool failed = true;
    if (t.write_failed) {
        qWarning() << "ERROR: Download Failed: the file could not be written" << t.destination;
    } else if (t.calibration && size < minimum_calibration_size) {
        qWarning() << "ERROR: Calibration File size < 500" << t.destination;
    } else if (t.too_large || reply->error() != QNetworkReply::NoError) {
        qWarning() << "ERROR: Download Failed:" << reply->errorString();
    } else if (status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
               status == 308) {
        qWarning() << "ERROR: url redirected";
    } else if (!t.file->commit()) {
        // Flushed, then renamed over the earlier file in one step.
        qWarning() << "ERROR: Download Failed: cannot replace" << t.destination << ":"
                   << QString::fromStdString(t.file->error().message());
    } else {
        failed = false;
    }

    if (failed) {
        t.file.reset();
        if (t.on_error)
            t.on_error();
        return;
    }
    qDebug() << "Download succeeded";
    if (t.on_finished)
        t.on_finished(t.destination);
}

} // namespace zov3_qml_cpp
