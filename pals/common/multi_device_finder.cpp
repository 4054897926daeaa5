/*
 * Puts several device finders behind one finder interface. make_device_finder turns a list of kind
 * codes into an array of slots, and multi_device_finder passes each call on to the occupied ones.
 * Poll results and connects meet through the slot number: the network, USB and HID factories give
 * their finder its slot index, which comes back in the descriptor and picks the finder to connect
 * with. Four slots at most are filled here out of five, so null slots are normal and each call
 * tests for them.
 */
#include "pals/common/multi_device_finder.h"

#include <algorithm>

#include "core/named_logger.h"
#include "device/demo/demo_finder.h"
#include "pals/common/platform_factory.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(multi_device_finder_log, "DISCOVERY");

multi_device_finder::multi_device_finder(finder_slots finders_) : finders(std::move(finders_)) {}

void multi_device_finder::stop() {
    for (const auto& f : finders) {
        if (f) {
            f->stop();
        }
    }
}

void multi_device_finder::search() {
    for (const auto& f : finders) {
        if (f) {
            f->search();
        }
    }
}

bool multi_device_finder::poll(hdevice_descriptor_t& out) {
    // Each slot is asked at most once; the cursor moves past a slot that
    // reported, so the next call starts with the following one.
    const uint32_t start = cursor;
    // With the cursor at 3 the slots are tried in the order 3, 4, 0, 1, 2. The test stands at the
    // end because the cursor equals start on entry; a lap without a report leaves it back at
    // start.
    do {
        const auto& f = finders[cursor];
        const bool reported = f && f->poll(out);
        cursor = (cursor + 1) % finder_slot_count;
        if (reported) {
            return true;
        }
    } while (cursor != start);
    return false;
}

std::shared_ptr<device_connection>
multi_device_finder::connect(const hdevice_descriptor_t& device,
                             const device_connection_interruption_hook& hook) {
    const int32_t index = device.finder_index;
    // The index is signed, so negative values are turned away before it subscripts the array.
    if (index < 0 || index >= static_cast<int32_t>(finder_slot_count) || !finders[index]) {
        throw dc_exception("Invalid connection index selected", "connect");
    }
    return finders[index]->connect(device, hook);
}

finder_factories platform_finder_factories() {
    finder_factories f;
    f.demo = [](demo_device_list devices) {
        return std::make_shared<device_shim::shim_finder>(std::move(devices));
    };
    f.network = [] { return make_network_device_finder(finder_network); };
    f.usb = [] { return make_usb_device_finder(finder_usb); };
    f.hid = [] { return make_hid_device_finder(finder_hid); };
    return f;
}

std::shared_ptr<multi_device_finder> make_device_finder(const std::vector<int>& kinds,
                                                        demo_device_list demo_devices) {
    return make_device_finder(kinds, std::move(demo_devices), platform_finder_factories());
}

std::shared_ptr<multi_device_finder> make_device_finder(const std::vector<int>& kinds,
                                                        demo_device_list demo_devices,
                                                        const finder_factories& factories) {
    // Tests for presence only: a kind listed twice still makes one finder, and finder_kind_none
    // fills no slot.
    const auto has = [&](int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
    multi_device_finder::finder_slots slots;
    if (has(finder_kind_demo)) {
        if (factories.demo) {
            slots[finder_demo] = factories.demo(std::move(demo_devices));
        } else {
            ZOV_WARN(multi_device_finder_log, "No demonstration finder on this build");
        }
    }
    if (has(finder_kind_network) && factories.network) {
        slots[finder_network] = factories.network();
    }
    // One kind covers two slots, and either stays empty when its factory is missing.
    if (has(finder_kind_usb)) {
        if (factories.usb) {
            slots[finder_usb] = factories.usb();
        }
        if (factories.hid) {
            slots[finder_hid] = factories.hid();
        }
    }
    return std::make_shared<multi_device_finder>(std::move(slots));
}

} // namespace zov::mini_pals::discovery_and_connection
