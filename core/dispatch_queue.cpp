/*
 * Runs queued tasks on a worker thread or, during run_until, on the calling thread. Both take the
 * front of tasks_ under mutex_ through run_oldest and run it with the mutex released. Queuing a
 * task and stopping notify wake_up_, on which the idle worker and run_until wait. Tasks left by
 * stop stay queued until a later start, run_until or the destructor deals with them.
 */
#include "core/dispatch_queue.h"

#include <exception>
#include <future>
#include <memory>

#include "core/log_escaping.h"
#include "core/named_logger.h"
#include "core/sync_call.h"

ZOV_DEFINE_LOGGER(dispatch_log, "DISPATCH");

namespace zov {

namespace {
// The queue whose task the calling thread is running, if any.
thread_local const async_dispatch_queue* running_queue = nullptr;
} // namespace

async_dispatch_queue::async_dispatch_queue() = default;

async_dispatch_queue::~async_dispatch_queue() {
    stop();
    // Swapped out so that the tasks are destroyed after the mutex is released: the destructors of
    // their captures may run code that takes it again.
    std::list<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    if (!dropped.empty())
        ZOV_INFO(dispatch_log, "discarding {} queued tasks", dropped.size());
}

void async_dispatch_queue::start() {
    std::lock_guard lock(mutex_);
    if (!stopped_)
        return;
    stopped_ = false;
    try {
        // The new thread blocks on mutex_ until start returns, so worker_id_ is set before the
        // first task can ask for it.
        worker_ = std::thread([this] { thread_loop(); });
    } catch (...) {
        stopped_ = true;
        throw;
    }
    worker_id_ = worker_.get_id();
}

// The caller holds mutex_. A default id means that there is no worker.
bool async_dispatch_queue::on_worker_locked() const {
    return worker_id_ != std::thread::id() && worker_id_ == std::this_thread::get_id();
}

void async_dispatch_queue::stop() {
    std::thread joining;
    {
        std::lock_guard lock(mutex_);
        if (on_worker_locked())
            return;
        stopped_ = true;
        wake_up_.notify_all();
        // Moved out under the lock but joined without it, because the worker needs the mutex to
        // see stopped_ and leave. worker_id_ stays until the join is over, so the last task is
        // still recognised as running on the worker.
        joining = std::move(worker_);
    }
    if (joining.joinable()) {
        const auto id = joining.get_id();
        joining.join();
        std::lock_guard lock(mutex_);
        // A start during the join may already have stored a new worker's id, which must be kept.
        if (worker_id_ == id)
            worker_id_ = std::thread::id();
    }
}

size_t async_dispatch_queue::pending_tasks() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void async_dispatch_queue::run_task(std::function<void()>& task) {
    // Saved and put back because a task of one queue may run inside a task of another, for example
    // through run_until.
    const async_dispatch_queue* outer = running_queue;
    running_queue = this;
    run_logging_escapes(task, dispatch_log, "dispatched task");
    running_queue = outer;
}

void async_dispatch_queue::run_oldest(std::unique_lock<std::mutex>& lock) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    run_task(task);
    // Destroyed before the lock is taken again: a task's captures may dispatch.
    task = nullptr;
    lock.lock();
}

void async_dispatch_queue::thread_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Tested before the queue, so stop takes effect after the current task even when more are
        // waiting.
        if (stopped_)
            return;
        if (tasks_.empty()) {
            wake_up_.wait(lock);
            continue;
        }
        run_oldest(lock);
        wake_up_.notify_all();
    }
}

void async_dispatch_queue::sync_impl(std::function<void()>&& task) {
    // The mark is set by run_task, so this also covers tasks that run_until runs on a thread other
    // than the worker.
    if (running_queue == this) {
        // Queuing would wait for the very thread that is waiting.
        task();
        return;
    }
    // A task discarded unrun answers false, so the caller is released instead of waiting for ever.
    auto call = std::make_shared<sync_call<bool>>(
        [t = std::move(task)] {
            t();
            return true;
        },
        [](std::promise<bool>& p) { p.set_value(false); });
    std::future<bool> ran = call->get_future();
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back([call] { call->run(); });
        wake_up_.notify_all();
    }
    // Leaves the queued task as the holder of the call. If that task is discarded, the call goes
    // with it and the wait below ends.
    call.reset();
    if (!ran.get())
        throw std::future_error(std::future_errc::broken_promise);
}

void async_dispatch_queue::async_impl(std::function<void()>&& task) {
    {
        std::lock_guard lock(mutex_);
        if (!on_worker_locked()) {
            tasks_.push_back(std::move(task));
            wake_up_.notify_all();
            return;
        }
    }
    // Run after the lock is released, since the task may dispatch to this queue again.
    run_task(task);
}

void async_dispatch_queue::run_until(std::function<bool()>& predicate) {
    // Ends the worker first, so that the tasks run on the calling thread. On the worker itself
    // stop does nothing, and the worker runs the loop below.
    stop();
    std::unique_lock lock(mutex_);
    // Every return, an exception from the predicate included, leaves the queue running.
    struct restart {
        async_dispatch_queue* q;
        std::unique_lock<std::mutex>& lock;
        ~restart() {
            // start locks the same non-recursive mutex, so it must be free by then. It may be free
            // already if an exception left run_oldest.
            if (lock.owns_lock())
                lock.unlock();
            q->start();
        }
    } restarter{this, lock};

    // The predicate is called with mutex_ held here and below, so it must not call the queue's
    // locking methods.
    if (predicate())
        return;
    for (;;) {
        wake_up_.wait(lock, [&] { return predicate() || !tasks_.empty(); });
        // An empty queue here means that the predicate held. If tasks are waiting, one runs before
        // the predicate decides again.
        if (tasks_.empty())
            return;
        run_oldest(lock);
        if (predicate())
            return;
    }
}

} // namespace zov
