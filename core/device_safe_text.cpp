#include "core/device_safe_text.h"

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "DEVICE_TEXT");

namespace zov {

std::string device_safe_text(std::string_view text, std::size_t max_bytes)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ';' || byte < 0x20 || byte == 0x7F)
            continue;
        out.push_back(ch);
    }
    if (out.size() < text.size())
        ZOV_DEBUG(logger, "removed {} separator or control bytes", text.size() - out.size());
    if (out.size() > max_bytes) {
        std::size_t cut = max_bytes;
        // Never keep the leading bytes of a code point without its tail.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

} // namespace zov
