/*
 * Starts a thread that waits for the due time or a stop, then runs the action with the mutex
 * released, so stop does not block behind a running action.
 */
#include "core/timed_action.h"

#include <exception>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(timed_log, "TIMED_ACTION");

namespace zov {

timed_action::timed_action(std::chrono::steady_clock::duration after, std::function<void()> action) {
    const auto due = std::chrono::steady_clock::now() + after;
    thread = std::thread([this, due, action = std::move(action)] {
        {
            std::unique_lock guard(lock);
            // The predicate ignores spurious wake-ups and notices a stop made before the wait
            // began.
            if (woken.wait_until(guard, due, [this] { return stopped; }))
                return;
        }
        try {
            action();
        } catch (const std::exception& e) {
            ZOV_ERROR(timed_log, "a timed action failed: {}", e.what());
        } catch (...) {
            ZOV_ERROR(timed_log, "a timed action failed");
        }
    });
}

timed_action::~timed_action() {
    stop();
    thread.join();
}

void timed_action::stop() {
    {
        std::lock_guard guard(lock);
        stopped = true;
    }
    woken.notify_all();
}

} // namespace zov
