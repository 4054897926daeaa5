#pragma once
// The way back to the GUI thread: tasks queued here run on the Qt event loop
// of the thread that created the context.

#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include <QObject>

#include "core/sync_call.h"

namespace zov3_qml_cpp {

// Raised to a run_sync_rt caller once the context has been shut down, since
// no value can be produced for it.
class context_shut_down : public std::runtime_error {
public:
    context_shut_down() : std::runtime_error("the GUI-thread context has been shut down") {}
};

class context : public QObject {
    Q_OBJECT

public:
    // Must be constructed on the GUI thread.
    context();
    ~context() override;

    // Runs a copy of `task` later from the GUI thread's event loop; dropped after shutdown().
    void post(const std::function<void()>& task);
    // Runs `task` on the GUI thread and waits for it. Returns at once after
    // shutdown(); a task discarded by shutdown() releases its caller. A task's
    // exception is logged, not rethrown.
    void run_sync(std::function<void()>&& task);

    // Runs `task` on the GUI thread and returns its result; its exception is
    // rethrown here. Throws context_shut_down after shutdown() or when the task
    // is discarded by it.
    template <class R> R run_sync_rt(std::function<R()>&& task) {
        auto call = std::make_shared<zov::sync_call<R>>(std::move(task), [](std::promise<R>& p) {
            p.set_exception(std::make_exception_ptr(context_shut_down()));
        });
        std::future<R> result = call->get_future();
        if (!enqueue([call] { call->run(); }))
            throw context_shut_down();
        // The queued task holds the only reference, so discarding it releases us.
        call.reset();
        emit do_on_context();
        return result.get();
    }

    // Stops accepting tasks and discards those still queued.
    void shutdown();

    // Callables that post the call of f with copies of their arguments.
    template <class F> auto shim(F f) {
        return [this, f](auto&&... args) {
            post([f, ... a = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable {
                f(a...);
            });
        };
    }
    // Callables that run f on the GUI thread and wait; arguments go by reference.
    template <class F> auto shim_sync(F f) {
        return [this, f](auto&&... args) { run_sync([&] { f(args...); }); };
    }
    // Posts a call of a member function of `object` with leading arguments bound.
    template <class M, class O, class... Lead> auto shim_args(M member, O* object, Lead... lead) {
        return [this, member, object, lead...](auto&&... args) {
            post([member, object, lead...,
                  ... a = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable {
                (object->*member)(lead..., a...);
            });
        };
    }
    // As shim, for move-only arguments: they travel in a shared holder and are moved into f.
    template <class F> auto shim_shared(F f) {
        return [this, f](auto&&... args) {
            auto held = std::make_shared<std::tuple<std::decay_t<decltype(args)>...>>(
                std::forward<decltype(args)>(args)...);
            post([f, held]() mutable { std::apply([&](auto&... a) { f(std::move(a)...); }, *held); });
        };
    }

signals:
    void do_on_context();
    void do_on_context_queued();

public slots:
    void doing_on_context();

private:
    // Appends under the mutex; false once shut down.
    bool enqueue(std::function<void()> task);

    std::deque<std::function<void()>> tasks_;
    std::mutex mutex_;
    bool enabled_ = true;
};

// The process-wide instance, set by the front end while it exists.
extern context* gui_context;

} // namespace zov3_qml_cpp
