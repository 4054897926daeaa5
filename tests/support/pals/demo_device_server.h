#pragma once
// Serves one simulated device the way a network device is reached: a TCP
// control port and a discovery responder, both bound to 127.0.0.1 only.
// Whole commands from the TCP client go to the device, its replies go back;
// each TCP client is one device connection, reset when the client leaves, and
// a new client replaces the previous one. No socket call ever blocks the
// server: a client that stops reading is closed once its unread replies pass
// the backlog limit, and never holds up discovery or the next client.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/demo/demo_device.h"
#include "tests/support/pals/loopback_peers.h"

namespace zov::testing {

// A discovery reply announcing a device at control port `port`; names are cut
// to their 16-byte fields.
std::array<uint8_t, 64> discovery_reply(uint32_t port, const std::string& friendly_name,
                                        const std::string& model_name, const std::string& serial_number);

struct demo_server_ports {
    uint16_t control = 0;   // 0: an ephemeral port
    uint16_t discovery = 0; // 0: an ephemeral port
};

class demo_device_server {
public:
    using ports = demo_server_ports;
    // Reply bytes a client may leave unread before it is closed.
    static constexpr size_t default_backlog_limit = size_t{1} << 20;
    // Bytes without a ";" kept for a command still arriving; more are dropped.
    static constexpr size_t max_command_size = size_t{1} << 20;

    // Binds both sockets (throws std::runtime_error when that fails) and starts serving.
    explicit demo_device_server(std::shared_ptr<device_shim::device_shim> device, ports requested = {},
                                size_t backlog_limit = default_backlog_limit);
    ~demo_device_server();
    demo_device_server(const demo_device_server&) = delete;
    demo_device_server& operator=(const demo_device_server&) = delete;

    uint16_t control_port() const { return control_port_; }
    uint16_t discovery_port() const { return discovery_port_; }
    // Discovery requests answered and TCP clients accepted so far.
    unsigned requests_answered() const { return answered; }
    unsigned clients_accepted() const { return accepted; }
    // Clients closed because they left too much output unread.
    unsigned clients_dropped() const { return dropped; }
    // Whether the last client to connect has ended its connection, as the server sees it (a stalled
    // device too); false until a client has connected.
    bool last_client_left() const { return left; }

    // Fault switch: the next whole command to arrive resets its client's
    // connection instead of reaching the device.
    void reset_next_command() { reset_next = true; }
    // Fault switch: while stalled the device neither reads its client's commands nor answers,
    // and the connection stays open, as a device that hangs (or a link that stalls) does; what
    // the client sent meanwhile reaches the device once it answers again.
    void stall(bool stalled) { stalled_ = stalled; }
    // Fault switch: the current client's connection is closed, as a device or a
    // link that drops an idle connection does.
    void close_client() { close_next = true; }
    // Clients closed by close_client so far.
    unsigned clients_closed() const { return closed; }
    // Wait until more than `past` clients were accepted, or closed by close_client; false after a
    // minute.
    bool wait_accepted_past(unsigned past) const { return wait_for_count(accepted, past); }
    bool wait_closed_past(unsigned past) const { return wait_for_count(closed, past); }

    // Ends serving; the current client's connection is closed. Idempotent.
    void stop();

    // From now on the whole commands that reach the device are kept, without their ";".
    void record_commands();
    std::vector<std::string> commands() const;
    // From now on every whole command that reaches the device (without its ";") is also handed to
    // `sink`, on the server's thread, as it arrives.
    void on_command(std::function<void(const std::string&)> sink);

private:
    void serve();
    void answer_discovery();
    // Wakes the waits on the client counts.
    void counted();
    bool wait_for_count(const std::atomic<unsigned>& count, unsigned past) const;

    std::shared_ptr<device_shim::device_shim> device;
    test::socket_handle udp, listener, wake;
    uint16_t control_port_ = 0, discovery_port_ = 0;
    size_t backlog_limit_;
    std::atomic<unsigned> answered{0}, accepted{0}, dropped{0};
    std::atomic<bool> left{false};
    std::atomic<bool> reset_next{false};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> close_next{false};
    std::atomic<unsigned> closed{0};
    mutable std::mutex count_lock;
    mutable std::condition_variable count_changed;
    std::atomic<bool> recording{false};
    mutable std::mutex received_lock;
    std::vector<std::string> received;
    std::function<void(const std::string&)> sink_;
    std::thread thread;
};

} // namespace zov::testing
