#pragma once
// Runs a callable at a boundary that nothing may cross: a thread entry, an event-loop slot.

#include <functional>

#include "core/named_logger.h"

namespace zov {

// Runs `task`; an exception that escapes it is logged through `log` with
// `what`, never passed on. Returns whether the task finished normally.
bool run_logging_escapes(const std::function<void()>& task, named_logger& log, const char* what);

} // namespace zov
