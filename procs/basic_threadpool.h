#pragma once
// The small thread pool every procedure owns: a fixed number of low-priority
// threads taking tasks first in, first out. Tasks still queued when the pool
// is destroyed never run.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace zov {

class basic_threadpool {
public:
    explicit basic_threadpool(unsigned count);
    // Stops and joins every thread; must not run on one of them.
    ~basic_threadpool();
    basic_threadpool(const basic_threadpool&) = delete;
    basic_threadpool& operator=(const basic_threadpool&) = delete;

    // Any thread. `task` must not be empty.
    void post(std::function<void()> task);
    // Blocks until every thread is idle and nothing is queued; not on a pool thread.
    void wait();
    // Whether every thread is idle and nothing is queued.
    bool is_idle();
    unsigned thread_count() const { return static_cast<unsigned>(threads.size()); }

private:
    void worker_loop();

    std::mutex lock;
    std::vector<std::thread> threads;
    std::list<std::function<void()>> tasks;
    bool stop = false;
    std::condition_variable task_queued;
    std::atomic<int32_t> busy;
    std::condition_variable state_changed;
};

} // namespace zov
