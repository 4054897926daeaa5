#include "core/worker_threadpool.h"

#include <algorithm>

#include "core/named_logger.h"
#include "core/run_background_task.h"

ZOV_DEFINE_LOGGER(worker_threadpool_log, "THREADPOOL");

namespace zov {

namespace {

thread_local worker_threadpool* this_threads_pool = nullptr;

unsigned initial_for(unsigned hw) {
    return std::max(hw / 4, 1u);
}
unsigned maximum_for(unsigned hw) {
    return std::max(2 * hw, 2u);
}

// A future whose owner is not a pool job is checked this often while helping.
constexpr auto outside_completion_check = std::chrono::milliseconds(2);

// Joins threads that have left their loop; they take no lock on the way out.
void join_all(std::list<std::thread>& threads) {
    for (auto& t : threads)
        if (t.joinable())
            t.join();
    threads.clear();
}

} // namespace

worker_threadpool::worker_threadpool()
    : worker_threadpool(std::thread::hardware_concurrency(), std::chrono::seconds(30)) {}

worker_threadpool::worker_threadpool(unsigned hardware_threads, std::chrono::milliseconds idle)
    : idle_timeout(idle), initial_threads(initial_for(hardware_threads)),
      max_threads(maximum_for(hardware_threads)) {
    ZOV_INFO(worker_threadpool_log, "worker pool: {} initial, {} maximum", initial_threads, max_threads);
    try {
        std::lock_guard lock(mutex_);
        for (unsigned i = 0; i < initial_threads; ++i)
            add_task();
    } catch (...) {
        shut_down();
        throw;
    }
}

worker_threadpool::~worker_threadpool() {
    shut_down();
}

void worker_threadpool::shut_down() {
    std::list<job> dropped;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Queued jobs never run. Breaking their promises now, rather than after the
        // workers have left, releases a running job that waits on one of them.
        dropped.swap(tasks_);
        task_available_.notify_all();
        progress_.notify_all();
    }
    dropped.clear();
    std::list<std::thread> retired;
    {
        std::unique_lock lock(mutex_);
        workers_changed_.wait(lock, [this] { return workers_.empty(); });
        retired.swap(retired_);
    }
    join_all(retired);
}

worker_threadpool* worker_threadpool::current_pool() {
    return this_threads_pool;
}

size_t worker_threadpool::worker_count() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

bool worker_threadpool::wait_for_worker_count(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return workers_changed_.wait_for(lock, limit, [&] { return workers_.size() <= count; });
}

void worker_threadpool::push(job j) {
    std::list<std::thread> retired;
    {
        std::unique_lock lock(mutex_);
        if (stop_) {
            // Shutting down: the job is dropped at once and its future breaks.
            lock.unlock();
            return;
        }
        tasks_.push_back(std::move(j));
        const size_t busy = static_cast<size_t>(busy_.load());
        if (workers_.size() < busy + tasks_.size() && busy < max_threads)
            add_task();
        task_available_.notify_one();
        if (helpers_ > 0)
            progress_.notify_all();
        retired.swap(retired_);
    }
    // Workers that retired since the last job are joined here, outside the lock.
    join_all(retired);
}

void worker_threadpool::add_task() {
    workers_.emplace_back();
    auto self = std::prev(workers_.end());
    try {
        *self = std::thread(
            [this, self] { mini_pals::run_background_task([this, self] { worker_loop(self); }); });
    } catch (...) {
        // A refused thread is no worker: the destructor waits for the count to reach zero.
        workers_.erase(self);
        ZOV_ERROR(worker_threadpool_log, "could not start a worker thread");
        throw;
    }
}

worker_threadpool::wait_result worker_threadpool::wait_for_task(std::unique_lock<std::mutex>& lock,
                                                                job& out) {
    const auto deadline = std::chrono::steady_clock::now() + idle_timeout;
    if (!task_available_.wait_until(lock, deadline, [this] { return stop_ || !tasks_.empty(); }))
        return wait_result::timed_out;
    if (stop_)
        return wait_result::stopped;
    out = std::move(tasks_.front());
    tasks_.pop_front();
    return wait_result::got_job;
}

void worker_threadpool::worker_loop(std::list<std::thread>::iterator self) {
    this_threads_pool = this;
    std::unique_lock lock(mutex_);
    for (;;) {
        job j;
        const wait_result r = wait_for_task(lock, j);
        if (r == wait_result::stopped)
            break;
        if (r == wait_result::timed_out) {
            if (workers_.size() > initial_threads)
                break;
            continue;
        }
        ++busy_;
        lock.unlock();
        j();
        j = nullptr;
        --busy_;
        lock.lock();
        ++completed_;
        if (helpers_ > 0)
            progress_.notify_all();
    }
    // Joined by the next push or by the destructor, never detached.
    retired_.push_back(std::move(*self));
    workers_.erase(self);
    workers_changed_.notify_all();
}

void worker_threadpool::run_queued_until(const std::function<bool()>& ready) {
    std::unique_lock lock(mutex_);
    ++helpers_;
    for (;;) {
        // Read the completion count before testing the future: a job that
        // completes it afterwards also moves the count and wakes us.
        const uint64_t seen = completed_;
        lock.unlock();
        const bool done = ready();
        lock.lock();
        if (done || stop_)
            break;
        if (!tasks_.empty()) {
            job j = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            j();
            j = nullptr;
            lock.lock();
            ++completed_;
            progress_.notify_all();
            continue;
        }
        progress_.wait_for(lock, outside_completion_check,
                           [&] { return stop_ || !tasks_.empty() || completed_ != seen; });
    }
    --helpers_;
}

} // namespace zov
