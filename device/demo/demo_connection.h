#pragma once
// The device connection to a simulated device: writes feed its input queue,
// reads take its replies (answering first what it has not taken yet), both
// under the device's lock.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "device/connection/device_connection.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

// What passes between the program and its simulated devices, rewritten on the way: the bytes sent
// (`to_device`) and the replies waiting to be read (`from_device`). A test sets it to see what its
// checks of a device's state make of a line that alters what it carries; an empty function passes
// its side unchanged.
struct traffic_rewrite {
    std::function<std::string(std::string)> to_device;
    std::function<std::string(std::string)> from_device;
};
// For every simulated device's connection, from the next bytes on; thread-safe.
void set_traffic_rewrite(traffic_rewrite rewrite);

// Has every simulated device with a connection open save its state, as the connection's end
// would (handed to the state writer when one is set); a state its file holds is not written
// again. For an end whose connections go only after it waited for the writes it keeps.
void save_connected_devices();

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
    friend void save_connected_devices();

    std::shared_ptr<device_shim> device;
    descriptor_t descriptor_;
    bool connected = true;
};

} // namespace zov::device_shim
