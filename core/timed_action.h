#pragma once
// An action that runs on a thread of its own once a time has passed, unless
// it is stopped first: for limits that must hold while the thread that set
// them is waiting for something else.
//
// Threads: construct, stop and destroy from one thread; the action runs on
// the object's own thread and must be safe to run there.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zov {

class timed_action {
public:
    // Measured on the steady clock: the limit is real time, whatever clock the procedures use.
    timed_action(std::chrono::steady_clock::duration after, std::function<void()> action);
    // Stops the action, or waits until it has run when it is running.
    ~timed_action();
    timed_action(const timed_action&) = delete;
    timed_action& operator=(const timed_action&) = delete;

    // The action will not run if it has not started yet.
    void stop();

private:
    std::mutex lock;
    std::condition_variable woken;
    bool stopped = false;
    std::thread thread;
};

} // namespace zov
