/*
 * Links a device connection to a thread playing the device through a local stream socket pair. The
 * peer creates both ends, gives one to the connection and serves the other: it cuts incoming bytes
 * into texts at ";", calls the handler and writes back the answer. Its loops wait in short polls
 * so that a stop request is noticed. When either side closes its end, the other sees the end of
 * the stream.
 */
#include "tests/support/device/socketpair_connection.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(socketpair_connection_log, "socketpair_connection");

namespace zov::testing {

using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::discovery_and_connection::hdevice_descriptor_t;

socketpair_connection::~socketpair_connection() {
    if (fd >= 0)
        ::close(fd);
}

hdevice_descriptor_t socketpair_connection::descriptor() const {
    hdevice_descriptor_t d;
    d.friendly_name = "socket pair device";
    d.path = "socketpair";
    return d;
}

// Returns only when all bytes are handed over, as one send on a stream may take just a part.
// MSG_NOSIGNAL turns a closed peer into an error, and so an exception, instead of a SIGPIPE that
// would end the process.
int socketpair_connection::sendBytes(const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        if (fd < 0)
            throw dc_exception("not connected", "sendBytes");
        const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw dc_exception(fmt::format("got system error code {}", errno), "sendBytes");
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}

int socketpair_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    if (fd < 0)
        throw dc_exception("not connected", "readBytes");
    pollfd p{fd, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so it is raised to 0.
    const int ready =
        ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 0)));
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    if (ready < 0)
        throw dc_exception(fmt::format("got system error code {}", errno), "readBytes");
    // MSG_DONTWAIT keeps the call from blocking past the timeout if the data reported by poll is
    // not there after all.
    const ssize_t n = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
    if (n == 0)
        throw dc_exception("remote has reset the connection", "readBytes");
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        throw dc_exception(fmt::format("got system error code {}", errno), "readBytes");
    }
    return static_cast<int>(n);
}

void socketpair_connection::disconnect(const hook_t&) {
    if (fd >= 0)
        ::close(fd);
    // Marks the end as closed, so a second disconnect or the destructor does not close a
    // descriptor number that may be in use again.
    fd = -1;
}

void socketpair_connection::reconnect(const hook_t&) {
    throw dc_exception("a socket pair cannot be reopened", "reconnect");
}

socket_device_peer::socket_device_peer(handler_fn h) : handler(std::move(h)) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    conn = std::make_shared<socketpair_connection>(fds[0]);
    peer_fd = fds[1];
    // Started last, because run() uses the handler and peer_fd at once.
    thread = std::thread([this] { run(); });
}

socket_device_peer::~socket_device_peer() {
    stop();
}

// Joins before touching peer_fd, which the thread uses and may close itself. May be called again,
// as the destructor does, but not from the handler, since a thread cannot join itself.
void socket_device_peer::stop() {
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (peer_fd >= 0)
        ::close(peer_fd);
    peer_fd = -1;
}

bool socket_device_peer::write_all(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (stopping)
            return false;
        pollfd p{peer_fd, POLLOUT, 0};
        // Waits at most 20 ms at a time, so a helper that stops reading cannot keep stop()
        // waiting.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n =
            ::send(peer_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false; // the helper's end is gone
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void socket_device_peer::run() {
    std::string pending;
    char buf[512];
    while (!stopping) {
        pollfd p{peer_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(peer_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0)
            return;
        if (n < 0)
            continue;
        pending.append(buf, static_cast<size_t>(n));
        // One read may bring several texts or part of one: from "A;B" the handler gets "A", and
        // "B" waits for its ";".
        for (size_t end; (end = pending.find(';')) != std::string::npos;) {
            const std::string text = pending.substr(0, end);
            pending.erase(0, end + 1);
            ++texts_received;
            const answer a = handler(text);
            if (!write_all(a.bytes))
                return;
            if (a.close_after) {
                ZOV_DEBUG(socketpair_connection_log, "peer closes after '{}'", text);
                ::close(peer_fd);
                // Tells stop() that the descriptor is already closed. Texts still in pending are
                // dropped.
                peer_fd = -1;
                return;
            }
        }
    }
}

} // namespace zov::testing
