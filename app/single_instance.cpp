#include "app/single_instance.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zov3_app {

namespace {

// A request longer than a path can be is not one.
constexpr qint64 longest_request = 64 * 1024;

// Per connection: the file answered as taken, acted on once the later start confirms.
constexpr const char* taken_file = "zov_taken_file";

QByteArray line_of(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// The object on one line of JSON; empty when the line holds none.
QJsonObject object_of(const QByteArray& line) {
    return QJsonDocument::fromJson(line.trimmed()).object();
}

} // namespace

single_instance::single_instance(const QString& configuration_folder)
    : lock_path(configuration_folder + QStringLiteral("/instance.lock")),
      socket_path(configuration_folder + QStringLiteral("/instance.sock")) {
    lock_fd_ = ::open(QFile::encodeName(lock_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
        qWarning() << "Cannot open" << lock_path << std::strerror(errno)
                   << "- another copy of the program on the same settings would not be noticed";
        return;
    }
    int locked;
    do
        locked = ::flock(lock_fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(lock_fd_);
        lock_fd_ = -1;
        if (error == EWOULDBLOCK) {
            runs_ = false;
            return;
        }
        qWarning() << "Cannot lock" << lock_path << std::strerror(error)
                   << "- another copy of the program on the same settings would not be noticed";
        return;
    }
    // Holding the lock, this program owns the socket: one left by a killed run goes.
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socket_path);
    if (!server_->listen(socket_path))
        qWarning() << "Later starts cannot reach this program at" << socket_path << ":"
                   << server_->errorString();
}

single_instance::~single_instance() {
    server_.reset();
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
}

bool single_instance::listening() const {
    return server_ && server_->isListening();
}

void single_instance::serve(std::function<bool(const QString& file)> arrived,
                            std::function<void(const QString& file)> take) {
    arrived_ = std::move(arrived);
    take_ = std::move(take);
    if (!listening())
        return;
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { accept(); });
    // Those that came while the program was starting.
    accept();
}

void single_instance::accept() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { answer(peer); });
        answer(peer);
    }
}

void single_instance::answer(QLocalSocket* peer) {
    while (peer->canReadLine()) {
        const QJsonObject message = object_of(peer->readLine(longest_request));
        const QVariant taken = peer->property(taken_file);
        if (taken.isValid()) {
            // The later start read the answer: only now is the file taken.
            peer->setProperty(taken_file, QVariant());
            if (message.value(QStringLiteral("read")).toBool() && take_)
                take_(taken.toString());
            peer->disconnectFromServer();
            return;
        }
        const QJsonValue file = message.value(QStringLiteral("open"));
        if (!file.isString()) {
            peer->abort();
            return;
        }
        qInfo() << "Another start of the program on the same settings asked for this one, with the file"
                << file.toString();
        const bool takes = arrived_ && arrived_(file.toString());
        peer->write(line_of({{QStringLiteral("taken"), takes}}));
        if (!takes) {
            peer->disconnectFromServer();
            return;
        }
        // A start that gives up waiting closes without a word: it told its user the file was not opened.
        peer->setProperty(taken_file, file.toString());
    }
    if (peer->bytesAvailable() > longest_request)
        peer->abort();
}

single_instance::handed single_instance::hand_over(const QString& file,
                                                   std::chrono::milliseconds limit) const {
    QElapsedTimer waited;
    waited.start();
    const auto left = [&] { return int(std::max<qint64>(0, limit.count() - waited.elapsed())); };
    QLocalSocket socket;
    socket.connectToServer(socket_path);
    if (!socket.waitForConnected(left())) {
        qWarning() << "The running program cannot be reached at" << socket_path << ":"
                   << socket.errorString();
        return handed::unanswered;
    }
    socket.write(line_of({{QStringLiteral("open"), file}}));
    while (!socket.canReadLine() && left() > 0 && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForReadyRead(left());
    if (!socket.canReadLine()) {
        qWarning() << "The running program did not answer";
        return handed::unanswered;
    }
    const QJsonValue taken = object_of(socket.readLine(longest_request)).value(QStringLiteral("taken"));
    if (!taken.isBool())
        return handed::unanswered;
    if (!taken.toBool())
        return handed::refused;
    // Read, so the program may act: the word goes out whatever time is left.
    socket.write(line_of({{QStringLiteral("read"), true}}));
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(std::max(left(), 1000))) {
    }
    if (socket.bytesToWrite() > 0) {
        qWarning() << "The running program could not be told that its answer was read";
        return handed::unanswered;
    }
    return handed::taken;
}

} // namespace zov3_app
