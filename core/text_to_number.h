#pragma once
// The device layer's text-to-number functions, independent of the C locale.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zov {

// One hexadecimal number in the first min(length, 8) characters, read as a
// width-8 "%x" conversion: leading white space, an optional sign, an optional
// "0x"/"0X", digits, and nothing after. On failure `value` is untouched.
bool parse_hex32(const char* text, size_t length, uint32_t& value);

// The whole text as a base-10 unsigned number by the rules of the C library's
// unsigned conversion (leading white space, optional sign, a negative wraps,
// overflow saturates). The empty text gives 0.
std::optional<unsigned> parse_unsigned(std::string_view text);

// The same rules in base 16 ("0x" allowed) over the whole text.
std::optional<unsigned> parse_unsigned_hex(std::string_view text);

} // namespace zov
