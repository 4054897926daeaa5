/*
 * Enumerates USB devices, matches them against catalogue rows and opens each match briefly to read
 * its strings. search files new devices in the shared context under a 16-bit key and marks them as
 * due for a report; poll hands out one marked entry per call; connect finds the entry again by the
 * key in the descriptor and picks the connection class from its row. The three hold the context's
 * mutex throughout, so a slow probe or connect makes the others wait.
 */
#include "pals/linux/usb_device_finder.h"

#include <fmt/format.h>

#include "core/named_logger.h"
#include "pals/common/usb_model_catalogue.h"
#include "pals/common/wide_text.h"
#include "pals/linux/libusb_device_connection.h"
#include "pals/linux/old_kgs_subs_connection.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(usb_device_finder_log, "USB_DEVICES");

namespace {

constexpr uint16_t lang_en_us = 0x0409;

// Reads string descriptor `index`; false when the device does not answer.
bool read_string(usb_device_handle& handle, uint8_t index, std::string& out) {
    uint8_t buffer[255] = {};
    const int n = handle.get_string_descriptor(index, lang_en_us, buffer, sizeof buffer);
    if (n < 0) {
        return false;
    }
    // The reported length is capped at the buffer size before it is used.
    out = usb_string_descriptor_text(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer));
    return true;
}

} // namespace

bool probe_usb_device(usb_api& api, const usb_device_desc& device, const usb_model_entry& row,
                      hdevice_descriptor_t& out) {
    try {
        if (row.has_filter() && device.bcd_device != row.release_filter) {
            return false;
        }
        int error = 0;
        // Opened just for the probe; the handle is released on every way out of the function.
        const std::unique_ptr<usb_device_handle> handle = api.open(device.location, error);
        if (!handle) {
            return false;
        }
        // The interface the connection will claim must be there.
        if (device.interfaces.empty()) {
            return false;
        }
        // A row without a release filter needs a second interface, numbered one above the first
        // listed: if the first is 0, interface 1 must exist.
        if (!row.has_filter()) {
            const int associated = device.interfaces.front().number + 1;
            bool found = false;
            for (const usb_interface_desc& itf : device.interfaces) {
                found = found || itf.number == associated;
            }
            if (!found) {
                return false;
            }
        }
        out.friendly_name.clear();
        // Index 0 means that the device has no such string: the name then stays empty for search
        // to fill from the row, and the serial number stays "NA". A string that exists but cannot
        // be read rejects the device.
        if (device.product_index != 0 && !read_string(*handle, device.product_index, out.friendly_name)) {
            return false;
        }
        out.serial_number = "NA";
        if (device.serial_index != 0 && !read_string(*handle, device.serial_index, out.serial_number)) {
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        ZOV_WARN(usb_device_finder_log, "Probing {} failed: {}", device.location, e.what());
        return false;
    }
}

usb_device_finder::usb_device_finder(int32_t index_, std::shared_ptr<usb_api> api,
                                     std::vector<usb_model_entry> catalogue)
    : index(index_), context(std::make_shared<usb_context>()) {
    validate_usb_model_catalogue(catalogue);
    context->api = std::move(api);
    context->catalogue = std::move(catalogue);
}

void usb_device_finder::search() {
    std::lock_guard lock(context->mutex);
    std::vector<usb_device_desc> devices;
    try {
        devices = context->api->devices();
    } catch (const std::exception& e) {
        ZOV_WARN(usb_device_finder_log, "USB enumeration failed: {}", e.what());
        return;
    }
    for (const usb_model_entry& row : context->catalogue) {
        for (const usb_device_desc& device : devices) {
            if (device.vendor_id != row.vendor_id || device.product_id != row.product_id) {
                continue;
            }
            hdevice_descriptor_t d;
            d.model_name = row.model_key;
            if (!probe_usb_device(*context->api, device, row, d)) {
                continue;
            }
            if (d.friendly_name.empty()) {
                d.friendly_name = row.display_name;
            }
            const std::string interface_path =
                fmt::format("{}:{}", device.location, device.interfaces.front().number);
            // Location and interface number identify a device across searches. A known one is
            // reported again with its first key and descriptor; this also keeps a second row that
            // accepts the same device from adding another entry.
            bool known = false;
            for (auto& [key, entry] : context->devices) {
                if (entry.interface_path == interface_path) {
                    entry.report_pending = true;
                    known = true;
                    break;
                }
            }
            if (known) {
                continue;
            }
            if (context->keys_exhausted) {
                ZOV_WARN(usb_device_finder_log, "No USB key left for {}", interface_path);
                continue;
            }
            const uint16_t key = context->next_key++;
            // Keys run from 0 to 65535. Handing out 65535 wraps next_key to 0, which is also its
            // starting value, hence the separate flag that stops key 0 from being given twice.
            context->keys_exhausted = context->next_key == 0;
            d.transport_key = key;
            d.path = fmt::format("USB: {}", key);
            d.kind = kind_usb_or_hid;
            ZOV_INFO(usb_device_finder_log, "Found {} ({}) at {}", d.model_name, d.friendly_name,
                     interface_path);
            context->devices.emplace(key, usb_device_entry{true, interface_path, row, std::move(d)});
        }
    }
}

bool usb_device_finder::poll(hdevice_descriptor_t& out) {
    std::lock_guard lock(context->mutex);
    // The lowest pending key goes first. Clearing its flag lets the next call move on, so the
    // caller can poll until it gets false.
    for (auto& [key, entry] : context->devices) {
        if (entry.report_pending) {
            entry.report_pending = false;
            out = entry.descriptor;
            out.finder_index = index;
            return true;
        }
    }
    return false;
}

std::shared_ptr<device_connection>
usb_device_finder::connect(const hdevice_descriptor_t& device,
                           const device_connection_interruption_hook& hook) {
    std::lock_guard lock(context->mutex);
    // Entries are never removed, so a key that is found does not prove that the device is still
    // attached; opening it below shows that.
    const auto it = context->devices.find(device.transport_key);
    if (it == context->devices.end()) {
        throw dc_exception("The device is no longer available", "connect");
    }
    const usb_device_entry& entry = it->second;
    std::shared_ptr<device_connection> connection;
    // Bridge rows are tested first. Of the rest, rows without a release filter use the libusb
    // connection directly, and filtered ones get the wrapper that understands directive tags.
    if (entry.row.bridge) {
        connection = std::make_shared<renesas_usb_device_connection>(context->api, device, entry.row,
                                                                     entry.interface_path);
    } else if (!entry.row.has_filter()) {
        connection =
            std::make_shared<libusb_device_connection>(context->api, device, entry.row, entry.interface_path);
    } else {
        connection = usb_devices::old_kgs_subs_connection::make(std::make_shared<libusb_device_connection>(
            context->api, device, entry.row, entry.interface_path));
    }
    // If this throws, the caller gets no connection, and the entry stays for another try.
    connection->reconnect(hook);
    return connection;
}

} // namespace zov::mini_pals::discovery_and_connection
