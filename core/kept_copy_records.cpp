/*
 * Keeps records as separate small files in one folder, with no index: finding, forgetting or
 * marking a copy reads the whole folder through all_records and compares paths. The only state
 * shared in memory is the folder's name, copied out under a lock so that file work runs without
 * it. While that name is empty the functions touch no files, so the folder must be set before the
 * first copy that needs a record.
 */
#include "core/kept_copy_records.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(kept_copy_log, "FILES");

namespace zov {

namespace {

constexpr std::string_view record_suffix = ".kept";
constexpr std::string_view told_mark = "told";

std::mutex folder_lock;
std::string record_folder;

// The folder, or empty when nothing is recorded.
std::string folder() {
    const std::lock_guard lock(folder_lock);
    return record_folder;
}

// A new file's name lives in its folder, so syncing the file alone may not keep the name through a
// power loss. This is a best effort: failures are ignored.
void sync_folder_of(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

// A record's text: the copy, the file, and whether the user was told, each ended by a NUL (no
// path holds one).
std::string record_text(const kept_copy_record& record) {
    std::string text = record.copy;
    text.push_back('\0');
    text += record.target;
    text.push_back('\0');
    if (record.told)
        text += told_mark;
    return text;
}

// Splits the text at its first two NULs. With "/a", NUL, "/b", NUL, "told", the copy is /a, the
// target /b and told is true; with nothing after the second NUL, told is false. A missing NUL or
// an empty copy path refuses the file and leaves `record` untouched.
bool read_record(const std::string& path, kept_copy_record& record) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Bounds what a foreign or damaged file can take: with full reads the text stops growing
        // at 16384 bytes, the first size above 12288.
        if (n <= 0 || text.size() > 3 * 4096)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    const auto first = text.find('\0');
    const auto second = first == std::string::npos ? first : text.find('\0', first + 1);
    if (second == std::string::npos || first == 0)
        return false;
    record.copy = text.substr(0, first);
    record.target = text.substr(first + 1, second - first - 1);
    record.told = std::string_view(text).substr(second + 1) == told_mark;
    return true;
}

struct found_record {
    std::string path;
    kept_copy_record record;
};

// The list is complete before it is returned, so callers can unlink or rewrite records without
// disturbing the folder scan. Unreadable records are skipped, and a folder that cannot be opened
// gives an empty list.
std::vector<found_record> all_records(const std::string& folder) {
    std::vector<found_record> found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= record_suffix.size() || !name.ends_with(record_suffix))
            continue;
        found_record one{folder + "/" + entry->d_name, {}};
        if (read_record(one.path, one.record))
            found.push_back(std::move(one));
    }
    ::closedir(dir);
    return found;
}

} // namespace

void set_kept_copy_record_folder(std::string folder) {
    // Only the last level of the path is made, and a folder already there is no error. The name is
    // set even when this fails; later recordings then warn and return false.
    if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        ZOV_WARN(kept_copy_log, "the folder of kept copies' records '{}' cannot be made: {}", folder,
                 std::strerror(errno));
    const std::lock_guard lock(folder_lock);
    record_folder = std::move(folder);
}

std::string kept_copy_record_folder() {
    return folder();
}

bool record_kept_copy(const std::string& copy, const std::string& target) {
    const std::string where = folder();
    if (where.empty())
        return true;
    const std::string text = record_text({copy, target, false});
    std::random_device entropy;
    std::mt19937_64 pick(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = where + "/" + std::to_string(pick()) + std::string(record_suffix);
        // O_EXCL makes a name already taken fail with EEXIST instead of overwriting another
        // record; the loop then picks a new number, up to 100 times.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        const bool written = write_all(fd, text) && ::fsync(fd) == 0;
        ::close(fd);
        if (!written) {
            ::unlink(path.c_str());
            break;
        }
        sync_folder_of(where);
        return true;
    }
    ZOV_WARN(kept_copy_log, "the kept copy '{}' cannot be recorded in '{}': {}", copy, where,
             std::strerror(errno));
    return false;
}

void forget_kept_copy(const std::string& copy) {
    const std::string where = folder();
    if (where.empty())
        return;
    for (const found_record& found : all_records(where))
        if (found.record.copy == copy)
            ::unlink(found.path.c_str());
}

std::vector<kept_copy_record> kept_copy_records() {
    std::vector<kept_copy_record> records;
    const std::string where = folder();
    if (where.empty())
        return records;
    for (found_record& found : all_records(where)) {
        struct stat st {};
        // Only ENOENT counts as proof that the copy is gone. After another failure `st` is still
        // zeroed, so S_ISREG is false: the record is left out of the result but stays on the disk.
        // A symbolic link in the copy's place is not followed and is left out likewise.
        if (::lstat(found.record.copy.c_str(), &st) != 0 && errno == ENOENT) {
            // The copy went (its write ended, or the user removed it): so does its record.
            ::unlink(found.path.c_str());
            continue;
        }
        if (S_ISREG(st.st_mode))
            records.push_back(std::move(found.record));
    }
    return records;
}

void mark_kept_copies_told(const std::vector<std::string>& copies) {
    const std::string where = folder();
    if (where.empty())
        return;
    for (found_record& found : all_records(where)) {
        if (found.record.told)
            continue;
        for (const std::string& copy : copies)
            if (found.record.copy == copy) {
                // The record is rewritten under its own path, so it keeps its name and still holds
                // one copy.
                found.record.told = true;
                (void)write_file_atomically(found.path, record_text(found.record));
                break;
            }
    }
}

} // namespace zov
