/*
 * Runs posted tasks on a fixed set of threads that share one lock, one queue and one busy count.
 * post wakes a thread through task_queued, and worker_loop signals state_changed whenever the
 * count moves, which is what wait sleeps on.
 */
#include "procs/basic_threadpool.h"

#include "core/log_escaping.h"
#include "core/named_logger.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(basic_threadpool_log, "THREADS");

namespace zov {

// Starts at the full count: a thread is busy until it first reaches the loop, so wait also covers
// thread start-up.
basic_threadpool::basic_threadpool(unsigned count) : busy(static_cast<int32_t>(count)) {
    threads.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back([this] { mini_pals::run_background_task([this] { worker_loop(); }); });
}

basic_threadpool::~basic_threadpool() {
    {
        std::lock_guard guard(lock);
        stop = true;
    }
    task_queued.notify_all();
    for (auto& t : threads)
        t.join();
}

void basic_threadpool::post(std::function<void()> task) {
    {
        std::lock_guard guard(lock);
        tasks.push_back(std::move(task));
    }
    task_queued.notify_one();
}

void basic_threadpool::wait() {
    std::unique_lock guard(lock);
    state_changed.wait(guard, [this] { return busy == 0 && tasks.empty(); });
}

bool basic_threadpool::is_idle() {
    std::lock_guard guard(lock);
    return busy == 0 && tasks.empty();
}

void basic_threadpool::worker_loop() {
    std::unique_lock guard(lock);
    for (;;) {
        --busy;
        state_changed.notify_all();
        task_queued.wait(guard, [this] { return stop || !tasks.empty(); });
        // Stop is tested before the queue, so queued tasks are dropped.
        if (stop)
            return;
        auto task = std::move(tasks.front());
        tasks.pop_front();
        // Raised under the lock that covered the pop, so wait cannot see an empty queue with this
        // task uncounted.
        ++busy;
        state_changed.notify_all();
        guard.unlock();
        // The task wrapper catches what a body throws; this keeps a stray
        // exception from skipping the busy count.
        run_logging_escapes(task, basic_threadpool_log, "procedure task");
        // Frees the task's captures without holding the lock and before the thread counts as idle.
        task = nullptr;
        guard.lock();
    }
}

} // namespace zov
