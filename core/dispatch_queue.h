#pragma once
// The dispatcher of the procedures: one worker thread running queued tasks in order.

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "core/dispatcher.h"

namespace zov {

class async_dispatch_queue final : public dispatcher_t {
public:
    // Starts stopped; the owner calls start().
    async_dispatch_queue();
    // Stops the worker after its current task. Queued tasks are discarded and
    // a sync_impl caller waiting on one of them gets std::future_error.
    ~async_dispatch_queue();

    async_dispatch_queue(const async_dispatch_queue&) = delete;
    async_dispatch_queue& operator=(const async_dispatch_queue&) = delete;

    void start();
    // Joins the worker; queued tasks stay. Does nothing on the worker thread.
    void stop();

    // Called from a task of this queue, the task runs at once instead of waiting for itself.
    // An exception thrown by the task reaches the caller.
    void sync_impl(std::function<void()>&& task) override;
    // On the worker thread the task runs at once, before those already queued.
    void async_impl(std::function<void()>&& task) override;
    void run_until(std::function<bool()>& predicate) override;

    // Tasks waiting to run (tests and diagnostics).
    size_t pending_tasks() const;

private:
    void thread_loop();
    void run_task(std::function<void()>& task);
    // Takes the oldest task and runs it outside the lock.
    void run_oldest(std::unique_lock<std::mutex>& lock);
    bool on_worker_locked() const;

    std::thread worker_;
    std::condition_variable wake_up_;
    mutable std::mutex mutex_;
    std::list<std::function<void()>> tasks_;
    bool stopped_ = true;
    std::thread::id worker_id_;
};

} // namespace zov
