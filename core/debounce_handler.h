#pragma once
// Debounced change handlers: a stream of change announcements becomes runs of
// an expensive functor on the worker pool, at most one run per handler at a
// time. The announcing thread only stores a snapshot of the value and counts;
// a run calls the functor with the latest snapshot and repeats while changes
// keep arriving during its calls.
//
// Every handler has an owner (the object whose state the functor touches).
// A run holds the owner for its whole duration and is skipped when the owner
// is already gone, so nothing the functor uses dies under it.

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace zov {

class worker_threadpool;

class debounce_handler_base {
public:
    debounce_handler_base(const debounce_handler_base&) = delete;
    debounce_handler_base& operator=(const debounce_handler_base&) = delete;
    virtual ~debounce_handler_base() = default;

    // Announcements counted for the run that is queued or running; 0 when idle.
    int pending() const;
    // Completion of the most recently queued run (nobody in production waits).
    std::shared_future<void> last_run() const;

protected:
    // Warns when `owner` is empty or already gone: such a handler never runs.
    debounce_handler_base(worker_threadpool& pool, std::weak_ptr<const void> owner);

    // Counts one announcement and queues a run when none is queued or
    // running. Called with mutex_ held.
    void announce_locked(const std::shared_ptr<debounce_handler_base>& self);

    // Takes what the next call needs (the latest snapshot); mutex_ held.
    virtual void prepare_call_locked() = 0;
    // Calls the functor; mutex_ not held.
    virtual void call() = 0;

    mutable std::mutex mutex_;

private:
    void run();

    worker_threadpool& pool_;
    std::weak_ptr<const void> owner_;
    std::shared_future<void> last_run_;
    int pending_ = 0;
};

template <class T, class F> class debounce_handler final : public debounce_handler_base {
public:
    debounce_handler(worker_threadpool& pool, std::weak_ptr<const void> owner, F functor)
        : debounce_handler_base(pool, std::move(owner)), functor_(std::move(functor)) {}

    void value_changed(const std::shared_ptr<debounce_handler>& self, T v) {
        std::lock_guard lock(mutex_);
        latest_ = std::move(v);
        announce_locked(self);
    }

private:
    void prepare_call_locked() override { current_ = latest_; }

    void call() override {
        if constexpr (std::is_invocable_v<F&, const T&>)
            functor_(std::as_const(*current_));
        else
            functor_();
    }

    F functor_;
    std::optional<T> latest_;  // guarded by mutex_
    std::optional<T> current_; // touched only by the one running run
};

template <class F> class debounce_handler<void, F> final : public debounce_handler_base {
public:
    debounce_handler(worker_threadpool& pool, std::weak_ptr<const void> owner, F functor)
        : debounce_handler_base(pool, std::move(owner)), functor_(std::move(functor)) {}

    void value_changed(const std::shared_ptr<debounce_handler>& self) {
        std::lock_guard lock(mutex_);
        announce_locked(self);
    }

private:
    void prepare_call_locked() override {}
    void call() override { functor_(); }

    F functor_;
};

// Makes a debounced handler and returns its entry point, a function to append
// to a property's handlers. The entry point keeps the handler alive; a queued
// run keeps it alive until the run ends. The functor takes the snapshot of
// the value (or nothing); for T void the entry point takes no argument.
template <class T, class F>
auto make_debounce_handler(worker_threadpool& pool, std::weak_ptr<const void> owner, F&& functor) {
    using handler_t = debounce_handler<T, std::decay_t<F>>;
    auto handler = std::make_shared<handler_t>(pool, std::move(owner), std::forward<F>(functor));
    if constexpr (std::is_void_v<T>) {
        return std::function<void()>([handler] { handler->value_changed(handler); });
    } else {
        return std::function<void(T)>([handler](T v) { handler->value_changed(handler, std::move(v)); });
    }
}

} // namespace zov
