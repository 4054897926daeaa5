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

class held_write {
public:
    held_write(write_step step, std::string name) : state_(std::make_shared<state>()) {
        set_write_step_observer(
            [s = state_, step, name = std::move(name)](write_step reached, const std::string& target) {
                if (reached != step || target.substr(target.rfind('/') + 1) != name)
                    return;
                std::unique_lock guard(s->lock);
                ++s->held;
                s->changed.notify_all();
                s->changed.wait(guard, [&s] { return s->released; });
            });
    }
    ~held_write() {
        release();
        set_write_step_observer({});
    }
    held_write(const held_write&) = delete;
    held_write& operator=(const held_write&) = delete;

    // Whether a write reached the step within `limit`.
    bool wait_held(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        std::unique_lock guard(state_->lock);
        return state_->changed.wait_for(guard, limit, [this] { return state_->held > 0; });
    }
    bool held() const { return times_held() > 0; }
    // How many writes are held now.
    int times_held() const {
        const std::lock_guard guard(state_->lock);
        return state_->held;
    }
    void release() {
        const std::lock_guard guard(state_->lock);
        state_->released = true;
        state_->changed.notify_all();
    }

private:
    struct state {
        mutable std::mutex lock;
        std::condition_variable changed;
        int held = 0;
        bool released = false;
    };
    std::shared_ptr<state> state_;
};

} // namespace zov::testing
