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
        // No firmware manager or no readable version; the task ends after
        // the answer.
        cannot_begin = 1,
        // Programming, the restart or the version check failed; the task ends
        // after the answer.
        update_failed = 2,
        // The file is for another product, or its name does not carry the
        // build it holds; nothing was sent. The task ends after the answer.
        wrong_file = 3,
        // The file is missing, empty, too large or damaged; nothing was sent.
        // The task ends after the answer.
        unreadable_file = 4,
        // The unit takes no update from a file (it updates itself online);
        // nothing was sent. The task ends after the answer.
        no_file_update = 5
    };

    // Starts the update; ignored while a task is active.
    virtual void start() = 0;
};

// True exactly when `text` ends with `suffix`; an empty suffix is always found.
inline bool ends_with(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

} // namespace zov
