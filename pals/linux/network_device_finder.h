#pragma once
// Finds devices on the local IPv4 networks with the discovery datagram.

#include <cstdint>
#include <optional>
#include <vector>

#include <netinet/in.h>

#include "device/connection/device_connection.h"
#include "pals/linux/socket_handle.h"

struct ifaddrs;

namespace zov::mini_pals::discovery_and_connection {

// One local IPv4 address; addresses in network byte order.
struct local_ipv4_address {
    uint32_t address = 0;
    unsigned interface_index = 0;
    std::optional<uint32_t> broadcast;
};

// AF_INET entries of interfaces that are up, loopback included, sorted by address.
std::vector<local_ipv4_address> ipv4_rows(const ifaddrs* list);
// The same from getifaddrs; raises "getifaddrs failed" when it fails.
std::vector<local_ipv4_address> local_ipv4_addresses();

// Where requests go: the limited broadcast at the discovery port in the product.
struct discovery_target {
    uint32_t address = INADDR_BROADCAST; // host byte order
    uint16_t port = 14999;
};

class discovery_socket {
public:
    // Opens a non-blocking UDP socket bound to `where` (address 0: any address) and `port`.
    discovery_socket(const local_ipv4_address& where, uint16_t port);
    // Reopens a closed socket; false instead of raising when that fails.
    bool ensure_open();
    void close() { handle_.close(); }

    // Sends one request; failures and short sends are ignored.
    void send_request(const discovery_target& target);
    // Takes one datagram; true and `out` filled when it was an acceptable reply.
    bool receive_reply(int32_t finder_index, hdevice_descriptor_t& out);

private:
    void open();
    bool send_to(const void* data, size_t size, uint32_t address, uint16_t port, bool from_interface);

    socket_handle handle_;
    local_ipv4_address where_;
    uint16_t port_;
};

class network_device_finder : public device_finder {
public:
    static constexpr uint16_t discovery_port = 14999;

    // One socket per local address, then one on any address, each bound to `local_port`.
    explicit network_device_finder(int32_t index, discovery_target target = {},
                                   uint16_t local_port = discovery_port);
    // As above over a given address table.
    network_device_finder(int32_t index, const std::vector<local_ipv4_address>& addresses,
                          discovery_target target, uint16_t local_port);

    void stop() override;
    void search() override;
    bool poll(hdevice_descriptor_t& out) override;
    std::shared_ptr<device_connection> connect(const hdevice_descriptor_t& device,
                                               const device_connection_interruption_hook& hook) override;
    ~network_device_finder() override;

private:
    int32_t index_;
    discovery_target target_;
    std::vector<discovery_socket> sockets_;
};

} // namespace zov::mini_pals::discovery_and_connection
