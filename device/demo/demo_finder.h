#pragma once
// The device finder of demonstration mode: reports the simulated devices one
// per poll, in list order, and connects to them.

#include <cstdint>
#include <memory>
#include <vector>

#include "device/connection/device_connection.h"
#include "device/demo/demo_device.h"

namespace zov::device_shim {

class shim_finder : public mini_pals::discovery_and_connection::device_finder {
public:
    using descriptor_t = mini_pals::discovery_and_connection::hdevice_descriptor_t;
    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    explicit shim_finder(std::vector<std::shared_ptr<device_shim>> devices);

    void stop() override {}
    void search() override {}
    bool poll(descriptor_t& out) override;
    // Throws dc_exception "Invalid shim path" for an index with no device.
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection>
    connect(const descriptor_t& device, const hook_t& hook) override;

private:
    uint16_t cursor = 0;
    std::vector<std::shared_ptr<device_shim>> devices;
};

} // namespace zov::device_shim
