// The procedure framework on real threads: starting, error reports that wait
// for the user, cancel, restart from the canceled callback, destruction while
// a task waits, and bodies that throw what they should not.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "procs/async_base.h"
#include "procs/async_proc.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

ZOV_DEFINE_LOGGER(test_proc_log, "TEST_PROC");

class test_proc : public async_pauseable {
public:
    enum err_t : int32_t { network_failure = 0, final_failure = 1 };
    virtual void start(std::function<void()> body) = 0;
};

class test_proc_impl : public async_pauseable_base<test_proc> {
public:
    test_proc_impl(std::shared_ptr<connection_holder> h, testing::event_log& log)
        : async_pauseable_base(std::move(h), network_failure, test_proc_log) {
        on_error = [&log](err_t e) { log.add("error " + std::to_string(e)); };
        on_canceled = [&log] { log.add("canceled"); };
    }
    ~test_proc_impl() override { end_task_for_destruction("~test_proc_impl()"); }

    void start(std::function<void()> body) override {
        started = start_async_task([body = std::move(body)] {
            body();
            return last_report{};
        });
    }
    // A task that ends with `done` as its last report.
    void start_then_report(final_callback<> done) {
        started = start_async_task([this, done = std::move(done)] { return report_at_end(done); });
    }
    void wait_and_report() { report_error(network_failure); }

    // Whether `post` takes a callback of type F (asked once the class is complete).
    template <class F, class Self = test_proc_impl>
    static constexpr bool postable = requires(Self& p, const F& f) {
        p.post(f);
    };

    type_erased_guard install_hook_for_test() { return install_hook(); }
    // Set by the caller and by a start made from the last report, on the task's thread.
    std::atomic<bool> started{false};
    using async_pauseable_base::on_canceled;
    using async_pauseable_base::on_error;
    using async_pauseable_base::pool;
    using async_pauseable_base::token;
};

// The last report cannot be posted while the task still runs.
static_assert(test_proc_impl::postable<std::function<void()>>);
static_assert(!test_proc_impl::postable<final_callback<>>);

struct framework_fixture : ::testing::Test {
    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    std::shared_ptr<connection_holder> holder = [this] {
        auto h = make_connection_holder(connection_helper(std::make_shared<testing::scripted_connection>()));
        h->dispatcher = &dispatcher.queue;
        return h;
    }();
    std::unique_ptr<test_proc_impl> proc = std::make_unique<test_proc_impl>(holder, events);

    void wait_for_state(int32_t state) {
        for (int i = 0; i < 10000 && proc->token.state() != state; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(proc->token.state(), state);
    }
};

TEST_F(framework_fixture, error_report_resumed_continues_the_body) {
    proc->start([this] {
        proc->wait_and_report();
        events.add("continued");
    });
    ASSERT_TRUE(events.wait_for("error 0"));
    wait_for_state(progress_token::state_waiting);
    proc->pause(); // no effect while waiting
    EXPECT_EQ(proc->token.state(), progress_token::state_waiting);
    proc->resume();
    ASSERT_TRUE(events.wait_for("continued"));
    dispatcher.drain();
    EXPECT_EQ(events.count("canceled"), 0u);
}

TEST_F(framework_fixture, error_report_canceled_posts_one_canceled_and_a_restart_from_it_succeeds) {
    std::atomic<bool> restarted{false};
    // The restart waits until the test has pressed cancel twice: a second
    // cancel after the restart would rightly cancel the new run.
    std::promise<void> may_restart;
    std::shared_future<void> restart_allowed = may_restart.get_future().share();
    proc->on_canceled = [this, &restarted, restart_allowed] {
        events.add("canceled");
        if (!restarted.exchange(true) &&
            restart_allowed.wait_for(std::chrono::seconds(60)) == std::future_status::ready)
            proc->start([this] { events.add("second run"); });
    };
    EXPECT_FALSE(proc->cancel()); // nothing running yet
    proc->start([this] {
        proc->wait_and_report();
        events.add("continued");
    });
    ASSERT_TRUE(events.wait_for("error 0"));
    wait_for_state(progress_token::state_waiting);
    EXPECT_TRUE(proc->cancel());
    EXPECT_FALSE(proc->cancel());
    may_restart.set_value();
    ASSERT_TRUE(events.wait_for("second run"));
    proc->pool.wait();
    dispatcher.drain();
    EXPECT_EQ(events.count("canceled"), 1u);
    EXPECT_EQ(events.count("continued"), 0u);
    EXPECT_TRUE(proc->started);
}

TEST_F(framework_fixture, start_while_a_task_is_active_is_ignored) {
    proc->start([this] { proc->wait_and_report(); });
    ASSERT_TRUE(events.wait_for("error 0"));
    proc->start([this] { events.add("second"); });
    EXPECT_FALSE(proc->started);
    proc->cancel();
    ASSERT_TRUE(events.wait_for("canceled"));
    EXPECT_EQ(events.count("second"), 0u);
}

TEST_F(framework_fixture, destruction_while_waiting_logs_the_warning_and_ends_with_canceled) {
    testing::log_capture log("TEST_PROC");
    proc->start([this] { proc->wait_and_report(); });
    ASSERT_TRUE(events.wait_for("error 0"));
    wait_for_state(progress_token::state_waiting);
    proc.reset();
    EXPECT_TRUE(log.contains("May crash! managed to cancel a task that should have already canceled"));
    EXPECT_TRUE(log.contains("~test_proc_impl()"));
    dispatcher.drain();
    EXPECT_EQ(events.count("canceled"), 1u);
}

TEST_F(framework_fixture, an_ended_task_is_told_apart_from_one_that_waits_for_resume) {
    EXPECT_FALSE(proc->active());
    // An error that waits: the task is still there, and a cancel will be answered.
    proc->start([this] { proc->wait_and_report(); });
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_FALSE(proc->failed());
    EXPECT_TRUE(proc->active());
    proc->resume();
    proc->pool.wait();
    EXPECT_FALSE(proc->active());
    // An unexpected failure: said before the error is posted, so its receiver sees it.
    bool failed_when_told = false;
    proc->on_error = [&](test_proc::err_t e) {
        failed_when_told = proc->failed();
        events.add("error " + std::to_string(e));
    };
    proc->start([] { throw std::runtime_error("device reply unreadable"); });
    ASSERT_TRUE(events.wait_for("error 0", 2));
    proc->pool.wait();
    EXPECT_TRUE(failed_when_told);
    EXPECT_TRUE(proc->failed());
    EXPECT_FALSE(proc->active());
    EXPECT_FALSE(proc->cancel());
    // A new task starts afresh.
    proc->start([this] { events.add("ran"); });
    EXPECT_TRUE(events.wait_for("ran"));
    EXPECT_FALSE(proc->failed());
}

TEST_F(framework_fixture, bodies_throwing_foreign_exceptions_end_in_the_error_callback) {
    testing::log_capture log("TEST_PROC");
    proc->start([] { throw std::runtime_error("device reply unreadable"); });
    ASSERT_TRUE(events.wait_for("error 0"));
    proc->pool.wait();
    proc->start([] { throw 42; });
    ASSERT_TRUE(events.wait_for("error 0", 2));
    proc->pool.wait();
    EXPECT_EQ(proc->token.state(), progress_token::state_idle);
    EXPECT_TRUE(log.contains("device reply unreadable"));
    // The procedure still works afterwards.
    proc->start([this] { events.add("ran"); });
    EXPECT_TRUE(events.wait_for("ran"));
}

TEST_F(framework_fixture, escaped_pause_without_paused_callback_ends_as_canceled) {
    proc->start([this] {
        proc->token.pause();
        proc->token.check();
    });
    ASSERT_TRUE(events.wait_for("canceled"));
}

TEST_F(framework_fixture, a_start_or_a_cancel_made_from_the_last_report_is_heard) {
    // Callbacks run on the procedure thread itself: the report comes exactly when the task lets it go.
    testing::inline_dispatcher inline_queue;
    holder->dispatcher = &inline_queue;
    auto inline_proc = std::make_unique<test_proc_impl>(holder, events);
    bool canceled_from_report = true;
    inline_proc->start_then_report([&] {
        events.add("done");
        canceled_from_report = inline_proc->cancel();
        inline_proc->start([this] { events.add("second run"); });
    });
    ASSERT_TRUE(events.wait_for("second run"));
    inline_proc->pool.wait();
    // Nothing ran any more to be canceled: no cancel waits for an answer that never comes.
    EXPECT_FALSE(canceled_from_report);
    EXPECT_TRUE(inline_proc->started);
    EXPECT_EQ(events.count("canceled"), 0u);
    EXPECT_FALSE(inline_proc->active());
}

TEST_F(framework_fixture, cancel_interrupts_a_blocking_device_call_through_the_hook) {
    proc->start([this] {
        auto guard = proc->install_hook_for_test();
        one_shot<void> blocked;
        holder->helper.hook.begin_interruptible([&blocked] { blocked.complete(); });
        events.add("blocked");
        blocked.wait();
        holder->helper.hook.end_interruptible();
        events.add("not reached");
    });
    ASSERT_TRUE(events.wait_for("blocked"));
    wait_for_state(progress_token::state_running);
    proc->cancel();
    ASSERT_TRUE(events.wait_for("canceled"));
    proc->pool.wait();
    EXPECT_EQ(events.count("not reached"), 0u);
    // The guard put a do-nothing hook back.
    EXPECT_NO_THROW(holder->helper.hook.end_interruptible());
}

} // namespace
} // namespace zov
