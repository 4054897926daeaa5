#include "core/device_safe_text.h"

#include <algorithm>
#include <iterator>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "DEVICE_TEXT");

namespace zov {

namespace {

bool is_unsafe(char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == ';' || u < 0x20 || u == 0x7F;
}

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string device_safe_text(std::string_view text, size_t max_bytes) {
    std::string out;
    out.reserve(std::min(text.size(), max_bytes));
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return !is_unsafe(c); });
    if (out.size() != text.size()) {
        ZOV_WARN(logger, "removed {} separator or control characters from a device text", text.size() - out.size());
    }
    if (out.size() > max_bytes) {
        size_t cut = max_bytes;
        // Never leave the lead of a multi-byte character without its continuation.
        while (cut > 0 && is_continuation(out[cut])) {
            --cut;
        }
        out.resize(cut);
    }
    return out;
}

bool is_device_safe_text(std::string_view text) {
    return std::none_of(text.begin(), text.end(), is_unsafe);
}

} // namespace zov
