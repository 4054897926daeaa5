#pragma once
// The engine library as the program builds it: the profiles installed, the
// firmware folder among the program's data, logging in the user's data
// folder. Kept apart from the Qt headers: the transports' headers use a
// name Qt takes as a keyword.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zov {
class dispatcher_t;
class zov_lib;
namespace device_shim {
class device_shim;
}
namespace mini_pals::discovery_and_connection {
class device_finder;
}
} // namespace zov

namespace zov3_app {

// Makes the device finder of a discovery; empty: the platform's transports.
using transports_factory =
    std::function<std::shared_ptr<zov::mini_pals::discovery_and_connection::device_finder>(
        const std::vector<int>&, std::vector<std::shared_ptr<zov::device_shim::device_shim>>)>;

// A test hook reached through the environment: ZOV_DISCOVERY_PORT names a
// discovery port on 127.0.0.1, and the search then asks only there (beside the
// simulated devices of demonstration mode), never the network, USB or HID.
// Unset or not a port: empty, the platform's transports.
transports_factory transports_from_environment();

std::unique_ptr<zov::zov_lib> make_engine_library(zov::dispatcher_t* dispatcher,
                                                  const std::string& firmware_folder,
                                                  const std::string& log_folder,
                                                  const transports_factory& transports);

} // namespace zov3_app
