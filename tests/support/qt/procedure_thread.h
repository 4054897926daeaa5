#pragma once
// The thread of a fake procedure. A real procedure calls its screen back on a
// thread of its own; a test hands the fake's callbacks to this thread as
// steps, which run there one at a time in order, while the GUI thread keeps
// its event loop turning in wait_idle so the screen's posted and synchronous
// callbacks reach it:
//
//   procedure_thread proc;
//   proc.run([&] { callbacks.on_progress(50); });      // as the procedure would
//   proc.run([&] { callbacks.on_finished(); });
//   ASSERT_TRUE(proc.wait_idle());                      // GUI thread
//   EXPECT_EQ(screen.work_state(), qsub_screen::completed);
//
// A step's exception fails the test. run() may be called from any thread;
// wait_idle() only from the GUI thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zov::testing {

class procedure_thread {
public:
    procedure_thread();
    // Runs the steps still queued, then joins.
    ~procedure_thread();
    procedure_thread(const procedure_thread&) = delete;
    procedure_thread& operator=(const procedure_thread&) = delete;

    void run(std::function<void()> step);
    // Turns the GUI event loop until every step handed so far has run and the
    // tasks they posted to the GUI thread have been handled; false after `limit`.
    bool wait_idle(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True when the calling thread is this procedure's thread.
    bool on_this_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> steps_;
    bool running_step_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace zov::testing
