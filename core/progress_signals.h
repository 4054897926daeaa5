#pragma once

namespace zov {

// Thrown by a procedure's progress token at its checkpoints when the user
// cancels or pauses. Deliberately not std::exceptions: code that catches
// std::exception must let them pass to the procedure.
struct progress_canceled {};
struct progress_paused {};

} // namespace zov
