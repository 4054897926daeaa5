#pragma once
// Free text (names, text properties) made safe to place inside one device command.

#include <cstddef>
#include <string>
#include <string_view>

namespace zov {

// Removes ";", CR, LF, NUL, every other C0 control character and DEL, then cuts
// at a UTF-8 code-point boundary at or below max_bytes. The result can neither
// end the command nor start another.
std::string device_safe_text(std::string_view text, size_t max_bytes);

// Whether the text holds none of the characters device_safe_text removes.
bool is_device_safe_text(std::string_view text);

} // namespace zov
