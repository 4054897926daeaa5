#pragma once
// The 64-byte discovery datagram: a request from the finder, a reply from a device.

#include <array>
#include <cstdint>
#include <string>

#include "device/connection/device_connection.h"

namespace zov::mini_pals::discovery_and_connection {

struct ndevice_descriptor_t {
    static constexpr size_t size = 64;
    std::array<uint8_t, size> bytes{};

    // "DZOV", direction 1 (request), version 1, everything else zero.
    static ndevice_descriptor_t request();
    // Magic, terminator, direction 0 and version 1; other bytes may hold anything.
    bool is_acceptable_reply() const;
};

// Text of a fixed-width name field: leading blanks and trailing blanks, line
// feeds and NULs removed; bytes in between kept as they are.
std::string name_field_text(const uint8_t* field, size_t width);

// The host record of a reply from `address` (dotted decimal). An unacceptable
// reply raises "Can't convert an invalid ndevice_descriptor_t to a hdevice_descriptor_t".
hdevice_descriptor_t to_host(const ndevice_descriptor_t& reply, const std::string& address,
                             int32_t finder_index);

} // namespace zov::mini_pals::discovery_and_connection
