/*
 * Finds devices on the local IPv4 network by UDP and opens TCP connections to them. The finder
 * keeps one non-blocking socket per usable local address, plus one bound to any address. A search
 * sends the request out of each socket, and later polls collect the replies one at a time as
 * descriptors, which connect turns into a network_device_connection. Searching and polling never
 * wait for an answer, so the caller has to search first and then poll repeatedly. A dc_exception
 * while opening one socket costs only that socket; the others carry on.
 */
#include "pals/linux/network_device_finder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "core/named_logger.h"
#include "pals/common/ndevice_descriptor.h"
#include "pals/linux/network_device_connection.h"

ZOV_DEFINE_LOGGER(finder_log, "NETWORK_DISCOVERY");

namespace zov::mini_pals::discovery_and_connection {

std::vector<local_ipv4_address> ipv4_rows(const ifaddrs* list) {
    std::vector<local_ipv4_address> rows;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must come before the
        // family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        local_ipv4_address row;
        row.address = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
        // Index 0 means no particular interface: send_to then leaves that choice to the kernel.
        row.interface_index = i->ifa_name ? if_nametoindex(i->ifa_name) : 0;
        // The broadcast field shares its storage with the peer address of a point-to-point link;
        // only the flag tells which one it holds.
        if ((i->ifa_flags & IFF_BROADCAST) && i->ifa_broadaddr && i->ifa_broadaddr->sa_family == AF_INET)
            row.broadcast = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr;
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return ntohl(a.address) < ntohl(b.address); });
    return rows;
}

std::vector<local_ipv4_address> local_ipv4_addresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        throw dc_exception("getifaddrs failed", "getifaddrs");
    std::vector<local_ipv4_address> rows;
    // Growing the vector can throw, and the list must be freed on that path too.
    try {
        rows = ipv4_rows(list);
    } catch (...) {
        freeifaddrs(list);
        throw;
    }
    freeifaddrs(list);
    return rows;
}

discovery_socket::discovery_socket(const local_ipv4_address& where, uint16_t port)
    : where_(where), port_(port) {
    open();
}

// Builds the socket in a local handle and stores it only after bind succeeds, so a failed attempt
// leaves `handle_` unchanged.
void discovery_socket::open() {
    socket_handle s(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!s.valid())
        throw_system_error(errno, "socket");
    const int one = 1;
    // Without this option the kernel refuses to send to a broadcast address.
    if (setsockopt(s.raw(), SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0)
        throw_system_error(errno, "setsockopt");
    // Shared only at a fixed port: on port 0 the kernel would hand out a port another reusing
    // socket already holds, and that socket would take this one's replies.
    if (port_ != 0 && setsockopt(s.raw(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        throw_system_error(errno, "setsockopt");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = where_.address;
    local.sin_port = htons(port_);
    if (bind(s.raw(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        throw_system_error(errno, "bind");
    handle_ = std::move(s);
}

// Reopens an invalid handle on the next send or receive. With port 0 the kernel picks the port
// anew, so replies sent to the former port do not reach the new socket.
bool discovery_socket::ensure_open() {
    if (handle_.valid())
        return true;
    try {
        open();
        return true;
    } catch (const dc_exception& e) {
        ZOV_DEBUG(finder_log, "could not reopen the socket of {}: {} ({})", ipv4_text(where_.address),
                  e.what(), e.fn());
        return false;
    }
}

// `address` is in network byte order, `port` in host order. Returns true only when the whole
// datagram was accepted; a full send buffer counts as a refusal, since the socket does not block.
bool discovery_socket::send_to(const void* data, size_t size, uint32_t address, uint16_t port,
                               bool from_interface) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(port);
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // A limited broadcast would leave by the routing table; the packet info sends
    // it out of this address's own interface, with this address as source.
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (from_interface) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = static_cast<int>(where_.interface_index);
        info.ipi_spec_dst.s_addr = where_.address;
        // Copied bytewise because the control data need not be aligned for the structure.
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    const ssize_t sent = sendmsg(handle_.raw(), &message, MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(size);
}

void discovery_socket::send_request(const discovery_target& target) {
    if (!ensure_open())
        return;
    const ndevice_descriptor_t request = ndevice_descriptor_t::request();
    // The target is held in host byte order, whereas `where_.broadcast` is already in network
    // order and is passed on unconverted below.
    const uint32_t destination = htonl(target.address);
    const bool per_address = where_.address != 0;
    if (send_to(request.bytes.data(), request.bytes.size(), destination, target.port, per_address))
        return;
    // The interface's directed broadcast stands in for a refused limited broadcast.
    if (per_address && target.address == INADDR_BROADCAST && where_.broadcast)
        send_to(request.bytes.data(), request.bytes.size(), *where_.broadcast, target.port, false);
}

// Takes at most one datagram. False covers an empty queue, an error and a rejected datagram alike,
// and leaves `out` untouched.
bool discovery_socket::receive_reply(int32_t finder_index, hdevice_descriptor_t& out) {
    if (!ensure_open())
        return false;
    ndevice_descriptor_t reply;
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    // MSG_TRUNC reports a longer datagram's real length, so it is told apart and dropped.
    const ssize_t n = recvfrom(handle_.raw(), reply.bytes.data(), reply.bytes.size(),
                               MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (n != static_cast<ssize_t>(ndevice_descriptor_t::size) || from.sin_family != AF_INET)
        return false;
    const std::string address = ipv4_text(from.sin_addr.s_addr);
    if (address.empty() || !reply.is_acceptable_reply())
        return false;
    out = to_host(reply, address, finder_index);
    return true;
}

network_device_finder::network_device_finder(int32_t index, discovery_target target, uint16_t local_port)
    : network_device_finder(index, local_ipv4_addresses(), target, local_port) {}

network_device_finder::network_device_finder(int32_t index, const std::vector<local_ipv4_address>& addresses,
                                             discovery_target target, uint16_t local_port)
    : index_(index), target_(target) {
    std::vector<local_ipv4_address> rows = addresses;
    rows.push_back(local_ipv4_address{}); // any address
    // Each address is tried on its own; if none can be opened, the finder still exists, and search
    // and poll do nothing.
    for (const auto& row : rows) {
        try {
            sockets_.emplace_back(row, local_port);
        } catch (const dc_exception& e) {
            ZOV_DEBUG(finder_log, "no discovery socket on {}: {} ({})", ipv4_text(row.address), e.what(),
                      e.fn());
        }
    }
    ZOV_INFO(finder_log, "network discovery on {} sockets", sockets_.size());
}

network_device_finder::~network_device_finder() = default;

void network_device_finder::stop() {
    for (auto& s : sockets_)
        s.close();
}

void network_device_finder::search() {
    for (auto& s : sockets_)
        s.send_request(target_);
}

// Starts from the first socket on each call and stops at the first acceptable reply; the rest stay
// queued for later calls. Duplicates are not filtered, so a device that answers on two sockets is
// reported twice.
bool network_device_finder::poll(hdevice_descriptor_t& out) {
    for (auto& s : sockets_)
        if (s.receive_reply(index_, out))
            return true;
    return false;
}

// Uses no discovery socket. Waits up to the default 5000 ms unless the hook interrupts, and a
// failure throws instead of returning null.
std::shared_ptr<device_connection>
network_device_finder::connect(const hdevice_descriptor_t& device,
                               const device_connection_interruption_hook& hook) {
    return std::make_shared<network_device_connection>(device, hook);
}

} // namespace zov::mini_pals::discovery_and_connection
