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
// Threads: every member runs on the GUI thread. The list, the auto-save, the
// writes of save_writer and the moves and removals of recovered work are made by
// the writer (core/file_writer.h), each file in its own lane, from copies; the
// auto-save's reads run on the worker pool. The GUI thread never waits for a disk: what it shares with the
// writes is held only for moments, never across one.

#include <chrono>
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
#include "core/file_writer.h"
#include "core/worker_threadpool.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "file_management/own_files.h"
#include "file_management/recent_file_entry.h"

namespace zov {

// Whether a wizard step should refresh the auto-save: only once every speaker
// profile of the document has left its first stage.
bool auto_save_due(const profile_stages_t& profile_progress);

class file_manager {
public:
    file_manager(std::string_view configuration_folder, worker_threadpool& pool,
                 file_writer& writer = file_writer::shared());
    // Never waits: writes queued or running end on their own lanes, telling nobody.
    ~file_manager();
    file_manager(const file_manager&) = delete;
    file_manager& operator=(const file_manager&) = delete;

    // Replaces the list with the list last written (still being written, or in the list file), else
    // with the copy of it that a write which never ended kept; errors keep the list.
    void read_recent_files();
    const std::vector<recent_file_entry>& recent_files() const { return entries; }
    // Queues a write of the list; never waits. A newer list replaces one not yet begun.
    void write_recent_files();
    // Drops the first entry with that path and, when asked, deletes the file
    // (listed or not; a path as listed leads back to its file); false only when
    // the deletion failed. The list holds every path as shown (shown_path).
    bool remove_recent_file(std::string_view path, bool delete_file);

    // Reads a ZOV file; on success the list is touched and written.
    std::optional<persisted_file> open_file(std::string_view path);
    // The list half of open_file, for a caller that read the document on the
    // worker pool: refreshes the path's entry, or lists it first, and writes the list.
    void record_opened(std::string_view path, const device_description& info);
    // Writes the document here; only when that succeeded the auto-save goes and
    // the list is updated and written (both queued). When it failed, `error` says
    // why. For callers that may wait on the disk, never the GUI thread.
    bool save_file(const persisted_file& document, std::string_view path, std::error_code& error);
    bool save_file(const persisted_file& document, std::string_view path);
    // save_file in two halves, so that the write runs on the document's lane. The
    // job converts and writes the copy, keeps the text as the saved document and
    // queues the auto-save's removal on its own lane (one written meanwhile of
    // later work stays; one of just the saved work goes): the save ends once its
    // own file is written. On the GUI thread after it succeeded, record_saved
    // lists the path and writes the list.
    std::function<bool(std::error_code&)> save_writer(std::shared_ptr<const persisted_file> document,
                                                      std::string path);
    void record_saved(std::string_view path, const device_description& info) { list_saved(path, info); }
    // Queues a write of a copy of the document to the auto-save file; never
    // waits. Writes run one at a time; only the newest copy not yet begun is
    // kept, so nothing piles up while the disk hangs. A document that holds just what was
    // last saved or opened deletes the auto-save instead: nothing is unsaved;
    // so does a write that finds, once written, that such a save committed or
    // the auto-save was dropped meanwhile.
    void update_auto_save(const file& document);
    // Whether `path` names the auto-save file.
    bool is_auto_save(std::string_view path) const;
    // Abandons every write queued so far (a running one is marked abandoned: the
    // end does not wait for it) and queues the deletion of the auto-save file;
    // never waits: a write running meanwhile deletes what it wrote.
    void drop_auto_save();
    // The document as last saved or opened (its text as written), or none.
    void set_saved_document(std::shared_ptr<const std::string> text);
    // Whether the auto-save queued or last begun holds work given after the last save or drop:
    // without it, an auto-save write still running holds nothing that a save did not keep.
    bool auto_save_holds_unsaved_work() const;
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
    // where it is. Waits on the disk: never on the GUI thread.
    std::vector<std::string> set_aside_auto_save();
    // The same on the auto-save's lane, ahead of every write of this run's auto-save; `done` is
    // told there what it returned (nothing when the writer refused the work).
    void set_aside_auto_save(std::function<void(std::vector<std::string>)> done);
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
    // The GUI half of save_recovered, once write_document wrote the work to `path` elsewhere: the
    // recovered file's deletion and the list's write are queued.
    void record_saved_recovered(const std::string& recovered, std::string_view path,
                                const device_description& info);
    // Recovered work that cannot be read, renamed on its lane where no start offers it again (its
    // name with ".unreadable" added, numbered when taken); `done` is told there the path it has
    // now (`recovered` when it stays).
    void set_aside_unreadable(const std::string& recovered, std::function<void(std::string)> done);
    // Deletes recovered work on its lane; `done` is told there whether it went.
    void discard_recovered(const std::string& recovered, std::function<void(bool)> done = {});
    // `step` runs on the writer before each change of recovered work (a test holds it there, as
    // a disk that stops answering would).
    void run_before_recovered_work(std::function<void()> step);

    // Waits up to `limit` until no write or deletion of the auto-save file is queued or running;
    // true when none is. Not on the GUI thread but with a short limit.
    bool wait_for_auto_save(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    // Waits likewise for every write of this manager's files (the list, the auto-save).
    bool wait_for_writes(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    // Whether a write or deletion of the auto-save file is queued or running.
    bool auto_save_pending() const { return writer.busy(auto_save_path); }
    // How many auto-save writes were asked for so far.
    std::uint64_t auto_saves_queued() const { return queued_; }

    // The program's own files in its settings folder.
    const own_files& own() const { return own_; }

private:
    own_files own_;

public:
    std::vector<recent_file_entry> entries; // index 0 was added last
    const std::string recent_files_path;
    const std::string auto_save_path;
    worker_threadpool& pool;
    file_writer& writer;

private:
    // The list in the file at `path`; false (the list unchanged) when it cannot be read.
    bool read_recent_list(const std::string& path);
    // What the GUI thread and the auto-save writes on the pool share.
    struct auto_save_state {
        // Guards the members; held for moments only, never across a disk operation, so the GUI
        // thread may take it.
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
        // The newest copy queued and not yet begun, `next_number` in the queue.
        std::shared_ptr<const file> next;
        std::uint64_t next_number = 0;
        // The copy the lane took and converts, until its write counts as handled: the work it holds
        // is still on its way to the file meanwhile.
        std::uint64_t taken = 0;
    };

    // The job of the auto-save's lane: writes the newest copy queued, or, with none, deletes the
    // file when a save or a drop made it unneeded. The lane runs one at a time.
    static bool settle_auto_save(auto_save_state& state, const std::string& path, std::error_code& error);
    // Queues settle_auto_save on the auto-save's lane.
    static void queue_settle(file_writer& writer, const std::shared_ptr<auto_save_state>& state,
                             const std::string& path, bool needed = true);
    // One auto-save write, `number` in the queue; on the lane.
    static bool write_auto_save(auto_save_state& state, const std::string& path, const std::string& text,
                                std::uint64_t number, std::error_code& error);
    // The write of a save: the document converted and written, then the auto-save state
    // updated and its removal queued; `queued` is the last auto-save queued when the save began.
    // Any thread.
    static bool write_saved(const persisted_file& document, const std::string& path,
                            const std::string& auto_save_path, const std::shared_ptr<auto_save_state>& state,
                            file_writer& writer, std::uint64_t queued, std::error_code& error);
    // Deletes recovered work and the kept copies of what it held before; false when it stays.
    static bool remove_recovered(const std::string& recovered);
    // set_aside_unreadable's disk work.
    static std::string move_unreadable(const std::string& recovered);
    // set_aside_auto_save's disk work, once no write of this run's auto-save is queued before it.
    static std::vector<std::string> move_auto_save_aside(const own_files& own);
    // Queues `work` on the lane of `path` after what is queued there (never replaced), the hold
    // of run_before_recovered_work first; `done` is told whether it ran and returned true.
    void queue_recovered_work(const std::string& path, std::function<bool()> work,
                              std::function<void(bool)> done = {});
    // The first entry with exactly that path, front to back.
    std::vector<recent_file_entry>::iterator find_entry(std::string_view path);
    // Lists a path just written first, or refreshes its entry, and writes the list.
    void list_saved(std::string_view path, const device_description& info);
    // Skips every auto-save write queued so far; the file stays.
    void drop_auto_save_writes();

    const std::string folder_;
    const std::shared_ptr<auto_save_state> auto_save_ = std::make_shared<auto_save_state>();
    struct recovered_hold {
        std::mutex lock;
        std::function<void()> step;
    };
    const std::shared_ptr<recovered_hold> recovered_hold_ = std::make_shared<recovered_hold>();
    std::uint64_t queued_ = 0;
};

} // namespace zov
