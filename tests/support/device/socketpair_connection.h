#pragma once
// A device connection over one end of a local stream socket pair, with a peer
// thread that plays the device on the other end.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "device/connection/device_connection.h"

namespace zov::testing {

class socketpair_connection : public mini_pals::discovery_and_connection::device_connection {
public:
    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    explicit socketpair_connection(int fd) : fd(fd) {}
    ~socketpair_connection() override;

    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor() const override;
    int sendBytes(const char* data, size_t size) override;
    // An orderly close by the peer is a broken link, not silence.
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override { return fd >= 0; }
    void disconnect(const hook_t& hook) override;
    // A socket pair cannot be opened again.
    void reconnect(const hook_t& hook) override;

private:
    int fd;
};

// Plays a device on the far end of a socket pair on its own thread.
class socket_device_peer {
public:
    struct answer {
        std::string bytes;
        bool close_after = false;
    };
    // Given each text the helper sent (without its ";"), returns what the device sends back.
    using handler_fn = std::function<answer(const std::string& text)>;

    explicit socket_device_peer(handler_fn handler);
    ~socket_device_peer();
    socket_device_peer(const socket_device_peer&) = delete;
    socket_device_peer& operator=(const socket_device_peer&) = delete;

    // The helper's end; made once.
    std::shared_ptr<socketpair_connection> connection() { return conn; }
    // Stops the peer and waits for it; its counters are then safe to read.
    void stop();

    std::atomic<int> texts_received{0};

private:
    void run();
    bool write_all(const std::string& bytes);

    handler_fn handler;
    std::shared_ptr<socketpair_connection> conn;
    int peer_fd = -1;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

} // namespace zov::testing
