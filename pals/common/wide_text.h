#pragma once
// Device strings arrive as UTF-16 (USB string descriptors) or as wchar_t,
// which is UTF-32 here (hidapi). Both become UTF-8 by explicit code, never
// through the C runtime's locale-dependent conversions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_paths.h"

namespace zov::mini_pals::discovery_and_connection {

// A USB string descriptor's text: its UTF-16LE units from byte 2 up to its
// length byte (or the bytes given, whichever is less), ending early at a zero
// unit. Fewer than 4 bytes give an empty text. Unpaired surrogates become U+FFFD.
std::string usb_string_descriptor_text(const uint8_t* data, size_t size);

// UTF-32 text to UTF-8 of at most max_bytes, cut at a code-point boundary.
// Nothing when a value is not a Unicode scalar value.
std::optional<std::string> utf32_to_utf8(std::u32string_view text, size_t max_bytes);

// Appends one code point (assumed valid) as UTF-8.
using zov::append_utf8;

} // namespace zov::mini_pals::discovery_and_connection
