#pragma once
// The data terminal: raw text typed by the user goes to the connected device
// unchanged, and whatever the device sends comes back as it arrives.

#include <cstdint>
#include <functional>
#include <string>

#include "procs/async_proc.h"

namespace zov {

class data_terminal_proc : public async_resumable {
public:
    enum err_t : int32_t {
        // Writing a text failed; the text is dropped.
        send_failed = 0,
        // The device cannot be reached; resume tries again.
        connection_lost = 1
    };

    // Starts the monitor loop; ignored while it runs.
    virtual void start_monitoring(std::function<void(std::string)> on_received) = 0;
    // Queues `text` behind the texts not yet written; `on_sent` is posted once
    // it was written. An empty text is never written. Any thread.
    virtual void send(std::string text, std::function<void()> on_sent) = 0;
};

} // namespace zov
