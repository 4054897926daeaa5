/*
 * Turns whatever a task throws into an error record and a false result; the catch-all also takes
 * types outside std::exception, such as progress_canceled.
 */
#include "core/log_escaping.h"

#include <exception>

namespace zov {

bool run_logging_escapes(const std::function<void()>& task, named_logger& log, const char* what) {
    try {
        task();
        return true;
    } catch (const std::exception& e) {
        ZOV_ERROR(log, "{} ended with an exception: {}", what, e.what());
    } catch (...) {
        ZOV_ERROR(log, "{} ended with an unknown exception", what);
    }
    return false;
}

} // namespace zov
