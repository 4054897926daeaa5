#pragma once
// A device behind the USB or HID facade that stops answering: while stalled, each transfer waits
// on it until a handle is cancelled, as when the program gives the device up, or the stall ends.
// The device remembers the cancel. Any thread may use it.

#include <condition_variable>
#include <mutex>

namespace zov::test {

class stalled_transfers {
public:
    // Ending the stall lets every waiting transfer go on.
    void stall(bool on) {
        std::lock_guard lock(lock_);
        stalled_ = on;
        changed_.notify_all();
    }
    // A handle's cancel: every wait ends and every later transfer fails.
    void cancel() {
        std::lock_guard lock(lock_);
        cancelled_ = true;
        changed_.notify_all();
    }
    bool cancelled() const {
        std::lock_guard lock(lock_);
        return cancelled_;
    }
    // Waits while the device has stalled; false once a handle was cancelled.
    bool hold() {
        std::unique_lock lock(lock_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !stalled_ || cancelled_; });
        --waiting_;
        return !cancelled_;
    }
    // Returns once a transfer waits on the device.
    void wait_for_a_waiting_transfer() {
        std::unique_lock lock(lock_);
        changed_.wait(lock, [&] { return waiting_ > 0; });
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool stalled_ = false;
    bool cancelled_ = false;
    int waiting_ = 0;
};

} // namespace zov::test
