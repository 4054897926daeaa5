/*
 * Builds the engine library, with device discovery either left to the platform or supplied by a
 * caller's factory. The factory made from the environment is empty unless the variable holds a
 * usable port, and that emptiness selects the ordinary construction.
 */
#include "app/engine_library.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/log_helper.h"
#include "lib/zov_lib_impl.h"
#include "pals/common/multi_device_finder.h"
#include "pals/linux/network_device_finder.h"

namespace zov3_app {

namespace finding = zov::mini_pals::discovery_and_connection;

transports_factory transports_from_environment() {
    const char* text = std::getenv("ZOV_DISCOVERY_PORT");
    if (!text)
        return {};
    uint16_t port = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, port);
    // The whole text must be a number from 1 to 65535: "80a" stops short of the end, "70000"
    // overflows uint16_t, and an empty text is an error.
    if (error != std::errc() || stop != end || port == 0)
        return {};
    return [port](const std::vector<int>& kinds, finding::demo_device_list demos) {
        finding::finder_factories factories;
        factories.demo = finding::platform_finder_factories().demo;
        factories.network = [port]() -> std::shared_ptr<finding::device_finder> {
            // The interface's address is in network byte order, while the target below is given
            // INADDR_LOOPBACK in host order.
            finding::local_ipv4_address lo;
            lo.address = htonl(INADDR_LOOPBACK);
            lo.interface_index = if_nametoindex("lo");
            return std::make_shared<finding::network_device_finder>(
                finding::finder_network, std::vector<finding::local_ipv4_address>{lo},
                finding::discovery_target{INADDR_LOOPBACK, port}, 0);
        };
        return std::static_pointer_cast<finding::device_finder>(
            finding::make_device_finder(kinds, std::move(demos), factories));
    };
}

std::unique_ptr<zov::zov_lib> make_engine_library(zov::dispatcher_t* dispatcher,
                                                  const std::string& firmware_folder,
                                                  const std::string& log_folder,
                                                  const transports_factory& transports) {
    if (!transports)
        return zov::zov_lib::initialize(dispatcher, firmware_folder, log_folder);
    // This branch does not go through initialize(), so logging is started here, before the library
    // is constructed.
    zov::logging_early_initialize(log_folder);
    return std::make_unique<zov::zov_lib_impl>(dispatcher, firmware_folder,
                                               zov::zov_lib_impl::seams{std::nullopt, transports});
}

} // namespace zov3_app
