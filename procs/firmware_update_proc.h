#pragma once
// Installs an update file the user chose into the connected device, waits for
// the device to restart and checks that it reports the file's version.

#include <cstdint>
#include <string_view>

#include "procs/async_proc.h"

namespace zov {

class firmware_update_proc : public async_resumable {
public:
    enum err_t : int32_t {
        // The update session could not be started; resume tries again.
        session_failed = 0,
        // No firmware manager, no readable version, an unreadable file or a
        // file name without its build number; the task ends after the answer.
        cannot_begin = 1,
        // Programming, the restart or the version check failed; the task ends
        // after the answer.
        update_failed = 2
    };

    // Starts the update; ignored while a task is active.
    virtual void start() = 0;
};

// True exactly when `text` ends with `suffix`; an empty suffix is always found.
inline bool ends_with(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

} // namespace zov
