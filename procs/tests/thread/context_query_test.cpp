// The measurement-context query: success, a failing query reported and
// retried after a reconnect, a failing reconnect, and cancel while waiting.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/brand.h"
#include "procs/auto_meas_context_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

// A scripted device answers the speaker query while `answering` is true, and the procedure's
// callbacks are noted as short texts, so a test waits for and counts strings instead of sharing
// state with the procedure.
struct context_query_fixture : ::testing::Test {
    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    testing::proc_test_profile profile{VELTRANE, "VLT jc", "Jc"};
    // Atomic because a test flips it while the reply function may be running on the procedure's
    // thread.
    std::atomic<bool> answering{true};
    std::shared_ptr<testing::scripted_connection> connection = std::make_shared<testing::scripted_connection>(
        [this](std::string_view sent) -> std::vector<std::string> {
            if (sent == "SPK?;" && answering)
                return {"SPK7;"};
            return {};
        });
    // The holder keeps plain pointers to the queue and the profile. Both are declared above it,
    // and `proc` below it, so the procedure goes first and the pointers outlive it.
    std::shared_ptr<connection_holder> holder = [this] {
        auto h = make_connection_holder(connection_helper(connection));
        h->dispatcher = &dispatcher.queue;
        h->profile = &profile;
        return h;
    }();
    std::unique_ptr<auto_meas_context_proc_impl> proc;

    context_query_fixture() {
        profile.query = [] {
            auto gen = std::make_unique<basic_command_generator>();
            gen->add_query(command_mode::getter, "speakers", "SPK");
            // Bounds the wait for an answer that never comes, so the failing tests stay short.
            gen->commands.back().timeout = 50ms;
            return std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>{
                std::move(gen), std::make_unique<testing::test_measurement_context>()};
        };
        proc = std::make_unique<auto_meas_context_proc_impl>(
            holder, [this](auto_meas_context_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); },
            [this](std::unique_ptr<measurement_context> context, std::string model_id) {
                // A null context gives a different text, so a completion without one cannot
                // satisfy a wait for "context VLT jc".
                events.add(std::string(context ? "context " : "no context ") + model_id);
            });
    }

    size_t queries_sent() {
        return static_cast<size_t>(std::count(connection->sent.begin(), connection->sent.end(), "SPK?;"));
    }
};

TEST_F(context_query_fixture, answering_device_gives_one_complete_with_the_model_id) {
    proc->start();
    ASSERT_TRUE(events.wait_for("context VLT jc"));
    proc.reset();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"context VLT jc"}));
}

TEST_F(context_query_fixture, failing_query_reports_network_failure_and_resume_retries_after_a_reconnect) {
    testing::log_capture log("UPLOAD");
    answering = false;
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    EXPECT_TRUE(log.contains("Critical network error - couldn't query measurement context"));
    answering = true;
    // Counted before the resume, so that a query sent afterwards must raise the number.
    const size_t before = queries_sent();
    proc->resume();
    ASSERT_TRUE(events.wait_for("context VLT jc"));
    proc.reset(); // the body logs after posting its result
    EXPECT_GT(queries_sent(), before);
    EXPECT_TRUE(log.contains("Measurmeent context query complete"));
}

TEST_F(context_query_fixture, failing_reconnect_reports_again_without_running_the_query) {
    answering = false;
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    // Set only after the first error, so the first failure comes from the silent device and the
    // second from the reconnect.
    connection->fail_reconnect = true;
    const size_t before = queries_sent();
    proc->resume();
    // The first "error 0" is still in the list, so the wait is for two of them.
    ASSERT_TRUE(events.wait_for("error 0", 2));
    EXPECT_EQ(queries_sent(), before);
    EXPECT_TRUE(proc->cancel());
    ASSERT_TRUE(events.wait_for("canceled"));
    proc.reset();
    EXPECT_EQ(events.count("context VLT jc"), 0u);
}

TEST_F(context_query_fixture, a_query_that_throws_ends_in_network_failure) {
    // The lambda only throws, so its return type has to be spelled out; it would be deduced as
    // void and not fit `profile.query`.
    profile.query =
        []() -> std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>> {
        throw std::runtime_error("profile cannot describe this device");
    };
    proc->start();
    ASSERT_TRUE(events.wait_for("error 0"));
    proc.reset();
    // Nobody called cancel(), so dropping the procedure after its error must not look like a
    // cancel.
    EXPECT_EQ(events.count("canceled"), 0u);
}

} // namespace
} // namespace zov
