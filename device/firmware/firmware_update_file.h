#pragma once
// The firmware update file: a 12-byte header (variant, info word, product;
// little-endian 32-bit words) and one or more sub payloads, each starting with
// its tag and its own length. Variant 4 puts a table of sub payload sizes in
// front of them; every other variant holds a single sub payload.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/version_t.h"
#include "device/firmware/pal_firmware_file_manager.h"

namespace zov {

// Larger files are refused before anything is read.
inline constexpr uint64_t max_firmware_file_size = 64ull * 1024 * 1024;
// The variant whose body starts with a table of sub payload sizes.
inline constexpr uint32_t multi_payload_variant = 4;

struct firmware_sub_payload {
    uint32_t size = 0;
    uint32_t tag = 0;
};

struct firmware_update_file {
    uint32_t variant = 0;
    uint32_t info_word = 0;
    // Every sub payload, tags and lengths included, one after the other.
    std::vector<uint8_t> payload;
    std::vector<firmware_sub_payload> sub_payloads;
};

// A well-formed update file made for another product or product variant.
class firmware_file_mismatch : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Opens `name` through `file` and checks it against the expected variant and
// product. Throws std::runtime_error "Firmware update stream ({}) - bad file
// contents" for a short, truncated or oversized file, firmware_file_mismatch
// for another product or variant and std::invalid_argument for inconsistent
// sizes.
firmware_update_file read_firmware_update_file(mini_pals::pal_firmware_file_manager& file, std::string name,
                                               uint32_t variant, uint32_t product);

// The name of a bundled update file: base name, " v", "x.y.z", ".upd".
std::string firmware_update_file_name(std::string_view base_name, const version_t& version);

} // namespace zov
