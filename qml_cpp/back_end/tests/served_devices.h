#pragma once
// Devices served over TCP on 127.0.0.1 by the device server, reached through
// real network connections that a test can make stall: the demonstration
// processor "HUX pb" with an engine session whose network search finds it,
// and a scripted active speaker unit connected as the connecting step leaves
// it.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/engine_session.h"

#include <memory>

#include "device/connection/connection_holder.h"
#include "device/demo/demo_receiver.h"
#include "device/properties/property_names.h"
#include "pals/linux/network_device_connection.h"
#include "profiles/tarnels_t12.h"
#include "tests/support/device/speaker_pair_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_transports.h"
#include "tests/support/procs/proc_fixtures.h"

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

struct served_speaker_unit {
    zov::testing::demo_device_server server{zov::testing::make_speaker_pair_device()};
    zov::testing::inline_dispatcher dispatcher;
    std::shared_ptr<zov::connection_holder> holder;

    // Connects to the unit with its real profile and reads its firmware version, as the
    // connecting step does; false when the unit did not answer.
    bool open() {
        namespace dc = zov::mini_pals::discovery_and_connection;
        dc::hdevice_descriptor_t unit;
        unit.finder_index = dc::finder_network;
        unit.transport_key = server.control_port();
        unit.path = "127.0.0.1";
        unit.friendly_name = "Den";
        holder = zov::make_connection_holder(
            zov::connection_helper(std::make_shared<dc::network_device_connection>(
                unit, dc::device_connection_interruption_hook{})));
        holder->profile = &zov::tarnels_t12_models::trn12;
        holder->dispatcher = &dispatcher;
        return zov::read_device_property(holder->properties, holder->helper, *holder->profile,
                                         zov::property_names::firmware_version);
    }
};

} // namespace zov3_qml_cpp::testing
