#include "core/atomic_file_writer.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_paths.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(file_log, "FILES");

namespace zov {

bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

namespace {

// Creates a new file beside `path` for writing, with mode 0666 filtered by
// the umask as any new file gets. Its name is stored in `name`; -1 on failure.
int create_temporary_beside(const std::string& path, std::string& name) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> sequence{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::mt19937 pick(entropy() ^ (sequence.fetch_add(1) * 2654435761u));
        name = path + ".";
        for (int i = 0; i < 6; ++i)
            name.push_back(letters[pick() % (sizeof letters - 1)]);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool write_file_atomically(const std::string& path, std::string_view contents) {
    if (path.empty() || !is_valid_utf8(path))
        return false;
    std::string temporary;
    const int fd = create_temporary_beside(path, temporary);
    if (fd < 0) {
        ZOV_WARN(file_log, "cannot create a temporary file beside '{}': {}", path, std::strerror(errno));
        return false;
    }
    // A replaced file keeps its permissions; a new one has the usual mode.
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);
    bool ok = write_all(fd, contents) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ZOV_WARN(file_log, "writing '{}' failed: {}", path, std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
}

} // namespace zov
