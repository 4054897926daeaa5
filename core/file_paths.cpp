/*
 * Opens, tests and removes files by paths made of bytes, and maps between a path and the text
 * shown for it. Opening and utf8_to_path both ask is_usable_path first; a refusal gives a closed
 * stream in the one and an exception in the other. shown_path loses the bytes it replaces, so
 * resolve_shown_path has to search folders for the entry that a shown name came from.
 */
#include "core/file_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <system_error>
#include <vector>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(file_paths_log, "FILE_PATHS");

namespace zov {

namespace {

[[noreturn]] void throw_malformed(const char* where) {
    throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence), where);
}

template <class Stream> Stream open_stream(const std::string& path, int flags, std::ios_base::openmode mode) {
    if (!is_usable_path(path)) {
        ZOV_WARN(file_paths_log, "refusing a path that is not valid UTF-8 and names nothing ({} bytes)",
                 path.size());
        return Stream();
    }
    // Close-on-exec from the first instant: no child started meanwhile inherits it.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return Stream();
    // Once open, the buffer owns the descriptor and closes it with the stream. If it did not open,
    // the descriptor still belongs to this function and is closed here.
    auto buffer = std::make_unique<typename Stream::buffer>(fd, mode);
    if (!buffer->is_open()) {
        ::close(fd);
        return Stream();
    }
    return Stream(std::move(buffer));
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link whose target is gone still counts as an entry.
    return ::lstat(path.c_str(), &st) == 0;
}

// The names in `folder` that show as `shown`.
std::vector<std::string> entries_shown_as(const std::string& folder, std::string_view shown) {
    std::vector<std::string> found;
    // An empty folder stands for the current one, which is what the first part of a relative path
    // is looked up in.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir.get()))
        if (shown_path(entry->d_name) == shown)
            found.emplace_back(entry->d_name);
    return found;
}

} // namespace

bool is_usable_path(std::string_view path) {
    std::size_t i = 0;
    std::size_t last_bad = std::string_view::npos;
    while (i < path.size()) {
        const std::size_t at = i;
        // After a failure the scan resumes one byte further on, so valid text following a bad byte
        // is still recognised.
        if (!decode_utf8(path, i)) {
            last_bad = at;
            i = at + 1;
        }
    }
    if (last_bad == std::string_view::npos)
        return true;
    // Up to the end of the last part holding such a byte: that much must exist.
    const std::size_t end = path.find('/', last_bad);
    // If the bad byte is in the second part of a/b/c, only a/b must exist, and c may be a new
    // name. Bad bytes in earlier parts need no test of their own, since the prefix can exist only
    // if they name entries too.
    return exists(std::string(path.substr(0, end)));
}

std::string shown_path(std::string_view path) {
    std::string shown;
    shown.reserve(path.size());
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t at = i;
        if (decode_utf8(path, i)) {
            shown.append(path.substr(at, i - at));
        } else {
            // One mark per bad byte: two bad bytes in a row give two marks. entries_shown_as
            // compares names in this form, so both sides must use the same rule.
            append_utf8(shown, U'\uFFFD');
            i = at + 1;
        }
    }
    return shown;
}

std::string resolve_shown_path(const std::string& shown) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    // Past this test the text holds at least the mark, so front() below has a character to read.
    if (shown.find(replacement) == std::string::npos || exists(shown))
        return shown;
    std::string resolved;
    std::size_t start = 0;
    if (shown.front() == '/') {
        resolved = "/";
        start = 1;
    }
    // The bound includes the size, so a final slash yields one last empty part: "/a/" goes through
    // "/a" and ends as "/a/" again.
    while (start <= shown.size()) {
        std::size_t end = shown.find('/', start);
        if (end == std::string::npos)
            end = shown.size();
        const std::string_view part = std::string_view(shown).substr(start, end - start);
        const bool separator = !resolved.empty() && resolved.back() != '/';
        std::string candidate = resolved + (separator ? "/" : "") + std::string(part);
        // A part that exists as written is kept even if it holds the mark, because U+FFFD can be a
        // real character of a name. A missing part without the mark is kept too, so the result
        // need not exist.
        if (!part.empty() && !exists(candidate) && part.find(replacement) != std::string_view::npos) {
            const std::vector<std::string> matches = entries_shown_as(resolved, part);
            // With several candidates any choice could reach the wrong file, so the whole text
            // goes back as it came.
            if (matches.size() != 1)
                return shown;
            candidate = resolved + (separator ? "/" : "") + matches.front();
        }
        resolved = std::move(candidate);
        start = end + 1;
    }
    return resolved;
}

utf8_ifstream open_ifstream_utf8(const std::string& path) {
    return open_stream<utf8_ifstream>(path, O_RDONLY, std::ios_base::in);
}

utf8_ifstream open_ifstream_utf8_mode(const std::string& path, std::ios_base::openmode mode) {
    utf8_ifstream stream =
        open_stream<utf8_ifstream>(path, O_RDONLY, (mode | std::ios_base::in) & ~std::ios_base::ate);
    // ate was withheld from the buffer above and is carried out here as a seek to the end.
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
    if (!is_usable_path(text)) {
        throw_malformed("utf8_to_path");
    }
    return std::filesystem::path(text);
}

bool file_exists(const std::string& path) {
    const std::filesystem::path p = utf8_to_path(path);
    std::error_code ec;
    // Looks at the link, not its target, so a dangling link counts as present. The error_code form
    // reports a failure without throwing.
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
