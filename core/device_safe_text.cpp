/*
 * Filters text byte by byte, then shortens it without splitting a character.
 */
#include "core/device_safe_text.h"

#include "core/named_logger.h"
#include "core/utf8.h"

ZOV_DEFINE_LOGGER(device_safe_text_log, "DEVICE_TEXT");

namespace zov {

std::string device_safe_text(std::string_view text, std::size_t max_bytes) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as below 0x20.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ';' || byte < 0x20 || byte == 0x7F)
            continue;
        out.push_back(ch);
    }
    if (out.size() < text.size())
        ZOV_DEBUG(device_safe_text_log, "removed {} separator or control bytes", text.size() - out.size());
    // Cutting last keeps removed bytes from counting toward max_bytes.
    out.resize(utf8_cut_length(out, max_bytes));
    return out;
}

} // namespace zov
