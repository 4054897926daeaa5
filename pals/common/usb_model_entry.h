#pragma once
// One row of the USB model catalogue: which vendor and product id (and, for the
// older subwoofers, which device release) is which model, and how it is driven.

#include <cstdint>
#include <string>

namespace zov::mini_pals::discovery_and_connection {

constexpr uint16_t no_release_filter = 0xFFFF;

struct usb_model_entry {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    std::string model_key;                       // the descriptor's model name and the profile registry key
    std::string display_name;                    // the friendly name of a device without a product string
    uint16_t release_filter = no_release_filter; // bcdDevice a device must report
    bool bridge = false;                         // behind the Renesas USB bridge

    bool has_filter() const { return release_filter != no_release_filter; }
    // Whether a device with these ids and release is this model.
    bool accepts(uint16_t vid, uint16_t pid, uint16_t bcd_device) const {
        return vid == vendor_id && pid == product_id && (!has_filter() || bcd_device == release_filter);
    }
};

} // namespace zov::mini_pals::discovery_and_connection
