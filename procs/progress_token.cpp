/*
 * Keeps a procedure's state and its interrupting hook under one mutex, so a user's request and the
 * body's checkpoint can't miss each other. Requests change the state first and then run the hook
 * to wake the body, which learns of the stop at its next checkpoint as an exception. For example,
 * a pause moves 1 to 3, the next check throws paused, and a resume moves 3 back to 1.
 */
#include "procs/progress_token.h"

namespace zov {

void progress_token::throw_if_stopped() const {
    if (state_ == state_canceled)
        throw canceled{};
    if (state_ == state_paused)
        throw paused{};
}

// Callers hold the lock, which is not recursive, so a hook that called back into the token would
// block itself.
void progress_token::call_hook() {
    if (hook)
        hook();
}

bool progress_token::begin() {
    std::lock_guard guard(lock);
    if (state_ != state_idle)
        return false;
    state_ = state_running;
    return true;
}

void progress_token::finish() {
    std::lock_guard guard(lock);
    state_ = state_idle;
    hook = nullptr;
}

bool progress_token::cancel() {
    std::lock_guard guard(lock);
    // A second cancel finds state 2 and returns false, so the hook is not run twice for it.
    if (state_ != state_running && state_ != state_paused && state_ != state_waiting)
        return false;
    state_ = state_canceled;
    call_hook();
    return true;
}

void progress_token::pause() {
    std::lock_guard guard(lock);
    if (state_ != state_running)
        return;
    state_ = state_paused;
    call_hook();
}

bool progress_token::resume_locked() {
    if (state_ != state_paused && state_ != state_waiting)
        return false;
    state_ = state_running;
    call_hook();
    return true;
}

void progress_token::resume() {
    std::lock_guard guard(lock);
    resume_locked();
}

void progress_token::resume_after_pause() {
    std::lock_guard guard(lock);
    // A cancel that arrived during the pause has already moved 3 to 2, so the failed resume
    // becomes canceled here.
    if (!resume_locked())
        throw canceled{};
}

void progress_token::commit() {
    std::lock_guard guard(lock);
    // A pause that comes just before the commit is overridden: 3 goes straight to 5.
    if (state_ != state_running && state_ != state_paused)
        throw canceled{};
    state_ = state_committed;
}

void progress_token::check() {
    std::lock_guard guard(lock);
    throw_if_stopped();
}

void progress_token::enter_wait(std::function<void()> f) {
    std::lock_guard guard(lock);
    // Checking and storing under one lock leaves no gap: an earlier cancel throws here, a later
    // one finds the hook.
    throw_if_stopped();
    hook = std::move(f);
    if (state_ == state_running)
        state_ = state_waiting;
}

void progress_token::leave_wait() {
    std::lock_guard guard(lock);
    // Emptied before the throw, so no later request can call an interrupter whose wait is over.
    hook = nullptr;
    throw_if_stopped();
}

void progress_token::set_hook(std::function<void()> f) {
    std::lock_guard guard(lock);
    // Stored before the check, unlike in enter_wait, so the hook stays set even when this throws.
    hook = std::move(f);
    throw_if_stopped();
}

progress_token::hook_t progress_token::make_hook() {
    hook_t h;
    h.begin_interruptible = [this](std::function<void()> interrupter) { set_hook(std::move(interrupter)); };
    h.end_interruptible = [this] { leave_wait(); };
    return h;
}

int32_t progress_token::state() const {
    std::lock_guard guard(lock);
    return state_;
}

progress_token::hook_t make_shared_hook(const std::shared_ptr<progress_token>& token) {
    progress_token::hook_t h;
    h.begin_interruptible = [token](std::function<void()> interrupter) {
        token->set_hook(std::move(interrupter));
    };
    h.end_interruptible = [token] { token->leave_wait(); };
    return h;
}

} // namespace zov
