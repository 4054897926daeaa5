#pragma once
// Holds the write of files of one name at one step of the writer (zov::write_step), as a disk that
// stops answering there, until released or gone. Process-wide while it lives: one at a time. Never
// shipped.
//
//   held_write hold(zov::write_step::synced, "report.pdf");
//   ...                          // the report's write is queued
//   ASSERT_TRUE(hold.wait_held());
//   ...                          // the caller answers meanwhile
//   hold.release();

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "core/atomic_file_writer.h"

namespace zov::testing {

// What a held write or read shares: the count of those held, and their release.
class held_disk {
public:
    held_disk(const held_disk&) = delete;
    held_disk& operator=(const held_disk&) = delete;

    // Whether a write or read was held within `limit`.
    bool wait_held(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        std::unique_lock guard(state_->lock);
        return state_->changed.wait_for(guard, limit, [this] { return state_->held > 0; });
    }
    bool held() const { return times_held() > 0; }
    // How many are held now.
    int times_held() const {
        const std::lock_guard guard(state_->lock);
        return state_->held;
    }
    void release() {
        const std::lock_guard guard(state_->lock);
        state_->released = true;
        state_->changed.notify_all();
    }

protected:
    struct state {
        mutable std::mutex lock;
        std::condition_variable changed;
        int held = 0;
        bool released = false;

        // On the thread held: waits until released.
        void hold() {
            std::unique_lock guard(lock);
            ++held;
            changed.notify_all();
            changed.wait(guard, [this] { return released; });
        }
    };
    held_disk() : state_(std::make_shared<state>()) {}
    ~held_disk() = default;

    // Whether `path` names a file called `name`.
    static bool names(const std::string& path, const std::string& name) {
        return path.substr(path.rfind('/') + 1) == name;
    }

    std::shared_ptr<state> state_;
};

class held_write : public held_disk {
public:
    held_write(write_step step, std::string name) {
        set_write_step_observer(
            [s = state_, step, name = std::move(name)](write_step reached, const std::string& target) {
                if (reached == step && names(target, name))
                    s->hold();
            });
    }
    ~held_write() {
        release();
        set_write_step_observer({});
    }
};

} // namespace zov::testing
