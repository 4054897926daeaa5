#pragma once
// The progress token of a procedure: the state its body checks at every
// checkpoint, moved by the user's cancel, pause and resume, and a hook that
// ends whatever the body is blocked in. Every operation may be called from
// any thread; the hook runs under the token's lock and must only signal.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "device/connection/device_connection.h"

namespace zov {

class progress_token {
public:
    // Thrown at a checkpoint; deliberately outside the standard exception
    // hierarchy so that handlers of std::exception let them pass.
    struct canceled {};
    struct paused {};

    enum state_t : int32_t {
        state_idle = 0,
        state_running = 1,
        state_canceled = 2,
        state_paused = 3,
        state_waiting = 4,
        state_committed = 5
    };

    using hook_t = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    // 0 to 1; false in any other state.
    bool begin();
    // Any state to 0; the hook is emptied.
    void finish();
    // 1, 3, 4 to 2, then the hook; false in 0, 2, 5.
    bool cancel();
    // 1 to 3, then the hook.
    void pause();
    // 3, 4 to 1, then the hook.
    void resume();
    // As resume; throws canceled in any other state.
    void resume_after_pause();
    // 1, 3 to 5; throws canceled in any other state.
    void commit();
    // The checkpoint: canceled in 2, paused in 3.
    void check();
    // Throws as check; else `f` becomes the hook and 1 becomes 4.
    void enter_wait(std::function<void()> f);
    // Empties the hook, then throws as check.
    void leave_wait();
    // `f` becomes the hook, then throws as check.
    void set_hook(std::function<void()> f);
    // A hook for the device layer bound to this token, which must outlive it.
    hook_t make_hook();

    int32_t state() const;

private:
    void throw_if_stopped() const;
    void call_hook();
    // 3, 4 to 1 and the hook; false in any other state.
    bool resume_locked();

    mutable std::mutex lock;
    int32_t state_ = state_idle;
    std::function<void()> hook;
};

// A device-layer hook that keeps `token` alive for as long as any copy of it.
progress_token::hook_t make_shared_hook(const std::shared_ptr<progress_token>& token);

} // namespace zov
