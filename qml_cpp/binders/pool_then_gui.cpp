/*
 * Logs a failed pool computation under the caller's label, or nothing when the logger is null.
 */
#include "qml_cpp/binders/pool_then_gui.h"

namespace zov3_qml_cpp {

void log_pool_failure(zov::named_logger* logger, const char* what, const std::exception& failure) {
    if (logger)
        ZOV_ERROR(*logger, "{} failed: {}", what, failure.what());
}

} // namespace zov3_qml_cpp
