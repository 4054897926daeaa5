#include "core/text_to_number.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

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

// Skips leading white space and one sign, as the C conversions do; true for "-".
bool skip_space_and_sign(std::string_view text, size_t& i) {
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        return text[i++] == '-';
    }
    return false;
}

struct scan_result {
    uint64_t value = 0;
    bool overflow = false;
    size_t consumed = 0; // 0 when nothing was converted
};

// strtoul-style scan over the text, unsigned 32-bit result.
scan_result scan_unsigned(std::string_view text, unsigned base) {
    size_t i = 0;
    const bool negative = skip_space_and_sign(text, i);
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

// The "C" numeric locale, made once and kept for the life of the process.
locale_t c_locale() {
    static const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::optional<double> read_double_prefix(std::string_view text, size_t* consumed) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    const std::string copy(text.substr(0, text.find('\0'))); // strtod needs a terminated string
    const locale_t locale = c_locale();
    if (locale == static_cast<locale_t>(nullptr)) {
        ZOV_ERROR(logger, "no C locale for reading numbers");
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const double value = ::strtod_l(copy.c_str(), &end, locale);
    const auto used = static_cast<size_t>(end - copy.c_str());
    if (used == 0 || errno == ERANGE) {
        return std::nullopt;
    }
    if (consumed != nullptr) {
        *consumed = used;
    }
    return value;
}

std::optional<double> parse_double(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    size_t used = 0;
    const auto value = read_double_prefix(text, &used);
    if (!value || used != text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> read_int_prefix(std::string_view text, size_t* consumed) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    size_t i = 0;
    const bool negative = skip_space_and_sign(text, i);
    const size_t first_digit = i;
    long long value = 0;
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (i == first_digit) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    if (consumed != nullptr) {
        *consumed = i;
    }
    return static_cast<int>(value);
}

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
