#pragma once
// The requests to end the program that the system sends (SIGTERM from a
// session's end or `kill`, SIGINT from a terminal, SIGHUP when the terminal
// goes), turned into a descriptor that an event loop watches, so the program
// ends in its own order instead of being killed mid-way.

namespace zov::mini_pals {

// Blocks the three signals in the calling thread, so every thread started
// after it inherits the block, and returns a descriptor (close-on-exec,
// non-blocking) that becomes readable when one of them arrives; -1 when it
// cannot be made (the signals are then left as they were). Call before any
// other thread starts.
int watch_termination_signals();

// The number of the signal waiting on `fd`, or 0 when none is.
int read_termination_signal(int fd);

} // namespace zov::mini_pals
