#pragma once
// Hexadecimal fields of the USB and HID framings: digits of either case only,
// no sign, no prefix, no blanks.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zov::mini_pals::discovery_and_connection {

constexpr int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The whole field as one number; nothing when empty, too long or not hexadecimal.
constexpr std::optional<uint32_t> parse_hex_field(std::string_view field) {
    if (field.empty() || field.size() > 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : field) {
        const int d = hex_digit_value(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return value;
}

} // namespace zov::mini_pals::discovery_and_connection
