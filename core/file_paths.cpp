#include "core/file_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "FILE_PATHS");

namespace zov {

namespace {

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
