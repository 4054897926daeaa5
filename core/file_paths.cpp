#include "core/file_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(logger, "FILE_PATHS");

namespace zov {

namespace {

// Sets close-on-exec on the descriptor behind a libstdc++ file buffer.
struct filebuf_access : std::filebuf {
    static int fd_of(std::filebuf& buffer) { return (buffer.*(&filebuf_access::_M_file)).fd(); }
};

void set_cloexec(std::filebuf& buffer) {
    if (!buffer.is_open()) {
        return;
    }
    const int fd = filebuf_access::fd_of(buffer);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0) {
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    }
}

[[noreturn]] void throw_malformed(const char* where) {
    throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), where);
}

template <class Stream> Stream open_stream(const std::string& path, std::ios_base::openmode mode) {
    Stream stream;
    if (!is_valid_utf8(path)) {
        ZOV_WARN(logger, "refusing a path that is not valid UTF-8 ({} bytes)", path.size());
        return stream;
    }
    stream.open(path, mode);
    set_cloexec(*stream.rdbuf());
    return stream;
}

} // namespace

std::ifstream open_ifstream_utf8(const std::string& path) {
    return open_stream<std::ifstream>(path, std::ios_base::in);
}

std::ifstream open_ifstream_utf8_mode(const std::string& path, std::ios_base::openmode mode) {
    return open_stream<std::ifstream>(path, mode | std::ios_base::in);
}

std::ofstream open_ofstream_utf8(const std::string& path) {
    return open_stream<std::ofstream>(path, std::ios_base::out | std::ios_base::trunc);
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
