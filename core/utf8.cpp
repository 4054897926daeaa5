/*
 * Converts between UTF-8 and code points, with decode_utf8 as the one judge of well-formed input.
 * Validation and the wide conversion both advance through the text by its index and stop at the
 * first failure. Encoding goes through append_utf8, and utf32_to_utf8 checks each value before
 * passing it on. Cutting looks only at byte patterns and does not validate.
 */
#include "core/utf8.h"

namespace zov {

std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i) {
    if (i >= text.size()) {
        return std::nullopt;
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // Reached by a continuation byte (0x80 to 0xBF) in lead position and by 0xF8 to 0xFF.
        return std::nullopt;
    }
    // i + extra is the index of the sequence's last byte, so it must lie inside the text before
    // the loop reads it.
    if (i + extra >= text.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // C0 AF gives 0x2F, below the two-byte minimum of 0x80, so the overlong form is refused; ED A0
    // 80 gives the surrogate 0xD800.
    if (cp < minimum || !is_scalar_value(cp)) {
        return std::nullopt;
    }
    i += extra + 1;
    return cp;
}

bool is_valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!decode_utf8(text, i)) {
            return false;
        }
    }
    return true;
}

bool utf8_to_wide(const char* text, std::size_t length, std::wstring& result) {
    result.clear();
    if (length == 0) {
        return true;
    }
    const std::string_view view(text, length);
    std::wstring out;
    // A code point takes at least one byte, so this holds the result and its zero without
    // regrowth.
    out.reserve(length + 1);
    std::size_t i = 0;
    while (i < view.size()) {
        const auto cp = decode_utf8(view, i);
        if (!cp) {
            return false;
        }
        // The cast keeps every code point whole only where wchar_t has 32 bits, as on Linux.
        out.push_back(static_cast<wchar_t>(*cp));
    }
    // The zero is counted in the size: "ab" gives a string of size 3.
    out.push_back(L'\0');
    result = std::move(out);
    return true;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::optional<std::string> utf32_to_utf8(std::u32string_view text, std::size_t max_bytes) {
    std::string out;
    for (char32_t cp : text) {
        if (!is_scalar_value(cp)) {
            return std::nullopt;
        }
        std::string one;
        append_utf8(one, cp);
        // Stops at the first code point that does not fit, even if a later, shorter one would;
        // values after it are not checked.
        if (out.size() + one.size() > max_bytes) {
            break;
        }
        out += one;
    }
    return out;
}

std::size_t utf8_cut_length(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) {
        return text.size();
    }
    // text[cut] is the first byte left out. For 61 E2 82 AC and a limit of 3 it is a continuation
    // byte, so the cut moves back to 1, before the lead E2.
    std::size_t cut = max_bytes;
    // Never keep the leading bytes of a code point without its tail.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

} // namespace zov
