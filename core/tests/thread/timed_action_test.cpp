// A timed action runs on its own thread, so it keeps its time while the
// thread that set it is blocked; stopped before its time it never runs.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "core/timed_action.h"

using namespace std::chrono_literals;

TEST(TimedAction, RunsOnItsOwnThreadWhileTheThreadThatSetItIsBlocked) {
    std::promise<std::thread::id> ran;
    auto done = ran.get_future();
    const auto start = std::chrono::steady_clock::now();
    zov::timed_action action(50ms, [&ran] { ran.set_value(std::this_thread::get_id()); });
    // Blocked until the action itself ends the wait, as a quit blocked on a device.
    ASSERT_EQ(done.wait_for(60s), std::future_status::ready);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_NE(done.get(), std::this_thread::get_id());
}

TEST(TimedAction, StoppedOrDestroyedBeforeItsTimeItNeverRuns) {
    std::atomic<int> runs{0};
    {
        zov::timed_action stopped(10min, [&runs] { ++runs; });
        stopped.stop();
        zov::timed_action destroyed(10min, [&runs] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}
