#include "core/text_to_number.h"

#include <limits>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "TEXT_TO_NUMBER");

namespace zov {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digit_value(char c, unsigned base) {
    int d = -1;
    if (c >= '0' && c <= '9') {
        d = c - '0';
    } else if (c >= 'a' && c <= 'z') {
        d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'Z') {
        d = c - 'A' + 10;
    }
    return d >= 0 && static_cast<unsigned>(d) < base ? d : -1;
}

struct scan_result {
    uint64_t value = 0;
    bool overflow = false;
    size_t consumed = 0; // 0 when nothing was converted
};

// strtoul-style scan over the text, unsigned 32-bit result.
scan_result scan_unsigned(std::string_view text, unsigned base) {
    size_t i = 0;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A "0x" prefix counts only when a digit follows; otherwise the "0" is the number.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        digit_value(text[i + 2], 16) >= 0) {
        i += 2;
    }
    scan_result r;
    const size_t first_digit = i;
    constexpr uint64_t max = std::numeric_limits<uint32_t>::max();
    for (; i < text.size(); ++i) {
        const int d = digit_value(text[i], base);
        if (d < 0) {
            break;
        }
        if (!r.overflow) {
            r.value = r.value * base + static_cast<uint64_t>(d);
            if (r.value > max) {
                r.overflow = true;
            }
        }
    }
    if (i == first_digit) {
        return {};
    }
    r.consumed = i;
    if (r.overflow) {
        r.value = max;
    } else if (negative) {
        r.value = (max + 1 - r.value) & max;
    }
    return r;
}

std::optional<unsigned> parse_whole(std::string_view text, unsigned base) {
    if (text.empty()) {
        return 0u;
    }
    const scan_result r = scan_unsigned(text, base);
    if (r.consumed != text.size()) {
        return std::nullopt;
    }
    return static_cast<unsigned>(r.value);
}

} // namespace

bool parse_hex32(const char* text, size_t length, uint32_t& value) {
    if (text == nullptr) {
        return false;
    }
    std::string_view window(text, length < 8 ? length : 8);
    // The conversion sees a C string: it ends at the first NUL.
    window = window.substr(0, window.find('\0'));
    const scan_result r = scan_unsigned(window, 16);
    if (r.consumed == 0 || r.consumed != window.size()) {
        return false;
    }
    value = static_cast<uint32_t>(r.value);
    return true;
}

std::optional<unsigned> parse_unsigned(std::string_view text) {
    return parse_whole(text, 10);
}

std::optional<unsigned> parse_unsigned_hex(std::string_view text) {
    return parse_whole(text, 16);
}

} // namespace zov
