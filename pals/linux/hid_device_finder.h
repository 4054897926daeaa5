#pragma once
// Finds the maker's HID subwoofers: every HID device of the vendor is asked
// for its model and name, and kept when the model is one of ours.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "device/connection/device_connection.h"
#include "pals/common/hid_api.h"

namespace zov::mini_pals::discovery_and_connection {

// The model strings of the HID subwoofers we drive; each is a registered model id.
inline constexpr std::array<std::string_view, 2> hid_accepted_models = {"TKR402", "TKR401"};

struct hid_device_entry {
    uint16_t key = 0xFFFF; // the interface number; 0xFFFF when there is none
    std::string path;
    std::string model;
    std::string friendly;
    std::string serial;
    bool report_pending = false;
};

struct hid_context {
    int32_t index = finder_hid;
    std::shared_ptr<hid_api> api;
    uint16_t vendor_id = 0;
    std::vector<hid_device_entry> entries; // only ever appended to
    std::mutex mutex;
};

class hid_device_finder : public device_finder {
public:
    // With another back end or vendor id (tests).
    hid_device_finder(int32_t index, std::shared_ptr<hid_api> api, uint16_t vendor_id);
    ~hid_device_finder() override = default;

    void stop() override {}
    void search() override;
    // Runs on the thread that runs search.
    bool poll(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(const hdevice_descriptor_t& device,
                                               const device_connection_interruption_hook& hook) override;

private:
    std::unique_ptr<hid_context> context;
};

} // namespace zov::mini_pals::discovery_and_connection
