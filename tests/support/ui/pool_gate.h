#pragma once
// Keeps every thread of the test owner's pool (four at most) waiting while it
// exists, so a screen's job is queued but cannot run before the test has
// looked at the screen. Never shipped.
//
//   {
//       const pool_gate gate(owner.pool());
//       press_continue();                 // the job waits behind the gate
//       EXPECT_TRUE(screen.busy());
//   }                                     // the job runs from here on

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "core/worker_threadpool.h"

namespace zov::testing {

class pool_gate {
public:
    explicit pool_gate(zov::worker_threadpool& pool) {
        for (int i = 0; i < workers; ++i)
            held_.push_back(pool.emplace([open = opened_, this] {
                ++waiting_;
                open.wait();
            }));
        while (waiting_ < workers)
            std::this_thread::yield();
    }
    ~pool_gate() {
        open_.set_value();
        for (auto& f : held_)
            f.wait();
    }
    pool_gate(const pool_gate&) = delete;
    pool_gate& operator=(const pool_gate&) = delete;

private:
    static constexpr int workers = 4;
    std::promise<void> open_;
    std::shared_future<void> opened_ = open_.get_future().share();
    std::atomic<int> waiting_{0};
    std::vector<std::future<void>> held_;
};

} // namespace zov::testing
