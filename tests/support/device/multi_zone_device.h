#pragma once
// A scripted multi-zone amplifier: four or eight zones, each answering its
// bridge, input-mode, subwoofer, name, sweep-level and correction queries from
// the setup a test gives, accepting the zone's power, control, sweep, level
// and programming commands, and logging all it receives. The programming
// blocks are decoded back from the log.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/device/scripted_device.h"

namespace zov::testing {

// One zone as the device reports it, in the device's own texts.
struct zone_setup {
    std::string bridged = "0";
    std::string bridged_sub = "0";
    std::string mode = "s"; // "s", "m", "l" or "r"
    std::string sub = "0";
    std::string name;
    std::string chirp_level = "0.0";
    std::string zov_valid = "0";
};

// A device with one zone per entry, numbered from 1; each zone without a name
// is called "Zone n".
std::shared_ptr<scripted_device> make_multi_zone_device(std::vector<zone_setup> zones);

// A programming block "PRGB{zone}" as it arrived.
struct received_block {
    uint32_t address = 0;
    std::vector<uint8_t> bytes;
    uint32_t crc = 0;
};

// The block carried by one received command, when it is a well-formed block of the zone.
std::optional<received_block> decode_block(const std::string& command, unsigned zone);

// The little-endian 32-bit word at word position `word` of an image.
uint32_t image_word(const std::vector<uint8_t>& bytes, std::size_t word);

} // namespace zov::testing
