#pragma once
// USB string descriptors arrive as UTF-16 and become UTF-8 through core/utf8.h,
// never through the C runtime's locale-dependent conversions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_paths.h"

namespace zov::mini_pals::discovery_and_connection {

// A USB string descriptor's text: its UTF-16LE units from byte 2 up to its
// length byte (or the bytes given, whichever is less), ending early at a zero
// unit. Fewer than 4 bytes give an empty text. Unpaired surrogates become U+FFFD.
std::string usb_string_descriptor_text(const uint8_t* data, size_t size);

} // namespace zov::mini_pals::discovery_and_connection
