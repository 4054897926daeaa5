#pragma once
// The demonstration processor "HUX pb" served over TCP on 127.0.0.1 by the
// device server, and an engine session whose network search finds it there:
// a real device connection, which a test can make stall.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/engine_session.h"

#include <memory>

#include "device/demo/demo_receiver.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_transports.h"

namespace zov3_qml_cpp::testing {

// The simulated processor, its state file in the process's data folder.
inline std::shared_ptr<zov::device_shim::device_shim> demonstration_processor() {
    (void)zov::integration::data_folder();
    return std::shared_ptr<zov::device_shim::device_shim>(
        zov::device_shim::device_shim_vltjc::make_shim("VLT_kc_demo.json", true, false));
}

struct served_processor {
    zov::testing::demo_device_server server{demonstration_processor()};
    zov::integration::engine_session session{false,
                                             zov::testing::loopback_transports(server.discovery_port())};
};

} // namespace zov3_qml_cpp::testing
