#include "core/atomic_file_writer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_paths.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(file_log, "FILES");

namespace zov {

namespace {

// The six random letters after the stem, and the dot before them.
constexpr std::size_t suffix_length = 7;

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::size_t name_limit(const std::string& path) {
    const long limit = ::pathconf(folder_of(path).c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// Creates a new file beside `path` for reading and writing, with mode 0666
// filtered by the umask as any new file gets. Its name is stored in `name`; -1
// (errno set) on failure.
int create_temporary_beside(const std::string& path, std::string& name) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> sequence{0};
    const std::string stem = temporary_name_stem(path, name_limit(path));
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::mt19937 pick(entropy() ^ (sequence.fetch_add(1) * 2654435761u));
        name = stem;
        for (std::size_t i = 1; i < suffix_length; ++i)
            name.push_back(letters[pick() % (sizeof letters - 1)]);
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder's entry for the renamed file reaches the disk too; a folder that
// cannot be synced still holds the file.
void sync_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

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

std::string temporary_name_stem(const std::string& path, std::size_t name_max) {
    const auto slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string_view name = std::string_view(path).substr(start);
    const std::size_t room = name_max > suffix_length ? name_max - suffix_length : 0;
    if (name.size() > room)
        name = name.substr(0, is_valid_utf8(name) ? utf8_cut_length(name, room) : room);
    return path.substr(0, start).append(name).append(".");
}

atomic_file::atomic_file(std::string path) : path_(std::move(path)) {
    if (path_.empty() || !is_usable_path(path_)) {
        fail(EINVAL);
        return;
    }
    fd_ = create_temporary_beside(path_, temporary_);
    if (fd_ < 0) {
        const int cause = errno;
        temporary_.clear();
        ZOV_WARN(file_log, "cannot create a temporary file beside '{}': {}", path_, std::strerror(cause));
        fail(cause);
        return;
    }
    // A replaced file keeps its permissions; a new one has the usual mode.
    struct stat old {};
    if (::lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd_, old.st_mode & 07777);
}

atomic_file::~atomic_file() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool atomic_file::fail(int code) {
    if (!error_)
        error_ = std::error_code(code, std::generic_category());
    return false;
}

bool atomic_file::write(std::string_view data) {
    if (error_ || fd_ < 0)
        return false;
    if (finished_)
        return fail(EBADF);
    while (!data.empty()) {
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        // A disk that takes nothing more is full, whatever it says.
        if (n == 0)
            return fail(ENOSPC);
        data.remove_prefix(static_cast<std::size_t>(n));
        written_ += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool atomic_file::finish() {
    if (error_ || fd_ < 0)
        return false;
    if (finished_)
        return true;
    if (::fsync(fd_) != 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return fail(errno);
    // A file shorter than what was written lost part of it on the way.
    if (static_cast<std::uint64_t>(st.st_size) != written_)
        return fail(EIO);
    finished_ = true;
    return true;
}

std::string atomic_file::tail(std::size_t count) {
    if (fd_ < 0)
        return {};
    const std::uint64_t from = written_ > count ? written_ - count : 0;
    std::string bytes(static_cast<std::size_t>(written_ - from), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(from + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

bool atomic_file::commit() {
    if (!finish())
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        return fail(errno);
    committed_ = true;
    sync_folder(path_);
    return true;
}

bool write_file_atomically(const std::string& path, std::string_view contents, std::error_code& error) {
    atomic_file file(path);
    const bool written = file.write(contents) && file.commit();
    error = file.error();
    // A temporary file that could not be made was said already.
    if (!written && !file.temporary_path().empty())
        ZOV_WARN(file_log, "writing '{}' failed: {}", path, error.message());
    return written;
}

bool write_file_atomically(const std::string& path, std::string_view contents) {
    std::error_code ignored;
    return write_file_atomically(path, contents, ignored);
}

} // namespace zov
