#pragma once
// A TCP byte stream to a device found on the network.

#include <atomic>
#include <chrono>
#include <mutex>

#include "device/connection/device_connection.h"
#include "pals/linux/socket_handle.h"

namespace zov::mini_pals::discovery_and_connection {

// A TCP socket connected to the device's `path` and `transport_key` port.
class connected_socket {
public:
    connected_socket() = default;
    // Connects at once, waiting up to `connect_wait`; the hook, or `stop_fd` becoming readable,
    // may end the wait.
    connected_socket(const hdevice_descriptor_t& device, const device_connection_interruption_hook& hook,
                     std::chrono::milliseconds connect_wait, int stop_fd = -1);

    socket_handle handle;
    hdevice_descriptor_t device;
};

// Not thread-safe, as every device connection: one caller at a time; only
// abandon may come from any thread.
class network_device_connection : public device_connection {
public:
    static constexpr std::chrono::milliseconds default_connect_wait{5000};
    // How long a send waits for the peer to take any byte before it fails.
    static constexpr std::chrono::milliseconds default_send_wait{5000};

    network_device_connection(const hdevice_descriptor_t& device,
                              const device_connection_interruption_hook& hook,
                              std::chrono::milliseconds connect_wait = default_connect_wait,
                              std::chrono::milliseconds send_wait = default_send_wait);

    hdevice_descriptor_t descriptor() const override;
    // Sends every byte or throws; a peer that takes nothing for the send wait
    // fails it with "send timed out".
    int sendBytes(const char* data, size_t size) override;
    // As sendBytes; the hook may interrupt the wait for room ("send interrupted").
    int send_interruptible(const char* data, size_t size,
                           const device_connection_interruption_hook& hook) override;
    // One wait for data and one recv. A device that closed or reset the
    // connection raises "remote has reset the connection".
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    // As readBytes; the hook may interrupt the wait ("readBytes interrupted").
    int read_interruptible(char* buffer, size_t capacity, std::chrono::milliseconds timeout,
                           const device_connection_interruption_hook& hook) override;
    bool isConnected() const override;
    void disconnect(const device_connection_interruption_hook& hook) override;
    void reconnect(const device_connection_interruption_hook& hook) override;
    // Shuts the socket down, which the device sees as the end of the connection, and ends
    // every wait; from then on each call fails with "connection abandoned".
    void abandon() override;
    // Closes the socket given up and lets the next reconnect open another.
    void take_back() override;
    ~network_device_connection() override;

private:
    int send(const char* data, size_t size, const device_connection_interruption_hook* hook);
    int read(char* buffer, size_t capacity, std::chrono::milliseconds timeout,
             const device_connection_interruption_hook* hook);
    void throw_if_abandoned(const char* step) const;

    std::chrono::milliseconds connect_wait_;
    std::chrono::milliseconds send_wait_;
    // Readable once the connection has been abandoned; in every wait's poll set.
    socket_handle stop_;
    std::atomic<bool> abandoned_{false};
    // Held while the socket is replaced or closed, and while abandon shuts it down.
    mutable std::mutex socket_lock_;
    connected_socket socket_;
};

} // namespace zov::mini_pals::discovery_and_connection
