#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "core/worker_threadpool.h"
#include "tests/support/core/pool_gate.h"

using namespace std::chrono_literals;
using zov::worker_threadpool;

namespace {

constexpr auto long_idle = std::chrono::milliseconds(std::chrono::hours(1));

// A job body that reports it has started and then waits to be released.
struct gate {
    std::promise<void> started;
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();

    auto job() {
        return [this] {
            started.set_value();
            opened.wait();
        };
    }
};

} // namespace

TEST(WorkerThreadpool, SizesFromHardwareCount) {
    struct row {
        unsigned hw, initial, maximum;
    };
    for (const row r : {row{16, 4, 32}, row{8, 2, 16}, row{4, 1, 8}, row{1, 1, 2}, row{0, 1, 2}}) {
        worker_threadpool pool(r.hw, long_idle);
        EXPECT_EQ(pool.initial_threads, r.initial) << r.hw;
        EXPECT_EQ(pool.max_threads, r.maximum) << r.hw;
        EXPECT_EQ(pool.worker_count(), r.initial) << r.hw;
    }
    worker_threadpool pool;
    EXPECT_EQ(pool.idle_timeout, std::chrono::seconds(30));
}

TEST(WorkerThreadpool, GrowsWhileAJobBlocksAndRetiresAfterIdleTime) {
    worker_threadpool pool(4, 50ms);
    ASSERT_EQ(pool.worker_count(), 1u);
    gate g;
    auto blocked = pool.emplace(g.job());
    g.started.get_future().wait();

    // 1 worker < 1 busy + 1 queued and 1 busy < 8: a second worker starts and runs the job.
    auto second = pool.emplace_rt([] { return 7; });
    EXPECT_EQ(pool.worker_count(), 2u);
    EXPECT_EQ(second.get(), 7);

    g.open.set_value();
    blocked.get();
    // The extra worker leaves after the idle time; the initial one stays and still works.
    EXPECT_TRUE(pool.wait_for_worker_count(1, 10s));
    EXPECT_EQ(pool.worker_count(), 1u);
    EXPECT_EQ(pool.emplace_rt([] { return 3; }).get(), 3);
}

// The maximum bounds the busy workers, not the workers: jobs pushed faster than new workers
// take them start a worker each, and those stay idle past the maximum. A test's gate holds
// them all, or a job queued behind it runs on one of them.
TEST(WorkerThreadpool, AGateHoldsEveryWorkerOfAPoolGrownPastItsMaximum) {
    worker_threadpool pool(2, long_idle);
    for (int burst = 0; burst < 100 && pool.worker_count() <= pool.max_threads; ++burst) {
        gate g;
        std::vector<std::future<void>> jobs;
        for (int i = 0; i < 8; ++i)
            jobs.push_back(pool.emplace([&g] { g.opened.wait(); }));
        g.open.set_value();
        for (auto& job : jobs)
            job.get();
    }
    ASSERT_GT(pool.worker_count(), pool.max_threads);

    std::atomic<bool> ran{false};
    std::future<void> queued;
    {
        const zov::testing::pool_gate held(pool);
        EXPECT_EQ(held.holding(), pool.worker_count());
        queued = pool.emplace([&ran] { ran = true; });
        EXPECT_EQ(held.holding(), pool.worker_count()); // the job started no worker
    }
    queued.get();
    EXPECT_TRUE(ran);
}

TEST(WorkerThreadpool, IdleWorkersTakeAQueuedJobWithoutGrowth) {
    worker_threadpool pool(8, long_idle);
    ASSERT_EQ(pool.worker_count(), 2u);
    auto f = pool.emplace([] {});
    // 2 workers < 0 busy + 1 queued is false.
    EXPECT_EQ(pool.worker_count(), 2u);
    f.get();
}

TEST(WorkerThreadpool, ExceptionsAndResultsReachTheFuture) {
    worker_threadpool pool(4, long_idle);
    auto failing = pool.emplace_rt([]() -> int { throw std::runtime_error("job failed"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    auto failing_void = pool.emplace([] { throw std::logic_error("void job failed"); });
    EXPECT_THROW(failing_void.get(), std::logic_error);

    // A chained step is handed the pool and queues its follow-up there.
    auto chained = pool.chain_rt([](worker_threadpool& p) {
        auto next = p.emplace_rt([] { return 20; });
        return worker_threadpool::get(next) + 1;
    });
    EXPECT_EQ(chained.get(), 21);
    std::atomic<bool> ran{false};
    pool.chain([&ran](worker_threadpool&) { ran = true; }).get();
    EXPECT_TRUE(ran);
}

TEST(WorkerThreadpool, WorkersRunAtTheLowestPriority) {
    worker_threadpool pool(4, long_idle);
    auto nice = pool.emplace_rt([] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); });
    EXPECT_EQ(nice.get(), 19);
}

TEST(WorkerThreadpool, DestructorWaitsForRunningJobsAndBreaksQueuedOnes) {
    auto pool = std::make_unique<worker_threadpool>(0, long_idle); // 1 initial, 2 maximum
    gate a, b;
    std::atomic<bool> a_finished{false}, b_finished{false}, c_ran{false};
    auto fa = pool->emplace([&] {
        a.job()();
        a_finished = true;
    });
    a.started.get_future().wait();
    auto fb = pool->emplace([&] {
        b.job()();
        b_finished = true;
    });
    b.started.get_future().wait();
    // Two busy workers at the maximum: this one stays queued.
    auto fc = pool->emplace([&] { c_ran = true; });

    std::atomic<bool> saw_running_jobs_finished{false};
    std::thread destroyer([&] {
        pool.reset();
        saw_running_jobs_finished = a_finished && b_finished;
    });
    // The queued job is dropped while the running ones still run.
    EXPECT_THROW(fc.get(), std::future_error);
    EXPECT_FALSE(a_finished);
    a.open.set_value();
    b.open.set_value();
    destroyer.join();
    EXPECT_TRUE(saw_running_jobs_finished);
    EXPECT_FALSE(c_ran);
    fa.get();
    fb.get();
}

namespace {

// Each level fans out three jobs and waits for them from inside the pool.
int fan_out(worker_threadpool& pool, int depth) {
    if (depth == 0)
        return 1;
    std::vector<std::future<int>> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(pool.emplace_rt([&pool, depth] { return fan_out(pool, depth - 1); }));
    int sum = 0;
    for (auto& child : children)
        sum += worker_threadpool::get(child);
    return sum;
}

} // namespace

TEST(WorkerThreadpool, NestedFanOutCompletesOnAPoolLimitedToTwo) {
    worker_threadpool pool(1, long_idle);
    ASSERT_EQ(pool.max_threads, 2u);
    auto top = pool.emplace_rt([&pool] { return fan_out(pool, 3); });
    ASSERT_EQ(top.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(top.get(), 27);

    // Two concurrent fan-outs keep both busy slots waiting at once.
    auto x = pool.emplace_rt([&pool] { return fan_out(pool, 3); });
    auto y = pool.emplace_rt([&pool] { return fan_out(pool, 3); });
    ASSERT_EQ(x.wait_for(60s), std::future_status::ready);
    ASSERT_EQ(y.wait_for(60s), std::future_status::ready);
    EXPECT_EQ(x.get() + y.get(), 54);
}

TEST(WorkerThreadpool, WaitOutsideThePoolIsAPlainWait) {
    worker_threadpool pool(4, long_idle);
    EXPECT_EQ(worker_threadpool::current_pool(), nullptr);
    auto f = pool.emplace_rt([&pool] { return worker_threadpool::current_pool() == &pool; });
    EXPECT_TRUE(worker_threadpool::get(f));

    // A pool job waiting on a promise kept outside the pool still returns.
    std::promise<int> outside;
    std::future<int> outside_future = outside.get_future();
    auto waiter = pool.emplace_rt([&outside_future] { return worker_threadpool::get(outside_future); });
    outside.set_value(5);
    EXPECT_EQ(waiter.get(), 5);
}
