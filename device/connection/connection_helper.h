#pragma once
// Runs commands and command generators over one open device connection:
// cuts the reply stream into messages, verifies replies, retries, reconnects,
// keeps a session and reports progress.
//
// Threads: not thread-safe. One thread at a time calls every member (the
// running procedure's thread; the holder's users take turns). Only the
// interrupter that the connection hands to `hook` runs on another thread.

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time_source.h"
#include "core/type_erased_guard.h"
#include "device/commands/command.h"
#include "device/commands/command_generator.h"
#include "device/connection/device_connection.h"

namespace zov {

class connection_helper {
public:
    using device_connection = mini_pals::discovery_and_connection::device_connection;
    using interruption_hook = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    static constexpr unsigned rx_buffer_size = 2048;
    static constexpr unsigned rx_ring_slots = 100;
    static constexpr std::chrono::milliseconds minimum_wait{100};

    // Complete messages not yet consumed; holds at most rx_ring_slots - 1 of them.
    class rx_msg_buf {
    public:
        rx_msg_buf() : messages(rx_ring_slots) {}
        // Drops the oldest message, with a warning, when full.
        void push(std::string message);
        // An empty string when nothing is waiting.
        std::string pop();
        bool empty() const { return read == write; }
        bool full() const { return (write + 1) % rx_ring_slots == read; }

    private:
        std::vector<std::string> messages; // not "slots": Qt code includes this header
        unsigned read = 0;
        unsigned write = 0;
    };

    struct settings {
        // Called after each command of a generator with (index, size).
        std::function<void(unsigned index, unsigned size)> progress;
        // Run a failed generator once more.
        bool retry = true;
        // Reconnect before that second run; without retry, disconnect after a failure.
        bool reconnect = true;
    };

    // Reply waits are measured on `clock` (null: the steady clock, real time
    // even where a test installed a virtual process-wide source).
    explicit connection_helper(std::shared_ptr<device_connection> conn,
                               std::shared_ptr<time_source> clock = nullptr);
    // A move keeps every push_settings guard valid: the settings live apart from the helper.
    connection_helper(connection_helper&&) noexcept = default;
    connection_helper& operator=(connection_helper&&) noexcept = default;
    connection_helper(const connection_helper&) = delete;
    connection_helper& operator=(const connection_helper&) = delete;
    ~connection_helper();

    bool execute_commands(command_generator* gen);
    bool start_session(std::unique_ptr<command_generator> start, std::unique_ptr<command_generator> stop);
    bool end_session();
    bool reconnect();
    // How long a command's reply is awaited, given the command's own time-out; process-wide, null:
    // the command's own (a test of a device that stops answering shortens them, seconds each).
    using reply_wait_rule = std::chrono::milliseconds (*)(std::chrono::milliseconds own);
    static void set_reply_wait_rule(reply_wait_rule rule);
    // Installs `s`; the returned guard reinstalls the previous settings. The
    // guard must end before the helper does; moving the helper is fine.
    type_erased_guard push_settings(settings&& s);

    // Run after every reconnection, before the start commands (the passcode).
    std::unique_ptr<command_generator> reconnect_cmds;
    // The owning procedure's hook, handed to the connection's sends, reads, reconnect and disconnect.
    interruption_hook hook;
    // Given every message a verification found unrelated.
    std::function<bool(std::string&&)> unsolicited_handler = [](std::string&&) { return false; };

    const std::shared_ptr<device_connection>& device() const { return connection; }

private:
    bool execute(command& cmd);
    bool execute_internal(command_generator* gen);
    // Runs `gen` with no progress reported.
    bool execute_quietly(command_generator* gen);
    bool waitAndVerifySetResult(command& cmd, std::chrono::steady_clock::time_point t0);
    bool waitAndVerifyGetResult(command& cmd, bool* again, bool* repeat_set,
                                std::chrono::steady_clock::time_point t1);
    // True when `message` answers the oldest set text sent unawaited: it is
    // that command's reply, so no later command may take it.
    bool take_owed_reply(std::string& message);
    bool reconnect_to_target();
    void disconnect();
    std::optional<std::string> receive(std::chrono::milliseconds timeout);
    // Cuts complete messages from the buffer, starting the scan at `first_new`.
    bool scan(unsigned first_new);
    void log_tx(const command& cmd, std::string_view text);
    void log_rx(const command& cmd, std::string_view message);
    // Sends every byte of `text`, continuing short counts; throws dc_exception on failure.
    void send(std::string_view text);
    // Sleeps `time` on the process-wide time source in short steps; a cancel or a pause through `hook` ends
    // it at once (the hook throws what the procedure's token throws).
    void pause(std::chrono::milliseconds time);

    std::unique_ptr<command_generator> start_cmds;
    std::unique_ptr<command_generator> stop_cmds;
    std::shared_ptr<device_connection> connection;
    std::shared_ptr<time_source> clock;
    std::array<char, rx_buffer_size> rx_buffer{};
    unsigned rx_count = 0;
    rx_msg_buf rx_messages;
    // Set texts sent without awaiting their reply, oldest first; the device
    // answers in order, so their replies come before any later command's.
    std::deque<std::string> owed_replies;
    // On the heap, so a guard's pointer survives a move of the helper.
    std::unique_ptr<settings> current_settings = std::make_unique<settings>();
};

} // namespace zov
