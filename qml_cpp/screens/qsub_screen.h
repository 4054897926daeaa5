#pragma once
// A screen with one piece of work per visit (a calculation, a device
// procedure, applying settings): a work-state machine and the two buttons,
// Continue and Cancel, whose labels and flags follow the state and which can
// count down and press themselves. GUI thread only: background work reports
// through the GUI-thread context before the screen changes state.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <QString>

#include "qml_cpp/controls/qtimed_button.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

class qsub_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qbutton* continue_button READ continue_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* cancel_button READ cancel_button CONSTANT)

public:
    enum work_state_t : int {
        ready = 0,
        initializing = 1,
        working = 2,
        pausing = 3,
        paused = 4,
        cancelling = 5,
        cancel_pending = 6,
        cancelled = 7,
        completed = 8,
    };

    struct sub_screen_options {
        // 1: Continue pauses and resumes the work; any other value: it cannot be paused.
        int pausable;
        // Seconds before Continue presses itself once the work is completed:
        // negative never, 0 at once (inside set_state), N after N seconds.
        std::int64_t continue_timeout;
        // The same for Cancel once the work is cancelled.
        std::int64_t cancel_timeout;
    };

    // A wizard step: Continue posts the owner's go_to_next_state, Cancel its go_back.
    qsub_screen(back_end_base& owner, RUN_ZOV_STATE state, sub_screen_options options);

    // Restarts the work cycle from ready, with "Start" on a pausable Continue.
    void activate() override;
    // Presses Cancel.
    bool stop_for_quit() override;
    // Stops both countdowns and releases what the visit made; the state stays.
    void deactivate() override;

    int work_state() const { return state_; }
    bool pausable() const { return options_.pausable == 1; }
    qtimed_button* continue_button() { return &continue_button_; }
    qtimed_button* cancel_button() { return &cancel_button_; }

    // The only way the state changes; the buttons and busy follow, then the
    // new state's entry call (ready: on_ready, working: do_work, pausing: pause_work).
    void set_state(int new_state);
    // What Continue does: starts, pauses or resumes the work, or moves on once completed.
    void on_pause_resume();
    // The work has ended: completed, or cancelled when a cancel was pending
    // (then false). Other states stay.
    bool on_work_finished();
    // As above; `on_success` runs first unless a cancel was pending.
    void on_work_finished(std::function<void()> on_success);
    // The work failed: ready, initializing, working or pausing become paused,
    // so Continue retries.
    void on_work_failed();

protected:
    // Registers in the table of S; Continue enters `continue_state` and Cancel
    // `cancel_state`, each through the owner's setter, inside the press.
    template <workflow_state S, workflow_state K, workflow_state C>
    qsub_screen(back_end_base& owner, S state, K cancel_state, C continue_state, sub_screen_options options)
        : qsub_screen(
              owner, state, options, [&owner, continue_state] { owner.enter(continue_state); },
              [&owner, cancel_state] { owner.enter(cancel_state); }) {}
    // Registers in the table of S; Continue posts go_to_next_state, Cancel enters `cancel_state`.
    template <workflow_state S, workflow_state K>
    qsub_screen(back_end_base& owner, S state, K cancel_state, sub_screen_options options)
        : qsub_screen(owner, state, options, posted(owner, &back_end_base::go_to_next_state),
                      [&owner, cancel_state] { owner.enter(cancel_state); }) {}

    // Starts the visit's work; called on entering working.
    virtual void do_work() = 0;
    // Asks the running work to stop. True: cancelling; false: cancel_pending
    // (the work runs to its end). By default: true unless busy.
    virtual bool cancel_work();
    // Called when Cancel (or a quit) finds the step initializing, once it is cancelling: work
    // already started is asked to stop. By default nothing.
    virtual void stop_starting_work();
    // Called on entering pausing.
    virtual void pause_work();
    // Called on entering ready; by default starts the work at once.
    virtual void on_ready();
    // Releases what the visit made; called by deactivate.
    virtual void clean_up() = 0;

    // The work failed with `detail`: by default an "Error" prompt in the
    // program's own words (the detail goes to the log), then on_work_failed,
    // or cancelled when a cancel was waiting. Screens give their own texts.
    virtual void report_work_error(const QString& detail);

    // Whether the visit's work is still going, so that a cancel will be
    // answered by its end. By default: a job of run_job_then is on its way.
    virtual bool work_running() const;
    // The visit's work has ended for good (its procedure failed and cannot be
    // resumed): the step stops being busy, Continue is disabled, and the
    // prompt's OK leaves the step the way Cancel does, unless `ok_leaves` is
    // false (the user then leaves by another way).
    void end_after_failure(const QString& title, const QString& message, bool ok_leaves = true);
    // Cancelled, and out of the step at once (or after the Cancel countdown).
    void leave_stopped_work();

    // Runs `job` on the owner's pool as this visit's work. Whatever it throws
    // is caught there. Its end is posted to the GUI thread (run_job_then):
    // on_success and on_work_finished, or report_work_error with the exception's text.
    void run_job(std::function<void()> job, std::function<void()> on_success = {});
    // Runs `job` on the owner's pool as this visit's work; `end` runs later on
    // the GUI thread with the text of what the job threw (none when it
    // returned), unless the screen is gone or the visit is over by then.
    void run_job_then(std::function<void()> job, std::function<void(std::optional<QString>)> end);
    // As run_job_then, for a job that is no part of the visit's work (a copy
    // for a save): `end` runs whenever it comes, unless the screen is gone.
    void run_side_job_then(std::function<void()> job, std::function<void(std::optional<QString>)> end);

private slots:
    void on_pause_resume_private();
    void on_cancel_private();

protected:
    // Registers in the table of S with Continue and Cancel actions of the screen's own.
    template <workflow_state S>
    qsub_screen(back_end_base& owner, S state, sub_screen_options options,
                std::function<void()> continue_action, std::function<void()> cancel_action)
        : qscreen_base(owner, state), options_(options), continue_action_(std::move(continue_action)),
          cancel_action_(std::move(cancel_action)) {
        connect_buttons();
    }
    // Posts the owner's `call` to the GUI thread's queue, to run after the current event.
    static std::function<void()> posted(back_end_base& owner, void (back_end_base::*call)());

private:
    void connect_buttons();
    void show_continue_label(work_state_t state);
    QString idle_label();
    // Runs an entry call; what it throws is reported as a failure of the work.
    void run_entry(void (qsub_screen::*entry)());

    sub_screen_options options_;
    work_state_t state_ = ready;
    std::function<void()> continue_action_;
    std::function<void()> cancel_action_;
    bool start_label_pending_ = true;
    qtimed_button continue_button_{this, tr("Continue"), options_.continue_timeout};
    qtimed_button cancel_button_{this, tr("Cancel"), options_.cancel_timeout};
    // Counts set_state calls, so a call that a countdown re-entered stops
    // once the inner call has shown its own state.
    unsigned state_changes_ = 0;
    // Jobs of run_job_then of the visit jobs_visit_ whose end has not reached the GUI thread yet.
    int jobs_in_flight_ = 0;
    unsigned jobs_visit_ = 0;
    // Counts activations and deactivations, so a prompt or a job of an earlier visit acts on nothing.
    unsigned visit_ = 0;
};

} // namespace zov3_qml_cpp
