#include "file_management/file_manager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "core/atomic_file_writer.h"
#include "core/disk_reads.h"
#include "core/file_paths.h"
#include "core/kept_copy_records.h"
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

file_manager::file_manager(std::string_view configuration_folder, worker_threadpool& pool_,
                           file_writer& writer_)
    : own_(std::string(configuration_folder)), recent_files_path(own_.recent_list_path()),
      auto_save_path(own_.auto_save_path()), pool(pool_), writer(writer_), folder_(configuration_folder) {
    log_as(file_manager_log, "zov::file_manager::file_manager", spdlog::level::info, "working path {}",
           recent_files_path);
    read_recent_files();
}

file_manager::~file_manager() {
    // Writes still queued or running end on their lanes (the work kept at the end reaches the disk
    // if the disk answers) and tell nobody.
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->told = nullptr;
    auto_save_->hold = nullptr;
}

void file_manager::read_recent_files() {
    const auto read = read_or_kept_copy(recent_files_path,
                                        [this](const std::string& path) { return read_recent_list(path); });
    if (read && *read != recent_files_path)
        log_as(file_manager_log, read_list_function, spdlog::level::info,
               "read {} from {}, kept by a write that never ended", recent_files_path, *read);
}

bool file_manager::read_recent_list(const std::string& path) {
    std::string text;
    // A list still being written is the newest.
    auto got = file_read_result::ok;
    if (auto pending = writer.newest_content(path))
        text = std::move(*pending);
    else {
        reaching_disk(path);
        got = read_file_capped(path, max_settings_file_size, text);
    }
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

void file_manager::write_recent_files() {
    writer.replace_content(recent_files_path, write_kind::recent_list, dump_compact(nlohmann::json(entries)));
}

bool file_manager::remove_recent_file(std::string_view path, bool delete_file) {
    const auto it = find_entry(path);
    if (it != entries.end()) {
        entries.erase(it);
        write_recent_files();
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
                               const std::string& auto_save_path,
                               const std::shared_ptr<auto_save_state>& state, file_writer& writer,
                               std::uint64_t queued, std::error_code& error) {
    std::string text = document_text(document);
    if (!write_file_atomically(path, text, error))
        return false;
    // A document saved over the auto-save file itself stays; writes queued before the save are skipped.
    if (same_file(auto_save_path, path)) {
        const std::lock_guard lock(state->lock);
        state->handled = std::max(state->handled, queued);
        if (state->next && state->next_number <= queued)
            state->next = nullptr;
        return true;
    }
    {
        const std::lock_guard lock(state->lock);
        // Writes queued before the save hold nothing the save does not; the file goes on its own
        // lane unless a later write holds other work (settle_auto_save).
        state->dropped = std::max(state->dropped, queued);
        state->saved = std::make_shared<const std::string>(comparable(std::move(text)));
    }
    queue_settle(writer, state, auto_save_path);
    return true;
}

std::function<bool(std::error_code&)>
file_manager::save_writer(std::shared_ptr<const persisted_file> document, std::string path) {
    return [document = std::move(document), path = std::move(path), auto_save_path = auto_save_path,
            state = auto_save_, &writer = writer, queued = queued_](std::error_code& error) {
        return write_saved(*document, path, auto_save_path, state, writer, queued, error);
    };
}

bool file_manager::save_file(const persisted_file& document, std::string_view path, std::error_code& error) {
    if (!write_saved(document, std::string(path), auto_save_path, auto_save_, writer, queued_, error))
        return false;
    list_saved(path, document.info);
    return true;
}

bool file_manager::save_file(const persisted_file& document, std::string_view path) {
    std::error_code ignored;
    return save_file(document, path, ignored);
}

void file_manager::update_auto_save(const file& document) {
    auto copy = std::make_shared<const file>(document);
    {
        const std::lock_guard lock(auto_save_->lock);
        // Only the newest copy waits: an older one not yet begun goes now.
        auto_save_->next = std::move(copy);
        auto_save_->next_number = ++queued_;
    }
    queue_settle(writer, auto_save_, auto_save_path);
}

void file_manager::queue_settle(file_writer& writer, const std::shared_ptr<auto_save_state>& state,
                                const std::string& path, bool needed) {
    writer.replace(
        path, write_kind::auto_save,
        [state, path](std::error_code& error) { return settle_auto_save(*state, path, error); }, {}, needed);
}

bool file_manager::settle_auto_save(auto_save_state& state, const std::string& path, std::error_code& error) {
    std::shared_ptr<const file> next;
    std::uint64_t number = 0;
    bool unneeded = false;
    {
        const std::lock_guard lock(state.lock);
        next = std::exchange(state.next, nullptr);
        number = state.next_number;
        if (!next || number <= state.dropped) {
            // The file holds the work as it was when a save began or the work was dropped (no later
            // write ran), or just the saved work: nothing unsaved is in it. One of other later work
            // keeps that work for recovery.
            unneeded = state.handled <= state.dropped ||
                       (state.written && state.saved && *state.written == *state.saved);
            if (unneeded)
                state.written = nullptr;
            next = nullptr;
        }
        if (next)
            state.taken = number;
    }
    if (next)
        return write_auto_save(state, path, document_text(*next), number, error);
    if (unneeded)
        remove_quietly(path);
    return true;
}

bool file_manager::write_auto_save(auto_save_state& state, const std::string& path, const std::string& text,
                                   std::uint64_t number, std::error_code& error) {
    const auto compared = std::make_shared<const std::string>(comparable(text));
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
    // Dropped while held or written, it never takes the path: a program ending before it could
    // delete the file again would leave dropped work for the next start to offer.
    const auto dropped = [&] {
        const std::lock_guard lock(state.lock);
        return number <= state.dropped;
    };
    if (dropped())
        return true;
    atomic_file file(path);
    bool written = file.is_open() && file.write(text) && file.finish();
    if (written && dropped())
        return true;
    written = written && file.commit();
    error = file.error();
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
        auto_save_->next = nullptr;
    }
    // Nobody waits for a write of dropped work. A write running now renames its file into place
    // afterwards, sees the drop and deletes it; else the deletion queued here does.
    // Work of an earlier run being set aside on the same lane is not this run's to drop.
    writer.abandon([path = auto_save_path](const write_entry& e) {
        return e.path == path && e.kind == write_kind::auto_save;
    });
    queue_settle(writer, auto_save_, auto_save_path, false);
}

void file_manager::drop_auto_save_writes() {
    const std::lock_guard lock(auto_save_->lock);
    auto_save_->handled = std::max(auto_save_->handled, queued_);
    auto_save_->next = nullptr;
}

bool file_manager::auto_save_holds_unsaved_work() const {
    const std::lock_guard lock(auto_save_->lock);
    return (auto_save_->next && auto_save_->next_number > auto_save_->dropped) ||
           std::max(auto_save_->handled, auto_save_->taken) > auto_save_->dropped;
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
    std::optional<file> document;
    const auto read_from = read_or_kept_copy(path, [&document](const std::string& from) {
        document = read<file>(from);
        return document.has_value();
    });
    if (read_from && *read_from != path)
        ZOV_INFO(file_manager_log, "{} cannot be read; what it held before is read from {}", path,
                 *read_from);
    return document;
}

std::future<file> file_manager::open_recovered(std::string path) {
    return pool.emplace_rt([path = std::move(path)]() -> file {
        auto document = read_recovered(path);
        if (!document)
            throw std::runtime_error("failure to read auto save");
        return std::move(*document);
    });
}

std::vector<std::string> file_manager::recovered_files() const {
    std::vector<std::string> paths;
    for (auto& [number, path] : own_.recovered())
        paths.push_back(std::move(path));
    return paths;
}

std::vector<std::string> file_manager::set_aside_auto_save() {
    wait_for_auto_save();
    return move_auto_save_aside(own_);
}

void file_manager::set_aside_auto_save(std::function<void(std::vector<std::string>)> done) {
    // On the auto-save's lane, so that no auto-save of this run replaces the work before it is aside.
    auto found = std::make_shared<std::vector<std::string>>();
    queue_recovered_work(
        auto_save_path,
        [own = own_, found] {
            *found = move_auto_save_aside(own);
            return true;
        },
        [found, done = std::move(done)](bool) { done(std::move(*found)); });
}

std::vector<std::string> file_manager::move_auto_save_aside(const own_files& own) {
    const std::string auto_save_path = own.auto_save_path();
    const auto found = own.recovered();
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
    const std::string aside = own.recovered_path(next);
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
        // Recorded under its new name before it has it: a kill between leaves it known.
        if (!record_kept_copy(moved, aside))
            continue;
        std::filesystem::rename(mini_pals::utf8_to_path(copy), mini_pals::utf8_to_path(moved), error);
        if (error)
            ZOV_WARN(file_manager_log, "the auto-save's earlier content could not be moved aside to {}: {}",
                     moved, error.message());
        forget_kept_copy(error ? moved : copy);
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
    if (recovered == auto_save_path)
        drop_auto_save();
    else
        // Recovered work saved over its own file stays.
        queue_recovered_work(recovered, [recovered, path = std::string(path)] {
            return same_file(recovered, path) || remove_recovered(recovered);
        });
    list_saved(path, info);
}

void file_manager::set_aside_unreadable(const std::string& recovered, std::function<void(std::string)> done) {
    // This run's auto-saves queued before it do not replace the file before it is aside.
    if (recovered == auto_save_path)
        drop_auto_save_writes();
    auto aside = std::make_shared<std::string>(recovered);
    queue_recovered_work(
        recovered,
        [aside, recovered] {
            *aside = move_unreadable(recovered);
            return true;
        },
        [aside, done = std::move(done)](bool) { done(std::move(*aside)); });
}

std::string file_manager::move_unreadable(const std::string& recovered) {
    try {
        // Its kept copies could not be read either; no later work takes them for its own.
        for (const std::string& copy : kept_copies(recovered)) {
            std::error_code error;
            std::filesystem::rename(mini_pals::utf8_to_path(copy),
                                    mini_pals::utf8_to_path(copy + ".unreadable"), error);
            if (!error)
                forget_kept_copy(copy);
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

void file_manager::discard_recovered(const std::string& recovered, std::function<void(bool)> done) {
    if (recovered == auto_save_path) {
        // Recovered work that could not be moved aside is still the auto-save file, whose copies a
        // write of this run may be making; the next start sets them aside with it. The removal
        // drop_auto_save queues on the auto-save's lane runs before this look.
        drop_auto_save();
        queue_recovered_work(
            recovered, [recovered] { return !mini_pals::file_exists(recovered); }, std::move(done));
        return;
    }
    queue_recovered_work(
        recovered, [recovered] { return remove_recovered(recovered); }, std::move(done));
}

void file_manager::run_before_recovered_work(std::function<void()> step) {
    const std::lock_guard lock(recovered_hold_->lock);
    recovered_hold_->step = std::move(step);
}

void file_manager::queue_recovered_work(const std::string& path, std::function<bool()> work,
                                        std::function<void(bool)> done) {
    writer.append(
        path, write_kind::recovered,
        [hold = recovered_hold_, work = std::move(work)](std::error_code&) {
            std::function<void()> step;
            {
                const std::lock_guard lock(hold->lock);
                step = hold->step;
            }
            if (step)
                step();
            return work();
        },
        [done = std::move(done)](bool worked, std::error_code) {
            if (done)
                done(worked);
        });
}

bool file_manager::remove_recovered(const std::string& recovered) {
    // What the work held before a write that never ended goes with it.
    for (const std::string& copy : kept_copies(recovered))
        if (remove_quietly(copy))
            forget_kept_copy(copy);
    return remove_quietly(recovered);
}

bool file_manager::wait_for_auto_save(std::chrono::milliseconds limit) const {
    return writer.wait_for(limit, [path = auto_save_path](const write_entry& e) { return e.path == path; });
}

bool file_manager::wait_for_writes(std::chrono::milliseconds limit) const {
    return writer.wait_for(limit, [this](const write_entry& e) {
        return e.path == auto_save_path || e.path == recent_files_path;
    });
}

void file_manager::record_opened(std::string_view path, const device_description& info) {
    const auto it = find_entry(path);
    if (it != entries.end())
        it->last_access = ticks_since_epoch_now();
    else
        entries.insert(entries.begin(), make_entry(path, info));
    write_recent_files();
}

void file_manager::list_saved(std::string_view path, const device_description& info) {
    auto entry = make_entry(path, info);
    const auto it = find_entry(path);
    if (it != entries.end())
        *it = std::move(entry);
    else
        entries.insert(entries.begin(), std::move(entry));
    write_recent_files();
}

} // namespace zov
