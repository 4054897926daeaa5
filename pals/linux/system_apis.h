#pragma once
// The USB and HID facades over libusb and hidapi; only the platform factory
// makes them.

#include <cstdint>
#include <memory>
#include <string>

#include "pals/common/hid_api.h"
#include "pals/common/usb_api.h"

namespace zov::mini_pals::discovery_and_connection {

// The libusb back end: one libusb context for the object's lifetime.
std::shared_ptr<usb_api> make_libusb_api();

// "usb:<bus>-<port.port...>" of a device with that bus and chain of ports.
std::string usb_location(uint8_t bus, const uint8_t* ports, int port_count);

// hidapi's hidraw back end.
std::shared_ptr<hid_api> make_hidraw_api();

} // namespace zov::mini_pals::discovery_and_connection
