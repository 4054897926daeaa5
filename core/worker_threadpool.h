#pragma once
// The shared pool of background threads. Jobs run first in, first out; the
// pool grows while jobs wait and lets the extra workers go after a quiet spell.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace zov {

class worker_threadpool {
public:
    // Sized from std::thread::hardware_concurrency(); idle workers retire after 30 s.
    worker_threadpool();
    // Sized as if the machine had `hardware_threads`; extra workers retire after `idle`.
    worker_threadpool(unsigned hardware_threads, std::chrono::milliseconds idle);
    // Waits for the running jobs; queued jobs never run and their futures break.
    // Must not run on one of the pool's own workers.
    ~worker_threadpool();

    worker_threadpool(const worker_threadpool&) = delete;
    worker_threadpool& operator=(const worker_threadpool&) = delete;

    template <class F> std::future<void> emplace(F&& f) { return queue<void>(std::forward<F>(f)); }

    template <class F> auto emplace_rt(F&& f) {
        return queue<std::invoke_result_t<std::decay_t<F>&>>(std::forward<F>(f));
    }

    // As emplace_rt / emplace; a callable that takes a worker_threadpool& is
    // given this pool, so the step it runs can queue follow-up steps here.
    template <class F> auto chain_rt(F&& f) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, worker_threadpool&>) {
            using R = std::invoke_result_t<std::decay_t<F>&, worker_threadpool&>;
            return queue<R>([this, fn = std::forward<F>(f)]() mutable -> R { return fn(*this); });
        } else {
            return emplace_rt(std::forward<F>(f));
        }
    }
    template <class F> std::future<void> chain(F&& f) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, worker_threadpool&>)
            return queue<void>([this, fn = std::forward<F>(f)]() mutable { fn(*this); });
        else
            return queue<void>(std::forward<F>(f));
    }

    // Waits until `f` is ready. Called on a worker of a pool, it runs that
    // pool's queued jobs meanwhile, so nested fan-out never starves the pool.
    template <class Future> static void wait(const Future& f) {
        if (worker_threadpool* pool = current_pool())
            pool->run_queued_until(
                [&f] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        f.wait();
    }

    // Waits like `wait`, then returns f.get().
    template <class T> static T get(std::future<T>& f) {
        wait(f);
        return f.get();
    }

    size_t worker_count() const;
    // Waits up to `limit` for the worker count to fall to `count` or below.
    bool wait_for_worker_count(size_t count, std::chrono::milliseconds limit) const;

    // The pool whose worker is the calling thread, or null.
    static worker_threadpool* current_pool();

    const std::chrono::milliseconds idle_timeout;
    const unsigned initial_threads;
    const unsigned max_threads;

private:
    using job = std::function<void()>;
    enum class wait_result { timed_out, stopped, got_job };

    template <class R, class F> std::future<R> queue(F&& f) {
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
        std::future<R> result = task->get_future();
        push([task] { (*task)(); });
        return result;
    }

    void push(job j);
    void add_task();
    wait_result wait_for_task(std::unique_lock<std::mutex>& lock, job& out);
    void worker_loop(std::list<std::thread>::iterator self);
    void run_queued_until(const std::function<bool()>& ready);
    void shut_down();

    mutable std::mutex mutex_;
    std::list<std::thread> workers_;
    // Workers that left their loop and wait to be joined.
    std::list<std::thread> retired_;
    std::list<job> tasks_;
    bool stop_ = false;
    std::atomic<int> busy_{0};
    std::condition_variable task_available_;
    mutable std::condition_variable workers_changed_;
    // Wakes workers that wait on a future while they help with queued jobs.
    std::condition_variable progress_;
    uint64_t completed_ = 0;
    int helpers_ = 0;
};

} // namespace zov
