#pragma once
// The user's documents apart from their format: the recently used list and its
// file, opening and saving with the list kept up to date, and the auto-save
// copy written in the background on every wizard step.
//
// Threads: every member runs on the GUI thread; only the auto-save writes and
// reads run on the worker pool, each on its own copy of the document.

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calculations/persisted_file.h"
#include "core/worker_threadpool.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/recent_file_entry.h"

namespace zov {

// Whether a wizard step should refresh the auto-save: only once every speaker
// profile of the document has left its first stage.
bool auto_save_due(const profile_stages_t& profile_progress);

class file_manager {
public:
    file_manager(std::string_view configuration_folder, worker_threadpool& pool);
    // Waits for a running auto-save write.
    ~file_manager();
    file_manager(const file_manager&) = delete;
    file_manager& operator=(const file_manager&) = delete;

    // Replaces the list with the list file's content; errors keep the list.
    void read_recent_files();
    const std::vector<recent_file_entry>& recent_files() const { return entries; }
    // Writes the list; false when the file could not be written.
    bool write_recent_files(std::string_view path);
    // Drops the first entry with that path and, when asked, deletes the file
    // (listed or not; a path as listed leads back to its file); false only when
    // the deletion failed. The list holds every path as shown (shown_path).
    bool remove_recent_file(std::string_view path, bool delete_file);

    // Reads a ZOV file; on success the list is touched and written.
    std::optional<persisted_file> open_file(std::string_view path);
    // The list half of open_file, for a caller that read the document on the
    // worker pool: refreshes the path's entry, or lists it first, and writes the list.
    void record_opened(std::string_view path, const device_description& info);
    // Writes the document; only when that succeeded the auto-save goes and the
    // list is updated and written. When it failed, `error` says why.
    bool save_file(const persisted_file& document, std::string_view path, std::error_code& error);
    bool save_file(const persisted_file& document, std::string_view path);
    // Queues a write of a copy of the document to the auto-save file, after
    // the previous one has finished.
    void update_auto_save(const file& document);
    // After a wizard step: refreshes the auto-save when it is due (above).
    // Returns whether a write was queued.
    bool auto_save_on_step(const file& document);
    // Queues a read of the auto-save file; the future fails with "failure to
    // read auto save" when it cannot be read.
    std::future<file> open_auto_save();

    // Blocks until the last queued auto-save write has finished.
    void wait_for_auto_save();

    std::vector<recent_file_entry> entries; // index 0 was added last
    const std::string recent_files_path;
    const std::string auto_save_path;
    worker_threadpool& pool;
    std::future<bool> auto_save_done;

private:
    // The first entry with exactly that path, front to back.
    std::vector<recent_file_entry>::iterator find_entry(std::string_view path);
    void note_saved(std::string_view path, const device_description& info);
};

} // namespace zov
