#pragma once
// The body of every background thread: the worker pool's and the procedures'.

#include <functional>

namespace zov::mini_pals {

// Lowers the calling thread to the lowest priority, then runs `task`. Whatever
// escapes `task` is logged here so that it never ends the process.
void run_background_task(std::function<void()> task);

} // namespace zov::mini_pals
