#pragma once
// UTF-8 in one place: strict decoding and validation, encoding of code points,
// and cutting at a code-point boundary. Explicit code, never the C runtime's
// locale-dependent conversions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

// Whether a value is a Unicode scalar value (no surrogate, nothing above U+10FFFF).
constexpr bool is_scalar_value(char32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Decodes the code point at text[i] and advances i past it; nothing (i
// unchanged) for a malformed sequence: overlong, surrogate, above U+10FFFF,
// truncated or a stray continuation byte.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i);

// Strict UTF-8 by decode_utf8's rules.
bool is_valid_utf8(std::string_view text);

// UTF-8 to UTF-32 code points followed by a terminating zero; empty input gives
// an empty result. False (result unspecified) for malformed input.
bool utf8_to_wide(const char* text, std::size_t length, std::wstring& result);

// Appends one code point (assumed a scalar value) as UTF-8.
void append_utf8(std::string& out, char32_t cp);

// UTF-32 text to UTF-8 of at most max_bytes, cut at a code-point boundary.
// Nothing when a value is not a Unicode scalar value.
std::optional<std::string> utf32_to_utf8(std::u32string_view text, std::size_t max_bytes);

// The largest length at or below max_bytes that does not split a code point
// (the whole text when it fits).
std::size_t utf8_cut_length(std::string_view text, std::size_t max_bytes);

} // namespace zov
