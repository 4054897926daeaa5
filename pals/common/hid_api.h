#pragma once
// The thin facade through which every hidapi call goes, so that the HID
// finder and connection can be driven by a scripted fake in tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zov::mini_pals::discovery_and_connection {

struct hid_enumerated_device {
    std::string path;
    std::u32string serial_number; // hidapi's wchar_t text, UTF-32 here
    int interface_number = -1;    // -1 when the device has none
};

// An open device; destroying it closes the device. Only cancel may be called from another thread.
class hid_handle {
public:
    virtual ~hid_handle() = default;
    // hidapi's results: the byte count, or -1 on failure.
    virtual int write(const uint8_t* data, size_t length) = 0;
    virtual int read_timeout(uint8_t* data, size_t length, int milliseconds) = 0;
    // Ends a read waiting for the device at once and fails every later call; any thread, at any time.
    virtual void cancel() = 0;
};

class hid_api {
public:
    virtual ~hid_api() = default;
    // The HID devices of that vendor (and product, 0 for any), in enumeration order.
    virtual std::vector<hid_enumerated_device> enumerate(uint16_t vendor_id, uint16_t product_id) = 0;
    // Null when the device does not open.
    virtual std::unique_ptr<hid_handle> open_path(const std::string& path) = 0;
};

} // namespace zov::mini_pals::discovery_and_connection
