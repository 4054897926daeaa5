#pragma once
// Keeps every thread of a pool waiting while it exists, so a screen's job is
// queued but cannot run before the test has looked at the screen. Never shipped.
//
//   {
//       const pool_gate gate(owner.pool());
//       press_continue();                 // the job waits behind the gate
//       EXPECT_TRUE(screen.busy());
//   }                                     // the job runs from here on

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

#include "core/worker_threadpool.h"

namespace zov::testing {

class pool_gate {
public:
    explicit pool_gate(zov::worker_threadpool& pool) {
        // The pool's maximum bounds its busy workers, not its workers: a burst of jobs can leave
        // more idle workers than that, each free to take the job. So every worker is held, and at
        // least the maximum, so that a job queued later starts no new one.
        for (;;) {
            const size_t wanted = std::max<size_t>(pool.max_threads, pool.worker_count());
            if (static_cast<size_t>(waiting_) >= wanted)
                break;
            if (held_.size() < wanted)
                held_.push_back(pool.emplace([open = opened_, this] {
                    ++waiting_;
                    open.wait();
                }));
            else
                std::this_thread::yield();
        }
    }
    ~pool_gate() {
        open_.set_value();
        for (auto& f : held_)
            f.wait();
    }
    pool_gate(const pool_gate&) = delete;
    pool_gate& operator=(const pool_gate&) = delete;

    // How many of the pool's workers the gate holds.
    size_t holding() const { return static_cast<size_t>(waiting_.load()); }

private:
    std::promise<void> open_;
    std::shared_future<void> opened_ = open_.get_future().share();
    std::atomic<int> waiting_{0};
    std::vector<std::future<void>> held_;
};

} // namespace zov::testing
