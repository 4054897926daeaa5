/*
 * Carries out file writes on background threads, with one lane per path. A lane has at most one
 * thread, so writes to one path run in order while different paths proceed side by side. queue
 * adds a write and starts the thread if the lane has none; run_lane works until the lane is empty
 * and then removes it. state::lock guards the lanes, and a separate lock, telling, covers the
 * calls to outcomes. The threads share ownership of the state, so it outlives the file_writer
 * while one of them still runs.
 */
#include "core/file_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <pthread.h>

#include "core/atomic_file_writer.h"
#include "core/named_logger.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(file_writer_log, "FILE_WRITER");

namespace zov {

namespace {

struct queued_write {
    write_entry entry;
    file_writer::job write;
    // The outcomes of this write and of the writes it replaced.
    std::vector<file_writer::outcome> told;
    // Set for writes that give the file's complete content. Such a write may take the place of a
    // queued one that is also whole.
    bool whole = false;
    // The text to be written, held only for replace_content; newest_content answers from it.
    std::shared_ptr<const std::string> content;
};

struct lane {
    std::deque<queued_write> queued;
    // A copy of the entry being written, so that other threads can read or mark it under the lock
    // while the lane's thread works on its own.
    std::optional<write_entry> running;
    std::shared_ptr<const std::string> running_content;
    // Set under the lock before the thread is made, and cleared when the thread leaves or could
    // not be made.
    bool has_thread = false;
};

} // namespace

struct file_writer::state {
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    // The key is the path exactly as given. Two spellings of the same file get two lanes, with no
    // order between their writes.
    std::map<std::string, lane> lanes;
    // The first write gets 1, which leaves 0 free to mean that a write was refused.
    std::uint64_t last_id = 0;
    bool closed = false;
    // Outcomes are told under this lock, so that once close has taken it none is told any more.
    std::recursive_mutex telling;
    bool silent = false;
};

namespace {

using state = file_writer::state;

void tell(state& s, std::vector<file_writer::outcome>& told, bool written, std::error_code error) {
    // The mutex is recursive, so an outcome may itself call abandon or replace, which can come
    // back here on the same thread. Callers must not hold state::lock, since such an outcome would
    // need it.
    const std::lock_guard lock(s.telling);
    if (s.silent)
        return;
    for (auto& outcome : told)
        if (outcome) {
            // Caught for each outcome separately, so that one that throws does not keep the rest
            // from being told.
            try {
                outcome(written, error);
            } catch (const std::exception& e) {
                ZOV_ERROR(file_writer_log, "the outcome of a write failed: {}", e.what());
            }
        }
}

bool run_write(const queued_write& w, std::error_code& error) {
    try {
        if (w.write(error))
            return true;
    } catch (const std::exception& e) {
        ZOV_WARN(file_writer_log, "the write of {} failed: {}", w.entry.path, e.what());
    }
    // A job may return false or throw without setting a code; the outcomes then get io_error, so a
    // failure does not arrive with an empty error.
    if (!error)
        error = std::make_error_code(std::errc::io_error);
    return false;
}

// The body of a lane's thread: the lane's writes one after another, until none is queued.
void run_lane(const std::shared_ptr<state>& s, const std::string& path) {
    std::unique_lock lock(s->lock);
    for (;;) {
        lane& l = s->lanes[path];
        // The test and the removal happen under the same lock as queue's look at has_thread. A new
        // write is therefore either seen here or finds no lane and starts a new thread; it cannot
        // be left behind.
        if (l.queued.empty()) {
            l.has_thread = false;
            s->lanes.erase(path);
            s->changed.notify_all();
            return;
        }
        queued_write w = std::move(l.queued.front());
        // Once out of the queue, this write can no longer be replaced or dropped. A newer one for
        // the same path waits behind it.
        l.queued.pop_front();
        w.entry.begun = true;
        l.running = w.entry;
        l.running_content = w.content;
        lock.unlock();
        std::error_code error;
        const bool written = run_write(w, error);
        if (!written)
            ZOV_WARN(file_writer_log, "{} {} not written: {}", file_writer::name(w.entry.kind), w.entry.path,
                     error.message());
        // Frees what the job captured before the outcomes are told, and without the lock, as those
        // destructors may run code of their own.
        w.write = nullptr;
        tell(*s, w.told, written, error);
        w.told.clear();
        lock.lock();
        // Looked up afresh after the time without the lock. The lane is still there, because the
        // other methods do not erase one with a running write.
        lane& after = s->lanes[path];
        // Cleared only after the outcomes were told, so a wait that counts this write does not end
        // before them. An outcome that waits for its own write would for the same reason wait
        // until its deadline.
        after.running.reset();
        after.running_content = nullptr;
        s->changed.notify_all();
    }
}

bool pick(const file_writer::selection& which, const write_entry& entry) {
    // Without a selection, a write marked abandoned is not counted, so a disk that hangs on it
    // does not hold up the wait.
    return which ? which(entry) : !entry.abandoned;
}

// Whether a write that `which` picks is queued or running.
bool any_picked(const state& s, const file_writer::selection& which) {
    // The caller holds s.lock. The selection runs under it too and must not call the writer.
    for (const auto& [path, l] : s.lanes) {
        if (l.running && pick(which, *l.running))
            return true;
        for (const auto& w : l.queued)
            if (pick(which, w.entry))
                return true;
    }
    return false;
}

std::error_code cancelled() {
    return std::make_error_code(std::errc::operation_canceled);
}

} // namespace

file_writer::file_writer(std::chrono::milliseconds end_wait)
    : end_wait_(end_wait), state_(std::make_shared<state>()) {}

file_writer::~file_writer() {
    bool open = false;
    {
        const std::lock_guard lock(state_->lock);
        // After an explicit close there is no second wait. The lock is released before close,
        // which takes it itself.
        open = !state_->closed;
    }
    if (open)
        close(clock::now() + end_wait_);
}

file_writer& file_writer::shared() {
    // Made on first use and destroyed at the end of the program, where the destructor gives
    // remaining writes their last wait.
    static file_writer writer;
    return writer;
}

const char* file_writer::name(write_kind kind) {
    switch (kind) {
    case write_kind::document:
        return "save";
    case write_kind::auto_save:
        return "auto-save";
    case write_kind::recovered:
        return "recovered work";
    case write_kind::settings:
        return "settings";
    case write_kind::recent_list:
        return "recent-file list";
    case write_kind::report:
        return "report";
    case write_kind::download:
        return "download";
    case write_kind::device_state:
        return "simulated device's state";
    }
    // Reached by a value that matches no case; the switch has no default, so a compiler can point
    // out a kind without a name.
    return "write";
}

std::uint64_t file_writer::replace(std::string path, write_kind kind, job write, outcome told, bool needed) {
    return queue(std::move(path), kind, std::move(write), std::move(told), true, nullptr, needed);
}

std::uint64_t file_writer::replace_content(std::string path, write_kind kind, std::string content,
                                           outcome told) {
    auto text = std::make_shared<const std::string>(std::move(content));
    // The job gets its own copy of the path, which the next line moves away. The text is shared by
    // the job and newest_content instead of being copied for each.
    job write = [path, text](std::error_code& error) { return write_file_atomically(path, *text, error); };
    return queue(std::move(path), kind, std::move(write), std::move(told), true, std::move(text));
}

std::uint64_t file_writer::append(std::string path, write_kind kind, job write, outcome told) {
    // Not being whole, an append replaces nothing and also shields what is before it: a replace,
    // an append and another replace queued in turn all run, in that order.
    return queue(std::move(path), kind, std::move(write), std::move(told), false, nullptr);
}

std::uint64_t file_writer::queue(std::string path, write_kind kind, job write, outcome told, bool whole,
                                 std::shared_ptr<const std::string> content, bool needed) {
    // The path is copied into the entry, not moved, since the lane lookup, the thread and the
    // error message below still need it.
    queued_write w{
        {0, path, kind, clock::now(), false, !needed}, std::move(write), {}, whole, std::move(content)};
    w.told.push_back(std::move(told));
    std::uint64_t id = 0;
    bool start = false;
    {
        std::unique_lock lock(state_->lock);
        if (!state_->closed) {
            id = w.entry.id = ++state_->last_id;
            lane& l = state_->lanes[path];
            // Only the last queued write can be of the whole file: an earlier one was replaced.
            if (whole && !l.queued.empty() && l.queued.back().whole) {
                queued_write& older = l.queued.back();
                // The merged write keeps the oldest waiting time and every outcome, oldest first,
                // under its own new id. Three replaces queued at times 10, 12 and 15 before the
                // first begins become one write since 10 that tells three outcomes. older refers
                // to the back element, so it is emptied before the pop.
                w.entry.since = older.entry.since;
                w.told.insert(w.told.begin(), std::make_move_iterator(older.told.begin()),
                              std::make_move_iterator(older.told.end()));
                l.queued.pop_back();
            }
            l.queued.push_back(std::move(w));
            // Decided and recorded under one lock, so two callers for the same path cannot both
            // start a thread.
            start = !l.has_thread;
            l.has_thread = true;
            state_->changed.notify_all();
        }
    }
    if (id == 0) {
        // w is moved from only when the writer is open, so it still holds its outcome here. It is
        // told without state::lock held.
        tell(*state_, w.told, false, cancelled());
        return 0;
    }
    if (!start)
        return id;
    try {
        // Captures the shared state and a copy of the path, not this object, which may be gone
        // before the write ends.
        std::thread([s = state_, path] {
            // Named, so that the lanes alive can be told apart from other threads.
            pthread_setname_np(pthread_self(), "zov-writer");
            mini_pals::run_background_task([&s, &path] { run_lane(s, path); });
        }).detach();
    } catch (const std::exception& e) {
        ZOV_ERROR(file_writer_log, "no thread to write {}: {}", path, e.what());
        // Other callers may have queued here meanwhile, trusting has_thread. No thread will come
        // for their writes either, so the whole queue is refused and each outcome is told.
        std::deque<queued_write> refused;
        {
            const std::lock_guard lock(state_->lock);
            lane& l = state_->lanes[path];
            refused.swap(l.queued);
            l.has_thread = false;
            if (!l.running)
                state_->lanes.erase(path);
            state_->changed.notify_all();
        }
        for (auto& r : refused)
            tell(*state_, r.told, false, std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    // Also returned when no thread could be made: that failure is reported through the outcome,
    // and only a closed writer answers 0.
    return id;
}

std::optional<std::string> file_writer::newest_content(const std::string& path) const {
    const std::lock_guard lock(state_->lock);
    const auto it = state_->lanes.find(path);
    if (it == state_->lanes.end())
        return std::nullopt;
    // From the newest queued write back to the oldest, and then the running one. Writes queued by
    // replace or append carry no text and are passed over.
    for (auto w = it->second.queued.rbegin(); w != it->second.queued.rend(); ++w)
        if (w->content)
            return *w->content;
    if (it->second.running_content)
        return *it->second.running_content;
    return std::nullopt;
}

std::vector<write_entry> file_writer::in_flight() const {
    std::vector<write_entry> entries;
    {
        const std::lock_guard lock(state_->lock);
        for (const auto& [path, l] : state_->lanes) {
            if (l.running)
                entries.push_back(*l.running);
            for (const auto& w : l.queued)
                entries.push_back(w.entry);
        }
    }
    // The lanes come in the order of their paths; sorting by id restores the order of queuing
    // across them.
    std::sort(entries.begin(), entries.end(),
              [](const write_entry& a, const write_entry& b) { return a.id < b.id; });
    return entries;
}

bool file_writer::busy(const std::string& path) const {
    const std::lock_guard lock(state_->lock);
    // A lane exists from the first queued write until its thread finds nothing left, so this also
    // covers the moment between two writes.
    return state_->lanes.count(path) != 0;
}

std::size_t file_writer::abandon(const selection& which) {
    std::vector<queued_write> dropped;
    std::size_t picked = 0;
    {
        const std::lock_guard lock(state_->lock);
        for (auto& [path, l] : state_->lanes) {
            // The selection is called directly, so unlike in wait_until it must not be empty. It
            // runs under the lock and must not call the writer.
            if (l.running && which(*l.running)) {
                // A write that has begun cannot be taken back. It is only marked, its job goes on,
                // and its outcomes get the real result.
                l.running->abandoned = true;
                ++picked;
            }
            for (auto w = l.queued.begin(); w != l.queued.end();) {
                if (which(w->entry)) {
                    // Moved out so that the outcomes can be told after the lock is released. An
                    // emptied lane stays in the map for its thread to remove.
                    dropped.push_back(std::move(*w));
                    w = l.queued.erase(w);
                } else
                    ++w;
            }
        }
        // A waiter without a selection stops counting the writes just marked or dropped, so its
        // wait may now be over.
        state_->changed.notify_all();
    }
    picked += dropped.size();
    for (auto& w : dropped) {
        ZOV_INFO(file_writer_log, "{} {} abandoned before it began", name(w.entry.kind), w.entry.path);
        tell(*state_, w.told, false, cancelled());
    }
    return picked;
}

bool file_writer::wait_until(clock::time_point deadline, const selection& which) const {
    std::unique_lock lock(state_->lock);
    // False means that the deadline came while a picked write was still queued or running.
    return state_->changed.wait_until(lock, deadline, [&] { return !any_picked(*state_, which); });
}

bool file_writer::close(clock::time_point deadline) {
    {
        const std::lock_guard lock(state_->lock);
        // Closed before the wait, so that no new write can prolong it.
        state_->closed = true;
    }
    // Picks every write, the abandoned ones included, which an empty selection would pass over.
    const bool ended = wait_until(deadline, [](const write_entry&) { return true; });
    std::vector<queued_write> dropped;
    {
        const std::lock_guard lock(state_->lock);
        for (auto& [path, l] : state_->lanes) {
            if (l.running)
                ZOV_WARN(file_writer_log, "{} {} still runs at the end; left to the system",
                         name(l.running->kind), path);
            for (auto& w : l.queued) {
                ZOV_WARN(file_writer_log, "{} {} never began", name(w.entry.kind), path);
                // Kept until the function returns, so the jobs are destroyed outside both locks.
                // Their outcomes are not told.
                dropped.push_back(std::move(w));
            }
            l.queued.clear();
        }
        state_->changed.notify_all();
    }
    {
        // Taking this lock waits for an outcome being told on another thread. Once silent is set
        // no further call to tell reaches an outcome, so after close returns the objects they use
        // may go.
        const std::lock_guard lock(state_->telling);
        state_->silent = true;
    }
    return ended;
}

} // namespace zov
