#pragma once
// How every transport is reached: a finder discovers devices and opens
// connections; a connection is a byte stream to one device.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "device/connection/dc_exception.h"

namespace zov::mini_pals::discovery_and_connection {

// Finder slots of the multi-device finder.
enum finder_slot : int32_t { finder_demo = 0, finder_network = 1, finder_usb = 3, finder_hid = 4 };

// Transport kinds.
enum device_kind : int32_t { kind_usb_or_hid = 1, kind_network = 2, kind_demo = 3 };

struct hdevice_descriptor_t {
    int32_t finder_index = 0;
    bool withdrawn = false;
    uint16_t transport_key = 0;
    std::string path;
    std::string friendly_name;
    std::string model_name;
    std::string serial_number;
    int32_t kind = kind_network;

    // The discovery procedure's notion of "the same device".
    bool same_device(const hdevice_descriptor_t& o) const {
        return finder_index == o.finder_index && transport_key == o.transport_key && path == o.path &&
               serial_number == o.serial_number;
    }
    bool operator==(const hdevice_descriptor_t&) const = default;
};

// Ties a blocking device call to a procedure's progress token: the transport
// announces a function that interrupts its wait, and withdraws it afterwards.
struct device_connection_interruption_hook {
    std::function<void(std::function<void()> interrupter)> begin_interruptible = [](std::function<void()>) {};
    std::function<void()> end_interruptible = [] {};
};

// No call but abandon is thread-safe: the owner (the connection helper) makes them from one
// thread at a time. Only abandon and an interrupter handed to a hook may run on any thread.
class device_connection {
public:
    virtual hdevice_descriptor_t descriptor() const = 0;
    // Hands bytes to the device; returns the count the transport took, which may be short.
    virtual int sendBytes(const char* data, size_t size) = 0;
    // As sendBytes; a transport that waits for room to send lets `hook` interrupt that wait.
    virtual int send_interruptible(const char* data, size_t size,
                                   const device_connection_interruption_hook& hook) {
        (void)hook;
        return sendBytes(data, size);
    }
    // Waits up to `timeout` for data; 0 when nothing arrived. A time-out is no error.
    virtual int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) = 0;
    // As readBytes; a transport that waits for data lets `hook` interrupt that wait.
    virtual int read_interruptible(char* buffer, size_t capacity, std::chrono::milliseconds timeout,
                                   const device_connection_interruption_hook& hook) {
        (void)hook;
        return readBytes(buffer, capacity, timeout);
    }
    virtual bool isConnected() const = 0;
    virtual void disconnect(const device_connection_interruption_hook& hook) = 0;
    virtual void reconnect(const device_connection_interruption_hook& hook) = 0;
    // Gives the device up for good; the one call that any thread may make, at any time. A call
    // waiting on the device returns at once and every later one fails, reconnecting included,
    // so that a program can end while its device does not answer. Transports whose waits the
    // device cannot stretch do nothing.
    virtual void abandon() {}
    // Undoes abandon where the program goes on after all: the connection stays closed, and the
    // next command reconnects. Only while nothing uses the connection.
    virtual void take_back() {}
    virtual ~device_connection() = default;
};

// Hands every byte of `text` to `connection`, continuing after short counts;
// throws dc_exception ("send") when the transport takes nothing or more than
// was left, and lets the transport's own failures pass.
inline void send_all(device_connection& connection, std::string_view text,
                     const device_connection_interruption_hook& hook = {}) {
    while (!text.empty()) {
        const int n = connection.send_interruptible(text.data(), text.size(), hook);
        if (n <= 0 || static_cast<size_t>(n) > text.size())
            throw dc_exception("number of bytes sent did not match requested count", "send");
        text.remove_prefix(static_cast<size_t>(n));
    }
}

class device_finder {
public:
    virtual void stop() = 0;
    virtual void search() = 0;
    // Reports at most one device per call.
    virtual bool poll(hdevice_descriptor_t& out) = 0;
    virtual std::shared_ptr<device_connection> connect(const hdevice_descriptor_t& device,
                                                       const device_connection_interruption_hook& hook) = 0;
    virtual ~device_finder() = default;
};

} // namespace zov::mini_pals::discovery_and_connection
