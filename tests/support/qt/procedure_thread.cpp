/*
 * Runs queued steps one at a time on a worker thread, while the GUI thread can wait for them with
 * its event loop turning. The mutex guards the queue and both flags; run() appends and wakes the
 * loop.
 */
#include "tests/support/qt/procedure_thread.h"

#include <exception>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/qt/view_rig.h"

namespace zov::testing {

// The thread is the last member, so all that loop() uses exists before it starts.
procedure_thread::procedure_thread() : thread_([this] { loop(); }) {}

procedure_thread::~procedure_thread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void procedure_thread::run(std::function<void()> step) {
    {
        std::lock_guard lock(mutex_);
        steps_.push_back(std::move(step));
    }
    wake_.notify_all();
}

bool procedure_thread::wait_idle(std::chrono::milliseconds limit) {
    const bool idle = view_rig::wait_until(
        [this] {
            std::lock_guard lock(mutex_);
            return steps_.empty() && !running_step_;
        },
        limit);
    view_rig::settle();
    return idle;
}

void procedure_thread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !steps_.empty(); });
        // A stop takes effect only once the queue is empty.
        if (steps_.empty())
            return;
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        running_step_ = true;
        // Unlocked, a step may itself call run().
        lock.unlock();
        try {
            step();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a step of the fake procedure threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "a step of the fake procedure threw";
        }
        // Frees the step's captures before the thread counts as idle.
        step = nullptr;
        lock.lock();
        running_step_ = false;
    }
}

} // namespace zov::testing
