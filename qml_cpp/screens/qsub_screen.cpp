/*
 * Runs one step of the workflow as a state machine driven by the Continue and Cancel buttons and
 * by the ends of its jobs. State changes go through set_state, which brings the buttons up to date
 * and then calls the new state's hook: on_ready, do_work or pause_work. A hook or a countdown may
 * change the state again before the outer call returns. Jobs run on the pool and their ends are
 * posted to the GUI thread, where a visit number drops those from a visit that is over.
 */
#include "qml_cpp/screens/qsub_screen.h"

#include <exception>
#include <utility>

#include <QDebug>
#include <QPointer>

#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"

namespace zov3_qml_cpp {

namespace {

// Ready, paused, cancelled and completed fall to the default and count as idle, so the step can be
// left in those states.
bool is_busy(qsub_screen::work_state_t state) {
    switch (state) {
    case qsub_screen::initializing:
    case qsub_screen::working:
    case qsub_screen::pausing:
    case qsub_screen::cancelling:
    case qsub_screen::cancel_pending:
        return true;
    default:
        return false;
    }
}

// Rethrowing is the way to read an exception_ptr. The pointer must not be null, which the callers
// test first.
QString what_of(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

qsub_screen::qsub_screen(back_end_base& owner, RUN_ZOV_STATE state, sub_screen_options options)
    : qsub_screen(owner, state, options, posted(owner, &back_end_base::go_to_next_state),
                  posted(owner, &back_end_base::go_back)) {}

std::function<void()> qsub_screen::posted(back_end_base& owner, void (back_end_base::*call)()) {
    return owner.gui().shim([&owner, call] { (owner.*call)(); });
}

void qsub_screen::connect_buttons() {
    // Direct connections run the handlers inside the button's signal, so a press made during
    // set_state has already changed the state when control returns there.
    connect(&continue_button_, &qaction::invoked, this, &qsub_screen::on_pause_resume_private,
            Qt::DirectConnection);
    connect(&cancel_button_, &qaction::invoked, this, &qsub_screen::on_cancel_private, Qt::DirectConnection);
}

void qsub_screen::activate() {
    // The new number makes the ends of jobs from earlier visits stale. It has to change before
    // ready is entered, since on_ready may start a job at once.
    ++visit_;
    start_label_pending_ = true;
    continue_button_.set_text(continue_button_.default_text());
    cancel_button_.set_text(cancel_button_.default_text());
    set_state(ready);
}

bool qsub_screen::stop_for_quit() {
    cancel_button_.invoke_action();
    return false;
}

void qsub_screen::deactivate() {
    // Changed first, so a job that ends from here on finds another number and is ignored. The
    // countdowns are stopped because they would otherwise act for a screen already left.
    ++visit_;
    continue_button_.stop_countdown();
    cancel_button_.stop_countdown();
    clean_up();
}

void qsub_screen::set_state(int new_state) {
    const auto state = static_cast<work_state_t>(new_state);
    // The call's number is compared later rather than the state, as nested calls could end in the
    // same state. If this is call 7 and a countdown sets off call 8, the outer call sees 8 and
    // stops.
    const unsigned change = ++state_changes_;
    state_ = state;
    set_busy(is_busy(state));
    // Continue stays usable in the working state only for a pausable step, where it means Pause.
    // It is off in the other busy states and in cancelled.
    continue_button_.set_enabled(state != cancelled && (!busy() || (pausable() && state == working)));
    continue_button_.set_loading(state == initializing || state == pausing);
    show_continue_label(state);
    if (state == completed)
        continue_button_.start_countdown();
    else
        continue_button_.stop_countdown();
    // A Continue pressed inside the countdown may have moved this screen to
    // another state already; that call has shown it completely.
    if (change != state_changes_)
        return;
    // Among the busy states only working leaves Cancel enabled.
    cancel_button_.set_enabled(state == working || !busy());
    cancel_button_.set_loading(state == cancelling || state == cancel_pending);
    if (state_ == cancelled)
        cancel_button_.start_countdown();
    else
        cancel_button_.stop_countdown();
    if (change != state_changes_)
        return;
    // The hook comes last, with the buttons already set, because it may finish its work within the
    // call and move on to another state.
    switch (state_) {
    case ready:
        run_entry(&qsub_screen::on_ready);
        break;
    case working:
        run_entry(&qsub_screen::do_work);
        break;
    case pausing:
        run_entry(&qsub_screen::pause_work);
        break;
    default:
        break;
    }
}

void qsub_screen::show_continue_label(work_state_t state) {
    if (!pausable()) {
        continue_button_.set_text(continue_button_.default_text());
        return;
    }
    switch (state) {
    case working:
        continue_button_.set_text(tr("Pause"));
        break;
    case initializing:
        // The button keeps its text here, but the next idle label is Start again, since the work
        // proper has not begun.
        start_label_pending_ = true;
        break;
    case pausing:
    case cancelling:
    case cancel_pending:
        continue_button_.set_text(tr("Pausing"));
        break;
    default:
        continue_button_.set_text(idle_label());
        break;
    }
}

// Reading the label uses up the pending flag, so call it once per state shown. After activate,
// ready gives Start, working shows Pause, and a following paused gives Resume.
QString qsub_screen::idle_label() {
    if (start_label_pending_) {
        start_label_pending_ = false;
        return tr("Start");
    }
    return tr("Resume");
}

// Turns an exception from a hook into a reported failure, so it does not pass up through the
// button's signal. The report is made outside the catch block because it changes the state and may
// run further code.
void qsub_screen::run_entry(void (qsub_screen::*entry)()) {
    std::exception_ptr error;
    try {
        (this->*entry)();
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        report_work_error(what_of(error));
}

void qsub_screen::on_pause_resume() {
    switch (state_) {
    // Start and resume share this road, so do_work is called again after a pause and must be able
    // to carry on.
    case ready:
    case paused:
        set_state(working);
        break;
    case initializing:
        set_state(paused);
        break;
    case working:
        set_state(pausing);
        break;
    case completed:
        continue_action_();
        break;
    default:
        break;
    }
}

void qsub_screen::on_pause_resume_private() {
    on_pause_resume();
}

// For running work the answer of cancel_work picks the state: true gives cancelling; false gives
// cancel_pending, where the step waits until on_work_finished moves it to cancelled.
void qsub_screen::on_cancel_private() {
    switch (state_) {
    case ready:
        set_state(cancelling);
        break;
    case initializing:
        // Set before the work is told to stop, so an end reported from inside that call cannot
        // move the step to completed.
        set_state(cancelling);
        stop_starting_work();
        break;
    case working:
    case pausing:
    case paused:
        // Work that has already ended would never answer a cancel: the step is left at once.
        if (!work_running())
            leave_stopped_work();
        else
            set_state(cancel_work() ? cancelling : cancel_pending);
        break;
    case cancelled:
    case completed:
        cancel_action_();
        break;
    default:
        break;
    }
}

// Returns false only when a waiting cancel turned the end into cancelled.
bool qsub_screen::on_work_finished() {
    switch (state_) {
    case initializing:
    case working:
    case pausing:
        set_state(completed);
        return true;
    case cancel_pending:
        set_state(cancelled);
        return false;
    default:
        return true;
    }
}

// The success action is skipped if a cancel is waiting. Otherwise it runs before the state
// changes, so its results are in place when completed is shown.
void qsub_screen::on_work_finished(std::function<void()> on_success) {
    if (state_ != cancel_pending && on_success)
        on_success();
    on_work_finished();
}

// Goes to paused so that Continue can try again. Ready is included because on_ready itself may
// throw; states of a cancel are left alone.
void qsub_screen::on_work_failed() {
    switch (state_) {
    case ready:
    case initializing:
    case working:
    case pausing:
        set_state(paused);
        break;
    default:
        break;
    }
}

// Answers false while working or pausing, so by default a job is waited for rather than cut.
bool qsub_screen::cancel_work() {
    return !busy();
}

void qsub_screen::stop_starting_work() {}

void qsub_screen::pause_work() {}

// By default the step starts by itself, going from ready to working while activate is still
// running.
void qsub_screen::on_ready() {
    on_pause_resume();
}

// The count may be left over from an earlier visit, so it holds only if the visit numbers match.
// Side jobs are not counted.
bool qsub_screen::work_running() const {
    return jobs_visit_ == visit_ && jobs_in_flight_ > 0;
}

void qsub_screen::leave_stopped_work() {
    set_state(cancelled);
    // A countdown leaves by itself; without one the press that got here leaves.
    if (options_.cancel_timeout < 0 && state_ == cancelled)
        cancel_action_();
}

void qsub_screen::end_after_failure(const QString& title, const QString& message, bool ok_leaves) {
    if (is_busy(state_))
        set_state(paused);
    // Must follow the change to paused, which would enable Continue again.
    continue_button_.set_enabled(false);
    // The answer may come after the user has left, so it acts only in the same visit and while
    // still paused.
    owner().prompt().show_ok(title, message, [self = QPointer<qsub_screen>(this), visit = visit_, ok_leaves] {
        if (ok_leaves && self && self->visit_ == visit && self->state_ == paused)
            self->leave_stopped_work();
    });
}

void qsub_screen::report_work_error(const QString& detail) {
    // metaObject() is virtual, so the log names the derived screen.
    qWarning().noquote() << metaObject()->className() << "work failed:" << detail;
    owner().prompt().show_ok(tr("Error"), tr("This step could not be completed. Details are in the log."));
    // A cancel that was waiting for the work is complete now: Cancel leaves.
    if (state_ == cancel_pending)
        on_work_finished();
    else
        on_work_failed();
}

void qsub_screen::run_job(std::function<void()> job, std::function<void()> on_success) {
    // The plain this is usable in the end handler because run_side_job_then tests its QPointer
    // before calling it.
    run_job_then(std::move(job), [this, on_success = std::move(on_success)](std::optional<QString> error) {
        if (error)
            report_work_error(*error);
        else
            on_work_finished(on_success);
    });
}

void qsub_screen::run_job_then(std::function<void()> job, std::function<void(std::optional<QString>)> end) {
    // Only this visit's jobs count: those of an earlier one end unheard.
    if (jobs_visit_ != visit_) {
        jobs_visit_ = visit_;
        jobs_in_flight_ = 0;
    }
    ++jobs_in_flight_;
    // A job started in visit 3 whose user leaves and returns ends in visit 5: the numbers differ,
    // so neither the count nor the state is touched.
    run_side_job_then(std::move(job),
                      [this, visit = visit_, end = std::move(end)](std::optional<QString> error) {
                          // The user has left the step since (and may be back): this end changes nothing.
                          if (visit != visit_)
                              return;
                          // Counted down before the handler runs, so work_running no longer
                          // includes this job if asked from there.
                          --jobs_in_flight_;
                          end(std::move(error));
                      });
}

// The job runs on a pool thread and is not stopped when the screen goes, so it must own or outlive
// whatever it uses. Its exception is caught there and carried to the GUI thread.
void qsub_screen::run_side_job_then(std::function<void()> job,
                                    std::function<void(std::optional<QString>)> end) {
    // The end runs later on the GUI thread; the screen may be gone by then.
    QPointer<qsub_screen> self(this);
    // Fetched now, since the worker must not reach it through a screen that may be gone. The
    // context has to outlive the job.
    context& gui = owner().gui();
    owner().pool().emplace([job = std::move(job), end = std::move(end), self, &gui] {
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        gui.post([self, error, end] {
            if (!self)
                return;
            if (error)
                end(what_of(error));
            else
                end(std::nullopt);
        });
    });
}

} // namespace zov3_qml_cpp
