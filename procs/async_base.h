#pragma once
// The base templates of every procedure implementation: the progress token,
// the dispatcher, the procedure's own pool and the canceled and paused
// callbacks (async_base); the connected device and the error callback
// (connected_async_base); pause (async_pauseable_base).
//
// Threads: start operations, cancel, resume, pause and the destructor are
// called from the creator's thread; bodies run on the pool; every callback
// runs on the dispatcher's thread.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/dispatcher.h"
#include "core/named_logger.h"
#include "core/type_erased_guard.h"
#include "device/connection/connection_holder.h"
#include "procs/basic_threadpool.h"
#include "procs/one_shot.h"
#include "procs/progress_token.h"

namespace zov {

// A callback a procedure gives back only as its task's last report: it cannot
// be called or posted, only handed to report_at_end.
template <class... Args> class final_callback {
public:
    final_callback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, final_callback> && std::is_invocable_v<F&, Args...>)
        final_callback(F f)
        : f_(std::move(f)) {}

    explicit operator bool() const { return static_cast<bool>(f_); }

private:
    template <class P> friend class async_base;
    std::function<void(Args...)> f_;
};

template <class T> struct is_final_callback : std::false_type {};
template <class... Args> struct is_final_callback<final_callback<Args...>> : std::true_type {};

// What a task tells its owner last, posted once the task has ended (its
// token idle), so that a start or a cancel made from it is heard. A body
// returns one, made by report_at_end; an empty one tells nothing (a cancel
// and a pause are told by the framework itself).
class last_report {
public:
    last_report() = default;

private:
    template <class P> friend class async_base;
    explicit last_report(std::function<void()> post) : post_(std::move(post)) {}
    std::function<void()> post_;
};

// is_idle overrides the discovery procedure's is_idle and is a plain member of the others.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
template <class P> class async_base : public P {
public:
    bool cancel() override { return token.cancel(); }
    // No task runs or waits. A request made while a task runs is ignored; a
    // task's last callback comes once it has ended (report_at_end), so the
    // owner may start the next task from it.
    bool is_idle() { return pool.is_idle(); }
    bool failed() const override { return failed_.load(); }
    bool active() const override { return token.state() != progress_token::state_idle; }

protected:
    async_base(dispatcher_t* d, unsigned thread_count, named_logger& log)
        : dispatcher(d), pool(thread_count), logger(&log) {}
    ~async_base() override { pool.wait(); }

    // Runs `body` as the procedure's task; false (and nothing else) while a
    // task is still active. What the body returns is posted once the task has ended.
    bool start_async_task(std::function<last_report()> body) {
        if (!token.begin())
            return false;
        failed_ = false;
        auto task = [this, body = std::move(body)] { run_task(body); };
        if (pool.thread_count() == 0) {
            task();
            return true;
        }
        pool.post(std::move(task));
        return true;
    }

    // The first steps of every implementation's destructor: stop a task the
    // owner left running, wait until it has ended, and say so.
    void end_task_for_destruction(const char* destructor_name) {
        if (token.cancel())
            ZOV_ERROR(*logger, "May crash! managed to cancel a task that should have already canceled");
        pool.wait();
        ZOV_INFO(*logger, "{}", destructor_name);
    }

    // What the owner hears when a body ends by an unexpected exception; the
    // token is already idle.
    virtual void on_body_failure() { post(canceled_callback()); }

    // A body that catches an unexpected exception itself calls this before it
    // tells the owner, so the owner knows the task is over.
    void mark_failed() { failed_ = true; }

    // The canceled callback current when a task ends.
    virtual std::function<void()> canceled_callback() { return on_canceled; }

    // Tells the owner something while the task goes on. A final callback is
    // refused: it only ever goes out as the task's last report.
    template <class F, class... Args>
    requires(!is_final_callback<F>::value) void post(const F& callback, Args&&... args) {
        if (callback)
            dispatch_async(dispatcher, callback, std::forward<Args>(args)...);
    }

    // The task's last report: `callback` with `args`, posted once the task has
    // ended rather than now, when an owner that starts its next task or cancels
    // from it would not be heard. The arguments are taken now and moved to the
    // callback, once: they may be move-only.
    template <class F, class... Args> last_report report_at_end(const F& callback, Args&&... args) {
        std::function<void(std::decay_t<Args>...)> target;
        if constexpr (is_final_callback<F>::value)
            target = callback.f_;
        else
            target = callback;
        if (!target)
            return {};
        auto held = std::make_shared<std::tuple<std::decay_t<Args>...>>(std::forward<Args>(args)...);
        return last_report([this, target = std::move(target), held] {
            dispatcher->async_impl(
                [target, held] { std::apply([&](auto&... a) { target(std::move(a)...); }, *held); });
        });
    }

    progress_token token;
    dispatcher_t* dispatcher;
    basic_threadpool pool;
    std::function<void()> on_canceled;
    std::function<void()> on_paused;
    named_logger* logger;

private:
    void run_task(const std::function<last_report()>& body) {
        try {
            last_report last = body();
            end_task();
            if (last.post_)
                last.post_();
        } catch (const progress_token::canceled&) {
            end_task();
            post(canceled_callback());
        } catch (const progress_token::paused&) {
            end_task();
            post(on_paused ? on_paused : canceled_callback());
        } catch (const std::exception& e) {
            ZOV_ERROR(*logger, "procedure task failed: {}", e.what());
            end_on_failure();
        } catch (...) {
            ZOV_ERROR(*logger, "procedure task failed with an unknown exception");
            end_on_failure();
        }
    }
    void end_on_failure() {
        failed_ = true;
        end_task();
        on_body_failure();
    }
    // From here on the next task may run.
    void end_task() { token.finish(); }

    std::atomic<bool> failed_{false};
};
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace detail {
template <class P> struct error_callback_of { using type = std::function<void(typename P::err_t)>; };
template <class P>
requires requires {
    typename P::error_callback;
}
struct error_callback_of<P> {
    using type = typename P::error_callback;
};
} // namespace detail

template <class P> class connected_async_base : public async_base<P> {
public:
    using err_t = typename P::err_t;
    using error_callback = typename detail::error_callback_of<P>::type;

    void resume() override { this->token.resume(); }

protected:
    // `communication_error` is reported when a body ends by an unexpected exception.
    connected_async_base(std::shared_ptr<connection_holder> h, err_t communication_error, named_logger& log)
        : async_base<P>(h->dispatcher, 1, log), holder(std::move(h)), failure_error(communication_error) {}

    // Posts the error callback and blocks until the user resumes (returns) or
    // cancels (throws canceled). A canceled or paused token throws before
    // anything is posted.
    template <class... Args> void report_error(err_t err, Args&&... args) {
        auto reply = std::make_shared<one_shot<void>>();
        this->token.enter_wait([reply] { reply->complete(); });
        this->post(on_error, err, std::forward<Args>(args)...);
        reply->wait();
        this->token.leave_wait();
    }

    // Lets a cancel or pause end the helper's blocking device calls until the
    // guard goes; then the helper's calls no longer reach this token.
    type_erased_guard install_hook() {
        holder->helper.hook = this->token.make_hook();
        return type_erased_guard([this] { holder->helper.hook = {}; });
    }

    void on_body_failure() override {
        if constexpr (std::is_invocable_v<error_callback, err_t>)
            this->post(on_error, failure_error);
        else
            this->post(this->canceled_callback());
    }

    std::shared_ptr<connection_holder> holder;
    error_callback on_error;
    err_t failure_error;
};

template <class P> class async_pauseable_base : public connected_async_base<P> {
public:
    void pause() override { this->token.pause(); }

protected:
    using connected_async_base<P>::connected_async_base;
};

} // namespace zov
