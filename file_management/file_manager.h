#pragma once
// The user's documents apart from their format: the recently used list and its
// file, opening and saving with the list kept up to date, and the auto-save
// copy written in the background on every wizard step.
//
// Work recovered from an earlier run (an auto-save it left behind) is moved
// aside at start under a name of its own ("recovered_<n>.zov3" beside the
// auto-save), so that this run's auto-saves and the saves, closes and quits
// that delete them never touch it; it goes only when the user saves it to a
// file or discards it. An auto-save that a killed write left torn is set aside
// with the copy of its old content that the write kept, read in its place.
//
// Threads: every member runs on the GUI thread; only the auto-save writes and
// reads and the writes of save_writer run on the worker pool, each on its own
// copy of the document. The GUI thread never waits for a disk write: what it
// shares with the writes is held only for moments, never across one.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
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

    // Replaces the list with the list file's content, else with the copy of it that a write which
    // never ended kept; errors keep the list.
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
    // list is updated and written. When it failed, `error` says why. Waits for
    // a running auto-save write: for callers that may wait (save_writer's job).
    bool save_file(const persisted_file& document, std::string_view path, std::error_code& error);
    bool save_file(const persisted_file& document, std::string_view path);
    // save_file in two halves, so that the write runs on the worker pool. The
    // writer converts and writes the copy, then lets the auto-save go (one
    // written meanwhile of later work stays; one of just the saved work goes) and
    // keeps the text as the saved document; it touches only what the auto-save
    // writes share. On the GUI
    // thread after it succeeded, record_saved lists the path and writes the list.
    std::function<bool(std::error_code&)> save_writer(std::shared_ptr<const persisted_file> document,
                                                      std::string path);
    void record_saved(std::string_view path, const device_description& info) { list_saved(path, info); }
    // Queues a write of a copy of the document to the auto-save file; never
    // waits. Writes run one at a time, and one queued before another that has
    // already been written is skipped. A document that holds just what was
    // last saved or opened deletes the auto-save instead: nothing is unsaved;
    // so does a write that finds, once written, that such a save committed or
    // the auto-save was dropped meanwhile.
    void update_auto_save(const file& document);
    // Whether `path` names the auto-save file.
    bool is_auto_save(std::string_view path) const;
    // Skips every write queued so far and deletes the auto-save file; never
    // waits: a write running meanwhile deletes what it wrote.
    void drop_auto_save();
    // The document as last saved or opened (its text as written), or none.
    void set_saved_document(std::shared_ptr<const std::string> text);
    // `step` runs on the worker before each write of the auto-save file, with
    // every lock the GUI thread takes released (a test holds the write there,
    // as a slow disk would).
    void run_before_auto_save_writes(std::function<void()> step);
    // Called on the worker when an auto-save write fails, with the reason;
    // once, until a write succeeds again.
    void on_auto_save_failure(std::function<void(std::error_code)> told);
    // After a wizard step: refreshes the auto-save when it is due (above).
    // Returns whether a write was queued.
    bool auto_save_on_step(const file& document);
    // Queues a read of the auto-save file; the future fails with "failure to
    // read auto save" when it cannot be read.
    std::future<file> open_auto_save();

    // Moves an auto-save left by an earlier run aside and returns every piece of
    // recovered work, oldest first. An auto-save that cannot be moved is listed
    // where it is.
    std::vector<std::string> set_aside_auto_save();
    // The recovered work set aside, oldest first.
    std::vector<std::string> recovered_files() const;
    // Queues a read of recovered work; fails as open_auto_save does.
    std::future<file> open_recovered(std::string path);
    // Reads recovered work; when a write that never ended left it torn, what it
    // held before, from the newest kept copy that reads. Any thread.
    static std::optional<file> read_recovered(const std::string& path);
    // Writes recovered work to `path` and lists it; only then does the recovered
    // file go. The auto-save of the open work stays.
    bool save_recovered(const file& document, const std::string& recovered, std::string_view path,
                        std::error_code& error);
    bool save_recovered(const file& document, const std::string& recovered, std::string_view path) {
        std::error_code ignored;
        return save_recovered(document, recovered, path, ignored);
    }
    // The GUI half of save_recovered, once write_document wrote the work to `path` elsewhere.
    void record_saved_recovered(const std::string& recovered, std::string_view path,
                                const device_description& info);
    // Recovered work that cannot be read, renamed where no start offers it again (its name with
    // ".unreadable" added, numbered when taken); the new path, or `recovered` when it stays.
    std::string set_aside_unreadable(const std::string& recovered);
    // Deletes recovered work; false when it could not be deleted.
    bool discard_recovered(const std::string& recovered);

    // Blocks until the last queued auto-save write has finished (or was skipped).
    void wait_for_auto_save();
    // Whether the last auto-save queued is of work kept: none was dropped since.
    bool auto_save_wanted() const;

    std::vector<recent_file_entry> entries; // index 0 was added last
    const std::string recent_files_path;
    const std::string auto_save_path;
    worker_threadpool& pool;
    std::future<bool> auto_save_done;

private:
    // The list in the file at `path`; false (the list unchanged) when it cannot be read.
    bool read_recent_list(const std::string& path);
    // What the GUI thread and the auto-save writes on the pool share.
    struct auto_save_state {
        // Guards the members up to file_lock; held for moments only, never across a disk
        // operation, so the GUI thread may take it.
        std::mutex lock;
        // The newest write done or skipped; older ones are skipped.
        std::uint64_t handled = 0;
        // Writes up to this one are not wanted: not started, they are skipped; written, they
        // delete what they wrote.
        std::uint64_t dropped = 0;
        // The saved or opened document, and what the auto-save file holds when this run wrote
        // it, both as compared.
        std::shared_ptr<const std::string> saved;
        std::shared_ptr<const std::string> written;
        bool failing = false;
        std::function<void(std::error_code)> told;
        std::function<void()> hold;
        // Held on the pool across each write and deletion of the file by a write or a save, so
        // that they follow one another; never taken on the GUI thread.
        std::mutex file_lock;
    };

    // One queued auto-save write, `number` in the queue; on the pool.
    static bool write_auto_save(auto_save_state& state, const std::string& path, const std::string& text,
                                std::uint64_t number);
    // The write of a save: the document converted and written, then the auto-save state
    // updated; `queued` is the last auto-save queued when the save began. Any thread.
    static bool write_saved(const persisted_file& document, const std::string& path,
                            const std::string& auto_save_path, auto_save_state& state, std::uint64_t queued,
                            std::error_code& error);
    // The first entry with exactly that path, front to back.
    std::vector<recent_file_entry>::iterator find_entry(std::string_view path);
    // Lists a path just written first, or refreshes its entry, and writes the list.
    void list_saved(std::string_view path, const device_description& info);
    // Skips every auto-save write queued so far; the file stays.
    void drop_auto_save_writes();
    // The recovered files with the numbers in their names, by number.
    std::vector<std::pair<std::uint64_t, std::string>> numbered_recovered_files() const;

    const std::string folder_;
    const std::shared_ptr<auto_save_state> auto_save_ = std::make_shared<auto_save_state>();
    std::uint64_t queued_ = 0;
};

} // namespace zov
