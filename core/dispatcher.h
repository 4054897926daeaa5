#pragma once
// Where the procedures deliver their callbacks: one thread, one at a time.

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zov {

class dispatcher_t {
public:
    // Runs `task` on the dispatcher's thread and returns once it has run.
    virtual void sync_impl(std::function<void()>&& task) = 0;
    // Runs `task` on the dispatcher's thread without waiting for it.
    virtual void async_impl(std::function<void()>&& task) = 0;
    // Runs the dispatcher's tasks on the calling thread until `predicate` holds.
    virtual void run_until(std::function<bool()>& predicate) = 0;

protected:
    // Never destroyed through this interface.
    ~dispatcher_t() = default;
};

// Calls f(args...) on the dispatcher's thread and waits; the arguments are
// passed by reference, which is safe because the caller waits.
template <class F, class... Args> void dispatch_sync(dispatcher_t* dispatcher, F&& f, Args&&... args) {
    dispatcher->sync_impl([&f, &args...] { std::invoke(f, args...); });
}

// Queues f(copies of args...) on the dispatcher's thread.
template <class F, class... Args>
void dispatch_async_impl(std::true_type, dispatcher_t* dispatcher, F&& f, Args&&... args) {
    dispatcher->async_impl(
        [fn = std::forward<F>(f), ... a = std::forward<Args>(args)]() mutable { std::invoke(fn, a...); });
}

// Move-only arguments travel in a shared holder so the task stays copyable;
// they are moved into f when it runs.
template <class F, class... Args>
void dispatch_async_impl(std::false_type, dispatcher_t* dispatcher, F&& f, Args&&... args) {
    auto held = std::make_shared<std::tuple<std::decay_t<F>, std::decay_t<Args>...>>(
        std::forward<F>(f), std::forward<Args>(args)...);
    dispatcher->async_impl(
        [held] { std::apply([](auto& fn, auto&... a) { std::invoke(fn, std::move(a)...); }, *held); });
}

// Picks the form by whether every argument can be copied.
template <class F, class... Args> void dispatch_async(dispatcher_t* dispatcher, F&& f, Args&&... args) {
    dispatch_async_impl(std::bool_constant<(std::is_copy_constructible_v<std::decay_t<Args>> && ...)>{},
                        dispatcher, std::forward<F>(f), std::forward<Args>(args)...);
}

} // namespace zov
