/*
 * Checks how debounce_handler turns many changes into few functor calls on a worker pool, and how
 * long it keeps its owner alive. The tests fix the moment of a change with latches rather than
 * sleeps: blocked workers keep a queued run from starting, a gate holds a run inside the functor,
 * and a signal captured by the functor tells when the handler is gone. Once the moment is fixed,
 * they compare the recorded values and pending() with exact numbers.
 */
#include "core/debounce_handler.h"

#include <chrono>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/basic_property.h"
#include "core/value_bindings.h"
#include "core/worker_threadpool.h"
#include "tests/support/core/log_capture.h"

namespace zov {
namespace {

// What a functor saw, with a way to wait for a given number of calls.
struct call_record {
    // Guards values, which the functor fills on a pool thread while the test thread reads or
    // waits.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> values;

    void add(int v) {
        std::lock_guard lock(mutex);
        values.push_back(v);
        changed.notify_all();
    }
    // Returns a copy, so the caller compares it without holding the lock.
    std::vector<int> seen() {
        std::lock_guard lock(mutex);
        return values;
    }
    // Looks only at the last value, however many calls came before it, so v has to be the final
    // value of a burst: one that a later call follows may be missed. The wait has no time limit.
    void wait_for_value(int v) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !values.empty() && values.back() == v; });
    }
};

// Lets a test hold the first call of a functor inside it.
struct call_gate {
    std::latch entered{1};
    std::latch release{1};
    bool first = true; // touched only by the functor, one call at a time

    // Blocks the first call only. Later calls return at once, which lets a run go on to its next
    // call and keeps the one-count latches from being counted down twice.
    void pass() {
        if (!first)
            return;
        first = false;
        entered.count_down();
        release.wait();
    }
};

// Counts down when destroyed: shows that a handler (holding it) is gone.
struct destroyed_signal {
    explicit destroyed_signal(std::latch& d) : done(d) {}
    // Copies of a functor share one signal through a shared_ptr, so the count drops once, when the
    // last copy goes. The latch is held by reference and has to outlive the signal.
    ~destroyed_signal() { done.count_down(); }
    std::latch& done;
};

// Occupies every worker a one-thread pool may use, so that a run queued now
// waits until release() — the pool starts no worker beyond two busy ones.
struct pool_blockers {
    explicit pool_blockers(worker_threadpool& pool) {
        for (int i = 0; i < 2; ++i)
            done.push_back(pool.emplace([this] {
                started.count_down();
                gate.wait();
            }));
        // Without this wait a blocker could still be in the queue, and a worker would be free to
        // take the handler's run first.
        started.wait();
    }
    void release() {
        // The destructor calls release() again after a test has done so; the flag keeps the gate
        // from being counted down below zero.
        if (!released) {
            released = true;
            gate.count_down();
        }
    }
    ~pool_blockers() {
        // Opens the gate even when a test leaves early, then waits for both tasks, because they
        // use the latches of this object.
        release();
        for (auto& f : done)
            f.wait();
    }

    std::latch started{2};
    std::latch gate{1};
    bool released = false;
    std::vector<std::future<void>> done;
};

TEST(DebounceHandler, OneChangeOneCall) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    auto owner = std::make_shared<int>(0);
    call_record record;
    auto h = std::make_shared<debounce_handler<int, std::function<void(int)>>>(pool, owner,
                                                                               [&](int v) { record.add(v); });
    h->value_changed(h, 7);
    // Waits for the run to end, so the record and pending() are read when no call is under way.
    h->last_run().get();
    EXPECT_EQ(record.seen(), std::vector<int>{7});
    EXPECT_EQ(h->pending(), 0);
}

TEST(DebounceHandler, BurstBeforeTheRunCostsOneCall) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    auto owner = std::make_shared<int>(0);
    call_record record;
    auto h = std::make_shared<debounce_handler<int, std::function<void(int)>>>(pool, owner,
                                                                               [&](int v) { record.add(v); });
    {
        pool_blockers blockers(pool);
        for (int v = 1; v <= 10; ++v)
            h->value_changed(h, v);
        // Read while both workers are still blocked: ten changes are counted although no call has
        // been made. The single run then sees only the newest value, 10.
        EXPECT_EQ(h->pending(), 10);
        blockers.release();
        h->last_run().get();
    }
    EXPECT_EQ(record.seen(), std::vector<int>{10});
    EXPECT_EQ(h->pending(), 0);
}

TEST(DebounceHandler, ChangesDuringACallCostOneMoreCall) {
    // One change and five changes during a call must cost the same: the calls are {0, 1} in the
    // first round and {0, 5} in the second.
    for (int during : {1, 5}) {
        worker_threadpool pool(1, std::chrono::seconds(30));
        auto owner = std::make_shared<int>(0);
        call_record record;
        call_gate gate;
        auto h = std::make_shared<debounce_handler<int, std::function<void(int)>>>(pool, owner, [&](int v) {
            record.add(v);
            gate.pass();
        });
        h->value_changed(h, 0);
        // Taken before the further changes. Waiting on this one future has to cover the second
        // call too, since the record is read right after it.
        const auto run = h->last_run();
        gate.entered.wait();
        for (int v = 1; v <= during; ++v)
            h->value_changed(h, v);
        // The change being handled still counts, so five changes during the call give 6.
        EXPECT_EQ(h->pending(), during + 1) << "counted, not queued";
        gate.release.count_down();
        run.get();
        EXPECT_EQ(record.seen(), (std::vector<int>{0, during}));
        EXPECT_EQ(h->pending(), 0);
    }
}

TEST(DebounceHandler, ThrowingFunctorIsRecovered) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    auto owner = std::make_shared<int>(0);
    call_record record;
    auto h = std::make_shared<debounce_handler<int, std::function<void(int)>>>(pool, owner, [&](int v) {
        record.add(v);
        if (v == 1)
            throw std::runtime_error("recompute failed");
    });
    h->value_changed(h, 1);
    // The functor's exception reaches whoever asks for the run's result. The count must be back at
    // 0 afterwards, or the next change would not start a run of its own.
    EXPECT_THROW(h->last_run().get(), std::runtime_error);
    EXPECT_EQ(h->pending(), 0);
    h->value_changed(h, 2);
    h->last_run().get();
    EXPECT_EQ(record.seen(), (std::vector<int>{1, 2}));
}

// The owner of a property with a debounced handler, as a storage would be.
struct owner_state {
    double value = 0.0;
    // Points at the value member of the same object, so an owner_state must stay where it was
    // made; the tests hold it by shared_ptr and never copy it.
    range_binding<double> level{&value, value_descriptor_t<double>{-12.0, 12.0, 0.5}};
    std::vector<double> seen_by_functor; // written by the functor on the pool
};

TEST(DebounceHandler, OwnerGoneBeforeTheRunSkipsIt) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    std::latch handler_gone{1};
    int calls = 0;
    {
        pool_blockers blockers(pool);
        auto owner = std::make_shared<owner_state>();
        auto token = std::make_shared<destroyed_signal>(handler_gone);
        // Captures a plain pointer to the owner. A shared_ptr would let the owner's property hold
        // the owner itself, and it would never be destroyed.
        owner->level.set_changed_handler(pool, owner, [&calls, token, state = owner.get()](double v) {
            ++calls;
            state->seen_by_functor.push_back(v);
        });
        // Leaves the functor's copy as the last one, so the latch opens exactly when the handler
        // goes.
        token.reset();
        owner->level.value.set(3.0);
        owner.reset(); // the property and its entry point go; the queued run keeps the handler
        blockers.release();
        handler_gone.wait();
    }
    EXPECT_EQ(calls, 0);
}

TEST(DebounceHandler, AHandlerWithoutALivingOwnerWarns) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    testing::log_capture logs("DEBOUNCE");
    std::weak_ptr<const void> gone;
    // The only shared_ptr is a temporary that ends with this statement, so gone has expired before
    // the handler is made. The second handler gets a weak_ptr that never had an owner; each adds
    // one warning.
    gone = std::make_shared<int>(0);
    auto late = make_debounce_handler<int>(pool, gone, [](int) {});
    auto orphan = make_debounce_handler<int>(pool, std::weak_ptr<const void>{}, [](int) {});
    EXPECT_EQ(logs.count("debounced handler made without a living owner"), 2u);
    auto kept = std::make_shared<int>(0);
    auto fine = make_debounce_handler<void>(pool, kept, [] {});
    EXPECT_EQ(logs.count("debounced handler made without a living owner"), 2u);
}

TEST(DebounceHandler, OwnerReleasedDuringARunLivesUntilItEnds) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    call_gate gate;
    std::latch handler_gone{1};
    auto owner = std::make_shared<owner_state>();
    std::weak_ptr<owner_state> watch = owner;
    {
        auto token = std::make_shared<destroyed_signal>(handler_gone);
        owner->level.set_changed_handler(pool, owner, [&gate, token, state = owner.get()](double v) {
            gate.pass();
            state->seen_by_functor.push_back(v); // still alive: the run holds it
        });
    }
    owner->level.value.set(1.5);
    // The run has to be inside the functor before the owner is let go, otherwise it would be
    // skipped as in the test above.
    gate.entered.wait();
    owner.reset();
    EXPECT_FALSE(watch.expired());
    gate.release.count_down();
    handler_gone.wait();
    // With the last reference held by the run, the owner must be gone by the time the functor's
    // captures are.
    EXPECT_TRUE(watch.expired());
}

TEST(DebounceHandler, SnapshotsAndIndependentHandlers) {
    worker_threadpool pool(1, std::chrono::seconds(30));
    auto owner = std::make_shared<owner_state>();
    call_record first, second;
    owner->level.set_changed_handler(pool, owner, [&](double v) { first.add(static_cast<int>(v * 2)); });
    owner->level.set_changed_handler(pool, owner, [&](double v) { second.add(static_cast<int>(v * 2)); });
    // The functors never read the variable, so writing it here races with nothing.
    for (int i = 1; i <= 40; ++i)
        owner->level.value.set(i * 0.25);
    // The last value set is 40 * 0.25 = 10.0, which both functors record as 20.
    first.wait_for_value(20);
    second.wait_for_value(20);
    // How many changes fall together depends on timing, so only the upper bound of one call for
    // each change is certain.
    EXPECT_LE(first.seen().size(), 40u);

    // A functor without arguments, as the graph binder uses.
    std::latch called{1};
    auto entry = make_debounce_handler<void>(pool, owner, [&] { called.count_down(); });
    entry();
    called.wait();
}

} // namespace
} // namespace zov
