#include "core/atomic_file_writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_paths.h"
#include "core/kept_copy_records.h"
#include "core/named_logger.h"
#include "core/observer_slot.h"

ZOV_DEFINE_LOGGER(file_log, "FILES");

namespace zov {

namespace {

// The temporary files of the writes of this process that have not ended. Never destroyed: the end
// of the process may use it while a write still runs.
struct unfinished_temporaries {
    std::mutex lock;
    std::set<std::string> paths;
};
unfinished_temporaries& unfinished() {
    static auto* list = new unfinished_temporaries;
    return *list;
}
void track_temporary(const std::string& path, bool unfinished_now) {
    auto& list = unfinished();
    const std::lock_guard guard(list.lock);
    if (unfinished_now)
        list.paths.insert(path);
    else
        list.paths.erase(path);
}

// The marker and five random letters after the stem, and the dot before them.
constexpr std::size_t suffix_length = 7;
constexpr char temporary_marker = '~';
constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

class write_error_category_impl final : public std::error_category {
public:
    const char* name() const noexcept override { return "file writer"; }
    std::string message(int value) const override {
        switch (static_cast<write_error>(value)) {
        case write_error::read_only_file:
            return "the file is read-only";
        case write_error::in_use:
            return "another program is writing the file";
        case write_error::changed_meanwhile:
            return "another program wrote the file meanwhile";
        }
        return "unknown file writer error";
    }
};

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

bool is_letter(char c) {
    return c != '\0' && std::strchr(letters, c) != nullptr;
}

// The file a chain of symbolic links at `path` ends at: what the user means
// by the path. A link to nothing yet names the file to make.
bool follow_links(const std::string& path, std::string& target, int& error) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        target = link.front() == '/' ? link : folder_of(target) + "/" + link;
    }
    error = ELOOP;
    return false;
}

// Creates a new file beside `path` for reading and writing, with mode 0666
// filtered by the umask as any new file gets, and locks it: a locked file is
// being written, an unlocked one was left by a program that ended. Its name is
// stored in `name`; -1 (errno set) on failure.
int create_temporary_in(const std::string& stem, std::string& name) {
    static std::atomic<unsigned> sequence{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::mt19937 pick(entropy() ^ (sequence.fetch_add(1) * 2654435761u));
        name = stem;
        name.push_back(temporary_marker);
        for (std::size_t i = 2; i < suffix_length; ++i)
            name.push_back(letters[pick() % (sizeof letters - 1)]);
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int create_temporary_beside(const std::string& path, std::string& name) {
    return create_temporary_in(temporary_name_stem(path, name_limit(path)), name);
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

bool pwrite_all(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Copies the whole of `from` over `to` from its start and cuts `to` to that
// length; then `to` reaches the disk. `between` runs between two parts. False
// with errno set on failure.
bool copy_over(int from, int to, const std::function<void()>& between = {}) {
    char buffer[64 * 1024];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (offset > 0 && between)
            between();
        if (!pwrite_all(to, buffer, static_cast<std::size_t>(n), offset))
            return false;
        offset += n;
    }
    return ::ftruncate(to, offset) == 0 && ::fsync(to) == 0;
}

// The user may not change this file: its mode says so, or the system does.
// EROFS for a disk that can only be read, 0 for a file that may be written.
int refusal_of(const std::string& path, const struct stat& st) {
    if ((st.st_mode & 0222) == 0)
        return -1;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EROFS ? EROFS : -1;
    return 0;
}

// Takes an open-file-description lock of `type` on the whole file open at `fd`, waiting up to
// lock_wait_milliseconds for one held elsewhere; `waiting` runs once when it has to wait. 0, or the
// cause; EAGAIN when the other lock is still held. A file system without such locks is written
// unlocked, as any other program writes it.
int lock_whole(int fd, short type, const std::function<void()>& waiting = {}) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(lock_wait_milliseconds);
    bool told = false;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
            return 0;
        const int cause = errno;
        if (cause == EINTR)
            continue;
        if (cause == EINVAL || cause == ENOLCK || cause == EOPNOTSUPP) {
            ZOV_WARN(file_log, "the file system takes no lock of the file: it is written unlocked");
            return 0;
        }
        if (cause != EAGAIN && cause != EACCES)
            return cause;
        if (!told && waiting) {
            told = true;
            waiting();
        }
        if (std::chrono::steady_clock::now() >= until)
            return EAGAIN;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool pread_all(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Whether the files open at `a` and `b` hold the same `size` bytes.
bool same_bytes(int a, int b, std::uint64_t size) {
    std::string left(64 * 1024, '\0');
    std::string right(left.size(), '\0');
    for (std::uint64_t offset = 0; offset < size;) {
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(left.size(), size - offset));
        if (!pread_all(a, left.data(), part, static_cast<off_t>(offset)) ||
            !pread_all(b, right.data(), part, static_cast<off_t>(offset)) ||
            std::memcmp(left.data(), right.data(), part) != 0)
            return false;
        offset += part;
    }
    return true;
}

constinit observer_slot<write_step, const std::string&> observer;

void reach(write_step step, const std::string& target) {
    observer.tell(step, target);
}

constexpr std::string_view kept_marker = ".before-save-";
// Room for the largest number a copy's name may carry.
constexpr std::size_t kept_number_room = 10;

// A kept copy's name is `before` + number + `after`, beside the file.
struct kept_name {
    std::string before; // folder, "/", the name up to its extension, the marker
    std::string after;  // the extension with its dot, or nothing
};

kept_name kept_name_of(const std::string& path, std::size_t name_max) {
    const auto slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string_view name = std::string_view(path).substr(start);
    std::string_view extension;
    // A short last part after a dot that does not start the name: "zov3", "json".
    if (const auto dot = name.rfind('.');
        dot != std::string_view::npos && dot > 0 && name.size() - dot <= 10) {
        extension = name.substr(dot);
        name = name.substr(0, dot);
    }
    const std::size_t fixed = kept_marker.size() + kept_number_room + extension.size();
    const std::size_t room = name_max > fixed ? name_max - fixed : 0;
    if (name.size() > room)
        name = name.substr(0, is_valid_utf8(name) ? utf8_cut_length(name, room) : room);
    kept_name result;
    result.before = path.substr(0, start).append(name).append(kept_marker);
    result.after = std::string(extension);
    return result;
}

// A new kept copy beside `target`, under the first number no file has yet;
// readable by this user only until it is given the target's mode.
int create_kept_copy(const std::string& target, std::string& name) {
    for (unsigned number = 1; number < 100000; ++number) {
        name = kept_copy_path(target, number);
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The kept copy is read by whom the file is read: its owner and group where
// the system lets this user give them, else no more than its owner and others.
void give_mode_of(int fd, const struct stat& of) {
    mode_t mode = of.st_mode & 0777;
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != of.st_uid || made.st_gid != of.st_gid) &&
        ::fchown(fd, of.st_uid, of.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), of.st_gid) != 0)
        mode &= ~mode_t{070};
    (void)::fchmod(fd, mode);
}

} // namespace

bool read_lock(int fd) {
    return lock_whole(fd, F_RDLCK) == 0;
}

void set_write_step_observer(write_step_observer told) {
    observer.set(std::move(told));
}

std::string kept_copy_path(const std::string& path, unsigned number) {
    const kept_name name = kept_name_of(path, name_limit(path));
    return name.before + std::to_string(number) + name.after;
}

std::string followed_path(const std::string& path) {
    std::string target;
    int ignored = 0;
    return follow_links(path, target, ignored) ? target : path;
}

std::vector<std::string> kept_copies(const std::string& path) {
    const std::string target = followed_path(path);
    struct stat file {};
    const bool exists = ::stat(target.c_str(), &file) == 0;
    struct copy {
        std::string path;
        struct stat st;
    };
    std::vector<copy> copies;
    for (kept_copy_record& record : kept_copy_records()) {
        // The file under any of its names, or the name of a file that is gone.
        struct stat of {};
        const bool same = exists ? ::stat(record.target.c_str(), &of) == 0 && of.st_dev == file.st_dev &&
                                       of.st_ino == file.st_ino
                                 : record.target == target;
        struct stat st {};
        if (same && ::lstat(record.copy.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            copies.push_back({std::move(record.copy), st});
    }
    // The newest first: the last changed, else the later name.
    std::sort(copies.begin(), copies.end(), [](const copy& a, const copy& b) {
        const auto& ta = a.st.st_mtim;
        const auto& tb = b.st.st_mtim;
        if (ta.tv_sec != tb.tv_sec)
            return ta.tv_sec > tb.tv_sec;
        if (ta.tv_nsec != tb.tv_nsec)
            return ta.tv_nsec > tb.tv_nsec;
        return a.path.size() != b.path.size() ? a.path.size() > b.path.size() : a.path > b.path;
    });
    std::vector<std::string> paths;
    for (copy& c : copies)
        paths.push_back(std::move(c.path));
    return paths;
}

const std::error_category& write_error_category() {
    static const write_error_category_impl category;
    return category;
}

std::error_code make_error_code(write_error error) {
    return {static_cast<int>(error), write_error_category()};
}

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

bool is_temporary_name(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + suffix_length - 1 || !name.starts_with(stem))
        return false;
    name.remove_prefix(stem.size());
    if (name.front() != temporary_marker)
        return false;
    for (const char c : name.substr(1))
        if (!is_letter(c))
            return false;
    return true;
}

void remove_unfinished_temporaries() {
    std::set<std::string> paths;
    {
        auto& list = unfinished();
        const std::lock_guard guard(list.lock);
        paths = list.paths;
    }
    for (const std::string& path : paths)
        if (::unlink(path.c_str()) == 0)
            ZOV_INFO(file_log, "removed '{}', written by a write the program ends without", path);
}

void remove_leftover_temporaries(const std::string& path) {
    const std::string folder = folder_of(path);
    const std::string stem = temporary_name_stem(path, name_limit(path));
    const std::string_view stem_name = std::string_view(stem).substr(stem.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_name(entry->d_name, stem_name))
            continue;
        // Only our own regular files, and only those nobody is writing.
        const int fd = ::openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlinkat(dir_fd, entry->d_name, 0) == 0)
                ZOV_INFO(file_log, "removed '{}/{}', left by a write that never ended", folder,
                         entry->d_name);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

atomic_file::atomic_file(std::string path) : path_(std::move(path)) {
    if (path_.empty() || !is_usable_path(path_)) {
        fail(EINVAL);
        return;
    }
    int cause = 0;
    if (!follow_links(path_, target_, cause)) {
        ZOV_WARN(file_log, "cannot follow the link '{}': {}", path_, std::strerror(cause));
        fail(cause);
        return;
    }
    struct stat old {};
    const bool replaces = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replaces) {
        if (const int refusal = refusal_of(target_, old)) {
            ZOV_WARN(file_log, "'{}' is read-only: it is not replaced", path_);
            if (refusal == EROFS)
                fail(EROFS);
            else
                error_ = make_error_code(write_error::read_only_file);
            return;
        }
        // Other names of the same file keep sharing what it holds.
        in_place_ = old.st_nlink > 1;
    }
    // A folder that takes no new file takes no kept copy either: the file is
    // not written rather than its old content kept anywhere else.
    fd_ = create_temporary_beside(target_, temporary_);
    if (fd_ < 0) {
        cause = errno;
        temporary_.clear();
        ZOV_WARN(file_log, "cannot create a temporary file beside '{}': {}", path_, std::strerror(cause));
        fail(cause);
        return;
    }
    if (replaces && !in_place_) {
        // A replaced file keeps its owner, group and permissions; where the
        // owner cannot be kept, the file is written where it is.
        struct stat made {};
        if (::fstat(fd_, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd_, old.st_uid, old.st_gid) != 0)
            in_place_ = true;
        else
            (void)::fchmod(fd_, old.st_mode & 07777);
    }
    // Written in place, the new text waits in a file without a name.
    if (in_place_) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    } else {
        track_temporary(temporary_, true);
    }
    reach(write_step::temporary_created, target_);
}

atomic_file::~atomic_file() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
        track_temporary(temporary_, false);
    }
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
    reach(write_step::synced, target_);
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
    if (in_place_)
        return commit_in_place();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(errno);
    committed_ = true;
    track_temporary(temporary_, false);
    reach(write_step::renamed, target_);
    sync_folder(target_);
    remove_leftover_temporaries(target_);
    reach(write_step::done, target_);
    return true;
}

bool atomic_file::commit_in_place() {
    const int target = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (target < 0)
        return fail(errno);
    const auto give_up = [&](int cause) {
        ::close(target);
        return fail(cause);
    };
    // Another program's write of this file ends before this one takes its copy and writes.
    if (const int refused = lock_whole(target, F_WRLCK, [this] { reach(write_step::locked_out, target_); })) {
        if (refused != EAGAIN)
            return give_up(refused);
        ZOV_WARN(file_log, "'{}' is not written: another program has been writing it for {} ms", path_,
                 lock_wait_milliseconds);
        ::close(target);
        error_ = make_error_code(write_error::in_use);
        return false;
    }
    struct stat old {};
    if (::fstat(target, &old) != 0)
        return give_up(errno);
    // What the file holds now waits in a copy of its own, on the disk under its
    // name, until the new content is whole in the file.
    std::string kept;
    int copy = create_kept_copy(target_, kept);
    if (copy >= 0)
        give_mode_of(copy, old);
    // Recorded before it holds anything: a copy the program made is always known as its own.
    if (copy >= 0 && !record_kept_copy(kept, target_)) {
        const int cause = errno ? errno : EIO;
        ::close(copy);
        ::unlink(kept.c_str());
        copy = -1;
        errno = cause;
    }
    if (copy < 0 || !copy_over(target, copy)) {
        const int cause = errno;
        ZOV_WARN(file_log, "'{}' is not written: no copy of what it holds could be made beside it: {}", path_,
                 std::strerror(cause));
        if (copy >= 0) {
            ::close(copy);
            ::unlink(kept.c_str());
            forget_kept_copy(kept);
        }
        return give_up(cause);
    }
    sync_folder(kept);
    reach(write_step::copy_made, target_);
    if (copy_over(fd_, target, [this] { reach(write_step::copying_in, target_); })) {
        reach(write_step::copied_in, target_);
        // A program that writes without the lock may have written meanwhile: the file, under its
        // name, holds just what was written, or the save failed.
        struct stat now {};
        struct stat named {};
        if (::fstat(target, &now) != 0 || ::stat(target_.c_str(), &named) != 0 ||
            static_cast<std::uint64_t>(now.st_size) != written_ || named.st_ino != now.st_ino ||
            named.st_dev != now.st_dev || !same_bytes(fd_, target, written_) ||
            ::fstat(target, &named) != 0 || named.st_size != now.st_size ||
            named.st_mtim.tv_sec != now.st_mtim.tv_sec || named.st_mtim.tv_nsec != now.st_mtim.tv_nsec) {
            ZOV_ERROR(file_log,
                      "'{}' was changed by another program while it was written; what it held is in '{}'",
                      path_, kept);
            ::close(copy);
            ::close(target);
            error_ = make_error_code(write_error::changed_meanwhile);
            return false;
        }
        ::close(copy);
        ::unlink(kept.c_str());
        forget_kept_copy(kept);
        ::close(target);
        ::close(fd_);
        fd_ = -1;
        committed_ = true;
        remove_leftover_temporaries(target_);
        reach(write_step::done, target_);
        return true;
    }
    const int cause = errno;
    if (copy_over(copy, target)) {
        ::unlink(kept.c_str());
        forget_kept_copy(kept);
    } else {
        ZOV_ERROR(file_log, "'{}' could not be written, nor put back: what it held is in '{}'", path_, kept);
    }
    ::close(copy);
    return give_up(cause);
}

bool write_file_atomically(const std::string& path, std::string_view contents, std::error_code& error) {
    atomic_file file(path);
    // A file that could not be started was said already.
    const bool started = file.is_open();
    const bool written = file.write(contents) && file.commit();
    error = file.error();
    if (!written && started)
        ZOV_WARN(file_log, "writing '{}' failed: {}", path, error.message());
    return written;
}

bool write_file_atomically(const std::string& path, std::string_view contents) {
    std::error_code ignored;
    return write_file_atomically(path, contents, ignored);
}

} // namespace zov
