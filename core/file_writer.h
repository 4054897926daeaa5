#pragma once
// The program's one writer of files, off the window's thread. Every file has a
// lane of its own, run by a thread of its own while the lane has work, so a disk
// that stops answering holds only the writes of its own files: the auto-save
// never waits behind a document on a lost network folder, nor a save behind a
// hung auto-save.
//
// A file written whole keeps only its newest content not yet begun: a newer
// write replaces a queued one (never one already begun), and the replaced
// write is told the outcome of the one that replaced it. A file written piece
// by piece keeps every piece, in order.
//
// Nothing here waits without a bound. A lane's thread ("zov-writer") is never joined: one
// stuck in the kernel is left to the system, and the process may end without
// it. Outcomes are told on the lane's thread; the caller posts them to where
// they are wanted.
//
//   zov::file_writer& writer = zov::file_writer::shared();
//   writer.replace_content(path, zov::write_kind::settings, text,
//                          [gui](bool written, std::error_code) { gui->post(...); });
//   ...
//   writer.wait_until(deadline); // at the end: what is still queued or running is named by in_flight()

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zov {

// What a write is, for the end of the program to name it and choose whether to wait.
enum class write_kind {
    document,     // a Save or Save As of the user's work
    auto_save,    // the auto-save of work not saved, or its removal once unneeded
    recovered,    // the removal of recovered work that a save made unneeded
    settings,     // the settings file
    recent_list,  // the recent-file list
    report,       // a PDF report
    download,     // a downloaded file
    device_state, // what a simulated device holds, kept between runs
};

// A write queued or running.
struct write_entry {
    std::uint64_t id = 0;
    // The file written (or removed), as given.
    std::string path;
    write_kind kind = write_kind::document;
    // When it was queued (a write that replaced another: when that one was).
    std::chrono::steady_clock::time_point since;
    bool begun = false;
    // Running, but nobody needs it any more (abandon): waits may leave it out.
    bool abandoned = false;
};

class file_writer {
public:
    // Runs on the file's lane. True when the file was written; else `error` says why. An
    // exception is a failed write.
    using job = std::function<bool(std::error_code& error)>;
    // Told once on the lane's thread when the write ended (written or not), or from the thread
    // that abandoned it (false, operation_canceled). Must not wait: it posts.
    using outcome = std::function<void(bool written, std::error_code error)>;
    using selection = std::function<bool(const write_entry&)>;
    using clock = std::chrono::steady_clock;

    // `end_wait`: how long the destructor lets queued and running writes end.
    explicit file_writer(std::chrono::milliseconds end_wait = std::chrono::seconds(3));
    // close(now + end_wait) unless closed before.
    ~file_writer();
    file_writer(const file_writer&) = delete;
    file_writer& operator=(const file_writer&) = delete;

    // The program's writer, for every file it writes; closed by the end (close) or at exit.
    static file_writer& shared();

    // Writes a whole file by `write`; replaces the write of the same path queued and not begun,
    // whose outcome becomes this one's. Returns the write's id (0 when closed: told
    // operation_canceled at once). A write nobody needs (`needed` false: the removal of work the
    // user dropped) starts abandoned. Any thread.
    std::uint64_t replace(std::string path, write_kind kind, job write, outcome told = {},
                          bool needed = true);
    // replace with a job that writes `content` as the user's file (write_file_atomically).
    std::uint64_t replace_content(std::string path, write_kind kind, std::string content, outcome told = {});
    // A piece of a file written piece by piece: runs after every write of the same path queued
    // before it and is never replaced.
    std::uint64_t append(std::string path, write_kind kind, job write, outcome told = {});

    // The newest content given to replace_content for `path` that is not yet on the disk (queued
    // or being written), so that a read sees the last write asked for. Any thread.
    std::optional<std::string> newest_content(const std::string& path) const;

    // Every write queued or running, oldest first. Any thread.
    std::vector<write_entry> in_flight() const;
    // Whether a write of `path` is queued or running.
    bool busy(const std::string& path) const;
    // Drops the queued writes that `which` picks (told false, operation_canceled) and marks the
    // running ones it picks abandoned. Returns how many it picked. Any thread.
    std::size_t abandon(const selection& which);
    // Waits until no write that `which` picks (every one when empty) is queued or running, or the
    // deadline passes; true when none is left. Abandoned running writes count only when
    // `which` picks them. Never on a lane's thread.
    bool wait_until(clock::time_point deadline, const selection& which = {}) const;
    bool wait_for(std::chrono::milliseconds limit, const selection& which = {}) const {
        return wait_until(clock::now() + limit, which);
    }
    // Refuses new writes, lets the queued and running ones end until `deadline`, then drops what
    // is still queued; a lane still running is left to end on its own, and tells nobody.
    // Returns whether every write ended. Any thread but a lane's.
    bool close(clock::time_point deadline);

    // What `kind` is called in the log and in messages to the end.
    static const char* name(write_kind kind);

    struct state;

private:
    std::uint64_t queue(std::string path, write_kind kind, job write, outcome told, bool whole,
                        std::shared_ptr<const std::string> content, bool needed = true);

    const std::chrono::milliseconds end_wait_;
    const std::shared_ptr<state> state_;
};

} // namespace zov
