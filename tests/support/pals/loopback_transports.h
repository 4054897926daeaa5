#pragma once
// The transports a test's discovery may use: the simulated devices and, given
// the discovery port of a loopback server, the network on 127.0.0.1 only.
// Never USB, HID or a broadcast that leaves the machine.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pals/common/multi_device_finder.h"

namespace zov::testing {

using finder_maker = std::function<std::shared_ptr<mini_pals::discovery_and_connection::device_finder>(
    const std::vector<int>&, mini_pals::discovery_and_connection::demo_device_list)>;

// No port: the simulated devices alone.
finder_maker loopback_transports(uint16_t discovery_port = 0);

} // namespace zov::testing
