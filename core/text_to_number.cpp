/*
 * Reads integers and doubles along two separate paths. Integer digits go to std::from_chars; where
 * the format permits white space, a sign or a prefix, these are stepped over by hand first. The
 * unsigned parsers and parse_hex32 share scan_unsigned, which reports a value and how much text it
 * used, and each caller then treats leftover text as a failure. Doubles go through
 * read_double_prefix to strtod_l with a cached locale, and parse_double adds the check that the
 * whole text was used.
 */
#include "core/text_to_number.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(text_to_number_log, "TEXT_TO_NUMBER");

namespace zov {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c, unsigned base) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0') < base;
    }
    // Setting bit 0x20 maps 'A'..'F' (0x41..0x46) onto 'a'..'f', so one range test serves both
    // cases.
    const char lower = static_cast<char>(c | 0x20);
    return base == 16 && lower >= 'a' && lower <= 'f';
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

// `value` is already wrapped or saturated to 32 bits. `consumed` counts from the start of the
// text, including white space, sign and prefix, so callers can compare it directly with the text's
// size.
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
        is_digit(text[i + 2], 16)) {
        // For "0xg" the prefix is not skipped: the scan reads "0" and reports one character
        // consumed, which whole-text callers then refuse.
        i += 2;
    }
    // from_chars takes no sign, blank or prefix: those were read above.
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // A second sign, as in "+-5", ends here. Since a digit is now certain, the only error
    // from_chars can still report is out of range.
    if (first == last || !is_digit(*first, base)) {
        return {};
    }
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, static_cast<int>(base));
    scan_result r;
    // On overflow from_chars still leaves `end` past the last digit, so an oversized number counts
    // as fully read and saturates instead of failing.
    r.consumed = static_cast<size_t>(end - text.data());
    constexpr uint64_t max = std::numeric_limits<uint32_t>::max();
    if (ec == std::errc::result_out_of_range) {
        r.overflow = true;
        r.value = max;
    } else {
        // Negation is modulo 2^32, done in 64 bits: "-1" gives 4294967295, and the mask brings
        // "-0" from 2^32 back to 0.
        r.value = negative ? (max + 1 - value) & max : value;
    }
    return r;
}

std::optional<unsigned> parse_whole(std::string_view text, unsigned base) {
    if (text.empty()) {
        return 0u;
    }
    const scan_result r = scan_unsigned(text, base);
    // Trailing characters fail the parse, blanks included: "12 " consumes 2 of 3. A text of blanks
    // alone consumes 0 and fails too.
    if (r.consumed != text.size()) {
        return std::nullopt;
    }
    return static_cast<unsigned>(r.value);
}

// The "C" numeric locale, made once and kept for the life of the process.
locale_t c_locale() {
    // The static is initialised once even when threads race to it. A null result from newlocale is
    // kept as well, so callers must test for it.
    static const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

std::optional<double> read_double_prefix(std::string_view text, size_t* consumed) {
    if (consumed != nullptr) {
        *consumed = 0;
    }
    // Text after an embedded NUL is dropped, so `used` stays below the full size and parse_double
    // refuses such text.
    const std::string copy(text.substr(0, text.find('\0'))); // strtod needs a terminated string
    const locale_t locale = c_locale();
    if (locale == static_cast<locale_t>(nullptr)) {
        ZOV_ERROR(text_to_number_log, "no C locale for reading numbers");
        return std::nullopt;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; a leftover ERANGE would
    // reject a good number.
    errno = 0;
    const double value = ::strtod_l(copy.c_str(), &end, locale);
    const auto used = static_cast<size_t>(end - copy.c_str());
    // "1e400" sets ERANGE and is refused although characters were read; `consumed` then keeps the
    // 0 stored at the start.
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
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (first == last || !is_digit(*first, 10)) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    const auto [end, ec] = std::from_chars(first, last, magnitude);
    constexpr auto limit = static_cast<unsigned long long>(std::numeric_limits<int>::max());
    // A negative number may be one larger in magnitude: "-2147483648" passes, while "2147483648"
    // is refused.
    if (ec == std::errc::result_out_of_range || magnitude > limit + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    if (consumed != nullptr) {
        *consumed = static_cast<size_t>(end - text.data());
    }
    // The negation runs in long long because 2147483648 itself does not fit an int.
    return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

bool parse_hex32(const char* text, size_t length, uint32_t& value) {
    if (text == nullptr) {
        return false;
    }
    // White space, sign and prefix count towards the eight characters: "0x12345678" is cut to
    // "0x123456" and yields 0x123456.
    std::string_view window(text, length < 8 ? length : 8);
    // The conversion sees a C string: it ends at the first NUL.
    window = window.substr(0, window.find('\0'));
    const scan_result r = scan_unsigned(window, 16);
    // An empty window has size 0 and consumes 0, so comparing sizes alone would accept it.
    if (r.consumed == 0 || r.consumed != window.size()) {
        return false;
    }
    value = static_cast<uint32_t>(r.value);
    return true;
}

std::optional<uint32_t> parse_hex_field(std::string_view field) {
    // Eight hex digits fill exactly 32 bits, so the size limit also rules out overflow below.
    if (field.empty() || field.size() > 8 || !is_digit(field.front(), 16)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    if (ec != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<unsigned> parse_unsigned(std::string_view text) {
    return parse_whole(text, 10);
}

std::optional<unsigned> parse_unsigned_hex(std::string_view text) {
    return parse_whole(text, 16);
}

} // namespace zov
