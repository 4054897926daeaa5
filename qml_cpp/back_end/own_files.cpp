/*
 * Sorts a path into one kind of the program's own files, or none. Links are followed first, so the
 * answer concerns the file a write would reach. Temporaries are then told by name in whatever
 * folder, the auto-save and recovered work by identity on disk or by name within the auto-save's
 * folder.
 */
#include "qml_cpp/back_end/own_files.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "core/atomic_file_writer.h"

namespace zov3_qml_cpp {

namespace {

namespace fs = std::filesystem;

// "recovered_<n>.zov3", as the file manager names the work it sets aside.
bool is_recovered_name(std::string_view name) {
    constexpr std::string_view prefix = "recovered_";
    constexpr std::string_view suffix = ".zov3";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A sign, an overflow or trailing text fails: for recovered_12a.zov3 parsing stops at the a,
    // short of the end.
    return error == std::errc() && end == digits.data() + digits.size();
}

// "<name>.~" and the writer's letters.
bool is_temporary(std::string_view name) {
    const auto marker = name.rfind(".~");
    return marker != std::string_view::npos && zov::is_temporary_name(name, name.substr(0, marker + 1));
}

// The file a chain of symbolic links ends at, as the writer follows them; a link to nothing yet
// names the file it would make.
fs::path followed(fs::path path) {
    // The bound ends a circle of links, such as a to b to a.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error)
            break;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        // A relative target counts from the link's own folder, not the working directory.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.lexically_normal();
}

// False when either file is missing, since the comparison needs both on disk.
bool same(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

} // namespace

own_file own_file_at(const zov::file_manager& files, const std::string& path) {
    if (path.empty())
        return own_file::none;
    const fs::path auto_save = fs::path(files.auto_save_path);
    const fs::path target = followed(fs::path(path));
    const std::string name = target.filename().string();
    if (is_temporary(name))
        return own_file::temporary;
    if (same(target, auto_save))
        return own_file::auto_save;
    // An auto-save not written yet has no identity to compare, so its folder and name decide.
    if (same(target.parent_path(), auto_save.parent_path())) {
        if (target.filename() == auto_save.filename())
            return own_file::auto_save;
        if (is_recovered_name(name))
            return own_file::recovered;
    }
    // Catches a listed file reached under another name, such as a hard link.
    for (const std::string& recovered : files.recovered_files())
        if (same(target, fs::path(recovered)))
            return own_file::recovered;
    return own_file::none;
}

} // namespace zov3_qml_cpp
