#include "tests/support/pals/demo_device_server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/named_logger.h"
#include "device/demo/demo_connection.h"

ZOV_DEFINE_LOGGER(demo_device_server_log, "DEMO_SERVER");

namespace zov::testing {

namespace {

using namespace std::chrono_literals;

constexpr size_t datagram_size = 64;
// How long one wait for device output lasts before the sockets are looked at again.
constexpr auto output_wait = 5ms;

void put_be32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void put_name(uint8_t* field, const std::string& text) {
    std::memcpy(field, text.data(), std::min<size_t>(text.size(), 16));
}

bool is_request(const uint8_t* d, size_t size) {
    return size == datagram_size && std::memcmp(d, "DZOV", 4) == 0 && d[4] == 0 && d[6] == 1;
}

test::socket_handle bound_loopback(int type, uint16_t port, uint16_t& bound) {
    test::socket_handle fd(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        throw std::runtime_error("socket failed");
    // A listener's port is taken again at once after a restart. A datagram socket on port 0 is not
    // shared: the kernel could give it a port another reusing socket holds, which would take its requests.
    const int on = 1;
    const bool datagram = (type & ~(SOCK_NONBLOCK | SOCK_CLOEXEC)) == SOCK_DGRAM;
    if (!datagram || port != 0)
        setsockopt(fd.raw(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (bind(fd.raw(), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error(std::string("bind failed: ") + std::strerror(errno));
    socklen_t size = sizeof a;
    if (getsockname(fd.raw(), reinterpret_cast<sockaddr*>(&a), &size) != 0)
        throw std::runtime_error("getsockname failed");
    bound = ntohs(a.sin_port);
    return fd;
}

// One TCP client and the device connection it stands for.
struct session {
    test::socket_handle fd;
    std::unique_ptr<device_shim::shim_connection> connection;
    // Received bytes after the last ";": TCP may cut a command anywhere, so
    // only whole commands go to the device.
    std::string partial;
    // Device output the client has not taken yet.
    std::string unsent;
    // The client ended its side of the connection while the device had stalled.
    bool hung_up = false;
};

// Hands the whole commands among `bytes` to the device and keeps the rest;
// the whole commands handed over, each with its ";".
std::string take_commands(session& client, const char* bytes, size_t size) {
    client.partial.append(bytes, size);
    const size_t end = client.partial.rfind(';');
    std::string whole;
    if (end != std::string::npos) {
        client.connection->sendBytes(client.partial.data(), end + 1);
        whole = client.partial.substr(0, end + 1);
        client.partial.erase(0, end + 1);
    }
    if (client.partial.size() > demo_device_server::max_command_size) {
        ZOV_WARN(demo_device_server_log, "dropping {} bytes without a command end", client.partial.size());
        client.partial.clear();
    }
    return whole;
}

// Sends what the client will take now, without waiting; false when the client is gone.
bool flush(session& client) {
    while (!client.unsent.empty()) {
        const ssize_t n =
            ::send(client.fd.raw(), client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            client.unsent.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

} // namespace

std::array<uint8_t, 64> discovery_reply(uint32_t port, const std::string& friendly_name,
                                        const std::string& model_name, const std::string& serial_number) {
    std::array<uint8_t, 64> r{};
    std::memcpy(r.data(), "DZOV", 4);
    put_be32(r.data() + 8, 1);
    put_be32(r.data() + 12, port);
    put_name(r.data() + 16, friendly_name);
    put_name(r.data() + 32, model_name);
    put_name(r.data() + 48, serial_number);
    return r;
}

demo_device_server::demo_device_server(std::shared_ptr<device_shim::device_shim> device_, ports requested,
                                       size_t backlog_limit)
    : device(std::move(device_)), backlog_limit_(backlog_limit) {
    if (!device)
        throw std::runtime_error("no device to serve");
    udp = bound_loopback(SOCK_DGRAM | SOCK_NONBLOCK, requested.discovery, discovery_port_);
    listener = bound_loopback(SOCK_STREAM, requested.control, control_port_);
    if (::listen(listener.raw(), 4) != 0)
        throw std::runtime_error("listen failed");
    wake = test::socket_handle(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.valid())
        throw std::runtime_error("eventfd failed");
    ZOV_INFO(demo_device_server_log, "serving '{}' on 127.0.0.1: control port {}, discovery port {}",
             device->friendly_name(), control_port_, discovery_port_);
    thread = std::thread([this] { serve(); });
}

demo_device_server::~demo_device_server() {
    stop();
}

void demo_device_server::stop() {
    if (!thread.joinable())
        return;
    const uint64_t one = 1;
    if (::write(wake.raw(), &one, sizeof one) != sizeof one)
        ZOV_WARN(demo_device_server_log, "could not wake the server thread");
    thread.join();
}

void demo_device_server::answer_discovery() {
    uint8_t d[datagram_size + 1];
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n = ::recvfrom(udp.raw(), d, sizeof d, 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0 || !is_request(d, static_cast<size_t>(n)))
        return;
    const auto reply = discovery_reply(control_port_, device->friendly_name(), device->model_name(),
                                       device->serial_number());
    if (::sendto(udp.raw(), reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&from), size) ==
        static_cast<ssize_t>(reply.size()))
        ++answered;
}

void demo_device_server::record_commands() {
    recording = true;
}

std::vector<std::string> demo_device_server::commands() const {
    std::lock_guard lock(received_lock);
    return received;
}

void demo_device_server::on_command(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(received_lock);
    sink_ = std::move(sink);
}

void demo_device_server::serve() {
    std::unique_ptr<session> client;
    char buffer[4096];
    for (;;) {
        // A stalled device takes nothing from its client and gives nothing back.
        const bool stalled = stalled_;
        // Stalled, it still sees its client end the connection, without reading what it sent.
        const short client_events =
            stalled ? POLLRDHUP : POLLIN | (client && !client->unsent.empty() ? POLLOUT : 0);
        pollfd fds[4] = {{wake.raw(), POLLIN, 0},
                         {udp.raw(), POLLIN, 0},
                         {listener.raw(), POLLIN, 0},
                         {client && !(stalled && client->hung_up) ? client->fd.raw() : -1, client_events, 0}};
        // With a client, the wait happens on the device's output instead; a stalled one only looks
        // now and then whether it answers again.
        const int wait_ms = !client ? -1 : stalled ? 20 : 0;
        if (::poll(fds, 4, wait_ms) < 0 && errno != EINTR)
            break;
        if (fds[0].revents)
            break;
        if (fds[1].revents & POLLIN)
            answer_discovery();
        if (client && stalled && (fds[3].revents & (POLLRDHUP | POLLHUP | POLLERR))) {
            ZOV_INFO(demo_device_server_log, "client left a stalled device");
            client->hung_up = true;
            left = true;
        } else if (client && !stalled && (fds[3].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::recv(client->fd.raw(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0 && reset_next && std::find(buffer, buffer + n, ';') != buffer + n) {
                reset_next = false;
                ZOV_INFO(demo_device_server_log, "resetting the client on its command");
                test::reset_connection(client->fd);
                client.reset();
            } else if (n > 0) {
                const std::string whole = take_commands(*client, buffer, static_cast<size_t>(n));
                if (!whole.empty()) {
                    std::lock_guard lock(received_lock);
                    for (size_t start = 0, end; (end = whole.find(';', start)) != std::string::npos;
                         start = end + 1) {
                        std::string command = whole.substr(start, end - start);
                        if (sink_)
                            sink_(command);
                        if (recording)
                            received.push_back(std::move(command));
                    }
                }
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                ZOV_INFO(demo_device_server_log, "client left");
                client.reset();
                left = true;
            }
        }
        if (fds[2].revents & POLLIN) {
            test::socket_handle fd(::accept4(listener.raw(), nullptr, nullptr, SOCK_CLOEXEC));
            if (fd.valid()) {
                // A modest kernel buffer keeps a slow client's backlog in our own count.
                const int send_buffer = 64 * 1024;
                setsockopt(fd.raw(), SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer);
                // A reconnecting client replaces the one before it.
                client.reset();
                client = std::make_unique<session>();
                client->fd = std::move(fd);
                client->connection =
                    std::make_unique<device_shim::shim_connection>(device, device->descriptor(0));
                left = false;
                ++accepted;
                counted();
            }
        }
        if (client && close_next.exchange(false)) {
            ZOV_INFO(demo_device_server_log, "closing the client");
            client.reset();
            ++closed;
            counted();
        }
        if (client && !stalled) {
            const int n = client->connection->readBytes(buffer, sizeof buffer, output_wait);
            if (n > 0)
                client->unsent.append(buffer, static_cast<size_t>(n));
            // A client that stops reading is let go rather than held in memory;
            // nobody else ever waits for it.
            if (!flush(*client)) {
                ZOV_INFO(demo_device_server_log, "client unreachable");
                client.reset();
            } else if (client->unsent.size() > backlog_limit_) {
                ZOV_WARN(demo_device_server_log, "client does not read its replies; closing it");
                client.reset();
                ++dropped;
            }
        }
    }
}

void demo_device_server::counted() {
    { const std::lock_guard lock(count_lock); }
    count_changed.notify_all();
}

bool demo_device_server::wait_for_count(const std::atomic<unsigned>& count, unsigned past) const {
    std::unique_lock lock(count_lock);
    return count_changed.wait_for(lock, std::chrono::minutes(1), [&] { return count.load() > past; });
}

} // namespace zov::testing
