#pragma once
// Socket peers on 127.0.0.1 for transport tests: a UDP endpoint that plays a
// discovery responder and a TCP listener that plays a network device.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <netinet/in.h>

#include "pals/linux/socket_handle.h"

namespace zov::test {

// Owned descriptors are the platform layer's socket handles.
using mini_pals::discovery_and_connection::socket_handle;

struct datagram {
    std::vector<uint8_t> bytes;
    sockaddr_in from{};
};

// A UDP socket bound to 127.0.0.1 on an ephemeral port.
class loopback_udp_peer {
public:
    loopback_udp_peer();
    uint16_t port() const { return port_; }
    // Waits up to `limit` for one datagram.
    std::optional<datagram> receive(std::chrono::milliseconds limit);
    // Sends to a loopback endpoint; anything else is refused.
    void send_to(const sockaddr_in& to, const std::vector<uint8_t>& bytes);

private:
    socket_handle fd_;
    uint16_t port_ = 0;
};

// A TCP listener on 127.0.0.1 with an ephemeral port.
class loopback_tcp_listener {
public:
    explicit loopback_tcp_listener(int backlog = 4);
    uint16_t port() const { return port_; }
    // Waits up to `limit` for a connection; an invalid owner when none came.
    socket_handle accept(std::chrono::milliseconds limit);
    void close() { fd_.close(); }

private:
    socket_handle fd_;
    uint16_t port_ = 0;
};

// Blocking helpers for the device side of a TCP connection.
std::string receive_text(int fd, std::chrono::milliseconds limit);
void send_text(int fd, const std::string& text);
// Closes with SO_LINGER 0, so the other side sees a reset.
void reset_connection(socket_handle& fd);

// A port on 127.0.0.1 with no listener (bound once, then released).
uint16_t unused_tcp_port();

} // namespace zov::test
