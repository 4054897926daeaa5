#include "core/atomic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

bool write_file_atomically(const std::string& path, std::string_view contents) {
    if (path.empty() || !is_valid_utf8(path))
        return false;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        ZOV_WARN(file_log, "cannot create a temporary file beside '{}': {}", path, std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced.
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
