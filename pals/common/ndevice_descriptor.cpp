/*
 * Builds the discovery request and converts a device's reply into the host record. Both sides of
 * the exchange use the same fixed byte offsets, and numbers travel big-endian, assembled byte by
 * byte so that host byte order and alignment do not matter. to_host checks the reply itself before
 * it reads a field, so a caller may test first or catch the dc_exception.
 */
#include "pals/common/ndevice_descriptor.h"

#include <cstring>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(datagram_log, "NETWORK_DISCOVERY");

namespace zov::mini_pals::discovery_and_connection {

namespace {

// Byte 5 has no name here and takes no part in the check.
constexpr size_t magic_at = 0, terminator_at = 4, direction_at = 6, leaving_at = 7, version_at = 8,
                 port_at = 12;
// Three fields of 16 bytes from offset 16 end exactly at 64, the datagram's size.
constexpr size_t friendly_at = 16, model_at = 32, serial_at = 48, name_width = 16;
constexpr uint8_t direction_request = 1, direction_reply = 0;
constexpr uint32_t protocol_version = 1;

uint32_t read_be32(const uint8_t* p) {
    // Each byte is widened before the shift; as a plain int, 0x80 << 24 would not fit.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void write_be32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

ndevice_descriptor_t ndevice_descriptor_t::request() {
    ndevice_descriptor_t d;
    std::memcpy(d.bytes.data() + magic_at, "DZOV", 4);
    d.bytes[direction_at] = direction_request;
    write_be32(d.bytes.data() + version_at, protocol_version);
    return d;
}

bool ndevice_descriptor_t::is_acceptable_reply() const {
    return std::memcmp(bytes.data() + magic_at, "DZOV", 4) == 0 && bytes[terminator_at] == 0 &&
           bytes[direction_at] == direction_reply && read_be32(bytes.data() + version_at) == protocol_version;
}

std::string name_field_text(const uint8_t* field, size_t width) {
    size_t begin = 0;
    // A field of blanks only moves begin to width, so the loop below stops at once and the text is
    // empty.
    while (begin < width && field[begin] == ' ')
        ++begin;
    size_t end = width;
    while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\n' || field[end - 1] == '\0'))
        --end;
    return std::string(reinterpret_cast<const char*>(field) + begin, end - begin);
}

hdevice_descriptor_t to_host(const ndevice_descriptor_t& reply, const std::string& address,
                             int32_t finder_index) {
    if (!reply.is_acceptable_reply())
        throw dc_exception("Can't convert an invalid ndevice_descriptor_t to a hdevice_descriptor_t", "ntoh");
    hdevice_descriptor_t d;
    d.finder_index = finder_index;
    d.withdrawn = reply.bytes[leaving_at] == 1;
    // Keeps the low 16 bits: 0x00011F90 gives 0x1F90, port 8080.
    d.transport_key = static_cast<uint16_t>(read_be32(reply.bytes.data() + port_at) & 0xFFFFu);
    d.path = address;
    d.friendly_name = name_field_text(reply.bytes.data() + friendly_at, name_width);
    d.model_name = name_field_text(reply.bytes.data() + model_at, name_width);
    d.serial_number = name_field_text(reply.bytes.data() + serial_at, name_width);
    d.kind = kind_network;
    ZOV_DEBUG(datagram_log, "reply from {}: model '{}', port {}", address, d.model_name, d.transport_key);
    return d;
}

} // namespace zov::mini_pals::discovery_and_connection
