#pragma once
// An owned socket descriptor and the failures the network transports share.

#include <cstdint>
#include <string>

namespace zov::mini_pals::discovery_and_connection {

class socket_handle {
public:
    socket_handle() = default;
    explicit socket_handle(int fd) : fd_(fd) {}
    ~socket_handle() { close(); }
    socket_handle(socket_handle&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    socket_handle& operator=(socket_handle&& o) noexcept;
    socket_handle(const socket_handle&) = delete;
    socket_handle& operator=(const socket_handle&) = delete;

    bool valid() const { return fd_ >= 0; }
    // The descriptor; a closed socket raises "attempted to convert an invalid Socket to the raw type".
    int raw() const;
    void close();

private:
    int fd_ = -1;
};

// A dc_exception "got system error code <errno>" for `step`.
[[noreturn]] void throw_system_error(int error, const char* step);

// Dotted decimal text of an IPv4 address in network byte order.
std::string ipv4_text(uint32_t network_order);

} // namespace zov::mini_pals::discovery_and_connection
