/*
 * Names the program's own files in one settings folder and classifies a path as one of them or as
 * none. The constructor fixes the folder and points the kept-copy record there. The what_is method
 * resolves the path, tries by_name on its file name when it lies in that folder, then compares
 * file identity to catch other links. Recovered work is recognised through recovered_number both
 * when listing the folder and when classifying a name. The two functions on kept copies need only
 * a path and use the record or the copies themselves.
 */
#include "file_management/own_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "core/kept_copy_records.h"

namespace zov {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view settings_name = "app_settings.json";
constexpr std::string_view recent_list_name = "recent_files.json";
constexpr std::string_view lock_name = "instance.lock";
constexpr std::string_view socket_name = "instance.sock";
constexpr std::string_view auto_save_name = "auto_save.zov3";
constexpr std::string_view records_name = "kept_copies";
constexpr std::string_view recovered_prefix = "recovered_";
constexpr std::string_view recovered_suffix = ".zov3";
constexpr std::string_view unreadable_marker = ".unreadable";
constexpr std::string_view kept_marker = ".before-save-";

// "<name>.~" and the writer's letters.
bool is_temporary(std::string_view name) {
    // The last marker is taken, and the stem handed on keeps its dot: for "app_settings.json.~"
    // plus letters it is "app_settings.json.".
    const auto marker = name.rfind(".~");
    return marker != std::string_view::npos && is_temporary_name(name, name.substr(0, marker + 1));
}

// The name a kept copy's name was made from ("auto_save.before-save-2.zov3" gives
// "auto_save.zov3"); none for other names.
std::optional<std::string> kept_copy_of(std::string_view name) {
    const auto marker = name.find(kept_marker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    // Only the first marker and its number are removed. A copy of a copy,
    // "a.before-save-1.before-save-2.zov3", gives "a.before-save-2.zov3", which by_name strips
    // again when it calls itself.
    std::string_view rest = name.substr(marker + kept_marker.size());
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return std::string(name.substr(0, marker)).append(rest.substr(digits));
}

// Compares identity, not spelling, so two hard links to one file match. A missing file sets the
// error code instead of throwing and counts as not the same.
bool same(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

fs::path as_path(const std::string& path) {
    // Text the UTF-8 conversion refuses is taken as a native narrow path, so that exception does
    // not reach the callers.
    try {
        return mini_pals::utf8_to_path(path);
    } catch (const std::exception&) {
        return fs::path(path);
    }
}

} // namespace

own_files::own_files(std::string settings_folder) : folder_(std::move(settings_folder)) {
    // Uses folder_ because the parameter has already been moved from.
    set_kept_copy_record_folder(fmt::format("{}/{}", folder_, records_name));
}

std::string own_files::settings_path() const {
    return fmt::format("{}/{}", folder_, settings_name);
}

std::string own_files::recent_list_path() const {
    return fmt::format("{}/{}", folder_, recent_list_name);
}

std::string own_files::auto_save_path() const {
    return fmt::format("{}/{}", folder_, auto_save_name);
}

std::string own_files::recovered_path(std::uint64_t number) const {
    return fmt::format("{}/{}{}{}", folder_, recovered_prefix, number, recovered_suffix);
}

// The size test demands at least one character between prefix and suffix, so "recovered_.zov3"
// gives none. It also keeps the length computed for substr from wrapping below zero.
std::optional<std::uint64_t> own_files::recovered_number(std::string_view name) {
    if (name.size() <= recovered_prefix.size() + recovered_suffix.size() ||
        !name.starts_with(recovered_prefix) || !name.ends_with(recovered_suffix))
        return std::nullopt;
    const std::string_view digits =
        name.substr(recovered_prefix.size(), name.size() - recovered_prefix.size() - recovered_suffix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle part must be a number that fits 64 bits. "recovered_12a.zov3" stops at the
    // "a" and gives none, while "recovered_007.zov3" gives 7.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

std::vector<std::pair<std::uint64_t, std::string>> own_files::recovered() const {
    std::vector<std::pair<std::uint64_t, std::string>> found;
    std::error_code error;
    // With the error-code overloads a missing folder gives an empty list, and a failure during the
    // walk ends it with what was found so far.
    fs::directory_iterator it(as_path(folder_), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto number = recovered_number(name);
        // Kept apart from the loop's error, so an entry whose status cannot be read is skipped
        // without ending the walk.
        std::error_code status_error;
        if (number && it->is_regular_file(status_error))
            found.emplace_back(*number, fmt::format("{}/{}", folder_, name));
    }
    // Sorts by number first, so 2 comes before 10, and by path where two names carry the same
    // number.
    std::sort(found.begin(), found.end());
    return found;
}

// Exact names are tried first, then names derived from them. For a temporary or kept copy the
// method calls itself on the name with that part removed; the name gets shorter each time, so the
// recursion ends.
own_file own_files::by_name(std::string_view name) const {
    if (name == settings_name)
        return own_file::settings;
    if (name == recent_list_name)
        return own_file::recent_list;
    if (name == lock_name || name == socket_name)
        return own_file::instance;
    if (name == auto_save_name)
        return own_file::auto_save;
    if (name == records_name)
        return own_file::records;
    if (recovered_number(name))
        return own_file::recovered;
    // Recovered work set aside as unreadable: "recovered_1.zov3.unreadable", numbered when taken.
    if (const auto marker = name.find(unreadable_marker);
        marker != std::string_view::npos && recovered_number(name.substr(0, marker)))
        return own_file::recovered;
    if (is_temporary(name) && by_name(name.substr(0, name.rfind(".~"))) != own_file::none)
        return own_file::temporary;
    if (const auto of = kept_copy_of(name); of && by_name(*of) != own_file::none)
        return own_file::kept_copy;
    return own_file::none;
}

own_file own_files::what_is(const std::string& path) const {
    if (path.empty())
        return own_file::none;
    // Links are followed before the path is normalised, because normalising works on the text
    // alone and would drop a "link/.." pair without looking where the link leads.
    const fs::path target = as_path(followed_path(path)).lexically_normal();
    const std::string name = target.filename().string();
    // Tested before any folder, since a temporary counts by its name wherever it lies.
    if (is_temporary(name))
        return own_file::temporary;
    // Compared by identity and by text: the identity test fails while the folder does not exist,
    // and the text test still matches then.
    const fs::path folder = as_path(folder_);
    // In the settings folder, by name, whether or not the file exists yet.
    if (same(target.parent_path(), folder) || target.parent_path() == folder.lexically_normal())
        if (const own_file found = by_name(name); found != own_file::none)
            return found;
    // Another name of one of them, anywhere.
    for (const std::string_view own : {settings_name, recent_list_name, lock_name, auto_save_name})
        if (same(target, folder / own))
            return by_name(own);
    for (const auto& [number, recovered_file] : recovered())
        if (same(target, as_path(recovered_file)))
            return own_file::recovered;
    // Kept copies can lie outside the settings folder, where by_name is not asked, so the record
    // is what identifies them there.
    for (const kept_copy_record& record : kept_copy_records())
        if (same(target, as_path(record.copy)))
            return own_file::kept_copy;
    return own_file::none;
}

std::vector<std::string> own_files::untold_kept_copies(const std::string& path) {
    std::vector<std::string> told;
    for (const kept_copy_record& record : kept_copy_records())
        if (record.told)
            told.push_back(record.copy);
    std::vector<std::string> untold;
    // Matching is by exact path text. A copy is left out only when a record with the same spelling
    // is marked told; the others keep the order kept_copies gave them.
    for (std::string& copy : kept_copies(path))
        if (std::find(told.begin(), told.end(), copy) == told.end())
            untold.push_back(std::move(copy));
    return untold;
}

std::optional<std::string> read_or_kept_copy(const std::string& path,
                                             const std::function<bool(const std::string&)>& read) {
    // The callback can run several times, once for each candidate until one returns true, so it
    // must cope with being called again after a failure. A result different from the given path
    // tells the caller that a kept copy was used.
    if (read(path))
        return path;
    // A write that never ended kept what the file held before.
    for (const std::string& copy : kept_copies(path))
        if (read(copy))
            return copy;
    return std::nullopt;
}

} // namespace zov
