#pragma once
// Finds the maker's USB devices: every attached device whose ids a catalogue
// row accepts is opened, checked and asked for its product and serial strings.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/connection/device_connection.h"
#include "pals/common/usb_api.h"
#include "pals/common/usb_model_entry.h"

namespace zov::mini_pals::discovery_and_connection {

struct usb_device_entry {
    bool report_pending = false;
    std::string interface_path; // "usb:<bus>-<ports>:<interface>"
    usb_model_entry row;
    hdevice_descriptor_t descriptor;
};

struct usb_context {
    std::shared_ptr<usb_api> api;
    std::vector<usb_model_entry> catalogue;
    std::mutex mutex;
    uint16_t next_key = 0;
    bool keys_exhausted = false;
    std::map<uint16_t, usb_device_entry> devices; // never shrinks
};

// Opens the device and reads what the descriptor needs; false when the device
// cannot be opened, fails the row's release filter or its strings cannot be read.
bool probe_usb_device(usb_api& api, const usb_device_desc& device, const usb_model_entry& row,
                      hdevice_descriptor_t& out);

class usb_device_finder : public device_finder {
public:
    // With another back end or catalogue (tests).
    usb_device_finder(int32_t index, std::shared_ptr<usb_api> api, std::vector<usb_model_entry> catalogue);
    ~usb_device_finder() override = default;

    void stop() override {}
    void search() override;
    bool poll(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(const hdevice_descriptor_t& device,
                                               const device_connection_interruption_hook& hook) override;

private:
    int32_t index;
    std::shared_ptr<usb_context> context;
};

} // namespace zov::mini_pals::discovery_and_connection
