/*
 * Keeps a socket descriptor with a single owner, and turns system errors and IPv4 addresses into
 * the exceptions and text the network code uses.
 */
#include "pals/linux/socket_handle.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <unistd.h>

#include "core/named_logger.h"
#include "device/connection/dc_exception.h"

ZOV_DEFINE_LOGGER(socket_log, "SOCKET");

namespace zov::mini_pals::discovery_and_connection {

socket_handle& socket_handle::operator=(socket_handle&& o) noexcept {
    // The descriptor held so far is closed first, or it would leak; without this check a self-move
    // would close the socket it has to keep.
    if (this != &o) {
        close();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

int socket_handle::raw() const {
    if (fd_ < 0)
        throw dc_exception("attempted to convert an invalid Socket to the raw type", "SOCKET");
    return fd_;
}

void socket_handle::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Marks the handle closed, so the destructor cannot close a number the system has since
        // given to another file.
        fd_ = -1;
    }
}

void throw_system_error(int error, const char* step) {
    ZOV_DEBUG(socket_log, "{} failed with system error code {}", step, error);
    throw dc_exception(fmt::format("got system error code {}", error), step);
}

std::string ipv4_text(uint32_t network_order) {
    in_addr a{};
    a.s_addr = network_order;
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &a, text, sizeof text))
        return {};
    return text;
}

} // namespace zov::mini_pals::discovery_and_connection
