#pragma once
// Writes into the connected device: the session's correction (upload) or the
// removal of a stored one (erase). A failure waits for the user, who retries
// (resume) or gives up (cancel).

#include <cstdint>

#include "procs/async_proc.h"

namespace zov {

class upload_proc : public async_resumable {
public:
    // Both failures (preparing the device, sending the commands) report 0
    // and wait for resume or cancel. The profile refusing the document
    // reports 1, after the task has ended.
    enum err_t : int32_t { upload_failed = 0, document_refused = 1 };

    // Starts the work; ignored while a task is active.
    virtual void start() = 0;
};

} // namespace zov
