#include "core/run_background_task.h"

#include <sys/resource.h>
#include <unistd.h>

#include "core/log_escaping.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(thread_log, "THREADS");

namespace zov::mini_pals {

void run_background_task(std::function<void()> task) {
    // Background work must never compete with the GUI or the audio capture
    // thread; nice 19 is per thread on Linux. A refusal only costs priority.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19) != 0)
        ZOV_DEBUG(thread_log, "could not lower the thread priority");
    run_logging_escapes(task, thread_log, "background task");
}

} // namespace zov::mini_pals
