#pragma once
// One finder for every transport: the demonstration, network, USB and HID
// finders sit in fixed slots, take turns in poll, and each connect goes to the
// finder that reported the device (the descriptor's finder_index).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "device/connection/device_connection.h"

namespace zov::device_shim {
class device_shim;
}

namespace zov::mini_pals::discovery_and_connection {

// Codes of the finder kinds list.
enum finder_kind : int {
    finder_kind_demo = 0,
    finder_kind_none = 1,
    finder_kind_network = 2,
    finder_kind_usb = 3
};

constexpr size_t finder_slot_count = 5;

using demo_device_list = std::vector<std::shared_ptr<device_shim::device_shim>>;

class multi_device_finder : public device_finder {
public:
    // Not "slots": Qt defines that word away in every source that includes it first.
    using finder_slots = std::array<std::shared_ptr<device_finder>, finder_slot_count>;

    explicit multi_device_finder(finder_slots finders);
    ~multi_device_finder() override = default;

    void stop() override;
    void search() override;
    bool poll(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(const hdevice_descriptor_t& device,
                                               const device_connection_interruption_hook& hook) override;

    const std::shared_ptr<device_finder>& slot(size_t index) const { return finders.at(index); }

private:
    uint32_t cursor = 0;
    finder_slots finders;
};

// How each slot's finder is made; an empty function leaves its slot empty.
struct finder_factories {
    std::function<std::shared_ptr<device_finder>(demo_device_list)> demo;
    std::function<std::shared_ptr<device_finder>()> network;
    std::function<std::shared_ptr<device_finder>()> usb;
    std::function<std::shared_ptr<device_finder>()> hid;
};

// The real transports of this platform.
finder_factories platform_finder_factories();

std::shared_ptr<multi_device_finder> make_device_finder(const std::vector<int>& kinds,
                                                        demo_device_list demo_devices);
std::shared_ptr<multi_device_finder> make_device_finder(const std::vector<int>& kinds,
                                                        demo_device_list demo_devices,
                                                        const finder_factories& factories);

} // namespace zov::mini_pals::discovery_and_connection
