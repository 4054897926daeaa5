#pragma once
// Records the callbacks a procedure delivers, from any thread, and lets a test
// wait (for real, bounded) until an expected one has arrived.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/dispatch_queue.h"

namespace zov::testing {

class event_log {
public:
    // Notifies under the lock: a waiter that returns may destroy the log at once.
    void add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        changed.notify_all();
    }
    void clear() {
        std::lock_guard lock(mutex);
        events.clear();
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return events;
    }
    size_t count(const std::string& event) {
        std::lock_guard lock(mutex);
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    // Waits until `event` was recorded `times` times; false once a minute passes with no event
    // at all, a bound only a hang reaches: a run of many steps on a loaded machine keeps
    // recording as it goes, however long the whole takes.
    bool wait_for(const std::string& event, size_t times = 1) {
        std::unique_lock lock(mutex);
        const auto arrived = [&] {
            return static_cast<size_t>(std::count(events.begin(), events.end(), event)) >= times;
        };
        for (;;) {
            const size_t seen = events.size();
            if (!changed.wait_for(lock, std::chrono::seconds(60),
                                  [&] { return arrived() || events.size() != seen; }))
                return false;
            if (arrived())
                return true;
        }
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
};

// A started dispatch queue and the log its tasks report into. It owns the log
// and joins its worker before the log goes, so a late callback never reaches a
// dead log, wherever a fixture declares the dispatcher.
struct running_dispatcher {
    running_dispatcher() { queue.start(); }
    ~running_dispatcher() { queue.stop(); }
    running_dispatcher(const running_dispatcher&) = delete;
    running_dispatcher& operator=(const running_dispatcher&) = delete;

    // Returns once every task queued so far has run.
    void drain() {
        queue.sync_impl([] {});
    }
    event_log events;
    async_dispatch_queue queue;
};

// Waits (for real, up to a minute) until `proc` has no task left: a done
// callback arrives before its task has quite ended.
template <class Proc> bool wait_until_idle(Proc& proc) {
    for (int i = 0; i < 60000 && !proc.is_idle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return proc.is_idle();
}

} // namespace zov::testing
