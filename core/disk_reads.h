#pragma once
// Reads and removals of files off the window's thread, for a disk that may stop answering. Each
// read runs on a thread of its own ("zov-reader") that is never joined: a read stuck on a disk holds
// neither another read, nor the window, nor the end of the program, and is left to the system. A
// read works on copies only and posts what it found to where it is wanted, through something that
// outlives the objects it was started for (a shared gate).
//
//   zov::read_off_thread([path, gate] {
//       zov::reaching_disk(path);
//       std::string text = ...;
//       gate->post([text] { ... });   // runs on the window's thread, while the receiver lives
//   });

#include <functional>
#include <string>

namespace zov {

// Runs `read` on a thread of its own. False when no thread could be made: `read` never runs.
// Any thread.
bool read_off_thread(std::function<void()> read);

// Whether a read started by read_off_thread has not returned yet. The process that ends while one
// runs ends without its static objects' destructors, which the read may still use. Any thread.
bool reads_running();

// For tests, which hold a read or removal as a disk that stops answering there: called on the
// reading thread before a read or removal touches `path`. Empty to stop.
using read_observer = std::function<void(const std::string& path)>;
void set_read_observer(read_observer observer);
// What a read or removal calls before it touches `path`.
void reaching_disk(const std::string& path);

} // namespace zov
