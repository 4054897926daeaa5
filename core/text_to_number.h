#pragma once
// Numbers from text, in one place and independent of the C locale: integers
// on std::from_chars, decimal fractions on strtod_l in the "C" locale (they
// follow strtod's rules).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zov {

// One hexadecimal number in the first min(length, 8) characters, read as a
// width-8 "%x" conversion: leading white space, an optional sign, an optional
// "0x"/"0X", digits, and nothing after. On failure `value` is untouched.
bool parse_hex32(const char* text, size_t length, uint32_t& value);

// A hexadecimal field of the device framings: the whole field, 1 to 8 digits
// of either case, no sign, prefix or blanks.
std::optional<uint32_t> parse_hex_field(std::string_view field);

// The whole text as a base-10 unsigned number by the rules of the C library's
// unsigned conversion (leading white space, optional sign, a negative wraps,
// overflow saturates). The empty text gives 0.
std::optional<unsigned> parse_unsigned(std::string_view text);

// The same rules in base 16 ("0x" allowed) over the whole text.
std::optional<unsigned> parse_unsigned_hex(std::string_view text);

// A decimal floating-point number at the start of the text by the rules of the
// C library's conversion in the "C" locale, whatever the process locale.
// `consumed` receives the characters read. Nothing when no number was read
// or it is out of the range of double.
std::optional<double> read_double_prefix(std::string_view text, size_t* consumed = nullptr);

// The whole text as such a number; the empty text gives 0.
std::optional<double> parse_double(std::string_view text);

// A decimal int at the start of the text (leading white space, optional sign,
// digits; the rest ignored). Nothing when no digits were read or the number
// does not fit an int.
std::optional<int> read_int_prefix(std::string_view text, size_t* consumed = nullptr);

} // namespace zov
