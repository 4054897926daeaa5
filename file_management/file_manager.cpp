#include "file_management/file_manager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "core/atomic_file_writer.h"
#include "core/file_paths.h"
#include "file_management/file_log.h"
#include "file_management/json_text.h"

ZOV_DEFINE_LOGGER(file_manager_log, "FILE_MANAGER");

namespace zov {

using files_detail::log_as;

namespace {

constexpr const char* read_list_function = "zov::file_manager::read_recent_files";

// The list holds paths as shown: a name that is not text on the disk (bytes
// that are not UTF-8) is listed with U+FFFD, which leads back to it on opening.
recent_file_entry make_entry(std::string_view path, const device_description& info) {
    std::string shown = shown_path(path);
    return {recent_file_name(shown), std::move(shown), ticks_since_epoch_now(), info};
}

constexpr std::string_view recovered_prefix = "recovered_";
constexpr std::string_view recovered_suffix = ".zov3";

// The number a recovered file's name carries ("recovered_12.zov3" gives 12); none for other names.
std::optional<std::uint64_t> recovered_number(std::string_view name) {
    if (name.size() <= recovered_prefix.size() + recovered_suffix.size() ||
        name.substr(0, recovered_prefix.size()) != recovered_prefix ||
        name.substr(name.size() - recovered_suffix.size()) != recovered_suffix)
        return std::nullopt;
    const std::string_view digits =
        name.substr(recovered_prefix.size(), name.size() - recovered_prefix.size() - recovered_suffix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

// Applying a configuration stamps the time it was applied, also on the copy a save or an auto-save
// makes of what a step shows: work that differs from the saved only in that time holds nothing
// unsaved. The text without that value, for comparing.
std::string comparable(std::string text) {
    constexpr std::string_view key = "\"measurement_date\":";
    const auto at = text.find(key);
    if (at == std::string::npos)
        return text;
    const auto from = at + key.size();
    auto to = from;
    while (to < text.size() && (text[to] == '-' || (text[to] >= '0' && text[to] <= '9')))
        ++to;
    text.erase(from, to - from);
    return text;
}

bool remove_quietly(const std::string& path) {
    try {
        return mini_pals::remove_file(path);
    } catch (const std::exception&) {
        return false;
    }
}

// Whether two paths name one file; false when either cannot be looked at.
bool same_file(const std::string& a, std::string_view b) {
    try {
        std::error_code error;
        return std::filesystem::equivalent(mini_pals::utf8_to_path(a),
                                           mini_pals::utf8_to_path(std::string(b)), error);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool auto_save_due(const profile_stages_t& profile_progress) {
    return !profile_progress.empty() &&
           std::all_of(profile_progress.begin(), profile_progress.end(),
                       [](const auto& entry) { return entry.second >= profile_stage::measuring; });
}

file_manager::file_manager(std::string_view configuration_folder, worker_threadpool& pool_)
    : recent_files_path(fmt::format("{}/recent_files.json", configuration_folder)),
      auto_save_path(fmt::format("{}/auto_save.zov3", configuration_folder)), pool(pool_),
      folder_(configuration_folder) {
    log_as(file_manager_log, "zov::file_manager::file_manager", spdlog::level::info, "working path {}",
           recent_files_path);
    read_recent_files();
}

file_manager::~file_manager() {
    wait_for_auto_save();
    // A write still queued is skipped and tells nobody.
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->handled = std::max(auto_save_->handled, queued_);
    auto_save_->told = nullptr;
}

void file_manager::read_recent_files() {
    if (read_recent_list(recent_files_path))
        return;
    // A write that never ended kept the list as it was before.
    for (const std::string& copy : kept_copies(recent_files_path))
        if (read_recent_list(copy)) {
            log_as(file_manager_log, read_list_function, spdlog::level::info,
                   "read {} from {}, kept by a write that never ended", recent_files_path, copy);
            return;
        }
}

bool file_manager::read_recent_list(const std::string& path) {
    std::string text;
    const auto got = read_file_capped(path, max_settings_file_size, text);
    if (got == file_read_result::not_opened) {
        log_as(file_manager_log, read_list_function, spdlog::level::info, "file does not exist {}", path);
        return false;
    }
    try {
        if (got == file_read_result::too_large)
            throw nlohmann::json::other_error::create(501, "file larger than 16 MiB", nullptr);
        if (got != file_read_result::ok)
            throw nlohmann::json::other_error::create(501, "file cannot be read", nullptr);
        const auto value = parse_json_text(text);
        entries = value.get<std::vector<recent_file_entry>>();
        return true;
    } catch (const nlohmann::json::exception& e) {
        log_as(file_manager_log, read_list_function, spdlog::level::err,
               "json exception on read of path {}: {}", path, e.what());
        return false;
    }
}

bool file_manager::write_recent_files(std::string_view path) {
    return write_json_file(nlohmann::json(entries), path);
}

bool file_manager::remove_recent_file(std::string_view path, bool delete_file) {
    const auto it = find_entry(path);
    if (it != entries.end()) {
        entries.erase(it);
        write_recent_files(recent_files_path);
    }
    return delete_file ? remove_quietly(resolve_shown_path(std::string(path))) : true;
}

std::vector<recent_file_entry>::iterator file_manager::find_entry(std::string_view path) {
    const std::string shown = shown_path(path);
    return std::find_if(entries.begin(), entries.end(),
                        [&](const recent_file_entry& e) { return e.file_path == shown; });
}

std::optional<persisted_file> file_manager::open_file(std::string_view path) {
    auto document = read<persisted_file>(path);
    if (document)
        record_opened(path, document->info);
    return document;
}

bool file_manager::write_saved(const persisted_file& document, const std::string& path,
                               const std::string& auto_save_path, auto_save_state& state,
                               std::uint64_t queued, std::error_code& error) {
    std::string text = document_text(document);
    if (!write_file_atomically(path, text, error))
        return false;
    // A document saved over the auto-save file itself stays; writes queued before the save are skipped.
    if (same_file(auto_save_path, path)) {
        const std::lock_guard lock(state.lock);
        state.handled = std::max(state.handled, queued);
        return true;
    }
    auto kept = std::make_shared<const std::string>(comparable(std::move(text)));
    // No auto-save write runs between the look at the file and its deletion.
    const std::lock_guard file_lock(state.file_lock);
    bool unneeded = false;
    {
        const std::lock_guard lock(state.lock);
        // The file holds the work as it was when the save began (no later write ran), or just the
        // saved work (a write queued while the save ran): nothing unsaved is in it. One of other
        // later work keeps that work for recovery.
        unneeded = state.handled <= queued || (state.written && *state.written == *kept);
        state.dropped = std::max(state.dropped, queued);
        state.saved = std::move(kept);
        if (unneeded)
            state.written = nullptr;
    }
    if (unneeded)
        remove_quietly(auto_save_path);
    return true;
}

std::function<bool(std::error_code&)>
file_manager::save_writer(std::shared_ptr<const persisted_file> document, std::string path) {
    return [document = std::move(document), path = std::move(path), auto_save_path = auto_save_path,
            state = auto_save_, queued = queued_](std::error_code& error) {
        return write_saved(*document, path, auto_save_path, *state, queued, error);
    };
}

bool file_manager::save_file(const persisted_file& document, std::string_view path, std::error_code& error) {
    if (!write_saved(document, std::string(path), auto_save_path, *auto_save_, queued_, error))
        return false;
    list_saved(path, document.info);
    return true;
}

bool file_manager::save_file(const persisted_file& document, std::string_view path) {
    std::error_code ignored;
    return save_file(document, path, ignored);
}

void file_manager::update_auto_save(const file& document) {
    const std::uint64_t number = ++queued_;
    auto_save_done =
        pool.emplace_rt([copy = file(document), path = auto_save_path, state = auto_save_, number] {
            return write_auto_save(*state, path, document_text(copy), number);
        });
}

bool file_manager::write_auto_save(auto_save_state& state, const std::string& path, const std::string& text,
                                   std::uint64_t number) {
    const auto compared = std::make_shared<const std::string>(comparable(text));
    const std::lock_guard file_lock(state.file_lock);
    bool unsaved = false;
    std::function<void()> hold;
    {
        const std::lock_guard lock(state.lock);
        if (number <= state.handled || number <= state.dropped)
            return true;
        hold = state.hold;
        state.handled = number;
        unsaved = !state.saved || *state.saved != *compared;
        if (!unsaved) {
            state.written = nullptr;
            state.failing = false;
        }
    }
    if (!unsaved) {
        remove_quietly(path);
        return true;
    }
    if (hold)
        hold();
    std::error_code error;
    const bool written = write_file_atomically(path, text, error);
    bool unwanted = false;
    {
        const std::lock_guard lock(state.lock);
        if (written) {
            // Dropped, or the same work saved, while it was written: the file must not outlive that.
            unwanted = number <= state.dropped || (state.saved && *state.saved == *compared);
            state.written = unwanted ? nullptr : compared;
        } else {
            ZOV_WARN(file_manager_log, "the auto-save could not be written to {}: {}", path, error.message());
            if (!state.failing && state.told)
                state.told(error ? error : std::make_error_code(std::errc::io_error));
        }
        state.failing = !written;
    }
    if (unwanted)
        remove_quietly(path);
    return written;
}

bool file_manager::is_auto_save(std::string_view path) const {
    return same_file(auto_save_path, path);
}

void file_manager::drop_auto_save() {
    {
        const std::lock_guard lock(auto_save_->lock);
        auto_save_->dropped = queued_;
        auto_save_->written = nullptr;
    }
    // A write running now renames its file into place afterwards, sees the drop and deletes it.
    remove_quietly(auto_save_path);
}

bool file_manager::auto_save_wanted() const {
    const std::lock_guard lock(auto_save_->lock);
    return queued_ > auto_save_->dropped;
}

void file_manager::drop_auto_save_writes() {
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->handled = std::max(auto_save_->handled, queued_);
}

void file_manager::set_saved_document(std::shared_ptr<const std::string> text) {
    auto kept = text ? std::make_shared<const std::string>(comparable(*text)) : nullptr;
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->saved = std::move(kept);
}

void file_manager::run_before_auto_save_writes(std::function<void()> hold) {
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->hold = std::move(hold);
}

void file_manager::on_auto_save_failure(std::function<void(std::error_code)> told) {
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->told = std::move(told);
}

bool file_manager::auto_save_on_step(const file& document) {
    if (!auto_save_due(document.profile_progress))
        return false;
    update_auto_save(document);
    return true;
}

std::future<file> file_manager::open_auto_save() {
    return open_recovered(auto_save_path);
}

std::optional<file> file_manager::read_recovered(const std::string& path) {
    if (auto document = read<file>(path))
        return document;
    for (const std::string& copy : kept_copies(path)) {
        if (auto document = read<file>(copy)) {
            ZOV_INFO(file_manager_log, "{} cannot be read; what it held before is read from {}", path, copy);
            return document;
        }
    }
    return std::nullopt;
}

std::future<file> file_manager::open_recovered(std::string path) {
    return pool.emplace_rt([path = std::move(path)]() -> file {
        auto document = read_recovered(path);
        if (!document)
            throw std::runtime_error("failure to read auto save");
        return std::move(*document);
    });
}

std::vector<std::pair<std::uint64_t, std::string>> file_manager::numbered_recovered_files() const {
    std::vector<std::pair<std::uint64_t, std::string>> found;
    std::error_code error;
    std::filesystem::directory_iterator it(mini_pals::utf8_to_path(folder_), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto number = recovered_number(name);
        std::error_code status_error;
        if (number && it->is_regular_file(status_error))
            found.emplace_back(*number, fmt::format("{}/{}", folder_, name));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> file_manager::recovered_files() const {
    std::vector<std::string> paths;
    for (auto& [number, path] : numbered_recovered_files())
        paths.push_back(std::move(path));
    return paths;
}

std::vector<std::string> file_manager::set_aside_auto_save() {
    wait_for_auto_save();
    const auto found = numbered_recovered_files();
    std::vector<std::string> recovered;
    for (const auto& [number, path] : found)
        recovered.push_back(path);
    // Copies of the auto-save's old content that a killed write kept, oldest first.
    std::vector<std::string> copies = kept_copies(auto_save_path);
    std::reverse(copies.begin(), copies.end());
    std::string source = auto_save_path;
    if (!mini_pals::file_exists(auto_save_path)) {
        if (copies.empty())
            return recovered;
        // Only the copy is left: it is the work.
        source = copies.back();
        copies.pop_back();
    }
    const std::uint64_t next = found.empty() ? 1 : found.back().first + 1;
    const std::string aside = fmt::format("{}/{}{}{}", folder_, recovered_prefix, next, recovered_suffix);
    std::error_code error;
    std::filesystem::rename(mini_pals::utf8_to_path(source), mini_pals::utf8_to_path(aside), error);
    if (error) {
        ZOV_WARN(file_manager_log, "the auto-save could not be moved aside to {}: {}", aside,
                 error.message());
        recovered.push_back(source);
        return recovered;
    }
    recovered.push_back(aside);
    // The copies go with it, so that its read falls back on them and this run's auto-saves leave them.
    unsigned number = 1;
    for (const std::string& copy : copies) {
        while (mini_pals::file_exists(kept_copy_path(aside, number)))
            ++number;
        const std::string moved = kept_copy_path(aside, number++);
        std::filesystem::rename(mini_pals::utf8_to_path(copy), mini_pals::utf8_to_path(moved), error);
        if (error)
            ZOV_WARN(file_manager_log, "the auto-save's earlier content could not be moved aside to {}: {}",
                     moved, error.message());
    }
    return recovered;
}

bool file_manager::save_recovered(const file& document, const std::string& recovered, std::string_view path,
                                  std::error_code& error) {
    if (!write_document(document, path, error))
        return false;
    record_saved_recovered(recovered, path, document.info);
    return true;
}

void file_manager::record_saved_recovered(const std::string& recovered, std::string_view path,
                                          const device_description& info) {
    // Recovered work saved over its own file stays.
    if (!same_file(recovered, path))
        discard_recovered(recovered);
    list_saved(path, info);
}

std::string file_manager::set_aside_unreadable(const std::string& recovered) {
    if (recovered == auto_save_path)
        drop_auto_save_writes();
    try {
        // Its kept copies could not be read either; no later work takes them for its own.
        for (const std::string& copy : kept_copies(recovered)) {
            std::error_code error;
            std::filesystem::rename(mini_pals::utf8_to_path(copy),
                                    mini_pals::utf8_to_path(copy + ".unreadable"), error);
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string aside = attempt == 0 ? recovered + ".unreadable"
                                                   : fmt::format("{}.unreadable.{}", recovered, attempt);
            if (mini_pals::file_exists(aside))
                continue;
            std::error_code error;
            std::filesystem::rename(mini_pals::utf8_to_path(recovered), mini_pals::utf8_to_path(aside),
                                    error);
            if (!error)
                return aside;
            ZOV_WARN(file_manager_log, "unreadable recovered work could not be moved aside to {}: {}", aside,
                     error.message());
            break;
        }
    } catch (const std::exception& e) {
        ZOV_WARN(file_manager_log, "unreadable recovered work could not be moved aside: {}", e.what());
    }
    return recovered;
}

bool file_manager::discard_recovered(const std::string& recovered) {
    // Recovered work that could not be moved aside is still the auto-save file, whose copies a
    // write of this run may be making; the next start sets them aside with it.
    if (recovered == auto_save_path) {
        drop_auto_save();
        return !mini_pals::file_exists(auto_save_path);
    }
    // What the work held before a write that never ended goes with it.
    for (const std::string& copy : kept_copies(recovered))
        remove_quietly(copy);
    return remove_quietly(recovered);
}

void file_manager::wait_for_auto_save() {
    if (!auto_save_done.valid())
        return;
    worker_threadpool::wait(auto_save_done);
    try {
        (void)auto_save_done.get();
    } catch (const std::exception& e) {
        // A document that cannot be converted; the next auto-save tries again.
        ZOV_WARN(file_manager_log, "auto-save failed: {}", e.what());
    }
}

void file_manager::record_opened(std::string_view path, const device_description& info) {
    const auto it = find_entry(path);
    if (it != entries.end())
        it->last_access = ticks_since_epoch_now();
    else
        entries.insert(entries.begin(), make_entry(path, info));
    write_recent_files(recent_files_path);
}

void file_manager::list_saved(std::string_view path, const device_description& info) {
    auto entry = make_entry(path, info);
    const auto it = find_entry(path);
    if (it != entries.end())
        *it = std::move(entry);
    else
        entries.insert(entries.begin(), std::move(entry));
    write_recent_files(recent_files_path);
}

} // namespace zov
