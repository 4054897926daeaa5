#include "app/single_instance.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov3_app {

namespace {

// A request longer than a path can be is not one.
constexpr qint64 longest_request = 64 * 1024;
// A local socket's path, its terminating zero included, fits in sun_path.
constexpr qsizetype longest_socket_path = 107;

// Per connection: the file answered as taken, acted on once the later start confirms.
constexpr const char* taken_file = "zov_taken_file";
// Per connection: the later start waits for the final word; nothing more is read.
constexpr const char* awaits_word = "zov_awaits_word";

QByteArray line_of(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// The object on one line of JSON; empty when the line holds none.
QJsonObject object_of(const QByteArray& line) {
    return QJsonDocument::fromJson(line.trimmed()).object();
}

// A folder that only this user may enter.
bool is_own_private_folder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool is_own(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid();
}

bool is_own_socket(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// At most `limit` bytes from the start of the regular file at `path`; none from anything else. Opened
// without blocking, so that a named pipe put in the file's place cannot hold the caller.
QByteArray first_bytes(const QByteArray& path, qsizetype limit) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(limit);
        ssize_t got;
        do
            got = ::pread(fd, bytes.data(), size_t(limit), 0);
        while (got < 0 && errno == EINTR);
        bytes.resize(got > 0 ? qsizetype(got) : 0);
    }
    ::close(fd);
    return bytes;
}

// The socket at `socket` as the program listening on it made it; none when there is none.
std::optional<single_instance::listener> listener_now(const QByteArray& socket) {
    struct stat st {};
    if (::stat(socket.constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return std::nullopt;
    return single_instance::listener{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                                     std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// A connection of its own to `socket`'s peer, which reads without blocking; -1 when it has none.
int kept_connection(const QLocalSocket& socket) {
    const int fd = ::fcntl(int(socket.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
        (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// Opens the lock whoever made it: flock needs no write access. A lock this user
// cannot even read, in a folder of its own (one a run as root left), is made anew.
int open_lock(const QString& lock_path, const QString& folder) {
    const QByteArray path = QFile::encodeName(lock_path);
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder in the lock's place (made by hand, or copied with the settings) is locked as it is:
    // left unlocked, a second copy would run beside this one on the same files.
    if (fd < 0 && errno == EISDIR)
        return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || (errno != EACCES && errno != EPERM))
        return fd;
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || (errno != EACCES && errno != EPERM))
        return fd;
    const int refused = errno;
    if (!is_own(QFile::encodeName(folder))) {
        qWarning() << "The settings folder" << folder
                   << "belongs to another user - another copy of the program on the same settings would "
                      "not be noticed";
        errno = refused;
        return -1;
    }
    qWarning() << "The lock" << lock_path << "belongs to another user; this user's own replaces it";
    if (::unlink(path.constData()) != 0)
        return -1;
    return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

// Tells a later start once what became of the file it handed; dropped untold, the file was not taken.
// Given back, the start waits for this program to end: `keep` keeps the connection, so that the start
// knows it is still there.
class final_word {
public:
    final_word(QLocalSocket* peer, std::function<void(QLocalSocket*)> keep)
        : peer_(peer), keep_(std::move(keep)) {}
    ~final_word() { (void)say(false); }
    final_word(const final_word&) = delete;
    final_word& operator=(const final_word&) = delete;

    // Whether the later start heard it: when it has gone, a file not opened stays with the program.
    bool say(bool opened) {
        // A start that closed its end has gone, however recently.
        if (peer_ && peer_->state() == QLocalSocket::ConnectedState)
            peer_->waitForReadyRead(0);
        if (said_ || !peer_ || peer_->state() != QLocalSocket::ConnectedState)
            return false;
        said_ = true;
        peer_->write(line_of(
            opened ? QJsonObject{{QStringLiteral("opened"), true}}
                   : QJsonObject{{QStringLiteral("taken"), false}, {QStringLiteral("ending"), true}}));
        if (!opened) {
            keep_(peer_);
            return true;
        }
        // The end may say it with no loop left to write it.
        peer_->flush();
        peer_->disconnectFromServer();
        return true;
    }

private:
    QPointer<QLocalSocket> peer_;
    std::function<void(QLocalSocket*)> keep_;
    bool said_ = false;
};

} // namespace

QString single_instance::socket_path_for(const QString& configuration_folder) {
    // One name for the folder by whatever path it was reached.
    const QString real = QFileInfo(configuration_folder).canonicalFilePath();
    // A short name whatever the folder's length: local sockets take about 107 bytes.
    const QString name =
        QStringLiteral("zov-solvane-%1.sock")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(QFile::encodeName(real.isEmpty() ? configuration_folder : real),
                                         QCryptographicHash::Sha256)
                    .toHex()
                    .left(16)));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && is_own_private_folder(QFile::encodeName(runtime)) &&
        QFile::encodeName(runtime + QLatin1Char('/') + name).size() <= longest_socket_path)
        return runtime + QLatin1Char('/') + name;
    const QString shared = QStringLiteral("/tmp/zov-solvane-%1").arg(::geteuid());
    const QByteArray folder = QFile::encodeName(shared);
    (void)::mkdir(folder.constData(), 0700);
    struct stat st {};
    if (::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        (void)::chmod(folder.constData(), 0700);
    if (is_own_private_folder(folder))
        return shared + QLatin1Char('/') + name;
    qWarning() << "Neither the runtime folder nor" << shared
               << "is this user's alone: the hand-over socket stays in the settings folder";
    return configuration_folder + QStringLiteral("/instance.sock");
}

single_instance::single_instance(const QString& configuration_folder)
    : lock_path(configuration_folder + QStringLiteral("/instance.lock")),
      socket_path(socket_path_for(configuration_folder)), folder_(configuration_folder),
      socket_bytes_(QFile::encodeName(socket_path)) {
    runs_ = take_lock(configuration_folder);
}

bool single_instance::take_lock(const QString& configuration_folder) {
    int fd = open_lock(lock_path, configuration_folder);
    if (fd < 0) {
        qWarning() << "Cannot open" << lock_path << std::strerror(errno)
                   << "- another copy of the program on the same settings would not be noticed";
        return true;
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return false;
        qWarning() << "Cannot lock" << lock_path << std::strerror(error)
                   << "- another copy of the program on the same settings would not be noticed";
        return true;
    }
    lock_fd_ = fd;
    // Holding the lock, this program owns the socket: one left by a killed run goes.
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socket_path);
    if (server_->listen(socket_path))
        record_socket(fd);
    else
        qWarning() << "Later starts cannot reach this program at" << socket_path << ":"
                   << server_->errorString();
    return true;
}

void single_instance::record_socket(int lock_fd) const {
    // Only a lock of the program's own is written: one that is a link, or a file with other names, may
    // be a file of the user's, which holds its lock just as well.
    struct stat held {};
    struct stat named {};
    if (::fstat(lock_fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_nlink != 1 ||
        ::lstat(QFile::encodeName(lock_path).constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        qInfo() << "The lock" << lock_path
                << "is not a file of the program's own: it is left as it is, and only later starts of this "
                   "session reach this program";
        return;
    }
    // One write, ended by a line's end: a later start reading meanwhile finds no whole line, or this one.
    const QByteArray line = socket_bytes_ + '\n';
    if (::pwrite(lock_fd, line.constData(), size_t(line.size()), 0) != line.size() ||
        ::ftruncate(lock_fd, line.size()) != 0)
        qWarning() << "Cannot say in" << lock_path << "where this program listens:" << std::strerror(errno)
                   << "- only later starts of this session reach it";
}

QString single_instance::running_socket() const {
    // The lock's file is the running program's word, or what an earlier one left: only a socket of
    // this user is taken from it.
    const QByteArray read = first_bytes(QFile::encodeName(lock_path), longest_socket_path + 1);
    const qsizetype end = read.indexOf('\n');
    const QByteArray path = read.left(end);
    if (end > 0 && path.startsWith('/') && !path.contains('\0') && is_own_socket(path))
        return QFile::decodeName(path);
    return socket_path;
}

bool single_instance::wait_to_run(std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    while (!runs_) {
        runs_ = take_lock(folder_);
        if (runs_ || waited.elapsed() >= limit.count())
            break;
        ::usleep(100 * 1000);
    }
    return runs_;
}

void single_instance::stop_serving() {
    if (server_)
        server_->close();
}

void single_instance::release() {
    const int fd = lock_fd_.exchange(-1);
    if (fd < 0)
        return;
    // The socket first: a later start that finds the lock free listens on a name of its own.
    (void)::unlink(socket_bytes_.constData());
    ::close(fd);
    close_kept();
}

single_instance::~single_instance() {
    final_word_watch_.reset();
    if (final_word_fd_ >= 0)
        ::close(final_word_fd_);
    if (ending_fd_ >= 0)
        ::close(ending_fd_);
    server_.reset();
    const int fd = lock_fd_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    close_kept();
}

void single_instance::close_kept() {
    const std::lock_guard lock(kept_mutex_);
    for (const int kept : std::exchange(kept_, {}))
        ::close(kept);
}

void single_instance::keep_until_released(QLocalSocket* peer) {
    peer->flush();
    const int kept = peer->bytesToWrite() == 0 ? kept_connection(*peer) : -1;
    // Unkept, the later start finds the program gone and waits for the lock within its bound.
    if (kept >= 0) {
        const std::lock_guard lock(kept_mutex_);
        kept_.push_back(kept);
    }
    peer->disconnectFromServer();
}

bool single_instance::listening() const {
    return server_ && server_->isListening();
}

void single_instance::serve(std::function<bool(const QString& file)> arrived,
                            std::function<void(const QString& file, zov3_qml_cpp::handed_answer told)> take) {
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
    if (peer->property(awaits_word).isValid()) {
        peer->readAll();
        return;
    }
    while (peer->canReadLine()) {
        const QJsonObject message = object_of(peer->readLine(longest_request));
        const QVariant taken = peer->property(taken_file);
        if (taken.isValid()) {
            // The later start read the answer: only now is the file taken.
            peer->setProperty(taken_file, QVariant());
            const QString file = taken.toString();
            if (!message.value(QStringLiteral("read")).toBool() || !take_) {
                peer->disconnectFromServer();
                return;
            }
            if (file.isEmpty()) {
                take_(file, {});
                peer->disconnectFromServer();
                return;
            }
            // The connection stays until the final word.
            peer->setProperty(awaits_word, true);
            const auto keep = [self = QPointer<single_instance>(this)](QLocalSocket* given_back) {
                if (self)
                    self->keep_until_released(given_back);
                else
                    given_back->disconnectFromServer();
            };
            take_(file, [word = std::make_shared<final_word>(peer, keep)](bool opened) {
                return word->say(opened);
            });
            return;
        }
        const QJsonValue file = message.value(QStringLiteral("open"));
        if (!file.isString()) {
            peer->abort();
            return;
        }
        qInfo() << "Another start of the program on the same settings asked for this one, with the file"
                << file.toString();
        const bool ending = ending_ && ending_();
        const bool takes = !ending && arrived_ && arrived_(file.toString());
        QJsonObject reply{{QStringLiteral("taken"), takes}};
        if (ending)
            reply.insert(QStringLiteral("ending"), true);
        if (takes && !file.toString().isEmpty())
            reply.insert(QStringLiteral("tells"), true);
        peer->write(line_of(reply));
        if (ending) {
            keep_until_released(peer);
            return;
        }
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

single_instance::handed single_instance::hand_over(const QString& file, std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    if (final_word_fd_ >= 0)
        ::close(std::exchange(final_word_fd_, -1));
    if (ending_fd_ >= 0)
        ::close(std::exchange(ending_fd_, -1));
    final_word_.clear();
    const QString recorded = running_socket();
    // The lock's file may name the socket of another program that took the name since (an earlier run's
    // word): one that does not answer as this program does leaves half the time for this session's own.
    const bool own_too = recorded != socket_path && listener_now(socket_bytes_);
    const handed answer = ask(recorded, file, own_too ? limit / 2 : limit);
    if (!own_too || (answer != handed::unreachable && answer != handed::unanswered) || stopped())
        return answer;
    qWarning()
        << "The socket the lock names did not answer as this program does: this session's own is asked";
    const std::optional<listener> passed_over = listener_now(QFile::encodeName(recorded));
    const handed own = ask(socket_path, file,
                           std::chrono::milliseconds(std::max<qint64>(0, limit.count() - waited.elapsed())));
    if (own != handed::unreachable && own != handed::unanswered)
        passed_over_ = passed_over;
    return own;
}

bool single_instance::stopped() {
    const std::lock_guard confirming(confirm_mutex_);
    return stopped_;
}

single_instance::handed single_instance::ask(const QString& running, const QString& file,
                                             std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    const auto left = [&] { return int(std::max<qint64>(0, limit.count() - waited.elapsed())); };
    // Before connecting: a socket made anew meanwhile then counts as not answered.
    const std::optional<listener> reached = listener_now(QFile::encodeName(running));
    QLocalSocket socket;
    socket.connectToServer(running);
    if (!socket.waitForConnected(left())) {
        qWarning() << "The running program cannot be reached at" << running << ":" << socket.errorString();
        return handed::unreachable;
    }
    socket.write(line_of({{QStringLiteral("open"), file}}));
    while (!socket.canReadLine() && left() > 0 && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForReadyRead(left());
    if (!socket.canReadLine()) {
        qWarning() << "The running program did not answer";
        return handed::unanswered;
    }
    const QJsonObject answer = object_of(socket.readLine(longest_request));
    const QJsonValue taken = answer.value(QStringLiteral("taken"));
    if (!taken.isBool())
        return handed::unanswered;
    if (!taken.toBool()) {
        answered_ = reached;
        if (!answer.value(QStringLiteral("ending")).toBool())
            return handed::refused;
        ending_fd_ = kept_connection(socket);
        return handed::ending;
    }
    {
        // A start that is ending tells its user the file was not opened: it confirms nothing.
        const std::lock_guard confirming(confirm_mutex_);
        if (stopped_)
            return handed::unanswered;
        // Read, so the program may act: the word goes out whatever time is left.
        socket.write(line_of({{QStringLiteral("read"), true}}));
        socket.flush();
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(std::max(left(), 1000))) {
        }
        if (socket.bytesToWrite() > 0) {
            qWarning() << "The running program could not be told that its answer was read";
            return handed::unanswered;
        }
        confirmed_ = true;
    }
    if (answer.value(QStringLiteral("tells")).toBool()) {
        // The connection outlives this socket, for whichever thread waits for the word.
        final_word_ = socket.readAll();
        final_word_fd_ = kept_connection(socket);
    }
    answered_ = reached;
    return handed::taken;
}

bool single_instance::stop_handing_over() {
    const std::lock_guard confirming(confirm_mutex_);
    stopped_ = true;
    return confirmed_;
}

bool single_instance::unasked_listener() const {
    const QString recorded = running_socket();
    const std::optional<listener> now = listener_now(QFile::encodeName(recorded));
    if (now && now != answered_ && now != passed_over_)
        return true;
    // The socket the lock names was passed over for this session's own, which is asked again once made anew.
    const std::optional<listener> own = recorded != socket_path ? listener_now(socket_bytes_) : std::nullopt;
    return own && own != answered_;
}

bool single_instance::ending_program_there() {
    if (ending_fd_ < 0)
        return false;
    char byte;
    ssize_t got;
    do
        got = ::recv(ending_fd_, &byte, 1, MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    // It says nothing more: only the connection's end tells.
    if (got > 0 || (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
        return true;
    ::close(std::exchange(ending_fd_, -1));
    return false;
}

void single_instance::on_final_word(std::function<void(bool opened)> told) {
    told_ = std::move(told);
    if (final_word_fd_ < 0) {
        QTimer::singleShot(0, this, [this] { settle(false); });
        return;
    }
    final_word_watch_ = std::make_unique<QSocketNotifier>(final_word_fd_, QSocketNotifier::Read);
    connect(final_word_watch_.get(), &QSocketNotifier::activated, this, [this] { read_final_word(); });
    // What arrived with the answer.
    QTimer::singleShot(0, this, [this] { read_final_word(); });
}

void single_instance::read_final_word() {
    if (final_word_fd_ < 0)
        return;
    bool closed = false;
    char bytes[4096];
    for (;;) {
        const ssize_t got = ::read(final_word_fd_, bytes, sizeof bytes);
        if (got > 0) {
            final_word_.append(bytes, int(got));
            if (final_word_.size() > longest_request)
                break;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    const int end = final_word_.indexOf('\n');
    if (end >= 0)
        settle(object_of(final_word_.left(end)).value(QStringLiteral("opened")).toBool());
    else if (closed || final_word_.size() > longest_request)
        settle(false);
}

void single_instance::settle(bool opened) {
    if (final_word_watch_) {
        final_word_watch_->setEnabled(false);
        final_word_watch_.release()->deleteLater();
    }
    // A file given back: the program keeps the connection until it lets its lock go, as for a start
    // answered `ending`.
    if (!opened && ending_fd_ < 0)
        ending_fd_ = std::exchange(final_word_fd_, -1);
    if (final_word_fd_ >= 0)
        ::close(std::exchange(final_word_fd_, -1));
    final_word_.clear();
    if (auto told = std::exchange(told_, nullptr))
        told(opened);
}

} // namespace zov3_app
