#pragma once
// The data terminal over a connected device's holder. It talks to the
// transport connection directly, bypassing the helper's command protocol.
// Callbacks arrive through the holder's dispatcher; send may be called from
// any thread, the other operations from the screen's thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "procs/async_base.h"
#include "procs/data_terminal_proc.h"

namespace zov {

class data_terminal_proc_impl final : public connected_async_base<data_terminal_proc> {
public:
    static constexpr size_t receive_buffer_size = 1024;
    // Also the longest a queued text waits before it is written.
    static constexpr std::chrono::milliseconds read_timeout{100};

    data_terminal_proc_impl(std::shared_ptr<connection_holder> holder, error_callback on_error,
                            std::function<void()> on_canceled);
    ~data_terminal_proc_impl() override;

    void start_monitoring(std::function<void(std::string)> on_received) override;
    void send(std::string text, std::function<void()> on_sent) override;

private:
    using pending_send = std::pair<std::string, std::function<void()>>;

    void monitor(const std::function<void(std::string)>& on_received);
    // The oldest queued send, if any.
    bool take_pending(pending_send& out);
    // Returns a taken send to the head of the queue.
    void put_back(pending_send&& unsent);
    // Reconnects quietly; false when the device cannot be reached.
    bool reopen();

    std::mutex send_lock;
    // Texts in the order they were handed over, each with its completion.
    std::deque<pending_send> pending;
};

} // namespace zov
