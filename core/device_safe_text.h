#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zov {

// Makes free text safe to embed in a device command: removes ";", CR, LF,
// NUL, every other C0 control and DEL, then cuts at a UTF-8 code-point
// boundary at or below max_bytes.
std::string device_safe_text(std::string_view text, std::size_t max_bytes);

} // namespace zov
