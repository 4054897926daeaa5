/*
 * Runs command sequences over one device connection: a generator hands out commands, their texts
 * are sent, and the bytes read back are cut into messages which the command itself judges.
 * execute_commands is the outer path; it connects if needed, goes through execute_internal and
 * execute, and applies the retry and reconnect settings. Replies are taken to arrive in order, and
 * owed_replies remembers set texts sent without waiting, so that a late answer is not credited to
 * a later command. Failures travel as dc_exception up to execute, which turns them into false. The
 * commands stored by start_session are run again by a later reconnect.
 */
#include "device/connection/connection_helper.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "core/named_logger.h"
#include "core/time_source.h"

ZOV_DEFINE_LOGGER(connection_helper_log, "connection_helper");

namespace zov {

using mini_pals::discovery_and_connection::dc_exception;
using std::chrono::milliseconds;
using steady = std::chrono::steady_clock;

namespace {

milliseconds elapsed_since(time_source& clock, steady::time_point start) {
    return std::chrono::duration_cast<milliseconds>(clock.now() - start);
}

// One rule for the whole process, shared by all helpers. Relaxed access is enough because only the
// pointer itself is passed between threads.
std::atomic<connection_helper::reply_wait_rule> reply_wait{nullptr};

// Set waits, query waits and the retry pause all take their time-out through here, so an installed
// rule stretches or shortens them together. Without a rule the command's own time-out holds.
milliseconds reply_timeout(milliseconds own) {
    const connection_helper::reply_wait_rule rule = reply_wait.load(std::memory_order_relaxed);
    return rule ? rule(own) : own;
}

bool is_separator(char c) {
    return c == ';' || c == '\n' || c == '\0';
}

} // namespace

void connection_helper::rx_msg_buf::push(std::string message) {
    if (full()) {
        ZOV_INFO(connection_helper_log, "Warning: discarding oldest message in circular buffer");
        // Dropping the oldest message frees the slot for the new one, so a flood of messages costs
        // old ones and never blocks the reader.
        pop();
    }
    messages[write] = std::move(message);
    write = (write + 1) % rx_ring_slots;
}

std::string connection_helper::rx_msg_buf::pop() {
    // An empty ring gives the same result as a stored empty message, so receive pops only after
    // scan has reported that a message is there.
    if (empty())
        return {};
    std::string message = std::move(messages[read]);
    // A moved-from string has unspecified content; clearing it leaves the slot in a known state.
    messages[read].clear();
    read = (read + 1) % rx_ring_slots;
    return message;
}

connection_helper::connection_helper(std::shared_ptr<device_connection> conn,
                                     std::shared_ptr<time_source> clock_)
    : connection(std::move(conn)),
      clock(clock_ ? std::move(clock_) : std::make_shared<steady_time_source>()) {}

connection_helper::~connection_helper() {
    if (!connection)
        return;
    try {
        end_session();
    } catch (...) {
        // Nothing may leave a destructor; a cancel or a transport failure here only ends the session early.
    }
    ZOV_INFO(connection_helper_log, "~connection_helper()");
}

type_erased_guard connection_helper::push_settings(settings&& s) {
    // The returned guard puts the previous settings back when it ends. It holds a plain pointer to
    // the settings, so it must not outlive this helper, and nested guards must end in reverse
    // order or an older state wins.
    settings previous = std::exchange(*current_settings, std::move(s));
    return type_erased_guard(
        [slot = current_settings.get(), previous = std::move(previous)] { *slot = previous; });
}

void connection_helper::log_tx(const command& cmd, std::string_view text) {
    // For a sensitive command only its loggable prefix and the length reach the log, never the
    // text; log_rx follows the same rule for replies.
    if (cmd.sensitive())
        ZOV_INFO(connection_helper_log, "TX: '{}****' ({} bytes)", cmd.loggable_prefix(), text.size());
    else
        ZOV_INFO(connection_helper_log, "TX: '{}'", text);
}

void connection_helper::log_rx(const command& cmd, std::string_view message) {
    if (cmd.sensitive())
        ZOV_INFO(connection_helper_log, "RX: {}****", cmd.loggable_prefix());
    else
        ZOV_INFO(connection_helper_log, "RX: {}", message);
}

void connection_helper::send(std::string_view text) {
    mini_pals::discovery_and_connection::send_all(*connection, text, hook);
}

bool connection_helper::scan(unsigned first_new) {
    unsigned start = 0;
    bool found = false;
    // Only the new bytes are searched, but a message starts at 0 and so includes bytes kept from
    // earlier reads. With "AB;CD" in the buffer, "AB" is pushed and "CD" moves to the front,
    // leaving rx_count 5 - 3 = 2. If "E;" follows, the search from 2 finds the separator at 3 and
    // pushes "CDE".
    for (unsigned i = first_new; i < rx_count; ++i) {
        if (!is_separator(rx_buffer[i]))
            continue;
        rx_messages.push(std::string(rx_buffer.data() + start, i - start));
        start = i + 1;
        found = true;
    }
    if (found) {
        std::memmove(rx_buffer.data(), rx_buffer.data() + start, rx_count - start);
        rx_count -= start;
    }
    // A full buffer without a separator is handed on as one message. This also makes sure that the
    // next read has room for at least one byte.
    if (rx_count == rx_buffer_size) {
        rx_messages.push(std::string(rx_buffer.data(), rx_count));
        rx_count = 0;
    }
    return !rx_messages.empty();
}

void connection_helper::set_reply_wait_rule(reply_wait_rule rule) {
    reply_wait.store(rule, std::memory_order_relaxed);
}

std::optional<std::string> connection_helper::receive(milliseconds timeout) {
    const auto start = clock->now();
    // One read may have brought several messages; those still queued are delivered before the
    // connection is read again.
    if (scan(0))
        return rx_messages.pop();
    milliseconds remaining = timeout;
    for (;;) {
        // A cancel ends the wait for a device that does not answer at once, not after its time-out.
        const int n = connection->read_interruptible(rx_buffer.data() + rx_count, rx_buffer_size - rx_count,
                                                     remaining, hook);
        if (n > 0) {
            const unsigned first_new = rx_count;
            // A transport never hands out more than asked; the clamp keeps the buffer sound if one did.
            rx_count += std::min<unsigned>(static_cast<unsigned>(n), rx_buffer_size - rx_count);
            if (scan(first_new))
                return rx_messages.pop();
        }
        // The time is measured from the start of the call, so a trickle of bytes without a
        // separator cannot extend the wait. As the check follows the read, even a zero time-out
        // reads once.
        const milliseconds elapsed = elapsed_since(*clock, start);
        if (elapsed >= timeout)
            return std::nullopt;
        remaining = timeout - elapsed;
    }
}

bool connection_helper::take_owed_reply(std::string& message) {
    if (owed_replies.empty())
        return false;
    // Only the oldest owed text is compared, since answers come in the order of sending. The view
    // points into the queue, so it must not be used after pop_front.
    std::string_view set_text = owed_replies.front();
    // The text without its final semicolon serves as the mnemonic: "Z1POW1;" with 7 characters
    // gives "Z1POW1" with 6.
    const std::string_view mnemonic = set_text.substr(0, set_text.size() - (set_text.ends_with(';') ? 1 : 0));
    switch (verify_set_reply(mnemonic, set_text, message)) {
    case command::VSR::accepted:
        owed_replies.pop_front();
        return true;
    case command::VSR::rejected:
        // Nothing awaited this reply, so it fails nothing; it is passed on as before.
        ZOV_WARN(connection_helper_log, "a command sent without awaiting its reply was refused");
        owed_replies.pop_front();
        unsolicited_handler(std::move(message));
        return true;
    case command::VSR::unrelated:
        break;
    }
    return false;
}

bool connection_helper::waitAndVerifySetResult(command& cmd, steady::time_point t0) {
    const auto request = cmd.setter();
    // t0 is taken once in execute, so unrelated messages use up the same time-out instead of
    // renewing it. Once it is used up, minimum_wait still gives a reply already on its way a
    // chance to be read.
    const milliseconds remaining = reply_timeout(request.timeout) - elapsed_since(*clock, t0);
    auto message = receive(std::max(remaining, minimum_wait));
    if (!message) {
        // A silent device owes nothing more.
        owed_replies.clear();
        throw dc_exception("Command failed (via setter)", "read");
    }
    log_rx(cmd, *message);
    // False keeps the caller's loop waiting: the message belonged to an earlier set text and says
    // nothing about this command.
    if (take_owed_reply(*message))
        return false;
    const auto verdict = cmd.verify_setter(*message);
    if (verdict != command::VSR::unrelated)
        owed_replies.clear(); // replies come in order: the earlier ones will not
    switch (verdict) {
    case command::VSR::rejected:
        throw dc_exception("Command failed (via setter)", "waitAndVerifySetResult");
    case command::VSR::unrelated:
        unsolicited_handler(std::move(*message));
        return false;
    case command::VSR::accepted:
        return true;
    }
    throw std::logic_error("Internal logic error, unexpected VSR result from cmd.verify_setter(res)");
}

bool connection_helper::waitAndVerifyGetResult(command& cmd, bool* again, bool* repeat_set,
                                               steady::time_point t1) {
    const auto request = cmd.getter();
    const milliseconds remaining = reply_timeout(request.timeout) - elapsed_since(*clock, t1);
    // Waiting for half of what is left allows the query to be sent again within one time-out: with
    // 4000 ms left, silence costs 2000 ms, then 1000, then 500, as long as the half exceeds
    // minimum_wait.
    const milliseconds wait = remaining / 2 > minimum_wait ? remaining / 2 : minimum_wait;
    auto message = receive(wait);
    if (!message) {
        owed_replies.clear();
        // True together with again ends the reading loop in execute and has the query sent once
        // more; false would go on reading without sending.
        if (remaining > milliseconds::zero()) {
            *again = true;
            return true;
        }
        throw dc_exception("Command failed (via getter)", "waitAndVerifyGetResult");
    }
    log_rx(cmd, *message);
    // The device answers in order: while a set text sent unawaited is owed its
    // reply, a message that answers it is that reply, however much it looks
    // like the query's (an echo repeats the set text). A device that left the
    // set unanswered costs one silent wait, after which the query is sent again.
    if (take_owed_reply(*message))
        return false;
    const auto result = cmd.verify_getter(*message);
    // Replies come in order: the earlier texts will not be answered now.
    if (result != command::VGR::unrelated)
        owed_replies.clear();
    if (result == command::VGR::failed)
        throw dc_exception("Command failed (via getter)", "waitAndVerifyGetResult");
    if (result == command::VGR::done) {
        *again = false;
        return true;
    }
    // Checked after done, so a valid answer that comes late is still accepted, while an unrelated
    // message or a request to retry after the time-out ends the command.
    if (remaining < milliseconds::zero())
        throw dc_exception("Command failed (via getter)", "waitAndVerifyGetResult");
    switch (result) {
    case command::VGR::unrelated:
        unsolicited_handler(std::move(*message));
        return false;
    case command::VGR::retry:
        *again = true;
        // The device answered but is not ready; a tenth of the time-out passes before the query is
        // sent again, 300 ms for 3000 ms. The pause counts against the same t1.
        sleep_for(reply_timeout(request.timeout) / 10);
        return true;
    case command::VGR::repeat_set:
        *repeat_set = true;
        return true;
    default:
        break;
    }
    throw std::logic_error("Internal logic error, unexpected VGR result from cmd.verify_getter(res)");
}

bool connection_helper::execute(command& cmd) {
    try {
        const auto set = cmd.setter();
        const auto get = cmd.getter();
        ZOV_INFO(connection_helper_log, "execute command '{}'", cmd.description());
        // A command's own pause (a device's power-on wait, seconds long) ends with the procedure.
        auto* pausing = dynamic_cast<sleep_command*>(&cmd);
        if (pausing)
            pausing->wait = [this](std::chrono::milliseconds time) { pause(time); };
        // The pause callback captures this helper, while the command belongs to its generator and
        // may live longer. The guard removes the callback on each way out, exceptions included.
        const type_erased_guard unset([pausing] {
            if (pausing)
                pausing->wait = nullptr;
        });
        const auto t0 = clock->now();
        for (;;) {
            bool repeat_set = false;
            if (!set.text.empty()) {
                log_tx(cmd, set.text);
                send(set.text);
                // An active set blocks until its reply is accepted or fails. For an inactive one
                // the text is only queued as owed, and its reply is sorted out while later
                // commands wait.
                if (set.active)
                    while (!waitAndVerifySetResult(cmd, t0)) {
                    }
                else
                    owed_replies.emplace_back(set.text);
            }
            // A query whose reply is not awaited could never end the loop, so it is not sent.
            bool again = true;
            const auto t1 = clock->now();
            // Each pass sends the query once and reads until a message decides. Silence or a retry
            // leaves again true, and a repeat_set leaves this loop so that the outer one sends the
            // set text first.
            while (!get.text.empty() && get.active && again && !repeat_set) {
                log_tx(cmd, get.text);
                send(get.text);
                while (!waitAndVerifyGetResult(cmd, &again, &repeat_set, t1)) {
                }
            }
            if (!repeat_set)
                return true;
        }
    } catch (const dc_exception& e) {
        ZOV_ERROR(connection_helper_log, "Got error during execution in '{}' : {}", e.fn(), e.what());
        return false;
    }
}

void connection_helper::pause(std::chrono::milliseconds time) {
    constexpr std::chrono::milliseconds step{100};
    // The process-wide time of pauses and fixed waits, as the command's own sleep.
    const std::shared_ptr<time_source> source = time_source::current();
    // The end is fixed once, so an interruption followed by a resume does not start the wait
    // afresh.
    const auto end = source->now() + time;
    while (source->now() < end) {
        // The interrupter may run on another thread, and after the wait has ended.
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        hook.begin_interruptible([stopped] { *stopped = true; });
        // Sleeping in steps of at most 100 ms bounds the delay before a stop is noticed: a pause
        // of 250 ms sleeps 100, 100 and 50.
        while (!*stopped && source->now() < end)
            source->sleep_for(std::min<time_source::clock::duration>(step, end - source->now()));
        // Throws if the procedure was cancelled or paused; a resume sleeps on.
        hook.end_interruptible();
    }
}

bool connection_helper::execute_internal(command_generator* gen) {
    if (!gen)
        return true;
    // The rewind lets the same generator run more than once, as a retry and the stored start
    // commands need. A null generator counts as success, so optional sequences need no check by
    // the caller.
    gen->rewind();
    while (gen->has_next()) {
        command* cmd = gen->next();
        if (!cmd) {
            ZOV_ERROR(connection_helper_log, "command generator handed out no command at {}", gen->index());
            return false;
        }
        ZOV_INFO(connection_helper_log, "Trying command: {}", cmd->description());
        if (!execute(*cmd))
            return false;
        if (current_settings->progress)
            current_settings->progress(gen->index(), gen->size());
    }
    return true;
}

bool connection_helper::execute_quietly(command_generator* gen) {
    // Session and reconnect commands run on a copy of the settings without the progress callback,
    // so that their counts do not mix with those of the caller's own sequence.
    settings quiet = *current_settings;
    quiet.progress = nullptr;
    auto restore = push_settings(std::move(quiet));
    return execute_internal(gen);
}

bool connection_helper::execute_commands(command_generator* gen) {
    if (!connection->isConnected() && !reconnect())
        return false;
    if (execute_internal(gen))
        return true;
    // A failed run is repeated at most once and from its first command, because execute_internal
    // rewinds; the commands that already succeeded are sent again.
    if (current_settings->retry) {
        if (current_settings->reconnect && !reconnect())
            return false;
        return execute_internal(gen);
    }
    if (current_settings->reconnect)
        disconnect();
    return false;
}

bool connection_helper::reconnect() {
    if (!reconnect_to_target()) {
        ZOV_INFO(connection_helper_log, "reconnect failed because reconnect_to_target failed (1)");
        return false;
    }
    // The order matters: the link first, then reconnect_cmds, then start_cmds. If either sequence
    // fails the link is closed, so that the next execute_commands does not find a connected but
    // unprepared device and skip the preparation.
    if (!execute_quietly(reconnect_cmds.get())) {
        ZOV_INFO(connection_helper_log, "reconnect failed because reconnect_cmds failed (2)");
        disconnect();
        return false;
    }
    if (!execute_quietly(start_cmds.get())) {
        ZOV_INFO(connection_helper_log, "reconnect failed because start_cmds failed (3)");
        disconnect();
        return false;
    }
    return true;
}

bool connection_helper::reconnect_to_target() {
    // Taken before the attempt, so that the log can name the device whichever way it ends.
    const auto descriptor = connection->descriptor();
    owed_replies.clear(); // a new connection owes nothing
    try {
        connection->reconnect(hook);
        ZOV_INFO(connection_helper_log, "Connected to device: {}", descriptor.friendly_name);
        return true;
    } catch (const dc_exception& e) {
        ZOV_ERROR(connection_helper_log,
                  "Failed to re-connect to device: {}, fn={}, error={}:", descriptor.friendly_name, e.fn(),
                  e.what());
        return false;
    }
}

void connection_helper::disconnect() {
    const auto descriptor = connection->descriptor();
    owed_replies.clear();
    try {
        connection->disconnect(hook);
        ZOV_INFO(connection_helper_log, "Disconnected from device: {}", descriptor.friendly_name);
    } catch (const dc_exception& e) {
        ZOV_ERROR(connection_helper_log,
                  "Failed to disconnect from device: {}, fn={}, error={}:", descriptor.friendly_name, e.fn(),
                  e.what());
    }
}

bool connection_helper::start_session(std::unique_ptr<command_generator> start,
                                      std::unique_ptr<command_generator> stop) {
    // Both sequences are stored before anything is sent, because reconnect runs start_cmds itself.
    // A link that is already open gets only the start commands and not reconnect_cmds.
    start_cmds = std::move(start);
    stop_cmds = std::move(stop);
    if (!connection->isConnected())
        return reconnect();
    return execute_quietly(start_cmds.get());
}

bool connection_helper::end_session() {
    // Without stop commands there is nothing to end. As they are dropped after their run, a second
    // call, such as the one from the destructor, sends nothing.
    if (!stop_cmds)
        return true;
    const bool ok = execute_quietly(stop_cmds.get());
    start_cmds.reset();
    stop_cmds.reset();
    return ok;
}

} // namespace zov
