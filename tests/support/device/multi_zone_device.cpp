/*
 * Builds a scripted amplifier from a list of zone setups and decodes what was sent to it. The
 * setups become numbered state keys of one device, which then logs the commands it receives. A
 * test passes a logged command to the block decoder, and can read single words from an image it
 * has put together.
 */
#include "tests/support/device/multi_zone_device.h"

#include <charconv>

#include <fmt/format.h>

namespace zov::testing {
namespace {

template <class T> bool read_hex(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::shared_ptr<scripted_device> make_multi_zone_device(std::vector<zone_setup> zones) {
    nlohmann::json keys = {{"IDS", "1.2.0"}, {"CTRL0", "0"}, {"Z0POW", "0"}};
    // Zones count from 1 while the vector counts from 0, so the first entry supplies the keys that
    // start with "Z1".
    for (unsigned n = 1; n <= zones.size(); ++n) {
        const zone_setup& z = zones[n - 1];
        const auto key = [n](const char* suffix) { return fmt::format("Z{}{}", n, suffix); };
        keys[key("BRG")] = z.bridged;
        keys[key("BSUB")] = z.bridged_sub;
        keys[key("IPM")] = z.mode;
        keys[key("SUB")] = z.sub;
        keys[key("NAM")] = z.name.empty() ? fmt::format("Zone {}", n) : z.name;
        keys[key("COFF")] = z.chirp_level;
        keys[key("ZOVVAL")] = z.zov_valid;
        for (const char* setting : {"POW", "ZOVMEN", "ZOVPRC", "ZOVCRP", "ZOVEN", "SPH", "SPO", "XOV", "SLO3",
                                    "SLO2", "SLO0", "ZOVUPL", "ZOVNAM"})
            keys[key(setting)] = "0";
        keys[fmt::format("CTRL{}", n)] = "0";
        keys[fmt::format("PRGS{}", n)] = "0";
        keys[fmt::format("PRGB{}", n)] = "";
        keys[fmt::format("PRGF{}", n)] = "";
    }
    return std::make_shared<scripted_device>(std::move(keys));
}

// The text after the prefix is an 8-digit address, a 4-digit count, the data as hex pairs and an
// 8-digit checksum. The checksum is returned as received, not compared with the data.
std::optional<received_block> decode_block(const std::string& command, unsigned zone) {
    const std::string prefix = fmt::format("PRGB{}", zone);
    if (!command.starts_with(prefix))
        return std::nullopt;
    const std::string_view value = std::string_view(command).substr(prefix.size());
    received_block block;
    uint32_t count = 0;
    // The tests run left to right, so the count is parsed before the exact length is worked out
    // from it: count 0002 needs 12 + 4 + 8 = 24 digits.
    if (value.size() < 20 || !read_hex(value.substr(0, 8), block.address) ||
        !read_hex(value.substr(8, 4), count) || value.size() != 12 + 2 * std::size_t{count} + 8 ||
        !read_hex(value.substr(value.size() - 8), block.crc))
        return std::nullopt;
    block.bytes.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        if (!read_hex(value.substr(12 + 2 * i, 2), block.bytes[i]))
            return std::nullopt;
    return block;
}

// Reads from the highest byte down, so bytes 78 56 34 12 give 0x12345678. An image that ends
// inside the word makes at() throw std::out_of_range.
uint32_t image_word(const std::vector<uint8_t>& bytes, std::size_t word) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes.at(word * 4 + static_cast<std::size_t>(i));
    return v;
}

} // namespace zov::testing
