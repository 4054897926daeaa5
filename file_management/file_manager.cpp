#include "file_management/file_manager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "core/file_paths.h"
#include "file_management/file_log.h"
#include "file_management/json_text.h"

ZOV_DEFINE_LOGGER(files_log, "FILE_MANAGER");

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

bool remove_quietly(const std::string& path) {
    try {
        return mini_pals::remove_file(path);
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
      auto_save_path(fmt::format("{}/auto_save.zov3", configuration_folder)), pool(pool_) {
    log_as(files_log, "zov::file_manager::file_manager", spdlog::level::info, "working path {}",
           recent_files_path);
    read_recent_files();
}

file_manager::~file_manager() {
    wait_for_auto_save();
}

void file_manager::read_recent_files() {
    std::string text;
    const auto got = read_file_capped(recent_files_path, max_settings_file_size, text);
    if (got == file_read_result::not_opened) {
        log_as(files_log, read_list_function, spdlog::level::info, "file does not exist {}",
               recent_files_path);
        return;
    }
    try {
        if (got == file_read_result::too_large)
            throw nlohmann::json::other_error::create(501, "file larger than 16 MiB", nullptr);
        if (got != file_read_result::ok)
            throw nlohmann::json::other_error::create(501, "file cannot be read", nullptr);
        const auto value = parse_json_text(text);
        entries = value.get<std::vector<recent_file_entry>>();
    } catch (const nlohmann::json::exception& e) {
        log_as(files_log, read_list_function, spdlog::level::err, "json exception on read of path {}: {}",
               recent_files_path, e.what());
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

bool file_manager::save_file(const persisted_file& document, std::string_view path, std::error_code& error) {
    if (!write_document(document, path, error))
        return false;
    note_saved(path, document.info);
    return true;
}

bool file_manager::save_file(const persisted_file& document, std::string_view path) {
    std::error_code ignored;
    return save_file(document, path, ignored);
}

void file_manager::update_auto_save(const file& document) {
    wait_for_auto_save();
    auto_save_done = pool.emplace_rt(
        [copy = file(document), path = auto_save_path] { return write_document(copy, path); });
}

bool file_manager::auto_save_on_step(const file& document) {
    if (!auto_save_due(document.profile_progress))
        return false;
    update_auto_save(document);
    return true;
}

std::future<file> file_manager::open_auto_save() {
    return pool.emplace_rt([path = auto_save_path]() -> file {
        auto document = read<file>(path);
        if (!document)
            throw std::runtime_error("failure to read auto save");
        return std::move(*document);
    });
}

void file_manager::wait_for_auto_save() {
    if (!auto_save_done.valid())
        return;
    worker_threadpool::wait(auto_save_done);
    try {
        (void)auto_save_done.get();
    } catch (const std::exception& e) {
        // Nobody is told about a failed auto-save; the next one tries again.
        ZOV_WARN(files_log, "auto-save failed: {}", e.what());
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

void file_manager::note_saved(std::string_view path, const device_description& info) {
    wait_for_auto_save();
    remove_quietly(auto_save_path);
    auto entry = make_entry(path, info);
    const auto it = find_entry(path);
    if (it != entries.end())
        *it = std::move(entry);
    else
        entries.insert(entries.begin(), std::move(entry));
    write_recent_files(recent_files_path);
}

} // namespace zov
