/*
 * Finds devices by asking each HID device of one vendor for its name and model, and keeps those
 * whose model is accepted. Search adds entries to the shared context or marks known ones as
 * pending; poll then hands out one pending entry per call as a descriptor, and connect opens a
 * connection from such a descriptor. The mutex is held by search and connect, while poll takes no
 * lock and relies on running on the search thread.
 */
#include "pals/linux/hid_device_finder.h"

#include <algorithm>

#include "core/named_logger.h"
#include "core/utf8.h"
#include "pals/linux/hid_device_connection.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(hid_device_finder_log, "HID_DEVICES");

namespace {

constexpr size_t identity_capacity = 255;
constexpr size_t serial_capacity = 511;

} // namespace

hid_device_finder::hid_device_finder(int32_t index, std::shared_ptr<hid_api> api, uint16_t vendor_id)
    : context(std::make_unique<hid_context>()) {
    context->index = index;
    context->api = std::move(api);
    context->vendor_id = vendor_id;
}

void hid_device_finder::search() {
    std::lock_guard lock(context->mutex);
    std::vector<hid_enumerated_device> devices;
    try {
        devices = context->api->enumerate(context->vendor_id, 0);
    } catch (const std::exception& e) {
        // A failed enumeration ends this search only; entries found earlier stay and can still be
        // polled.
        ZOV_WARN(hid_device_finder_log, "HID enumeration failed: {}", e.what());
        return;
    }
    for (const hid_enumerated_device& device : devices) {
        std::optional<std::string> name;
        std::optional<std::string> model;
        {
            // The handle lives only inside this block, so the device is closed again before the
            // entry becomes visible to poll and a connection opens the same path.
            const std::unique_ptr<hid_handle> handle = context->api->open_path(device.path);
            if (!handle) {
                continue;
            }
            name = hid_query_identity(*handle, hid_query_name, identity_capacity);
            model = hid_query_identity(*handle, hid_query_model, identity_capacity);
        }
        // Both queries must be answered. The model is compared exactly, so a longer or differently
        // cased string is turned away.
        if (!name || !model ||
            std::find(hid_accepted_models.begin(), hid_accepted_models.end(), *model) ==
                hid_accepted_models.end()) {
            continue;
        }
        auto known = std::find_if(context->entries.begin(), context->entries.end(),
                                  [&](const hid_device_entry& e) { return e.path == device.path; });
        // The path identifies a device. One seen before is announced again after each search that
        // finds it, with the texts stored at its first sighting.
        if (known != context->entries.end()) {
            known->report_pending = true;
            continue;
        }
        hid_device_entry entry;
        // hidapi gives -1 when there is no interface number, and the cast turns that into 0xFFFF.
        entry.key = static_cast<uint16_t>(device.interface_number);
        entry.path = device.path;
        entry.model = *model;
        entry.friendly = *name;
        // A serial number that cannot be converted is left empty; the device is still listed.
        entry.serial = utf32_to_utf8(device.serial_number, serial_capacity).value_or(std::string());
        entry.report_pending = true;
        ZOV_INFO(hid_device_finder_log, "Found {} ({}) at {}", entry.model, entry.friendly, entry.path);
        context->entries.push_back(std::move(entry));
    }
}

bool hid_device_finder::poll(hdevice_descriptor_t& out) {
    for (hid_device_entry& entry : context->entries) {
        if (!entry.report_pending) {
            continue;
        }
        // Clearing the flag before returning moves the next call on to the next pending entry.
        // Callers repeat poll until it returns false.
        entry.report_pending = false;
        out.finder_index = context->index;
        out.withdrawn = false;
        out.transport_key = entry.key;
        out.path = entry.path;
        out.friendly_name = entry.friendly;
        out.model_name = entry.model;
        out.serial_number = entry.serial;
        out.kind = kind_usb_or_hid;
        return true;
    }
    return false;
}

std::shared_ptr<device_connection> hid_device_finder::connect(const hdevice_descriptor_t& device,
                                                              const device_connection_interruption_hook&) {
    std::lock_guard lock(context->mutex);
    return std::make_shared<hid_device_connection>(context->api, device);
}

} // namespace zov::mini_pals::discovery_and_connection
