#include "procs/data_terminal_proc_impl.h"

#include <array>

namespace zov {

ZOV_DEFINE_LOGGER(terminal_log, "DATA_TERMINAL_TOOL");

using mini_pals::discovery_and_connection::dc_exception;

data_terminal_proc_impl::data_terminal_proc_impl(std::shared_ptr<connection_holder> h, error_callback error,
                                                 std::function<void()> canceled)
    : connected_async_base(std::move(h), connection_lost, terminal_log) {
    on_error = std::move(error);
    on_canceled = std::move(canceled);
}

data_terminal_proc_impl::~data_terminal_proc_impl() {
    end_task_for_destruction("~data_terminal_proc_impl()");
}

void data_terminal_proc_impl::start_monitoring(std::function<void(std::string)> on_received) {
    // The monitor ends only by a cancel, which the framework reports.
    start_async_task([this, on_received = std::move(on_received)] {
        monitor(on_received);
        return last_report{};
    });
}

void data_terminal_proc_impl::send(std::string text, std::function<void()> on_sent) {
    if (text.empty())
        return;
    std::lock_guard lock(send_lock);
    pending.emplace_back(std::move(text), std::move(on_sent));
}

bool data_terminal_proc_impl::take_pending(pending_send& out) {
    std::lock_guard lock(send_lock);
    if (pending.empty())
        return false;
    out = std::move(pending.front());
    pending.pop_front();
    return true;
}

void data_terminal_proc_impl::put_back(pending_send&& unsent) {
    std::lock_guard lock(send_lock);
    pending.push_front(std::move(unsent));
}

bool data_terminal_proc_impl::reopen() {
    // The helper's reconnection, as the upload's: the passcode goes again, and a
    // cancel ends a blocking attempt through the installed hook.
    if (holder->helper.reconnect())
        return true;
    ZOV_INFO(terminal_log, "connection->reconnect() failed: {}", "the device cannot be reached");
    return false;
}

void data_terminal_proc_impl::monitor(const std::function<void(std::string)>& on_received) {
    const auto connection = holder->helper.device();
    std::array<char, receive_buffer_size> buffer{};
    auto hook = install_hook();
    bool needs_reconnect = !connection->isConnected();
    for (;;) {
        token.check();
        if (needs_reconnect) {
            // A device that dropped an idle connection takes a new one at once: the
            // user is asked only when it cannot be reached, and each Retry tries again.
            if (reopen())
                needs_reconnect = false;
            else
                report_error(connection_lost);
            continue;
        }
        pending_send next;
        if (take_pending(next)) {
            if (!connection->isConnected()) {
                // Closed since the last read: the text waits for the new connection.
                put_back(std::move(next));
                needs_reconnect = true;
                continue;
            }
            try {
                // A transport may take part of the text; the rest follows until all is out.
                mini_pals::discovery_and_connection::send_all(*connection, next.first);
                ZOV_INFO(terminal_log, "send complete");
                post(next.second);
            } catch (const dc_exception& e) {
                // The text is the user's own and may hold anything: only its length is logged.
                ZOV_INFO(terminal_log, "connection->sendBytes(<{} bytes>) failed with error: {}",
                         next.first.size(), e.what());
                report_error(send_failed);
            }
            continue;
        }
        try {
            const int n = connection->readBytes(buffer.data(), buffer.size(), read_timeout);
            if (n > 0)
                post(on_received, std::string(buffer.data(), static_cast<size_t>(n)));
        } catch (const dc_exception& e) {
            ZOV_INFO(terminal_log, "connection->readBytes() failed with error: {}", e.what());
            needs_reconnect = true;
        }
    }
}

} // namespace zov
