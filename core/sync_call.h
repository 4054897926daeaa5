#pragma once
// A task shared between a caller that waits for it and the queue that runs it.
// If the queue discards the task unrun, the caller is still answered.

#include <exception>
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace zov {

template <class R> class sync_call {
public:
    using discard_fn = void (*)(std::promise<R>&);

    sync_call(std::function<R()>&& task, discard_fn on_discard)
        : task_(std::move(task)), on_discard_(on_discard) {}
    ~sync_call() {
        if (!done_)
            on_discard_(promise_);
    }
    sync_call(const sync_call&) = delete;
    sync_call& operator=(const sync_call&) = delete;

    std::future<R> get_future() { return promise_.get_future(); }

    // Runs the task once; its result or exception goes to the waiting caller.
    void run() {
        done_ = true;
        try {
            if constexpr (std::is_void_v<R>) {
                task_();
                promise_.set_value();
            } else {
                promise_.set_value(task_());
            }
        } catch (...) {
            promise_.set_exception(std::current_exception());
        }
    }

private:
    std::function<R()> task_;
    discard_fn on_discard_;
    std::promise<R> promise_;
    bool done_ = false;
};

} // namespace zov
