#include "core/file_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "FILE_PATHS");

namespace zov {

namespace {

// Decodes one code point at text[i], advancing i; -1 for a malformed sequence.
long decode_one(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t extra = 0;
    unsigned long cp = 0;
    unsigned long minimum = 0;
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
        return -1;
    }
    if (i + extra >= text.size()) {
        return -1;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            return -1;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1;
    }
    i += extra + 1;
    return static_cast<long>(cp);
}

[[noreturn]] void throw_malformed(const char* where) {
    throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), where);
}

template <class Stream> Stream open_stream(const std::string& path, int flags, std::ios_base::openmode mode) {
    if (!is_valid_utf8(path)) {
        ZOV_WARN(logger, "refusing a path that is not valid UTF-8 ({} bytes)", path.size());
        return Stream();
    }
    // Close-on-exec from the first instant: no child started meanwhile inherits it.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return Stream();
    auto buffer = std::make_unique<typename Stream::buffer>(fd, mode);
    if (!buffer->is_open()) {
        ::close(fd);
        return Stream();
    }
    return Stream(std::move(buffer));
}

} // namespace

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

bool is_valid_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (decode_one(text, i) < 0) {
            return false;
        }
    }
    return true;
}

bool utf8_to_wide(const char* text, size_t length, std::wstring& result) {
    result.clear();
    if (length == 0) {
        return true;
    }
    const std::string_view view(text, length);
    std::wstring out;
    out.reserve(length + 1);
    size_t i = 0;
    while (i < view.size()) {
        const long cp = decode_one(view, i);
        if (cp < 0) {
            return false;
        }
        out.push_back(static_cast<wchar_t>(cp));
    }
    out.push_back(L'\0');
    result = std::move(out);
    return true;
}

utf8_ifstream open_ifstream_utf8(const std::string& path) {
    return open_stream<utf8_ifstream>(path, O_RDONLY, std::ios_base::in);
}

utf8_ifstream open_ifstream_utf8_mode(const std::string& path, std::ios_base::openmode mode) {
    utf8_ifstream stream =
        open_stream<utf8_ifstream>(path, O_RDONLY, (mode | std::ios_base::in) & ~std::ios_base::ate);
    if ((mode & std::ios_base::ate) && stream.is_open())
        stream.seekg(0, std::ios_base::end);
    return stream;
}

utf8_ofstream open_ofstream_utf8(const std::string& path) {
    return open_stream<utf8_ofstream>(path, O_WRONLY | O_CREAT | O_TRUNC,
                                      std::ios_base::out | std::ios_base::trunc);
}

namespace mini_pals {

std::filesystem::path utf8_to_path(const std::string& text) {
    if (!is_valid_utf8(text)) {
        throw_malformed("utf8_to_path");
    }
    return std::filesystem::path(text);
}

bool file_exists(const std::string& path) {
    const std::filesystem::path p = utf8_to_path(path);
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(p, ec);
    return !ec && std::filesystem::exists(status);
}

bool remove_file(const std::string& path) {
    const std::filesystem::path p = utf8_to_path(path);
    // Files and links only, as the system's file deletion does; the error is not reported.
    return ::unlink(p.c_str()) == 0;
}

} // namespace mini_pals

} // namespace zov
