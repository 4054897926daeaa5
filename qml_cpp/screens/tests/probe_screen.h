#pragma once
// A work screen that only counts what the framework asks of it, for the
// tests of the work cycle.

#include <functional>
#include <memory>

#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp::testing {

using ws = qsub_screen;
inline constexpr qsub_screen::sub_screen_options pausable{1, -1, -1};
inline constexpr qsub_screen::sub_screen_options plain{0, -1, -1};

class probe_screen : public qsub_screen {
public:
    using qsub_screen::qsub_screen;
    // The template constructors, for tests.
    template <workflow_state S, workflow_state K, workflow_state C>
    probe_screen(back_end_base& owner, S state, K cancel, C next, sub_screen_options options)
        : qsub_screen(owner, state, cancel, next, options) {}
    template <workflow_state S, workflow_state K>
    probe_screen(back_end_base& owner, S state, K cancel, sub_screen_options options)
        : qsub_screen(owner, state, cancel, options) {}

    using qsub_screen::report_work_error;
    using qsub_screen::run_job;
    // Whether a job of this visit's run_job is on its way, as the base counts them.
    bool jobs_running() const { return qsub_screen::work_running(); }

    int readies = 0, works = 0, pauses = 0, clean_ups = 0;
    // False: on_ready waits for the user instead of starting the work.
    bool start_on_ready = true;
    // What cancel_work answers; unset: the common answer.
    std::function<bool()> cancel_answer;
    // Whether the work still runs; unset: it does until the test ends it, unless only jobs run.
    std::function<bool()> running_answer;
    // The visit's work; by default nothing happens until the test says so.
    std::function<void()> work;
    // Made by the work, released by clean_up.
    std::unique_ptr<int> visit_resource;

protected:
    void do_work() override {
        ++works;
        visit_resource = std::make_unique<int>(works);
        if (work)
            work();
    }
    void pause_work() override { ++pauses; }
    void on_ready() override {
        ++readies;
        if (start_on_ready)
            qsub_screen::on_ready();
    }
    bool cancel_work() override { return cancel_answer ? cancel_answer() : qsub_screen::cancel_work(); }
    bool work_running() const override { return running_answer ? running_answer() : true; }
    void clean_up() override {
        ++clean_ups;
        visit_resource.reset();
    }
};

} // namespace zov3_qml_cpp::testing
