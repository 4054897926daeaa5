#pragma once
// A device connection over a pair of USB pipes, with the vendor control
// request and the pipe time-out that the older subwoofer framing needs.

#include <cstdint>

#include "device/connection/device_connection.h"

namespace zov::mini_pals::discovery_and_connection {

class usb_device_connection : public device_connection {
public:
    // One vendor control request without data stage; true when it succeeded.
    virtual bool vendor_request(uint16_t value) = 0;
    // Bounds every later transfer on both pipes.
    virtual void set_pipe_timeout(uint32_t milliseconds) = 0;
};

} // namespace zov::mini_pals::discovery_and_connection
