#pragma once
// Every file the program keeps for itself: in its settings folder the settings, the recent-file
// list, the one-program lock and hand-over socket, the auto-save, recovered work and the record
// of kept copies, each with the writer's temporaries and kept copies of it; and anywhere, the
// writer's temporaries and the kept copies it recorded. None is ever a document: a document
// saved under one of their names would be replaced, deleted or offered back by the program.
// Paths are looked at as the writer writes them: symbolic links followed, and by identity for
// another hard link to one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zov {

enum class own_file {
    none,
    settings,    // "app_settings.json"
    recent_list, // "recent_files.json"
    instance,    // "instance.lock", "instance.sock"
    auto_save,   // "auto_save.zov3"
    recovered,   // "recovered_<n>.zov3", and such work set aside as unreadable
    temporary,   // a writer's temporary file, anywhere
    kept_copy,   // a kept copy the program recorded, or one of its own files' in the settings folder
    records,     // the record of kept copies
};

class own_files {
public:
    // Also makes the record of kept copies there the one every write keeps.
    explicit own_files(std::string settings_folder);

    const std::string& folder() const { return folder_; }
    std::string settings_path() const;
    std::string recent_list_path() const;
    std::string auto_save_path() const;
    std::string recovered_path(std::uint64_t number) const;

    // What `path` is among the program's own files; none for the user's.
    own_file what_is(const std::string& path) const;

    // The number a recovered file's name carries ("recovered_12.zov3" gives 12); none for other names.
    static std::optional<std::uint64_t> recovered_number(std::string_view name);
    // The recovered work in the settings folder with its numbers, by number.
    std::vector<std::pair<std::uint64_t, std::string>> recovered() const;

    // The recorded kept copies of the file at `path` that the user was not told of yet.
    static std::vector<std::string> untold_kept_copies(const std::string& path);

private:
    own_file by_name(std::string_view name) const;
    std::string folder_;
};

// Reads the file at `path` with `read`, else, when a write that never ended left it torn, the
// newest of its kept copies that reads. The path read, or none.
std::optional<std::string> read_or_kept_copy(const std::string& path,
                                             const std::function<bool(const std::string&)>& read);

} // namespace zov
