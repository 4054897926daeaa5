#pragma once
// Performs every download of the program (the version file, microphone
// calibration files) over its own network access manager. A download is
// written to a temporary file beside its destination, flushed and renamed
// onto the destination only when it succeeds, so a failed download leaves an
// earlier file in place. The file is written off the GUI thread, piece by
// piece in the order received, on its own lane of the program's writer: a disk
// that hangs holds that download only, and the window goes on answering.
// Redirections are refused, TLS peers are verified, and only https (or http
// to a loopback address) is fetched.
//
// The caller installs the three callbacks, then starts a download; each
// download keeps the callbacks and the file it started with, so downloads may
// overlap. GUI thread only: replies and callbacks arrive there. The request is
// sent once the temporary file is made; the callbacks of a download are told
// once its file is in place or has failed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace zov3_qml_cpp {

class file_controller;
class posting_gate;

class download_controller : public QObject {
    Q_OBJECT

public:
    download_controller(QObject* parent, file_controller* files);
    ~download_controller() override;

    void download(const QUrl& url, const QString& destination);
    // The folders downloads go to, which also reads what they brought.
    file_controller* files() const { return files_; }
    // Into "version.json" in the file controller's temporary folder.
    void download_version_file(bool beta, std::function<void(QString)> on_finished,
                               std::function<void(qint64, qint64)> on_progress,
                               std::function<void()> on_error);

    std::function<void(QString)> finished_callback;
    std::function<void(qint64, qint64)> progress_callback;
    std::function<void()> error_callback;

    // A calibration file this small is an error page, not a file.
    static constexpr qint64 minimum_calibration_size = 501;
    static constexpr qint64 calibration_size_limit = 4 * 1024 * 1024;
    static constexpr qint64 other_size_limit = 64 * 1024;

public slots:
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadFinished();
    void downloadReadyRead();

signals:
    void finished();

private:
    struct transfer;
    transfer* transfer_of(QObject* reply);
    transfer* transfer_numbered(std::uint64_t number);
    // Sends the request once the transfer's file is made; else the download fails.
    void begin(std::uint64_t number, bool opened, std::error_code error);
    // Hands `data` to the transfer's file; false (the reply aborted) past the size limit.
    bool take(transfer& t, QNetworkReply& reply, const QByteArray& data);

    QNetworkAccessManager manager_;
    file_controller* files_;
    std::vector<std::unique_ptr<transfer>> transfers_;
    std::uint64_t last_number_ = 0;
    std::shared_ptr<posting_gate> gate_;
};

} // namespace zov3_qml_cpp
