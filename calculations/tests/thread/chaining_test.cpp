// Work chaining on the worker pool: queue-order results, failures that reach
// the caller, and nested fan-out on a pool at its smallest maximum.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/calculator_base.h"

namespace zov::calculations {
namespace {

// A functor whose chaining the test drives directly.
struct driver : calculator_base {
    using calculator_base::calculator_base;
    using calculator_base::chain_helper;
    using calculator_base::chain_on;
};

// Runs `work`, then returns its name.
struct named_step : calculator_base {
    using calculator_base::calculator_base;
    std::string operator()(const std::string& name, const std::function<void()>& work) {
        // An exception from work leaves before the return, so a failed step delivers no name.
        work();
        return name;
    }
};

struct throwing_helper : calculator_base {
    using calculator_base::calculator_base;
    // Throws before it writes to its argument, so a caller can tell from the untouched value that
    // no output arrived.
    void operator()(double&) { throw std::runtime_error("level failed"); }
};

// Queues a helper that fails, as a level functor queues its speakers.
struct step_with_failing_helper : calculator_base {
    using calculator_base::calculator_base;
    double operator()() {
        // std::ref makes the helper write to the member itself; otherwise the argument would be
        // copied. The step returns without joining, so the chaining has to notice the helper's
        // failure, or the caller would receive 0.0 as if it were a result.
        chain_helper<throwing_helper>(std::ref(level));
        return level;
    }
    // A member and not a local variable, because the helper may still be running when operator()
    // has returned.
    double level = 0.0;
};

// Waits for `done` or fails the run: a deadlocked pool must not hang CI.
template <class T> T within_watchdog(std::future<T>& done) {
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the chained work did not finish: the pool is deadlocked";
        // _Exit does not promise to flush open streams, so the failure message has to be written
        // out first.
        std::fflush(nullptr);
        // A normal return would destroy the pool, which could wait forever for its blocked
        // workers. _Exit ends the process without running destructors.
        std::_Exit(1);
    }
    return done.get();
}

class chaining : public ::testing::Test {
protected:
    // Only the pool is set. The steps in these tests must not touch the logger, settings or
    // context, which are null.
    calculator_base_args args() { return {&pool, nullptr, nullptr, nullptr}; }
    // The queue-order test blocks two steps until a third has run, so it needs at least three
    // workers at once.
    worker_threadpool pool{4, std::chrono::milliseconds(200)};
};

TEST_F(chaining, ResultsComeBackInQueueOrderWhenTheLastFinishesFirst) {
    // A and B wait on this latch and only C releases it, which forces the last step queued to
    // finish first.
    std::latch last_done(1);
    std::mutex m;
    std::vector<std::string> finished;
    const auto finish = [&](const std::string& name) {
        // The steps run on different workers, so the shared list needs the lock.
        std::lock_guard lock(m);
        finished.push_back(name);
    };

    driver d(args());
    worker_threadpool_waiter<std::string> waiter(pool);
    d.chain_on<named_step, std::string>(waiter, std::string("A"), std::function<void()>([&] {
                                            last_done.wait();
                                            finish("A");
                                        }));
    d.chain_on<named_step, std::string>(waiter, std::string("B"), std::function<void()>([&] {
                                            last_done.wait();
                                            finish("B");
                                        }));
    d.chain_on<named_step, std::string>(waiter, std::string("C"), std::function<void()>([&] {
                                            finish("C");
                                            last_done.count_down();
                                        }));
    EXPECT_EQ(waiter.get_all(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(finished.size(), 3u);
    // Only the first place is fixed; A and B are released together and may finish in either order.
    EXPECT_EQ(finished.front(), "C");
}

TEST_F(chaining, NothingQueuedGivesNoResults) {
    worker_threadpool_waiter<std::string> waiter(pool);
    EXPECT_TRUE(waiter.get_all().empty());
    future_list none;
    // A null exception pointer means that no call failed, and it is also the answer when there was
    // nothing to wait for.
    EXPECT_EQ(none.wait_all(), nullptr);
}

TEST_F(chaining, AFailedCallIsRethrownInItsTurnAndTheRestRunToTheirEnd) {
    std::latch release_last(1);
    // last_finished_at_rethrow starts as true, so the check below fails if the handler that sets
    // it never runs.
    std::atomic<bool> first_ran{false}, last_finished{false}, last_finished_at_rethrow{true};
    driver d(args());
    try {
        // The waiter lives inside the outer try block, so it is destroyed while the exception
        // unwinds and before the outer handler runs. The final check relies on this.
        worker_threadpool_waiter<std::string> waiter(pool);
        d.chain_on<named_step, std::string>(waiter, std::string("A"),
                                            std::function<void()>([&] { first_ran = true; }));
        d.chain_on<named_step, std::string>(
            waiter, std::string("B"), std::function<void()>([] { throw std::runtime_error("B failed"); }));
        d.chain_on<named_step, std::string>(waiter, std::string("C"), std::function<void()>([&] {
                                                release_last.wait();
                                                last_finished = true;
                                            }));
        try {
            waiter.get_all();
        } catch (...) {
            last_finished_at_rethrow = last_finished.load();
            // Must come before the throw: unwinding destroys the waiter, which waits for C, and C
            // is still held by this latch. In the other order the test would hang.
            release_last.count_down();
            throw;
        }
        FAIL() << "the failure of B was not rethrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "B failed");
    }
    EXPECT_TRUE(first_ran);
    EXPECT_FALSE(last_finished_at_rethrow);
    // The waiter was gone only after C had run to its end.
    EXPECT_TRUE(last_finished);
}

TEST_F(chaining, AFailedHelperFailsTheStepInsteadOfLeavingItsOutput) {
    driver d(args());
    double level = -1.0;
    d.chain_helper<throwing_helper>(std::ref(level));
    EXPECT_THROW(d.join(), std::runtime_error);
    EXPECT_EQ(level, -1.0);
    // The list is emptied even though the join failed, so the same failure is not reported a
    // second time.
    EXPECT_TRUE(d.futures.empty());

    // Inside chained work the helper's failure reaches the collector.
    worker_threadpool_waiter<double> waiter(pool);
    d.chain_on<step_with_failing_helper, double>(waiter);
    EXPECT_THROW(waiter.get_all(), std::runtime_error);

    // The list itself only reports the failure.
    future_list list;
    list.push_back(pool.emplace([] { throw std::runtime_error("stored"); }));
    list.push_back(pool.emplace([] {}));
    // wait_all hands the failure back as a value instead of throwing, so the caller decides when
    // to rethrow it.
    const std::exception_ptr failure = list.wait_all();
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
    EXPECT_TRUE(list.empty());
}

// One speaker's result, queued per speaker by a profile.
struct speaker_step : calculator_base {
    using calculator_base::calculator_base;
    // The two routes use different formulas, id * 2 here and id + 1 in the helper, so results that
    // got mixed up would be noticed.
    int operator()(int id) { return id * 2; }
};

struct speaker_output : calculator_base {
    using calculator_base::calculator_base;
    void operator()(int id, int& out) { out = id + 1; }
};

// A profile's work: six speakers through a waiter and six through helpers.
struct profile_step : calculator_base {
    using calculator_base::calculator_base;
    std::vector<int> operator()(int profile) {
        worker_threadpool_waiter<int> waiter(*pool);
        // Sized before the loop and not resized afterwards, because the helpers hold references to
        // its elements. Each writes to its own element, so no lock is needed.
        std::vector<int> outputs(6, 0);
        for (int s = 0; s < 6; ++s) {
            chain_on<speaker_step, int>(waiter, profile * 10 + s);
            chain_helper<speaker_output>(profile * 10 + s, std::ref(outputs[static_cast<size_t>(s)]));
        }
        std::vector<int> results = waiter.get_all();
        // Required before outputs is read: the waiter covers only its own calls, and the helpers
        // may still be writing.
        join();
        results.insert(results.end(), outputs.begin(), outputs.end());
        return results;
    }
};

TEST(chaining_on_a_small_pool, NestedFanOutCompletesWithTwoWorkersAtMost) {
    worker_threadpool pool(1, std::chrono::milliseconds(200));
    // A pool asked for one thread still allows two, the smallest maximum there is.
    ASSERT_EQ(pool.max_threads, 2u);
    // Whether a deadlock occurs depends on timing, so the fan-out is repeated.
    for (int round = 0; round < 20; ++round) {
        // The screen's job is itself a pool task that waits for the profiles.
        std::future<std::vector<std::vector<int>>> job = pool.emplace_rt([&pool] {
            driver d({&pool, nullptr, nullptr, nullptr});
            worker_threadpool_waiter<std::vector<int>> profiles(pool);
            // Each round makes 1 job, 3 profiles and 36 small tasks, with waits at two levels. The
            // job and one profile are enough to occupy both workers, so the round completes only
            // if a waiting task does not keep its worker from queued work.
            for (int p = 0; p < 3; ++p)
                d.chain_on<profile_step, std::vector<int>>(profiles, p);
            return profiles.get_all();
        });
        const std::vector<std::vector<int>> results = within_watchdog(job);
        ASSERT_EQ(results.size(), 3u);
        for (int p = 0; p < 3; ++p) {
            const std::vector<int>& r = results[static_cast<size_t>(p)];
            ASSERT_EQ(r.size(), 12u);
            for (int s = 0; s < 6; ++s) {
                // The first six are the waiter's results in queue order, the last six the helpers'
                // outputs. For p = 2 and s = 3 the id is 23, so index 3 holds 46 and index 9 holds
                // 24.
                EXPECT_EQ(r[static_cast<size_t>(s)], (p * 10 + s) * 2);
                EXPECT_EQ(r[static_cast<size_t>(6 + s)], p * 10 + s + 1);
            }
        }
    }
}

} // namespace
} // namespace zov::calculations
