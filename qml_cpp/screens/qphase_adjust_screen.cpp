/*
 * Runs the automatic phase measurement: on_ready makes the procedure, do_work resumes it, its
 * reports update the graph, status and prompts, and complete stores the resulting filters in the
 * document. Reports reach the GUI thread through gui.shim, except curves, which wait in curve_gate
 * because they are passed by reference. Cancelling or leaving asks the procedure to stop, and
 * on_cancelled then sends the user on, first telling of phases the device did not get back. ended_
 * lets the first ending win, so a late second one changes nothing. The gate must close before the
 * procedure is released, or the two threads could wait for each other.
 */
#include "qml_cpp/screens/qphase_adjust_screen.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QStringList>

#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/qhelpers.h"

namespace zov3_qml_cpp {

// The curve reports wait for the GUI thread like a synchronous call, but a
// closed gate lets them go at once: the procedure is never left waiting for
// a GUI thread that is itself waiting for the procedure to end.
struct qphase_adjust_screen::curve_gate {
    // Guards closed and also the finished flag of a waiting report.
    std::mutex mutex;
    // One condition serves two events, a finished task and a closed gate, so the waiter checks
    // both after waking.
    std::condition_variable done_or_closed;
    bool closed = false;

    void close() {
        std::lock_guard lock(mutex);
        closed = true;
        done_or_closed.notify_all();
    }
    bool is_closed() {
        std::lock_guard lock(mutex);
        return closed;
    }
    // Runs `task` on the GUI thread and waits for it, unless the gate closes first.
    static void run(const std::shared_ptr<curve_gate>& gate, context& gui, std::function<void()> task) {
        // Shared with the posted task, which may still be in the queue when a closing gate has let
        // the caller return.
        auto finished = std::make_shared<bool>(false);
        std::unique_lock lock(gate->mutex);
        if (gate->closed)
            return;
        gui.post([gate, task = std::move(task), finished] {
            // Only the GUI thread closes the gate, so it stays open while the task runs.
            if (gate->is_closed())
                return;
            // A task reached after the close must be dropped by the test above, because it refers
            // to a curve whose owner has already gone on. While the task runs the mutex is free,
            // so the GUI thread can still close the gate from inside it.
            task();
            std::lock_guard inner(gate->mutex);
            *finished = true;
            gate->done_or_closed.notify_all();
        });
        // Waiting releases the mutex, which lets the posted task pass its gate test. The condition
        // also covers wake-ups without a cause.
        gate->done_or_closed.wait(lock, [&] { return *finished || gate->closed; });
    }
};

qphase_adjust_screen::qphase_adjust_screen(back_end_base& owner, phase_adjust_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::PHASE_ADJUST, RUN_ZOV_STATE::REVIEW, sub_screen_options{1, 0, 0}),
      links_(std::move(links)), graph_(qgraph::create(tr("Automatic Phase Adjust"))) {}

qphase_adjust_screen::~qphase_adjust_screen() {
    release_proc();
}

bool qphase_adjust_screen::device_writes_in_flight() const {
    return proc_ && proc_->writing_device();
}

// The notice is recognised by its title, so this text has to stay the same as the one
// tell_unrestored shows.
bool qphase_adjust_screen::telling_user() const {
    // Only while the notice still shows: one another prompt replaced is not waited for.
    return telling_ && owner().prompt().active() && owner().prompt().title() == tr("Phase Not Restored");
}

void qphase_adjust_screen::release_proc() {
    // A curve report blocked in curve_gate::run is let go first; otherwise ending the procedure
    // here could wait for a thread that waits for this one.
    if (gate_)
        gate_->close();
    gate_.reset();
    proc_.reset();
}

QString qphase_adjust_screen::plot_name(double level, double phase) {
    // The phase comes first although it is the second parameter: level 75.5 and phase 90 give "90
    // (75.50)". These conversions ignore the user's language, so the plot's key is the same
    // everywhere.
    return QStringLiteral("%1 (%2)").arg(QString::number(phase)).arg(QString::number(level, 'f', 2));
}

void qphase_adjust_screen::set_status(QString text, bool error) {
    status_message_ = std::move(text);
    // One signal announces both the text and the error state, so both are set before it is sent.
    has_error_ = error;
    emit status_message_changed();
}

void qphase_adjust_screen::pause_if_running() {
    on_work_failed();
}

void qphase_adjust_screen::show_help() {
    owner().prompt().show_ok(tr("Automatic Phase Adjust Help"), tr("<Automatic Phase Adjust Help message>"),
                             [] {});
}

void qphase_adjust_screen::on_ready() {
    set_status(tr("Please wait while initializing ..."), false);
    qhelpers::remove_all_plots(graph_);
    legend_.removeAll();
    // The marks of the previous run are cleared, or on_cancelled and complete would ignore the
    // endings of this one.
    ended_ = false;
    leaving_ = false;
    telling_ = false;
    pending_leave_ = nullptr;
    release_proc();

    zov::persisted_file& document = links_.document();
    proc_ = std::shared_ptr<zov::auto_phase_calibrator_proc>(
        links_.make_proc(*links_.connection, *links_.microphone, &document));
    if (!proc_) {
        // No device to adjust: the work waits paused, and Cancel leads back to the review.
        set_status(tr("Unable to discover audio devices. Check network connections."), true);
        on_pause_resume();
        return;
    }
    // A closed gate does not open again, so each procedure gets its own.
    gate_ = std::make_shared<curve_gate>();
    context& gui = owner().gui();
    // Reports already on their way when the screen goes are dropped.
    QPointer<qphase_adjust_screen> self(this);
    // Builds the callback for the first curve or for the later ones. Capturing the curve by
    // reference avoids a copy and is sound because curve_gate::run holds the procedure's thread
    // until the task is done or dropped.
    const auto curve = [self, gate = gate_, &gui](bool first) {
        return [self, gate, &gui, first](const zov::speaker*, const zov::CCurve& curve, double level,
                                         double phase) {
            curve_gate::run(gate, gui, [self, &curve, level, phase, first] {
                if (self)
                    self->on_curve(curve, level, phase, first);
            });
        };
    };
    // Each report tests self inside the shimmed function, on the GUI thread where the screen is
    // also destroyed, so it cannot vanish between the test and the call.
    proc_->start_measuring(gui.shim([self] {
        if (self)
            self->on_prompt_position();
    }),
                           curve(true), curve(false), gui.shim([self](err_t error) {
                               if (self)
                                   self->on_error(error);
                           }),
                           gui.shim([self] {
                               if (self)
                                   self->on_work_failed();
                           }),
                           gui.shim([self] {
                               if (self)
                                   self->on_cancelled();
                           }),
                           gui.shim([self](zov::auto_phase_calibrator_proc::phase_filter_dictionary filters) {
                               if (self)
                                   self->complete(std::move(filters));
                           }));
    on_pause_resume();
}

void qphase_adjust_screen::do_work() {
    // Continue can be pressed with no procedure made; the work then goes back to its failed state
    // instead of resuming nothing.
    if (!proc_) {
        on_work_failed();
        return;
    }
    set_status(tr("Please wait while measuring ..."), false);
    proc_->resume();
}

// Needs a procedure; both callers test for one. False means there was nothing to stop, and the
// status is left as it was.
bool qphase_adjust_screen::stop_proc() {
    // A run that changed the device gives it back what it held before it ends, which takes a while:
    // the status says so, whatever way out (Cancel, Home, Quit, the system's end) stopped it.
    const bool giving_back = proc_->writing_device();
    // Whether the device was being written is read before this call, because cancelling may change
    // the answer.
    if (!proc_->cancel())
        return false;
    if (giving_back)
        set_status(tr("The device is being given back the settings it held before this step ..."), false);
    return true;
}

// Returns true with or without a procedure, when something was stopped or a confirmation was
// queued: either way on_cancelled follows later and does the real ending.
bool qphase_adjust_screen::cancel_work() {
    if (proc_)
        return stop_proc();
    // Nothing runs that could confirm the cancellation: confirm it here, after the press.
    owner().gui().post([self = QPointer<qphase_adjust_screen>(this)] {
        if (self)
            self->on_cancelled();
    });
    return true;
}

bool qphase_adjust_screen::work_running() const {
    // Without a procedure the cancel is confirmed by the screen itself.
    return !proc_ || proc_->active();
}

void qphase_adjust_screen::pause_work() {
    if (proc_)
        proc_->pause();
}

bool qphase_adjust_screen::intercept_leave(std::function<void()> change) {
    // Once the run has ended nothing holds the user back. This also lets through the very change
    // that on_cancelled carries out.
    if (ended_)
        return false;
    // Stored before the stop, so on_cancelled finds it however soon the confirmation comes.
    pending_leave_ = std::move(change);
    if (proc_ && stop_proc())
        return true;
    // Nothing was stopped, so the owner makes the change itself; left in place, it could be made a
    // second time by a later on_cancelled.
    pending_leave_ = nullptr;
    return false;
}

bool qphase_adjust_screen::stop_for_leave() {
    // The run only measures: stopped, it puts the device's phase back and nothing is lost.
    leaving_ = true;
    cancel();
    return stopping();
}

void qphase_adjust_screen::on_prompt_position() {
    set_status(tr("From the primary listening position adjust the microphone so that its front faces towards "
                  "the front of your room"),
               false);
    pause_if_running();
}

void qphase_adjust_screen::on_curve(const zov::CCurve& curve, double level, double phase, bool first) {
    const QString name = plot_name(level, phase);
    // The first curve of a measurement clears what the previous one left; later curves are added
    // beside it.
    if (first) {
        qhelpers::remove_all_plots(graph_);
        legend_.removeAll();
    }
    qhelpers::add_plot(graph_, name, curve);
    // The plot's key stays; the legend writes the numbers as the user's language does.
    legend_.add(name,
                QStringLiteral("%1 (%2)").arg(QLocale().toString(phase), QLocale().toString(level, 'f', 2)));
    // Rounds up to a multiple of ten with more than ten units of headroom: level 72 gives 8.7,
    // rounded to 9, so 90, and level 79 gives 9.4, also 90.
    qhelpers::set_max(graph_, 10.0 * static_cast<double>(std::lround(level * 0.1 + 1.5)));
}

void qphase_adjust_screen::on_error(err_t error) {
    // A failed procedure has ended, so this comes before the switch, whose cases concern a run
    // that can still go on.
    if (proc_ && proc_->failed()) {
        set_status(tr("Phase adjust stopped because of an unexpected problem."), true);
        QString message =
            tr("Phase adjust stopped because of an unexpected problem. Details are in the log.");
        // unrestored_message and upload_restores read the member, so it has to be filled before
        // either is called.
        unrestored_ = proc_ ? proc_->unrestored_phases() : decltype(unrestored_){};
        const QString unrestored = unrestored_message();
        if (!unrestored.isEmpty())
            message += QStringLiteral("\n\n") + unrestored;
        end_after_failure(tr("Phase Adjust Stopped"), message);
        return;
    }
    const QString audio_problem =
        tr("ZOV could not complete measuring due to a critical audio problem. Check "
           "microphone and speaker connections.");
    // Cases that merely inform set the status and return, leaving the run going. Those that need
    // the user to act also pause the work, so that Continue can take it up again.
    switch (error) {
    case zov::auto_phase_calibrator_proc::noisy_measurement:
        set_status(tr("Excessive background noise or insufficient volume level."), false);
        return;
    case zov::auto_phase_calibrator_proc::continuing_from_primary_position:
        set_status(tr("Continuing measurement from the primary position."), false);
        return;
    case zov::auto_phase_calibrator_proc::audio_quality_failure:
    case zov::auto_phase_calibrator_proc::audio_capture_failure:
        set_status(audio_problem, true);
        pause_if_running();
        return;
    case zov::auto_phase_calibrator_proc::network_failure:
        set_status(tr("Unable to discover audio devices. Check network connections."), true);
        pause_if_running();
        return;
    case zov::auto_phase_calibrator_proc::auto_phase_paused:
        set_status(tr("Auto phase is paused, press resume to continue"), false);
        pause_if_running();
        return;
    case zov::auto_phase_calibrator_proc::reading_device:
        set_status(tr("Please wait while reading the crossover, phase and polarity the device holds ..."),
                   false);
        return;
    case zov::auto_phase_calibrator_proc::values_unread:
        set_status(tr("The device did not tell the crossover, phase and polarity it holds."), true);
        // Paused before the question is shown, because both answers press Continue, which has to
        // find the work waiting.
        pause_if_running();
        ask_about_unread();
        return;
    case zov::auto_phase_calibrator_proc::corrections_not_uploaded:
        set_status(
            tr("You must upload ZOV corrections to your device before proceeding with phase adjusments."),
            true);
        prompt_device_needs_upload();
        pause_if_running();
        return;
    }
    // A code without a case of its own clears the status rather than leaving an outdated message.
    set_status(QString(), false);
}

void qphase_adjust_screen::prompt_device_needs_upload() {
    owner().prompt().show(
        tr("ZOV Corrections Upload Needed"),
        tr("You must upload ZOV corrections to your device before proceeding with phase adjusments."),
        tr("Upload Now"), tr("Return to Review"), QString(),
        [this] {
            owner().set_current_run_zov_state(RUN_ZOV_STATE::UPLOAD, links_.document().current_profile);
        },
        [this] { cancel_button()->invoke_action(); }, {},
        {.escape = prompt_button::secondary, .deliberate = true});
}

void qphase_adjust_screen::ask_about_unread() {
    if (!proc_)
        return;
    QStringList names;
    for (const zov::speaker* who : proc_->unread_speakers())
        names << string_helper::speaker_text(*who);
    owner().prompt().show(
        tr("Settings Not Read"),
        tr("The device did not tell what it holds for %1, so it could not be put back should the "
           "adjustment end before it completes.\n\nRead Again asks the device once more. Adjust Anyway "
           "goes on; should the adjustment then end early, you are told what the device may hold.")
            .arg(names.join(QStringLiteral(", "))),
        tr("Read Again"), tr("Adjust Anyway"), QString(), [this] { continue_button()->invoke_action(); },
        [this] {
            // Accepted before Continue is pressed, so that the resumed run already knows it may go
            // on without these values. Read Again skips this and resumes with the values still
            // required. The procedure is tested again because the answer comes later.
            if (proc_)
                proc_->accept_unknown();
            continue_button()->invoke_action();
        },
        {}, {.escape = prompt_button::primary, .deliberate = true});
}

namespace {

// The keys `shown` has, each with its value in `values` or, where `values` lacks it, as unknown.
QString keys_text(const zov::auto_phase::held_keys& shown, const zov::auto_phase::held_keys& values) {
    // With crossover and phase in `shown` but just a crossover of 80 in `values`, the text is
    // "crossover 80 Hz, phase unknown". Numbers follow the user's language.
    const QLocale locale;
    const QString unknown = qphase_adjust_screen::tr("unknown");
    QStringList parts;
    if (shown.subwoofers)
        parts << qphase_adjust_screen::tr("number of subwoofers %1")
                     .arg(values.subwoofers ? locale.toString(*values.subwoofers) : unknown);
    if (shown.crossover_hz)
        parts << qphase_adjust_screen::tr("crossover %1")
                     .arg(values.crossover_hz
                              ? QStringLiteral("%1 Hz").arg(locale.toString(*values.crossover_hz))
                              : unknown);
    if (shown.phase)
        parts << qphase_adjust_screen::tr("phase %1")
                     .arg(values.phase ? QStringLiteral("%1°").arg(locale.toString(*values.phase)) : unknown);
    if (shown.inverted)
        parts << qphase_adjust_screen::tr("polarity %1")
                     .arg(values.inverted ? (*values.inverted ? qphase_adjust_screen::tr("inverted")
                                                              : qphase_adjust_screen::tr("normal"))
                                          : unknown);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// An empty result means that everything was put back, and the callers use it as that test.
QString qphase_adjust_screen::unrestored_message() const {
    QStringList lines;
    for (const auto& left : unrestored_) {
        const QString who = string_helper::speaker_text(*left.who);
        // Both halves of the sentence list the keys of this one merged set, so a value missing on
        // one side reads as unknown there instead of silently disappearing.
        const auto shown = zov::auto_phase::overlay(left.before, left.held);
        lines << tr("%1 may hold %2; before the adjustment it held %3.")
                     .arg(who, keys_text(shown, left.held), keys_text(shown, left.before));
    }
    if (lines.isEmpty())
        return {};
    const QString remedy =
        upload_restores()
            ? tr("Uploading the correction again gives the device the document's phase and polarity.")
            : tr("Completing the phase adjustment gives the device a chosen phase.");
    return tr("Not everything the device held before the adjustment was put back.") + QStringLiteral("\n\n") +
           lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + remedy;
}

bool qphase_adjust_screen::upload_restores() const {
    const std::shared_ptr<zov::connection_holder>* connection = links_.connection;
    // The pointer, the connection and its profile may each be missing, so they are tested in this
    // order before use. Without them no upload can be promised.
    if (!connection || !*connection || !(*connection)->profile)
        return false;
    if (!(*connection)->profile->measurement_settings()->upload_sends_phase)
        return false;
    const zov::persisted_file& document = links_.document();
    // One speaker without a stored filter is enough for false: with two unrestored speakers and a
    // filter for one, the advice becomes completing the adjustment. An empty list would give true,
    // but the callers get here with something unrestored.
    return std::all_of(unrestored_.begin(), unrestored_.end(), [&](const auto& left) {
        const auto* filters = document.phase_filters.try_get(left.profile);
        return filters && filters->try_get(left.who->combination()) != nullptr;
    });
}

void qphase_adjust_screen::tell_unrestored(const QString& message, bool leaving, std::function<void()> then) {
    set_status(tr("The phase was not restored."), true);
    // The log keeps it, read or not: the system may end the program while it shows.
    qWarning().noquote() << "Phase Not Restored:" << message;
    // The system ends the program and nobody reads it.
    if (owner().nobody_answers()) {
        // A prompt would hold back the way out for an answer that never comes, so the continuation
        // runs at once.
        then();
        return;
    }
    if (leaving) {
        // The way out the user asked for goes on once this is read.
        telling_ = true;
        owner().prompt().show_ok(tr("Phase Not Restored"), message, [this, then = std::move(then)] {
            // Cleared before going on, so telling_user no longer reports a notice that has been
            // read.
            telling_ = false;
            then();
        });
        return;
    }
    // Shown first, so that what the review asks on its way in comes after it.
    if (upload_restores())
        owner().prompt().show(
            tr("Phase Not Restored"), message, tr("Upload Now"), tr("OK"), QString(),
            [this] {
                owner().set_current_run_zov_state(RUN_ZOV_STATE::UPLOAD, links_.document().current_profile);
            },
            [] {}, {}, {.escape = prompt_button::secondary, .deliberate = true});
    else
        owner().prompt().show_ok(tr("Phase Not Restored"), message, [] {});
    then();
}

void qphase_adjust_screen::on_cancelled() {
    if (ended_)
        return;
    // Set before the pending change runs, because that change may ask intercept_leave again and
    // must then be let through.
    ended_ = true;
    unrestored_ = proc_ ? proc_->unrestored_phases() : decltype(unrestored_){};
    const QString unrestored = unrestored_message();
    if (pending_leave_) {
        // Moved to a local and the member cleared first, so the change runs once and does not
        // depend on a member of a screen it may take down.
        auto change = std::move(pending_leave_);
        pending_leave_ = nullptr;
        if (unrestored.isEmpty())
            change();
        else
            tell_unrestored(unrestored, true, std::move(change));
        return;
    }
    // With nothing to tell, the normal cancelled path follows directly; otherwise leaving_ decides
    // whether that path waits for the notice to be read.
    if (unrestored.isEmpty())
        on_work_cancelled();
    else
        tell_unrestored(unrestored, leaving_, [this] { on_work_cancelled(); });
}

void qphase_adjust_screen::complete(zov::auto_phase_calibrator_proc::phase_filter_dictionary filters) {
    // If a cancellation was handled first, the results are dropped and the document keeps the
    // filters it had.
    if (ended_)
        return;
    // Replaces the whole set of filters and does not merge into it.
    links_.document().phase_filters = std::move(filters);
    ended_ = true;
    set_status(tr("Phase adjust complete"), false);
    // The step finishes when the user confirms the message, though the filters are already in the
    // document by then.
    owner().prompt().show_ok(tr("Phase adjust complete"), tr("<Phase adjust complete message>"),
                             [this] { on_work_finished(); });
}

} // namespace zov3_qml_cpp
