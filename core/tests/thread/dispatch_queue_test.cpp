/*
 * Checks the order and the thread in which async_dispatch_queue runs its tasks: on its worker
 * after start(), or on the calling thread inside run_until(). Tests that need a fixed order queue
 * their tasks before any worker exists. An empty sync_impl() serves as a barrier, since it comes
 * back only after the tasks queued before it, and the journal, thread ids and plain variables are
 * read after that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/dispatch_queue.h"

using zov::async_dispatch_queue;

namespace {

struct journal {
    std::mutex m;
    std::vector<std::string> entries;
    void add(std::string s) {
        std::lock_guard lock(m);
        entries.push_back(std::move(s));
    }
    std::vector<std::string> get() {
        std::lock_guard lock(m);
        return entries;
    }
};

using strings = std::vector<std::string>;

} // namespace

TEST(DispatchQueue, RunsTasksFromAnotherThreadInOrderOnItsWorker) {
    async_dispatch_queue q;
    q.start();
    journal j;
    // Needs no lock: the tasks run one at a time, and the test reads it only after the sync
    // dispatch and the join.
    std::vector<std::thread::id> ids;
    std::thread procedure([&] {
        for (const char* name : {"a", "b", "c"})
            q.async_impl([&j, &ids, name] {
                j.add(name);
                ids.push_back(std::this_thread::get_id());
            });
        // Returns once its task has run, so after the join all four entries are in the journal.
        q.sync_impl([&j] { j.add("sync"); });
    });
    procedure.join();
    EXPECT_EQ(j.get(), (strings{"a", "b", "c", "sync"}));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], std::this_thread::get_id());
    // Equal ids show that one worker ran all three tasks.
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[1], ids[2]);
}

TEST(DispatchQueue, AsyncFromATaskRunsInlineBeforeEarlierQueuedTasks) {
    async_dispatch_queue q;
    journal j;
    q.async_impl([&] {
        j.add("outer begins");
        // Runs on the spot, ahead of the task already waiting in the queue, which is why "nested"
        // comes before "outer ends".
        q.async_impl([&] { j.add("nested"); });
        // A sync dispatch from a task cannot wait for its own thread: it runs at once.
        q.sync_impl([&] { j.add("nested sync"); });
        j.add("outer ends");
    });
    q.async_impl([&] { j.add("queued earlier"); });
    // Started only now, so both outer tasks are queued before the first one runs; with a running
    // worker the second might arrive too late to prove the order.
    q.start();
    q.sync_impl([] {});
    EXPECT_EQ(j.get(), (strings{"outer begins", "nested", "nested sync", "outer ends", "queued earlier"}));
}

TEST(DispatchQueue, SyncRethrowsTheTaskException) {
    async_dispatch_queue q;
    q.start();
    // A sync dispatch hands the task's exception to its caller.
    EXPECT_THROW(q.sync_impl([] { throw std::runtime_error("task failed"); }), std::runtime_error);
    // An async task's exception stays on the queue's thread, which goes on.
    q.async_impl([] { throw std::runtime_error("async failure"); });
    int value = 0;
    q.sync_impl([&] { value = 4; });
    EXPECT_EQ(value, 4);
}

TEST(DispatchQueue, RunUntilReturnsAtOnceWhenThePredicateHolds) {
    async_dispatch_queue q;
    q.start();
    std::function<bool()> holds = [] { return true; };
    // The queue is empty, so the predicate must be checked before waiting for a task, or the call
    // would hang.
    q.run_until(holds);
    // The worker runs again.
    std::thread::id ran_on;
    q.sync_impl([&] { ran_on = std::this_thread::get_id(); });
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(DispatchQueue, RunUntilStopsRightAfterTheTaskThatSetsThePredicate) {
    async_dispatch_queue q;
    // A plain bool is enough, as the task that sets it and the predicate that reads it run on the
    // same thread.
    bool done = false;
    std::thread::id first_on, second_on;
    q.async_impl([&] {
        first_on = std::this_thread::get_id();
        done = true;
    });
    q.async_impl([&] { second_on = std::this_thread::get_id(); });
    std::function<bool()> pred = [&] { return done; };
    q.run_until(pred);
    EXPECT_EQ(first_on, std::this_thread::get_id());
    // The later task is left to the restarted worker.
    q.sync_impl([] {});
    // A default thread id names no thread, so this shows that the second task ran at all.
    EXPECT_NE(second_on, std::thread::id());
    EXPECT_NE(second_on, std::this_thread::get_id());
}

TEST(DispatchQueue, RunUntilRunsTasksDispatchedMeanwhileOnTheCallingThread) {
    async_dispatch_queue q; // not started: no worker can take a task first
    journal j;
    bool finished = false;
    std::vector<std::thread::id> ids;
    std::thread procedure([&] {
        for (int i = 0; i < 3; ++i)
            q.async_impl([&, i] {
                j.add(std::to_string(i));
                ids.push_back(std::this_thread::get_id());
            });
        // Queued last, so the predicate turns true only after the three numbered tasks, whether
        // they arrive before or during run_until().
        q.async_impl([&] { finished = true; });
    });
    std::function<bool()> pred = [&] { return finished; };
    q.run_until(pred);
    procedure.join();
    EXPECT_EQ(j.get(), (strings{"0", "1", "2"}));
    for (auto id : ids)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(DispatchQueue, RunUntilReturnsWhenThePredicateTurnsTrueElsewhere) {
    async_dispatch_queue q;
    q.start();
    std::atomic<bool> flag{false};
    std::thread other([&] {
        // Set before the dispatch: a caller woken by the dispatch must find the flag true, or it
        // would go back to waiting with nothing left to wake it.
        flag = true;
        // Any dispatch wakes the waiting caller.
        q.async_impl([] {});
    });
    std::function<bool()> pred = [&] { return flag.load(); };
    q.run_until(pred);
    other.join();
    EXPECT_TRUE(flag);
}

TEST(DispatchQueue, DestructionReleasesASyncCallerWhoseTaskIsDiscarded) {
    auto q = std::make_unique<async_dispatch_queue>(); // never started
    std::atomic<bool> ran{false};
    std::promise<bool> released;
    std::thread procedure([&] {
        try {
            // No worker will take the task, so this blocks until the queue is destroyed. Dropping
            // the task breaks its promise, which arrives as a future_error.
            q->sync_impl([&] { ran = true; });
            released.set_value(false);
        } catch (const std::future_error& e) {
            released.set_value(e.code() == std::future_errc::broken_promise);
        }
    });
    // Waits until the task is queued; otherwise the reset below could come before the helper
    // thread has used q.
    while (q->pending_tasks() == 0)
        std::this_thread::yield();
    q.reset();
    EXPECT_TRUE(released.get_future().get());
    procedure.join();
    EXPECT_FALSE(ran);
}

TEST(DispatchQueue, WrappersPassReferencesCopiesAndMoveOnlyArguments) {
    async_dispatch_queue q;
    q.start();
    int target = 0;
    // The task writes through a reference to target, which works because the caller waits for it.
    zov::dispatch_sync(
        &q, [](int& t, int v) { t = v; }, target, 9);
    EXPECT_EQ(target, 9);

    std::string copied = "copy";
    std::string seen;
    zov::dispatch_async_impl(
        std::true_type{}, &q, [&seen](const std::string& s) { seen = s; }, copied);
    // Changed after the dispatch: the task must still see "copy", so the argument was copied when
    // it was dispatched.
    copied = "changed";
    auto owned = std::make_unique<int>(12);
    int moved_value = 0;
    zov::dispatch_async(
        &q, [&moved_value](std::unique_ptr<int> p) { moved_value = *p; }, std::move(owned));
    // Both async tasks write to local variables by reference, so they have to be finished before
    // these are read.
    q.sync_impl([] {});
    EXPECT_EQ(seen, "copy");
    EXPECT_EQ(moved_value, 12);
}
