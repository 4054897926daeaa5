#include "pals/linux/network_device_connection.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(connection_log, "NETWORK_CONNECTION");

namespace zov::mini_pals::discovery_and_connection {

namespace {

[[noreturn]] void throw_reset() {
    throw dc_exception("remote has reset the connection", "readBytes");
}

// Polls `fd` for `events` up to `limit` ms (-1: no limit), together with the connection's stop
// descriptor (-1: none) and, given a hook, an eventfd that the hook's interrupter signals.
// Returns what poll returned, with its errno in `wait_error`. Throws "connection abandoned"
// once the connection has been given up, and "<step> interrupted" after an interruption; the
// hook's end may throw first, as a procedure's cancel does.
int wait_on(int fd, short events, int stop_fd, const device_connection_interruption_hook* hook, int limit,
            const std::string& step, int& wait_error) {
    std::shared_ptr<socket_handle> wake;
    if (hook) {
        wake = std::make_shared<socket_handle>(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        if (!wake->valid())
            throw_system_error(errno, "eventfd");
        // The interrupter keeps the eventfd alive, so a late call does no harm.
        hook->begin_interruptible([wake] { eventfd_write(wake->raw(), 1); });
    }
    pollfd fds[3] = {{fd, events, 0}, {stop_fd, POLLIN, 0}, {wake ? wake->raw() : -1, POLLIN, 0}};
    int ready;
    do {
        ready = ::poll(fds, 3, limit);
    } while (ready < 0 && errno == EINTR);
    wait_error = errno;
    if (hook)
        hook->end_interruptible();
    if (fds[1].revents & POLLIN)
        throw dc_exception("connection abandoned", step);
    if (fds[2].revents & POLLIN)
        throw_system_error(ECANCELED, (step + " interrupted").c_str());
    return ready;
}

// Waits up to `wait` for `fd` to become writable. `step` names the failure: "<step> timed
// out", "<step> interrupted".
void wait_writable(int fd, int stop_fd, const device_connection_interruption_hook* hook,
                   std::chrono::milliseconds wait, const std::string& step) {
    const int limit = static_cast<int>(std::clamp<int64_t>(wait.count(), 0, INT_MAX));
    int wait_error = 0;
    const int ready = wait_on(fd, POLLOUT, stop_fd, hook, limit, step, wait_error);
    if (ready < 0)
        throw_system_error(wait_error, step.c_str());
    if (ready == 0)
        throw_system_error(ETIMEDOUT, (step + " timed out").c_str());
}

// Waits for the connect to finish, then reads its outcome.
void wait_for_connect(int fd, int stop_fd, const device_connection_interruption_hook& hook,
                      std::chrono::milliseconds wait) {
    wait_writable(fd, stop_fd, &hook, wait, "connect");
    // The wait ends on failure too: a refused connect must not pass for success.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        throw_system_error(errno, "connect");
    if (error != 0)
        throw_system_error(error, "connect");
}

} // namespace

connected_socket::connected_socket(const hdevice_descriptor_t& d,
                                   const device_connection_interruption_hook& hook,
                                   std::chrono::milliseconds connect_wait, int stop_fd)
    : device(d) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(device.transport_key);
    if (inet_pton(AF_INET, device.path.c_str(), &peer.sin_addr) != 1)
        throw dc_exception("inet_pton failed", "inet_pton");

    socket_handle s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP));
    if (!s.valid())
        throw_system_error(errno, "socket");
    if (::connect(s.raw(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            throw_system_error(errno, "connect");
        wait_for_connect(s.raw(), stop_fd, hook, connect_wait);
    }
    handle = std::move(s);
    ZOV_INFO(connection_log, "connected to {}:{}", device.path, device.transport_key);
}

network_device_connection::network_device_connection(const hdevice_descriptor_t& device,
                                                     const device_connection_interruption_hook& hook,
                                                     std::chrono::milliseconds connect_wait,
                                                     std::chrono::milliseconds send_wait)
    : connect_wait_(connect_wait), send_wait_(send_wait), stop_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!stop_.valid())
        throw_system_error(errno, "eventfd");
    socket_ = connected_socket(device, hook, connect_wait, stop_.raw());
}

network_device_connection::~network_device_connection() = default;

void network_device_connection::throw_if_abandoned(const char* step) const {
    if (abandoned_)
        throw dc_exception("connection abandoned", step);
}

hdevice_descriptor_t network_device_connection::descriptor() const {
    return socket_.device;
}

int network_device_connection::sendBytes(const char* data, size_t size) {
    return send(data, size, nullptr);
}

int network_device_connection::send_interruptible(const char* data, size_t size,
                                                  const device_connection_interruption_hook& hook) {
    return send(data, size, &hook);
}

int network_device_connection::send(const char* data, size_t size,
                                    const device_connection_interruption_hook* hook) {
    if (size > static_cast<size_t>(INT_MAX))
        throw dc_exception("can't send messages larger than int max", "send");
    throw_if_abandoned("send");
    const int fd = socket_.handle.raw();
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL: a peer that has gone must raise an error, not SIGPIPE.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            throw dc_exception("number of bytes sent did not match requested count", "send");
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            throw_system_error(errno, "send");
        // A peer that stops reading must not hold the caller for ever.
        wait_writable(fd, stop_.raw(), hook, send_wait_, "send");
    }
    return static_cast<int>(size);
}

int network_device_connection::readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) {
    return read(buffer, capacity, timeout, nullptr);
}

int network_device_connection::read_interruptible(char* buffer, size_t capacity,
                                                  std::chrono::milliseconds timeout,
                                                  const device_connection_interruption_hook& hook) {
    return read(buffer, capacity, timeout, &hook);
}

int network_device_connection::read(char* buffer, size_t capacity, std::chrono::milliseconds timeout,
                                    const device_connection_interruption_hook* hook) {
    if (timeout.count() > static_cast<int64_t>(UINT32_MAX))
        throw dc_exception("can't have timeout in ms larger than DWORD max", "readBytes");
    if (capacity > static_cast<size_t>(INT_MAX))
        throw dc_exception("can't read messages larger than int max", "readBytes");
    throw_if_abandoned("readBytes");
    const int fd = socket_.handle.raw();

    // A negative time-out counts by its low 32 bits: -1 waits without limit.
    const uint32_t ms = static_cast<uint32_t>(timeout.count());
    const int wait = ms == UINT32_MAX ? -1 : static_cast<int>(std::min<uint32_t>(ms, INT_MAX));
    // How the wait ended is not examined: the recv tells.
    int wait_error = 0;
    wait_on(fd, POLLIN, stop_.raw(), hook, wait, "readBytes", wait_error);

    const ssize_t n = ::recv(fd, buffer, capacity, MSG_DONTWAIT);
    if (n > 0)
        return static_cast<int>(n);
    if (n == 0) {
        if (capacity == 0)
            return 0;
        // Only an orderly close reads 0 bytes; it must not pass for "nothing arrived".
        ZOV_WARN(connection_log, "{} closed the connection", socket_.device.path);
        throw_reset();
    }
    if (errno == ECONNRESET || errno == EPIPE || errno == ECONNABORTED) {
        ZOV_WARN(connection_log, "{} reset the connection", socket_.device.path);
        throw_reset();
    }
    return 0;
}

bool network_device_connection::isConnected() const {
    if (abandoned_ || !socket_.handle.valid())
        return false;
    // A device that closed or reset the connection while it was idle leaves a
    // socket that looks open until it is used: look, without waiting.
    pollfd peer{socket_.handle.raw(), POLLRDHUP, 0};
    return ::poll(&peer, 1, 0) <= 0 || (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0;
}

void network_device_connection::disconnect(const device_connection_interruption_hook&) {
    {
        std::lock_guard lock(socket_lock_);
        socket_.handle.close();
    }
    ZOV_INFO(connection_log, "disconnected from {}", socket_.device.path);
}

void network_device_connection::reconnect(const device_connection_interruption_hook& hook) {
    throw_if_abandoned("reconnect");
    // A failed attempt leaves the previous socket as it was.
    connected_socket fresh(socket_.device, hook, connect_wait_, stop_.raw());
    std::lock_guard lock(socket_lock_);
    // Given up while connecting: the new socket closes with `fresh`.
    throw_if_abandoned("reconnect");
    socket_ = std::move(fresh);
}

void network_device_connection::abandon() {
    if (abandoned_.exchange(true))
        return;
    eventfd_write(stop_.raw(), 1);
    std::lock_guard lock(socket_lock_);
    if (socket_.handle.valid())
        ::shutdown(socket_.handle.raw(), SHUT_RDWR);
    ZOV_INFO(connection_log, "gave up the connection to {}", socket_.device.path);
}

void network_device_connection::take_back() {
    std::lock_guard lock(socket_lock_);
    if (!abandoned_)
        return;
    // The stop descriptor, readable since abandon, would end every later wait.
    eventfd_t drained = 0;
    eventfd_read(stop_.raw(), &drained);
    socket_.handle.close();
    abandoned_ = false;
    ZOV_INFO(connection_log, "took back the connection to {}", socket_.device.path);
}

} // namespace zov::mini_pals::discovery_and_connection
