/*
 * Fetches files in steps that alternate between this object's thread and the writer. download
 * checks the address, queues the making of the folders and the temporary file, and lists a
 * transfer; begin sends the request once that file is open. The reply's signals feed take, which
 * counts bytes against a limit and hands them to the writer, until downloadFinished chooses
 * between commit and discard. Results of opening and writing find their transfer by number,
 * network signals by reply, so those that come after it has left transfers_ are dropped.
 */
#include "qml_cpp/shell/download_controller.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>

#include "core/piecewise_file.h"
#include "qml_cpp/base/posting_gate.h"
#include "qml_cpp/shell/download_service.h"
#include "qml_cpp/shell/file_controller.h"

namespace zov3_qml_cpp {

// One download, from its start to the end of downloadFinished. It leaves transfers_ before its
// outcome is told, so what the callbacks still need is copied out of it.
struct download_controller::transfer {
    // Counts from 1 and identifies a transfer in results from the writer. A pointer would not do,
    // as a new transfer may lie at the address of an old one.
    std::uint64_t number = 0;
    QUrl url;
    QString destination;
    // Beside the destination, on the writer; dropped unless it replaced the destination.
    std::unique_ptr<zov::piecewise_file> file;
    // Null until begin has sent the request. The manager owns it; downloadFinished releases it
    // earlier.
    QNetworkReply* reply = nullptr;
    // Bytes handed to the file so far, not bytes known to be on the disk.
    qint64 received = 0;
    bool calibration = false;
    bool too_large = false;
    bool write_failed = false; // a failed or short write (a full disk)
    std::function<void(QString)> on_finished;
    std::function<void(qint64, qint64)> on_progress;
    std::function<void()> on_error;
};

download_controller::download_controller(QObject* parent, file_controller* files)
    : QObject(parent), files_(files), gate_(std::make_shared<posting_gate>(this)) {}

// Replies still running are aborted and deleted with the manager, after
// they have been cut off from this object; their files are dropped on the writer.
download_controller::~download_controller() {
    // Closed first, so that results still on their way from the writer are not delivered. The
    // disconnect is needed because transfers_ is destroyed before manager_: a signal from an
    // aborted reply would search a list that is gone.
    gate_->close();
    for (const auto& t : transfers_)
        if (t->reply)
            t->reply->disconnect(this);
}

// A transfer still waiting for its file has no reply yet; the null test keeps a null sender from
// matching it.
download_controller::transfer* download_controller::transfer_of(QObject* reply) {
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [reply](const auto& t) { return t->reply && t->reply == reply; });
    return it == transfers_.end() ? nullptr : it->get();
}

download_controller::transfer* download_controller::transfer_numbered(std::uint64_t number) {
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [number](const auto& t) { return t->number == number; });
    return it == transfers_.end() ? nullptr : it->get();
}

// An empty or refused address calls on_error before this returns, so a caller must be ready for
// that. The later outcomes come through the gate.
void download_controller::download(const QUrl& url, const QString& destination) {
    auto t = std::make_unique<transfer>();
    t->url = url;
    t->destination = destination;
    // Decided by the path alone, and case counts: a destination containing calibration_files gets
    // the 4 MiB limit and the 501 byte minimum, another one 64 KiB and no minimum.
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
    // The file is made on the writer, never on this thread: the request follows once it is there.
    const std::string path = QFile::encodeName(destination).toStdString();
    // The calibration and temporary folders are made here, as the first download needs them.
    zov::file_writer::shared().append(
        path, zov::write_kind::download,
        [destination, folder = files_ ? files_->directory : QString(),
         temporary = files_ ? files_->temporary_directory : QString()](std::error_code&) {
            // Queued ahead of the open below for the same path, since the temporary file needs its
            // folder. It works on the strings copied in the capture, as it runs on the writer and
            // must not touch files_ there.
            file_controller::make_own_folder(destination, folder, temporary);
            if (QFile::exists(destination))
                qDebug() << "Output exists over-writting";
            return true;
        });
    t->file = std::make_unique<zov::piecewise_file>(path, zov::write_kind::download);
    t->number = ++last_number_;
    // What the writer tells runs here while this controller lives (the gate's receiver).
    t->file->open([this, gate = gate_, number = t->number](bool opened, std::error_code error) {
        gate->post([this, number, opened, error] { begin(number, opened, error); });
    });
    // begin looks the transfer up by number, so it has to be listed by the time the posted call
    // runs.
    transfers_.push_back(std::move(t));
}

void download_controller::begin(std::uint64_t number, bool opened, std::error_code error) {
    transfer* t = transfer_numbered(number);
    if (!t)
        return;
    if (!opened) {
        qWarning() << "Problem opening save file: " << QString::fromStdString(error.message());
        // Copied out because the erase destroys the transfer, and called after the erase so that a
        // callback which starts another download finds the list in order.
        auto on_error = t->on_error;
        transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(),
                                      [t](const auto& held) { return held.get() == t; }));
        if (on_error)
            on_error();
        return;
    }
    const QUrl url = t->url;
    qDebug() << "download file " << url.toString();
    qDebug() << "Support SSL: " << QSslSocket::supportsSsl();
    qDebug() << "sslLibraryBuildVersionString: " << QSslSocket::sslLibraryBuildVersionString();
    qDebug() << "sslLibraryVersionString " << QSslSocket::sslLibraryVersionString();

    QNetworkRequest request(url);
    // With redirects left to the program, a 3xx answer finishes without a network error;
    // downloadFinished has to turn it away by its status.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    // Stored before the signals are connected, since the slots find the transfer by its reply.
    t->reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &download_controller::downloadProgress);
    connect(reply, &QNetworkReply::finished, this, &download_controller::downloadFinished);
    connect(reply, &QNetworkReply::readyRead, this, &download_controller::downloadReadyRead);
    // Logging is enough here: ignoreSslErrors is not called, so the connection is given up and the
    // reply finishes with an error.
    connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError>& errors) {
        for (const auto& e : errors)
            qWarning() << "ERROR: TLS:" << e.errorString();
    });
    qDebug() << "Downloading " << url.toString() << "to" << t->destination;
}

void download_controller::download_version_file(bool beta, std::function<void(QString)> on_finished,
                                                std::function<void(qint64, qint64)> on_progress,
                                                std::function<void()> on_error) {
    // download copies these members before it returns, so replacing them afterwards does not touch
    // this download. files_ has to be set, as the folder is read from it directly.
    finished_callback = std::move(on_finished);
    progress_callback = std::move(on_progress);
    error_callback = std::move(on_error);
    download(download_service::version_file_url(beta),
             files_->temporary_directory + QStringLiteral("/version.json"));
}

bool download_controller::take(transfer& t, QNetworkReply& reply, const QByteArray& data) {
    if (t.too_large || t.write_failed)
        return false;
    const qint64 limit = t.calibration ? calibration_size_limit : other_size_limit;
    // Measured before the piece is written: with 65,000 bytes received and a limit of 65,536, a
    // piece of 536 is taken and one of 537 ends the download.
    if (t.received + data.size() > limit) {
        qWarning() << "ERROR: download larger than" << limit << "bytes";
        // Set before the abort, which emits finished at once. When called from downloadReadyRead,
        // downloadFinished thus runs inside this call, sees the flag and destroys the transfer, so
        // t must not be used after the abort.
        t.too_large = true;
        reply.abort();
        return false;
    }
    if (data.isEmpty())
        return true;
    t.received += data.size();
    // A piece the disk does not take ends the download: the rest is not fetched.
    t.file->write(data.toStdString(),
                  [this, gate = gate_, number = t.number](bool written, std::error_code error) {
                      if (written)
                          return;
                      gate->post([this, number, error] {
                          // Looked up again because the download may have ended meanwhile. With
                          // several pieces queued, the first failure sets the flag and later ones
                          // return here, so the error is logged once.
                          transfer* failed = transfer_numbered(number);
                          if (!failed || failed->write_failed)
                              return;
                          qWarning() << "ERROR: cannot write" << failed->destination << ":"
                                     << QString::fromStdString(error.message());
                          // The flag goes first here too, and failed is not used after the abort,
                          // which can destroy it.
                          failed->write_failed = true;
                          if (failed->reply)
                              failed->reply->abort();
                      });
                  });
    return true;
}

void download_controller::downloadReadyRead() {
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    transfer* t = transfer_of(reply);
    if (t && !t->too_large && !t->write_failed)
        take(*t, *reply, reply->readAll());
}

void download_controller::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal) {
    transfer* t = transfer_of(sender());
    qDebug() << "Progress: " << bytesReceived << "/" << bytesTotal << " bytes";
    if (t && t->on_progress)
        t->on_progress(bytesReceived, bytesTotal);
}

void download_controller::downloadFinished() {
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [reply](const auto& t) { return t->reply && t->reply == reply; });
    if (it == transfers_.end())
        return;
    // Taken off the list first, so that write failures told from here on find no transfer, while
    // held keeps it alive to the end of this function.
    std::unique_ptr<transfer> held = std::move(*it);
    transfers_.erase(it);
    transfer& t = *held;
    // The reply is the sender of the signal being handled, so it must not be deleted on the spot.
    reply->deleteLater();

    // Bytes still waiting in the reply have to be counted before the size test: 400 received plus
    // 101 waiting make the 501 that a calibration file needs.
    if (!t.too_large && !t.write_failed && reply->bytesAvailable() > 0)
        take(t, *reply, reply->readAll());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    // Stays true unless no test below matches. The first match names the reason in the log: a
    // calibration download that breaks off at 300 bytes is reported as too small, not by its
    // network error.
    bool failed = true;
    if (t.write_failed) {
        qWarning() << "ERROR: Download Failed: the file could not be written" << t.destination;
    } else if (t.calibration && t.received < minimum_calibration_size) {
        qWarning() << "ERROR: Calibration File size < 500" << t.destination;
    } else if (t.too_large || reply->error() != QNetworkReply::NoError) {
        qWarning() << "ERROR: Download Failed:" << reply->errorString();
    } else if (status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
               status == 308) {
        qWarning() << "ERROR: url redirected";
    } else {
        failed = false;
    }

    if (failed) {
        // Dropped on the writer: the destination keeps what it held. Told once the temporary file
        // is gone, so whoever hears of the failure finds the folder as it was.
        t.file->discard([gate = gate_, on_error = t.on_error](bool, std::error_code) {
            gate->post([on_error] {
                if (on_error)
                    on_error();
            });
        });
        return;
    }
    // Flushed, then renamed over the earlier file in one step, on the writer; told here once done.
    t.file->commit([gate = gate_, destination = t.destination, on_finished = t.on_finished,
                    on_error = t.on_error](bool written, std::error_code error) {
        // Success is known only at this point: a complete reply whose file could not be put in
        // place still goes to on_error. The values are copies, since the transfer ends with
        // downloadFinished.
        gate->post([destination, on_finished, on_error, written, error] {
            if (!written) {
                qWarning() << "ERROR: Download Failed: the file could not be written" << destination << ":"
                           << QString::fromStdString(error.message());
                if (on_error)
                    on_error();
                return;
            }
            qDebug() << "Download succeeded";
            if (on_finished)
                on_finished(destination);
        });
    });
}

} // namespace zov3_qml_cpp
