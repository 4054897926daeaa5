#pragma once
// The thin facade through which every libusb call goes, so that the USB
// connection and finder logic can be driven by a scripted fake in tests.
// Results are libusb's: 0 or a count on success, a negative LIBUSB_ERROR_* code on failure.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zov::mini_pals::discovery_and_connection {

constexpr uint8_t usb_transfer_bulk = 2;
constexpr uint8_t usb_transfer_interrupt = 3;
constexpr uint8_t usb_endpoint_in = 0x80;

struct usb_endpoint_desc {
    uint8_t address = 0;    // bit 7 set: IN
    uint8_t attributes = 0; // bits 0..1: transfer type
    uint16_t max_packet_size = 0;
};

// Alternate setting 0 of one interface of the active configuration.
struct usb_interface_desc {
    uint8_t number = 0;
    std::vector<usb_endpoint_desc> endpoints;
};

struct usb_device_desc {
    std::string location; // "usb:<bus>-<port.port...>"
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    uint16_t bcd_device = 0;
    uint8_t product_index = 0;
    uint8_t serial_index = 0;
    std::vector<usb_interface_desc> interfaces;
};

// An opened device; destroying it closes the device. Only cancel may be called from another thread.
class usb_device_handle {
public:
    virtual ~usb_device_handle() = default;
    virtual int set_auto_detach_kernel_driver(bool enable) = 0;
    // Interfaces of the active configuration, in descriptor order.
    virtual int interfaces(std::vector<usb_interface_desc>& out) = 0;
    virtual int claim_interface(uint8_t number) = 0;
    virtual int release_interface(uint8_t number) = 0;
    // The raw string descriptor; returns its byte count.
    virtual int get_string_descriptor(uint8_t index, uint16_t langid, uint8_t* data, int length) = 0;
    virtual int control_transfer(uint8_t request_type, uint8_t request, uint16_t value, uint16_t index,
                                 uint8_t* data, uint16_t length, unsigned timeout_ms) = 0;
    // A bulk or interrupt transfer; `transferred` is set on success and on time-out.
    virtual int transfer(uint8_t endpoint, uint8_t transfer_type, uint8_t* data, int length, int* transferred,
                         unsigned timeout_ms) = 0;
    // Ends the transfer in flight at once and fails every later one with LIBUSB_ERROR_INTERRUPTED, so
    // that a device which stopped answering holds nobody; any thread, at any time.
    virtual void cancel() = 0;
};

class usb_api {
public:
    virtual ~usb_api() = default;
    // The attached devices, in enumeration order.
    virtual std::vector<usb_device_desc> devices() = 0;
    // Opens the device at `location`; null with `error` set on failure.
    virtual std::unique_ptr<usb_device_handle> open(const std::string& location, int& error) = 0;
};

} // namespace zov::mini_pals::discovery_and_connection
