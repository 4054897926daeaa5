/*
 * Builds a maker that assembles a device finder from the platform's factories with the network,
 * USB and HID entries emptied, then puts back a network finder confined to the loopback interface
 * if a discovery port was given.
 */
#include "tests/support/pals/loopback_transports.h"

#include <arpa/inet.h>
#include <net/if.h>

#include "pals/linux/network_device_finder.h"

namespace zov::testing {

namespace finding = mini_pals::discovery_and_connection;

finder_maker loopback_transports(uint16_t discovery_port) {
    return [discovery_port](const std::vector<int>& kinds, finding::demo_device_list demos) {
        auto factories = finding::platform_finder_factories();
        factories.network = {};
        factories.usb = {};
        factories.hid = {};
        // Port 0 leaves the network factory empty.
        if (discovery_port)
            factories.network = [discovery_port]() -> std::shared_ptr<finding::device_finder> {
                finding::local_ipv4_address lo;
                // The interface address is in network byte order, whereas the target below takes
                // INADDR_LOOPBACK in host order.
                lo.address = htonl(INADDR_LOOPBACK);
                lo.interface_index = if_nametoindex("lo");
                return std::make_shared<finding::network_device_finder>(
                    finding::finder_network, std::vector<finding::local_ipv4_address>{lo},
                    finding::discovery_target{INADDR_LOOPBACK, discovery_port}, 0);
            };
        return std::static_pointer_cast<finding::device_finder>(
            finding::make_device_finder(kinds, std::move(demos), factories));
    };
}

} // namespace zov::testing
