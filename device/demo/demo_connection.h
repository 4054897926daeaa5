#pragma once
// The device connection to a simulated device: writes feed its input queue,
// reads take its replies (answering first what it has not taken yet), both
// under the device's lock.

#include <chrono>
#include <memory>

#include "device/connection/device_connection.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

class shim_connection : public mini_pals::discovery_and_connection::device_connection {
public:
    using descriptor_t = mini_pals::discovery_and_connection::hdevice_descriptor_t;
    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    shim_connection(std::shared_ptr<device_shim> device, descriptor_t descriptor);
    // Saves the device's state, then resets it.
    ~shim_connection() override;

    descriptor_t descriptor() const override;
    int sendBytes(const char* data, size_t size) override;
    int readBytes(char* buffer, size_t capacity, std::chrono::milliseconds timeout) override;
    bool isConnected() const override;
    // Both only reset the device and set the flag; the byte stream works in either state.
    void disconnect(const hook_t& hook) override;
    void reconnect(const hook_t& hook) override;

private:
    std::shared_ptr<device_shim> device;
    descriptor_t descriptor_;
    bool connected = true;
};

} // namespace zov::device_shim
