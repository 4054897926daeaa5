/*
 * Gives tests real sockets on the loopback address, with ports the kernel picks so that parallel
 * runs do not collide. Each peer binds to port 0, asks the socket which port it got and publishes
 * that number. Receives and accepts poll first with a time limit and return an empty result when
 * nothing arrives, while setup and send failures throw.
 */
#include "tests/support/pals/loopback_peers.h"

#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(peer_log, "LOOPBACK_PEER");

namespace zov::test {

namespace {

sockaddr_in loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port when the socket is bound.
    a.sin_port = htons(port);
    return a;
}

uint16_t bound_port(int fd) {
    sockaddr_in a{};
    socklen_t size = sizeof a;
    // Only the socket knows the port the kernel chose, so this must follow the bind.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
        throw std::runtime_error("getsockname failed");
    return ntohs(a.sin_port);
}

socket_handle bound_socket(int type) {
    socket_handle fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        throw std::runtime_error("socket failed");
    const sockaddr_in a = loopback(0);
    if (bind(fd.raw(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("bind failed");
    return fd;
}

bool wait_readable(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    // An error or hang-up also makes poll return a positive count, so true does not promise data;
    // the call that follows must handle failure. A negative limit waits without end.
    return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
}

} // namespace

// The port is read from `fd_`, which relies on `fd_` being declared before `port_`.
loopback_udp_peer::loopback_udp_peer() : fd_(bound_socket(SOCK_DGRAM)), port_(bound_port(fd_.raw())) {}

std::optional<datagram> loopback_udp_peer::receive(std::chrono::milliseconds limit) {
    if (!wait_readable(fd_.raw(), limit))
        return std::nullopt;
    datagram d;
    // Larger than any UDP payload over IPv4, so no datagram is cut; the vector shrinks to the
    // received size below.
    d.bytes.resize(65536);
    socklen_t size = sizeof d.from;
    const ssize_t n =
        recvfrom(fd_.raw(), d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&d.from), &size);
    if (n < 0)
        return std::nullopt;
    d.bytes.resize(static_cast<size_t>(n));
    return d;
}

void loopback_udp_peer::send_to(const sockaddr_in& to, const std::vector<uint8_t>& bytes) {
    if (to.sin_family != AF_INET || to.sin_addr.s_addr != htonl(INADDR_LOOPBACK))
        throw std::logic_error("test peers send to 127.0.0.1 only");
    if (sendto(fd_.raw(), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
        static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("sendto failed");
}

loopback_tcp_listener::loopback_tcp_listener(int backlog)
    : fd_(bound_socket(SOCK_STREAM)), port_(bound_port(fd_.raw())) {
    if (listen(fd_.raw(), backlog) != 0)
        throw std::runtime_error("listen failed");
    ZOV_DEBUG(peer_log, "listening on 127.0.0.1:{}", port_);
}

socket_handle loopback_tcp_listener::accept(std::chrono::milliseconds limit) {
    if (!wait_readable(fd_.raw(), limit))
        return socket_handle();
    return socket_handle(::accept4(fd_.raw(), nullptr, nullptr, SOCK_CLOEXEC));
}

std::string receive_text(int fd, std::chrono::milliseconds limit) {
    if (!wait_readable(fd, limit))
        return {};
    char buffer[4096];
    // One call returns at most 4096 bytes, so longer text needs several. A time-out, an orderly
    // close and an error all give the same empty string.
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

void send_text(int fd, const std::string& text) {
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the test
    // process instead of throwing here.
    if (send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("send failed");
}

void reset_connection(socket_handle& fd) {
    // Lingering switched on with zero seconds makes close drop the connection with a reset instead
    // of the normal shutdown, so it has to be set before the close.
    const linger hard{1, 0};
    if (fd.valid())
        setsockopt(fd.raw(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    fd.close();
}

uint16_t unused_tcp_port() {
    socket_handle fd = bound_socket(SOCK_STREAM);
    // The socket is released on return, so another process could still take the port before the
    // test uses it.
    return bound_port(fd.raw());
}

} // namespace zov::test
