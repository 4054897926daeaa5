/*
 * Drives one measurement procedure per visit: activate() makes and prepares it, on_prepared()
 * fills the selectors, and on_start() runs it with the chosen speaker. Each curve reaches
 * on_curve() through a gate that blocks the procedure's thread until it is drawn, while the other
 * reports are wrapped by posted_to(). A leave is parked in deferred_change_ until the run has
 * ended and the device has been cleaned up; on_cleaned_up() then carries it out. proc_ is null
 * between visits, so handlers that may come late test it first. deactivate() drops the plots and
 * the procedure, and the next visit starts from nothing.
 */
#include "qml_cpp/screens/qquick_measure_screen.h"

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

#include <QPointer>

#include "core/named_logger.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/base/string_helper.h"
#include "qml_cpp/binders/qhelpers.h"
#include "qml_cpp/data/plot_colors.h"
#include "qml_cpp/screens/screen_callbacks.h"

ZOV_DEFINE_LOGGER(quick_screen_log, "QUICK_MEASURE");

namespace zov3_qml_cpp {

// Hands each curve to the GUI thread and holds the procedure's thread until
// it has been drawn, like a synchronous call; closing the gate releases a
// waiting thread at once, so the GUI thread may let the procedure go (and
// wait for its thread) while a curve is on its way.
class curve_gate : public std::enable_shared_from_this<curve_gate> {
public:
    // Procedure thread.
    void pass(context& gui, std::function<void()> deliver) {
        // One flag per curve, shared with the posted task: after close() this call returns while
        // the task may still be queued or running, so the flag must not live on the waiting
        // thread's stack.
        auto done = std::make_shared<bool>(false);
        {
            // A closed gate drops the curve without posting it. The lock ends with this block, so
            // the mutex is free while the task is posted.
            std::lock_guard lock(mutex_);
            if (closed_)
                return;
        }
        // The task holds the gate itself, because release_procedure() may drop the screen's
        // reference while the task is queued. shared_from_this() needs a gate owned by a
        // shared_ptr, as activate() makes it.
        gui.post([gate = shared_from_this(), done, deliver = std::move(deliver)] {
            {
                // Checked again, since close() may have run between the posting and now; a curve
                // of an ended visit must not be drawn into the next one.
                std::lock_guard lock(gate->mutex_);
                if (gate->closed_)
                    return;
            }
            // Runs without the mutex: should drawing ever lead to close(), locking the same mutex
            // a second time would hang the GUI thread.
            deliver();
            {
                // Set under the mutex, so that the waiting thread cannot miss it between testing
                // its condition and going to sleep.
                std::lock_guard lock(gate->mutex_);
                *done = true;
            }
            gate->handled_.notify_all();
        });
        std::unique_lock lock(mutex_);
        // If the curve was drawn before this point is reached, the condition already holds and
        // there is no wait. It also guards against wakeups without a cause.
        handled_.wait(lock, [&] { return *done || closed_; });
    }
    // GUI thread.
    void close() {
        {
            std::lock_guard lock(mutex_);
            // Closing is final: a gate serves one visit, and activate() makes a new one.
            closed_ = true;
        }
        handled_.notify_all();
    }

private:
    // Guards closed_ and the done flag of the curve being passed.
    std::mutex mutex_;
    std::condition_variable handled_;
    bool closed_ = false;
};

std::shared_ptr<zov::quick_measurement_proc> make_quick_measurement_proc(
    std::shared_ptr<zov::connection_holder> holder, std::shared_ptr<zov::microphone_handle> microphone,
    std::function<void(zov::quick_measurement_proc::err_t)> on_error, std::function<void()> on_finished,
    zov::quick_measurement_proc_impl::curve_callback on_curve) {
    return std::make_shared<zov::quick_measurement_proc_impl>(std::move(holder), std::move(microphone),
                                                              std::move(on_error), std::move(on_finished),
                                                              std::move(on_curve));
}

// The selectors are built from the label, value and choice properties, which the header declares
// ahead of them. Members are built in declaration order, so that order has to stay.
qquick_measure_screen::qquick_measure_screen(back_end_base& owner, quick_measure_links links)
    : qscreen_base(owner, QUICK_MEASURE_STATE::QUICK_MEASURE), links_(std::move(links)),
      graph_(qgraph::create(tr("Quick Measure"))), apply_processing_label_(tr("ZOV")),
      speaker_label_(tr("Speaker")), profile_label_(tr("Profile")),
      apply_processing_(apply_processing_label_, apply_processing_value_, QString()),
      speaker_(speaker_label_, speaker_index_, speaker_choices_, QString()),
      profile_(profile_label_, profile_index_, profile_choices_, QString()) {
    connect(&pin_button_, &qbutton::invoked, this, &qquick_measure_screen::on_pin);
    connect(&clear_snapshot_button_, &qbutton::invoked, this, &qquick_measure_screen::on_clear_snapshot);
    connect(&start_button_, &qbutton::invoked, this, &qquick_measure_screen::on_start);
    connect(&stop_button_, &qbutton::invoked, this, &qquick_measure_screen::on_stop);
    // The speaker list and the processing switch follow the profile through this handler, whether
    // the user or on_prepared() sets the index.
    profile_index_.add_handler([this](int index) { on_profile_changed(index); });
}

qquick_measure_screen::~qquick_measure_screen() {
    // Plain member destruction would drop the gate without closing it, and a procedure thread
    // waiting in pass() would never be let go.
    release_procedure();
}

// Key of a plot and of its legend entry, hence not translated; the legend shows a separate,
// translated text.
QString qquick_measure_screen::curve_name(int number) {
    return QStringLiteral("Curve %1").arg(number);
}

QString qquick_measure_screen::live_key() {
    return QStringLiteral("Live");
}

// Rounds to a multiple of ten that lies 10 to 20 above the level. A level of 75 gives 7.5 + 1.5 =
// 9.0 and a top of 90; 82 gives 9.7, rounded to 10, and a top of 100.
double qquick_measure_screen::graph_maximum(double level) {
    return 10.0 * static_cast<double>(std::lround(level * 0.1 + 1.5));
}

void qquick_measure_screen::activate() {
    pinned_count_ = 0;
    stopped_ = false;
    set_stopping(false);
    context& gui = owner().gui();
    // An earlier procedure goes before the next is made, so the screen never holds two of them on
    // the device.
    release_procedure();
    gate_ = std::make_shared<curve_gate>();
    proc_ = links_.make_measurement(*links_.connection, *links_.microphone,
                                    posted_to(this, &qquick_measure_screen::on_error),
                                    posted_to(this, &qquick_measure_screen::on_finished),
                                    [self = QPointer<qquick_measure_screen>(this), gate = gate_,
                                     &gui](const zov::CCurve& curve, double level) {
                                        // The curve is captured by copy: once the gate closes, the
                                        // procedure's thread moves on and its own curve may be
                                        // gone before the task runs. The screen is tested on the
                                        // GUI thread, where it is also destroyed.
                                        gate->pass(gui, [self, curve, level] {
                                            if (self)
                                                self->on_curve(curve, level);
                                        });
                                    });
    for (qbutton* button : {&pin_button_, &clear_snapshot_button_, &start_button_, &stop_button_})
        button->set_enabled(false);
    set_selectors_enabled(false);
    apply_processing_.set_enabled(false);
    apply_processing_.set_visible(false);
    set_busy(true);
    set_sensitivity(0);
    proc_->prepare(posted_to(this, &qquick_measure_screen::on_prepared));
}

void qquick_measure_screen::on_prepared() {
    // The report may have been posted before deactivate() let the procedure go.
    if (!proc_)
        return;
    // The selector's index is used directly on this list, so the names below must be built in the
    // same order, one for each profile.
    profiles_ = proc_->speaker_profiles();
    profile_.set_visible(!profiles_.empty());
    // The device's profiles by their fixed names ("Profile 2"), the word in the user's language.
    std::vector<QString> names;
    for (const zov::speaker_profile* p : profiles_)
        names.push_back(QString::fromUtf8(p->name().data(), static_cast<int>(p->name().size()))
                            .replace(QLatin1String("Profile"), tr("Profile")));
    profile_choices_.assign(std::move(names));
    profile_index_.assign(0);
    apply_processing_value_.assign(false);
    set_selectors_enabled(true);
    start_button_.set_enabled(true);
    set_busy(false);
    // Also the record that preparing succeeded: on_finished() and on_failed() read it to choose
    // between offering Start again and leaving the screen.
    set_interaction_enabled(true);
}

void qquick_measure_screen::on_profile_changed(int index) {
    if (!proc_)
        return;
    // No profile at the index: the procedure is asked about none.
    const zov::speaker_profile* p =
        index >= 0 && static_cast<std::size_t>(index) < profiles_.size() ? profiles_[index] : nullptr;
    speakers_ = proc_->speakers(p);
    std::vector<QString> names;
    for (const zov::speaker* s : speakers_)
        names.push_back(string_helper::speaker_text(*s));
    speaker_choices_.assign(std::move(names));
    speaker_index_.assign(0);
    // A single speaker leaves nothing to choose, so the selector is hidden; an empty list still
    // shows it.
    speaker_.set_visible(speakers_.size() != 1);
    // The switch is offered only where the profile has this flag. Without it the value is forced
    // to false, so on_start() cannot pass on a true left from another profile.
    const bool flag = proc_->profile_flag(p);
    apply_processing_.set_visible(flag);
    apply_processing_.set_enabled(flag);
    if (!flag)
        apply_processing_value_.assign(false);
}

void qquick_measure_screen::on_start() {
    if (!proc_)
        return;
    // A negative index turns into a huge unsigned number, so the one comparison below rejects it
    // as well.
    const auto profile = static_cast<std::size_t>(profile_index_.get());
    const auto who = static_cast<std::size_t>(speaker_index_.get());
    // A profile without speakers leaves nothing to sweep: the controls stay idle.
    if (profile >= profiles_.size() || who >= speakers_.size()) {
        ZOV_WARN(quick_screen_log, "no speaker to measure at profile {} speaker {}", profile, who);
        return;
    }
    // The choices stay locked for the whole run; offer_start() opens them again.
    start_button_.set_enabled(false);
    stop_button_.set_enabled(true);
    set_selectors_enabled(false);
    apply_processing_.set_enabled(false);
    proc_->start(apply_processing_value_.get(), profiles_[profile], speakers_[who]);
}

// Needs no test of proc_, because the closed gate keeps back curves that come after the release.
void qquick_measure_screen::on_curve(const zov::CCurve& curve, double level) {
    pin_button_.set_enabled(true);
    clear_snapshot_button_.set_enabled(true);
    // The live curve in a colour of its own, named in the legend after the snapshots.
    live_curve_ = curve;
    // The live plot already carries the number its snapshot would get: with two curves pinned it
    // is "Curve 3", and each new sweep uses that name until on_pin() raises the count.
    qhelpers::add_plot(graph_, curve_name(pinned_count_ + 1), curve, live_plot_color());
    legend_.add(live_key(), tr("Live"), live_plot_color());
    qhelpers::set_max(graph_, graph_maximum(level));
    set_sensitivity(level);
}

void qquick_measure_screen::on_pin() {
    const int number = pinned_count_ + 1;
    // The pinned curve takes its snapshot's colour; the live one comes back with the next curve.
    // A plot keeps the colour it was made with: the pinned one is drawn anew.
    if (live_curve_) {
        // Added again without a colour argument, unlike the live curve, so the plot no longer has
        // the live colour.
        qhelpers::remove_plot(graph_, curve_name(number));
        qhelpers::add_plot(graph_, curve_name(number), *live_curve_);
        live_curve_.reset();
    }
    legend_.remove(live_key());
    legend_.add(curve_name(number), tr("Snapshot %1").arg(number));
    snapshots_.push_back(number);
    // Clearing a snapshot does not lower this count. After pinning 1 and 2 and clearing 2, the
    // next pin is 3; going back to 2 would give a number out twice.
    pinned_count_ = number;
}

void qquick_measure_screen::on_clear_snapshot() {
    if (snapshots_.empty())
        return;
    // Snapshots are cleared newest first, one for each press.
    const int last = snapshots_.back();
    legend_.remove(curve_name(last));
    qhelpers::remove_plot(graph_, curve_name(last));
    snapshots_.pop_back();
}

void qquick_measure_screen::on_stop() {
    stop_button_.set_enabled(false);
    pin_button_.set_enabled(false);
    clear_snapshot_button_.set_enabled(false);
    // This only asks for the end; Start and the selectors come back in on_finished().
    if (proc_)
        proc_->cancel();
}

void qquick_measure_screen::on_finished() {
    if (!proc_)
        return;
    set_stopping(false);
    // A run that never got ready let the device go itself as it ended: a leave need not do it again,
    // which would wait out a device that does not answer twice.
    const bool prepared = interaction_enabled_;
    // Lets intercept_leave() pass the next way out instead of holding it for a second cleanup.
    if (!prepared)
        stopped_ = true;
    // A waiting leave goes before offering Start: the device is cleaned up first if the run had
    // been prepared.
    if (deferred_change_) {
        if (prepared)
            cleanup_then_leave();
        else
            on_cleaned_up();
        return;
    }
    if (prepared) {
        offer_start();
        return;
    }
    set_busy(false);
    owner().go_back();
}

void qquick_measure_screen::offer_start() {
    set_selectors_enabled(true);
    const auto index = static_cast<std::size_t>(profile_index_.get());
    // The bounds test covers a device without profiles. Callers have made sure that proc_ is set.
    apply_processing_.set_enabled(index < profiles_.size() && proc_->profile_flag(profiles_[index]));
    start_button_.set_enabled(true);
}

void qquick_measure_screen::on_error(zov::quick_measurement_proc::err_t error) {
    stop_button_.set_enabled(false);
    // Tested before the error code, since a failed procedure has nothing left that Retry could
    // resume.
    if (proc_ && proc_->failed()) {
        on_failed();
        return;
    }
    // proc_ is tested when the button is pressed, as the prompt may outlast the visit.
    const auto resume = [this] {
        if (proc_)
            proc_->resume();
    };
    const auto cancel = [this] {
        // Until the run has ended the step is stopping: a way out waits for it.
        if (proc_ && proc_->cancel())
            set_stopping(true);
    };
    auto& prompt = owner().prompt();
    switch (error) {
    case zov::quick_measurement_proc::connection_lost:
        prompt.show(tr("Error"), tr("Lost connection to device. Check network connections."), tr("Retry"),
                    tr("Cancel"), QString(), resume, cancel, {}, {.escape = prompt_button::secondary});
        break;
    case zov::quick_measurement_proc::audio_failure:
        prompt.show(tr("Error"), tr("ZOV could not complete measuring due to a critical audio problem."),
                    tr("Retry"), tr("Cancel"), QString(), resume, cancel, {},
                    {.escape = prompt_button::secondary});
        break;
    default:
        prompt.show(tr("Error"), tr("Selected device does not support Quick Measure."), tr("Cancel"),
                    QString(), QString(), cancel, {}, {}, {.escape = prompt_button::primary});
        break;
    }
}

void qquick_measure_screen::on_failed() {
    // Nothing runs any more: a prepared screen may start again, one that never got ready is left.
    const bool prepared = interaction_enabled_;
    set_stopping(false);
    set_busy(false);
    if (prepared)
        offer_start();
    owner().prompt().show_ok(
        tr("Quick Measure Stopped"),
        tr("Quick Measure stopped because of an unexpected problem. Details are in the log."),
        [self = QPointer<qquick_measure_screen>(this), prepared] {
            // Still this visit: a deactivation lets the procedure go.
            if (self && !prepared && self->proc_)
                self->owner().go_back();
        });
}

// False lets the caller leave at once. True means the change is kept here and is called later from
// on_cleaned_up().
bool qquick_measure_screen::intercept_leave(std::function<void()> proceed) {
    if (stopped_ || !proc_)
        return false;
    // Stored before the cancel or cleanup is asked for, because the handlers that end them look
    // for it.
    deferred_change_ = std::move(proceed);
    set_busy(true);
    set_stopping(true);
    // Without a run to stop the device is let go at once; else once the run has ended.
    if (!proc_->cancel())
        cleanup_then_leave();
    return true;
}

void qquick_measure_screen::cleanup_then_leave() {
    proc_->cleanup(posted_to(this, &qquick_measure_screen::on_cleaned_up));
}

void qquick_measure_screen::on_cleaned_up() {
    set_stopping(false);
    set_busy(false);
    // Set before the change is called, so that a leave asked for on the way is not intercepted
    // again.
    stopped_ = true;
    // Emptied before the call: if the change leads to deactivate(), which clears deferred_change_,
    // the function being run is not destroyed under itself.
    if (auto change = std::exchange(deferred_change_, nullptr))
        change();
}

void qquick_measure_screen::deactivate() {
    set_interaction_enabled(false);
    qhelpers::remove_all_plots(graph_);
    legend_.removeAll();
    live_curve_.reset();
    snapshots_.clear();
    set_selectors_enabled(false);
    apply_processing_.set_enabled(false);
    release_procedure();
    deferred_change_ = nullptr;
    stopped_ = false;
}

// The gate has to close first. Otherwise the GUI thread would wait here for the procedure's thread
// while that thread waits for the GUI thread to draw its curve.
void qquick_measure_screen::release_procedure() {
    if (gate_)
        gate_->close();
    proc_.reset();
    gate_.reset();
}

void qquick_measure_screen::show_help() {
    owner().prompt().show_ok(
        tr("Quick Measure Help"),
        tr("Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the "
           "resulting curve. Positions and settings can be tried outside ZOV while watching the response, "
           "for "
           "example a subwoofer's phase, level and placement.\n\nThe 'Snapshot' feature keeps the current "
           "curve on the graph, so that it can be compared with the curves that follow."));
}

void qquick_measure_screen::set_selectors_enabled(bool enabled) {
    profile_.set_enabled(enabled);
    speaker_.set_enabled(enabled);
}

void qquick_measure_screen::set_interaction_enabled(bool enabled) {
    if (interaction_enabled_ == enabled)
        return;
    interaction_enabled_ = enabled;
    emit interaction_enabled_changed();
}

void qquick_measure_screen::set_sensitivity(double level) {
    sensitivity_ = level;
    emit sensitivity_changed();
}

} // namespace zov3_qml_cpp
