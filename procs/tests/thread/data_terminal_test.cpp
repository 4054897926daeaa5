// The data terminal over the loopback device server (real TCP): queued sends
// written in order, empty texts never written, long replies in pieces, a
// peer that goes away and comes back; and over a scripted connection the
// failures that TCP cannot produce on demand.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pals/linux/network_device_connection.h"
#include "procs/data_terminal_proc_impl.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/device/scripted_connection.h"
#include "tests/support/device/scripted_device.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/procs/event_log.h"
#include "tests/support/procs/proc_fixtures.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using mini_pals::discovery_and_connection::dc_exception;

// Runs one terminal procedure at a time over whatever connection a test hands in. Completions,
// errors and the cancel become texts in `events`, while the device's bytes are gathered in
// `received`.
struct terminal_fixture : ::testing::Test {
    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    // Guards `received` and `deliveries`, which the monitoring callback changes while a test waits
    // on them.
    std::mutex received_mutex;
    std::condition_variable received_changed;
    std::string received;
    size_t deliveries = 0;
    std::unique_ptr<data_terminal_proc> proc;

    // Makes the procedure; `monitor` starts its loop.
    void make(std::shared_ptr<mini_pals::discovery_and_connection::device_connection> conn) {
        auto holder = make_connection_holder(connection_helper(std::move(conn)));
        holder->dispatcher = &dispatcher.queue;
        proc = std::make_unique<data_terminal_proc_impl>(
            holder, [this](data_terminal_proc::err_t e) { events.add("error " + std::to_string(e)); },
            [this] { events.add("canceled"); });
    }
    // Joins make() and monitor(). A test that must queue sends before the loop's first turn calls
    // the two itself.
    void start(std::shared_ptr<mini_pals::discovery_and_connection::device_connection> conn) {
        make(std::move(conn));
        monitor();
    }
    void monitor() {
        proc->start_monitoring([this](std::string bytes) {
            std::lock_guard lock(received_mutex);
            received += bytes;
            ++deliveries;
            received_changed.notify_all();
        });
    }

    std::function<void()> note(std::string event) {
        // The text is captured by value, since the completion may run long after note() has
        // returned.
        return [this, event] { events.add(event); };
    }

    // The loop ends only by a cancel, which the screen gives before it goes.
    void stop() {
        EXPECT_TRUE(proc->cancel());
        // On a failure this leaves stop() only, not the calling test, and the procedure is then
        // not reset here.
        ASSERT_TRUE(events.wait_for("canceled"));
        // Tests read `received` and `deliveries` without the mutex after stop(), which relies on
        // the procedure being gone by then.
        proc.reset();
    }

    // Waits until `bytes` bytes arrived from the device; false after ten seconds.
    bool wait_received(size_t bytes) {
        std::unique_lock lock(received_mutex);
        // Compares the total gathered so far, not the bytes since the last call: after
        // wait_received(1), wait_received(2) waits for one byte more.
        return received_changed.wait_for(lock, 10s, [&] { return received.size() >= bytes; });
    }
};

// Puts a real TCP server in front of a scripted device. The device is held apart from the server,
// so its values and its list of commands survive when a test replaces the server.
struct loopback_terminal_fixture : terminal_fixture {
    std::shared_ptr<testing::scripted_device> device = std::make_shared<testing::scripted_device>(
        nlohmann::json{{"UA", "0"}, {"UB", "0"}, {"BIG", std::string(3000, 'x')}});
    std::unique_ptr<testing::demo_device_server> server =
        std::make_unique<testing::demo_device_server>(device);

    void make_over_tcp() {
        make(std::make_shared<mini_pals::discovery_and_connection::network_device_connection>(
            testing::network_record("SCRIPTED", "SCRIPTED01", "Scripted", server->control_port()),
            mini_pals::discovery_and_connection::device_connection_interruption_hook{}));
    }
    void start_over_tcp() {
        make_over_tcp();
        monitor();
    }
};

TEST_F(loopback_terminal_fixture, sends_of_one_turn_are_all_written_in_order_with_their_completions) {
    // Queued before the loop's first turn.
    make_over_tcp();
    proc->send("UA1;", note("sent 1"));
    // Neither the write nor the completion happens for an empty text, which is why "sent empty" is
    // missing from the expected events.
    proc->send("", note("sent empty"));
    proc->send("UB2;", note("sent 2"));
    monitor();
    ASSERT_TRUE(events.wait_for("sent 2"));
    ASSERT_TRUE(wait_received(2)); // one ";" per set
    stop();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"sent 1", "sent 2", "canceled"}));
    // The device lists commands without their closing ";".
    EXPECT_EQ(device->commands(), (std::vector<std::string>{"UA1", "UB2"}));
    EXPECT_EQ(received, ";;");
}

TEST_F(loopback_terminal_fixture, a_reply_longer_than_the_buffer_arrives_in_pieces) {
    start_over_tcp();
    proc->send("BIG?;", note("sent"));
    // The key, the value and the terminator make 3 + 3000 + 1 = 3004 bytes.
    const std::string expected = "BIG" + std::string(3000, 'x') + ";";
    ASSERT_TRUE(wait_received(expected.size()));
    stop();
    EXPECT_EQ(received, expected);
    // Only a lower bound, because TCP may split the stream into more pieces than the reader's
    // buffer alone would.
    EXPECT_GE(deliveries, 3u);
}

TEST_F(loopback_terminal_fixture, a_peer_that_closes_gives_connection_lost_and_resume_reconnects) {
    start_over_tcp();
    // Read before the server is destroyed, since the new server has to listen on the same port for
    // the reconnect to find it.
    const uint16_t port = server->control_port();
    proc->send("UA1;", note("sent 1"));
    ASSERT_TRUE(wait_received(1));
    server.reset();
    ASSERT_TRUE(events.wait_for("error 1"));
    testing::demo_server_ports same;
    same.control = port;
    // The server must be back before resume(), or the reconnect would fail and report "error 1"
    // again.
    server = std::make_unique<testing::demo_device_server>(device, same);
    proc->resume();
    proc->send("UA7;", note("sent 7"));
    ASSERT_TRUE(events.wait_for("sent 7"));
    // One ";" came before the loss and one after it, so the total is two.
    ASSERT_TRUE(wait_received(2));
    stop();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"sent 1", "error 1", "sent 7", "canceled"}));
    EXPECT_EQ(device->value("UA"), "7");
}

TEST_F(loopback_terminal_fixture, a_connection_the_device_closed_while_idle_is_reopened_without_asking) {
    // The device drops the idle connection and takes a new one at once. The
    // command after it goes out on a new connection, whether the loop saw the
    // close on a read before it or only when the command was due.
    for (const bool wait_for_reopen : {true, false}) {
        SCOPED_TRACE(wait_for_reopen ? "closed while reading" : "closed before a send");
        start_over_tcp();
        proc->send("UA1;", note("sent 1"));
        ASSERT_TRUE(wait_received(1));
        // Both counters are read before the close, so the waits below cannot miss a change that
        // happens at once.
        const unsigned accepted = server->clients_accepted();
        const unsigned closed = server->clients_closed();
        server->close_client();
        ASSERT_TRUE(server->wait_closed_past(closed));
        // With true the loop has already reconnected when the command is queued. With false the
        // command follows the close directly, and the loop may meet the closed connection at
        // either point.
        if (wait_for_reopen)
            ASSERT_TRUE(server->wait_accepted_past(accepted));
        proc->send("UA7;", note("sent 7"));
        ASSERT_TRUE(events.wait_for("sent 7"));
        ASSERT_TRUE(wait_received(2));
        stop();
        // There is no "error 1" here, unlike when the whole server goes away: the device still
        // accepts, so the user is not asked.
        EXPECT_EQ(events.all(), (std::vector<std::string>{"sent 1", "sent 7", "canceled"}));
        EXPECT_EQ(device->value("UA"), "7");
        // Exactly one new connection, so the reopening is not done twice when the read and the
        // send both could notice the close.
        EXPECT_EQ(server->clients_accepted(), accepted + 1);
        // Lets callbacks still in the queue run before the list is cleared, so they do not turn up
        // in the next round.
        dispatcher.drain();
        events.clear();
        received.clear();
    }
}

// Sends fail; every call is counted.
class broken_pipe final : public testing::scripted_connection {
public:
    int sendBytes(const char*, size_t) override {
        // Counted before the throw, so a hidden retry would show as an extra attempt.
        ++attempts;
        throw dc_exception("broken pipe", "sendBytes");
    }
    std::atomic<int> attempts{0};
};

TEST_F(terminal_fixture, a_failed_send_is_reported_logged_by_length_only_and_never_retried) {
    testing::log_capture log("DATA_TERMINAL_TOOL");
    auto conn = std::make_shared<broken_pipe>();
    start(conn);
    proc->send("CPC1secret;", note("sent secret"));
    ASSERT_TRUE(events.wait_for("error 0"));
    proc->resume();
    proc->send("B;", note("sent B"));
    ASSERT_TRUE(events.wait_for("error 0", 2));
    stop();
    // One attempt for each of the two commands. If resume() sent the first one again, there would
    // be three.
    EXPECT_EQ(conn->attempts, 2);
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 0", "error 0", "canceled"}));
    EXPECT_TRUE(log.contains("connection->sendBytes(<11 bytes>) failed with error: broken pipe"));
    // Goes through all captured lines, so the command's text may not appear in some other message
    // either.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// Takes at most three bytes per call; after `stall_after` calls it takes nothing.
class short_sends final : public testing::scripted_connection {
public:
    // The base class then accepts at most three bytes at a time, so "UA12345;" needs three calls:
    // 3 + 3 + 2.
    explicit short_sends(int stall) : stall_after(stall) { max_send_size = 3; }
    int sendBytes(const char* data, size_t size) override {
        // A negative limit turns the stall off. With a limit of 1 the first call compares 0 >= 1
        // and sends, and the second compares 1 >= 1 and takes nothing.
        if (stall_after >= 0 && calls++ >= stall_after)
            return 0;
        return scripted_connection::sendBytes(data, size);
    }
    int stall_after;
    int calls = 0;
};

TEST_F(terminal_fixture, a_short_send_is_continued_to_the_last_byte_or_reported_failed) {
    struct short_send_case {
        int stall_after; // -1: never
        std::vector<std::string> events;
        std::vector<std::string> sent;
    };
    // With no stall the pieces are joined into one whole command. With a limit of 1 only "UA1" is
    // taken, and with 0 nothing is; both give an error, no completion and no recorded command.
    const std::vector<short_send_case> cases = {
        {-1, {"sent", "canceled"}, {"UA12345;"}},
        {1, {"error 0", "canceled"}, {}},
        {0, {"error 0", "canceled"}, {}},
    };
    for (const short_send_case& c : cases) {
        SCOPED_TRACE(c.stall_after);
        auto conn = std::make_shared<short_sends>(c.stall_after);
        start(conn);
        proc->send("UA12345;", note("sent"));
        // The first expected event is the outcome of the send, so stop() cannot cancel the command
        // before it is settled.
        ASSERT_TRUE(events.wait_for(c.events.front()));
        stop();
        EXPECT_EQ(events.all(), c.events);
        EXPECT_EQ(conn->sent, c.sent);
        dispatcher.drain();
        events.clear();
    }
}

TEST_F(terminal_fixture, a_connection_down_at_the_start_is_reported_before_anything_else) {
    auto conn = std::make_shared<testing::scripted_connection>(
        [](std::string_view sent) { return std::vector<std::string>{"got " + std::string(sent)}; });
    // Both are set before the loop starts, so its first look at the connection finds it down and
    // the attempt to reopen it fails.
    conn->connected = false;
    conn->fail_reconnect = true;
    start(conn);
    proc->send("A;", note("sent A"));
    ASSERT_TRUE(events.wait_for("error 1"));
    // A failed reconnection asks again.
    proc->resume();
    ASSERT_TRUE(events.wait_for("error 1", 2));
    stop();
    EXPECT_EQ(events.all(), (std::vector<std::string>{"error 1", "error 1", "canceled"}));
    // The queued "A;" is neither written nor completed, since no reconnect ever succeeds.
    EXPECT_TRUE(conn->sent.empty());
}

} // namespace
} // namespace zov
