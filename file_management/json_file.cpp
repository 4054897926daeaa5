/*
 * Loads JSON files into typed values through callbacks and writes values back as compact text. A
 * read from disk passes through read_file_capped, then the parser, then the caller's callback, and
 * a failure in any of the three becomes a log line and a false return. Settings are looked for
 * first in text still waiting on the shared writer, then in the file, then in a kept copy;
 * documents are read from the named file alone. Settings writes are serialised on the calling
 * thread and then queued, whereas write_json_file hands its result straight back to the caller.
 */
#include "file_management/json_file.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "core/disk_reads.h"
#include "core/file_paths.h"
#include "core/file_writer.h"
#include "file_management/file_log.h"
#include "file_management/json_text.h"
#include "file_management/own_files.h"

ZOV_DEFINE_LOGGER(file_management_json_file_log, "APP_SETTINGS");
ZOV_DEFINE_LOGGER(files_log, "FILE_MANAGER");

namespace zov {

using files_detail::log_as;

namespace {

constexpr auto info = spdlog::level::info;

// Reads, parses and hands the value to `fill`, logging any failure as "zov::read".
bool read_json_file(named_logger& lg, std::string_view path, std::size_t limit,
                    const std::function<void(const nlohmann::json&)>& fill,
                    file_read_result* told = nullptr) {
    std::string text;
    const auto got = read_file_capped(std::string(path), limit, text);
    // Set before the content is looked at, so a caller can see `ok` here together with a false
    // return: the file was read, but its text did not parse or convert.
    if (told)
        *told = got;
    if (got == file_read_result::not_opened) {
        log_as(lg, "zov::read", info, "read error: file does not exist {}", path);
        return false;
    }
    if (got == file_read_result::in_use) {
        log_as(lg, "zov::read", info, "read error: another program is writing {}", path);
        return false;
    }
    // One handler covers a file over the limit, a failed read, bad JSON and an exception thrown by
    // `fill`, so all of them share the same log message.
    try {
        if (got != file_read_result::ok)
            throw std::runtime_error("unreadable file");
        fill(parse_json_text(text));
        return true;
    } catch (...) {
        log_as(lg, "zov::read", info, "read error: file data corrupted {}", path);
        return false;
    }
}

// Closes the descriptor on whichever return read_file_capped takes after the open.
struct fd_closer {
    int fd;
    ~fd_closer() { ::close(fd); }
};

} // namespace

// `content` is assigned only on success; after a failure the caller's string is as it was.
file_read_result read_file_capped(const std::string& path, std::size_t limit, std::string& content) {
    if (!is_usable_path(path))
        return file_read_result::not_opened;
    // Non-blocking, so a FIFO at the path cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return file_read_result::not_opened;
    fd_closer closer{fd};
    struct stat st {};
    // A non-blocking open of a FIFO succeeds, so the file type is checked here, before any lock or
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return file_read_result::read_failed;
    // Another program's write in place ends before the file is read.
    if (!read_lock(fd))
        return file_read_result::in_use;
    // The size is asked for again because a writer may have changed it before the lock was
    // granted.
    if (::fstat(fd, &st) != 0)
        return file_read_result::read_failed;
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return file_read_result::too_large;
    // The file may grow while it is read: never take more than the limit.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    // The spare byte lets a file of unchanged size end without growing the buffer: 10 bytes fill
    // 10 of 11, and the next read returns 0.
    std::size_t used = 0;
    for (;;) {
        // With a limit of 100 and a file that was 60 bytes long, the full 61-byte buffer grows to
        // min(101, 122) = 101; filling that as well proves there are more than 100 bytes.
        if (used == text.size()) {
            if (text.size() > limit)
                return file_read_result::too_large;
            text.resize(std::min(limit + 1, text.size() * 2));
        }
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        // A signal arrived before any byte was read, so the same read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return file_read_result::read_failed;
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit)
        return file_read_result::too_large;
    text.resize(used);
    content = std::move(text);
    return file_read_result::ok;
}

std::string dump_compact(const nlohmann::json& value) {
    return dump_json_text(value);
}

bool write_json_file(const nlohmann::json& value, std::string_view path, std::error_code& error) {
    return write_file_atomically(std::string(path), dump_compact(value), error);
}

bool write_json_file(const nlohmann::json& value, std::string_view path) {
    std::error_code ignored;
    return write_json_file(value, path, ignored);
}

void write(const app_settings& settings, std::string_view path) {
    std::string text;
    // Settings that cannot be serialised end here, before anything is queued, so no write replaces
    // the file.
    try {
        text = dump_compact(nlohmann::json(settings));
    } catch (...) {
        log_as(file_management_json_file_log, "zov::write", info, "write error: file data corrupted {}",
               path);
        return;
    }
    // The callback owns a copy of the path, because the caller's view may be gone by the time the
    // queued write ends.
    file_writer::shared().replace_content(std::string(path), write_kind::settings, std::move(text),
                                          [path = std::string(path)](bool written, std::error_code) {
                                              if (!written)
                                                  log_as(file_management_json_file_log, "zov::write", info,
                                                         "write error: could not open file {}", path);
                                          });
}

namespace {

// Reads one of the program's own files (settings, the recent-file list), or else the copy of it that
// a write which never ended kept.
bool read_own_json_file(named_logger& lg, std::string_view path, std::size_t limit,
                        const std::function<void(const nlohmann::json&)>& fill) {
    // `fill` is part of each attempt, so a file that parses but does not convert counts as failed
    // too. It may then run again on a kept copy, so it must not leave half-filled results behind.
    const auto read = read_or_kept_copy(std::string(path), [&](const std::string& from) {
        reaching_disk(from);
        return read_json_file(lg, from, limit, fill);
    });
    // A path other than the one asked for means a kept copy was used, which still counts as
    // success.
    if (read && *read != path)
        log_as(lg, "zov::read", info, "read {} from {}, kept by a write that never ended", path, *read);
    return read.has_value();
}

} // namespace

app_settings read(std::string_view path, app_settings fallback) {
    // Settings still being written are the newest.
    if (auto pending = file_writer::shared().newest_content(std::string(path))) {
        // Pending text that does not convert yields the fallback at once; the file is not
        // consulted.
        try {
            app_settings settings;
            from_json(parse_json_text(*pending), settings);
            return settings;
        } catch (...) {
            return fallback;
        }
    }
    read_own_json_file(file_management_json_file_log, path, max_settings_file_size,
                       [&fallback](const nlohmann::json& value) {
                           // A fresh object is filled and moved into `fallback` last, so an
                           // exception halfway leaves the fallback whole.
                           app_settings settings;
                           from_json(value, settings);
                           fallback = std::move(settings);
                       });
    return fallback;
}

namespace detail {

bool read_document_json(std::string_view path, const std::function<void(const nlohmann::json&)>& fill,
                        file_read_result* got) {
    return read_json_file(files_log, path, max_document_file_size, fill, got);
}

} // namespace detail

} // namespace zov
