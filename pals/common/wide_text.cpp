/*
 * Decodes a USB string descriptor into UTF-8, one 16-bit unit at a time, joining surrogate pairs
 * by hand.
 */
#include "pals/common/wide_text.h"

#include <algorithm>

#include "core/named_logger.h"
#include "core/utf8.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(wide_text_log, "USB_DEVICES");

std::string usb_string_descriptor_text(const uint8_t* data, size_t size) {
    std::string out;
    if (data == nullptr || size < 4) {
        return out;
    }
    // The length byte may claim more than was received, so the smaller count wins.
    const size_t end = std::min<size_t>(size, data[0]);
    bool replaced = false;
    for (size_t i = 2; i + 1 < end; i += 2) {
        char32_t unit = static_cast<char32_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < end) {
            const char32_t low = static_cast<char32_t>(data[i + 2] | (data[i + 3] << 8));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Skips the low half; the loop's own step skips the high one.
                i += 2;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            unit = 0xFFFD;
            replaced = true;
        }
        append_utf8(out, unit);
    }
    if (replaced) {
        // Warned about once per text, however many units were replaced.
        ZOV_WARN(wide_text_log, "USB string descriptor holds an unpaired surrogate");
    }
    return out;
}

} // namespace zov::mini_pals::discovery_and_connection
