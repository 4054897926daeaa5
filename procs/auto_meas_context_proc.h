#pragma once
// The measurement-context query: asks the connected device how it is set up
// (speakers, profiles, positions) and hands the filled context and the
// device's model id to the screen. A failed query waits for the user, who
// retries (resume) or gives up (cancel).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/profile/measurement_context.h"
#include "procs/async_proc.h"

namespace zov {

class auto_meas_context_proc : public async_resumable {
public:
    enum err_t : int32_t { network_failure = 0 };

    // Starts the query; ignored while one is active.
    virtual void start() = 0;
};

} // namespace zov
