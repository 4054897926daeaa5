/*
 * Removes the correction from the device once the user has agreed. do_work() makes a new procedure
 * and asks; only Continue starts it. Its reports come back through posted_to(): progress goes to
 * the status line, errors to a prompt or a failure ending, and completion to a notice whose OK
 * finishes the step. Cancelling a run goes through the procedure, which reports back to
 * on_cancel(). clean_up() drops the procedure, so the button handlers test proc_ before they use
 * it.
 */
#include "qml_cpp/screens/qreset_equalization_screen.h"

#include <utility>

#include "qml_cpp/screens/screen_callbacks.h"

namespace zov3_qml_cpp {

qreset_equalization_screen::qreset_equalization_screen(back_end_base& owner, reset_equalization_links links)
    : qsub_screen(owner, RESET_EQUALIZATION_STATE::RESET_EQUALIZATION, APP_STATE::LAUNCH, APP_STATE::LAUNCH,
                  sub_screen_options{0, 0, 0}),
      links_(std::move(links)) {}

qreset_equalization_screen::~qreset_equalization_screen() {
    // The procedure's thread ends before the callbacks' target goes.
    proc_.reset();
}

void qreset_equalization_screen::show_help() {
    owner().prompt().show_ok(tr("Remove ZOV Settings from Device Help"),
                             tr("'Remove ZOV Settings from Device' will remove any ZOV settings that have "
                                "been uploaded to this device."));
}

// Multiplying by 100.0 first keeps the division in floating point: 3 of 8 gives 300.0 / 8 = 37.5,
// where whole numbers would give 0. The percent sign after the place marker is plain text.
QString qreset_equalization_screen::progress_text(unsigned done, unsigned total) {
    // A total of 0 has nothing to count: 0 %.
    const double percent = total == 0 ? 0.0 : done * 100.0 / total;
    return tr("Please wait while removing the zov setting from the device: %1%").arg(percent);
}

void qreset_equalization_screen::do_work() {
    // The previous procedure goes before the next one is made.
    proc_.reset();
    proc_ =
        links_.make_erase(*links_.connection, posted_to(this, &qreset_equalization_screen::error_callback),
                          posted_to(this, &qreset_equalization_screen::on_cancel),
                          posted_to(this, &qreset_equalization_screen::upload_completed),
                          posted_to(this, &qreset_equalization_screen::progress_callback));
    // Nothing runs while the question is open; Continue turns busy on just before the start.
    set_busy(false);
    cancel_button()->set_enabled(true);
    show_device_line();
    owner().prompt().show(
        tr("Warning"),
        tr("You are about to remove all ZOV settings from this device. Do you wish to continue?"),
        tr("Continue"), tr("Cancel"), QString(),
        [this] {
            set_busy(true);
            if (proc_)
                proc_->start();
        },
        [this] { on_cancel(); }, {},
        // "Continue" erases the device's correction.
        {.escape = prompt_button::secondary, .deliberate = true});
}

// False when there is no procedure or when it had nothing to cancel.
bool qreset_equalization_screen::cancel_work() {
    return proc_ && proc_->cancel();
}

bool qreset_equalization_screen::work_running() const {
    return proc_ && proc_->active();
}

void qreset_equalization_screen::clean_up() {
    proc_.reset();
}

// The two endings that cannot be retried are sorted out first; what remains is offered Retry,
// which resumes the same procedure instead of making a new one.
void qreset_equalization_screen::error_callback(zov::upload_proc::err_t error) {
    if (error == zov::upload_proc::document_refused) {
        end_after_failure(tr("Reset Failed"), tr("The connected device does not accept the reset of its "
                                                 "equalization. The device was left as it was."));
        return;
    }
    if (proc_ && proc_->failed()) {
        end_after_failure(tr("Reset Failed"),
                          tr("The reset stopped because of an unexpected problem. Details are in the log."));
        return;
    }
    QString title;
    QString message;
    if (error == zov::upload_proc::upload_failed) {
        title = tr("Device connection lost.");
        message = tr("Please power cycle the audio device and try again");
    }
    owner().prompt().show(
        title, message, tr("Retry"), tr("Cancel"), QString(),
        [this] {
            if (proc_)
                proc_->resume();
        },
        [this] {
            if (proc_)
                proc_->cancel();
        },
        {}, {.escape = prompt_button::secondary});
}

// Reached from the procedure and straight from the opening question, where no run exists to be
// cancelled. The state test keeps a late report from turning a step that has already ended into a
// cancelled one.
void qreset_equalization_screen::on_cancel() {
    if (work_state() == working || work_state() == cancelling)
        set_state(cancelled);
}

void qreset_equalization_screen::upload_completed() {
    // The removal is done, so Cancel has nothing left to stop while the notice is open.
    cancel_button()->set_enabled(false);
    set_busy(false);
    // Replaces the last progress text; the step itself finishes only with the user's OK.
    show_device_line();
    owner().prompt().show_ok(
        tr("ZOV Settings Removed."),
        tr("ZOV equalization parameters have been removed from the connected audio device.\nCertain "
           "adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been "
           "maintained.\nFor "
           "changes to take effect, the device must be power cycled (turn it off and on).\nClick OK to "
           "return to "
           "the welcome screen."),
        [this] { on_work_finished(); });
}

void qreset_equalization_screen::progress_callback(unsigned done, unsigned total) {
    set_status_message(progress_text(done, total));
}

// Reads the device description anew at each call, so links_.device must be set before do_work()
// runs.
void qreset_equalization_screen::show_device_line() {
    const qt_device_information& d = *links_.device;
    set_status_message(d.friendly_name() + QLatin1Char(' ') + d.model_name() + QLatin1Char(' ') +
                       d.brand_name());
}

void qreset_equalization_screen::set_status_message(QString text) {
    status_message_ = std::move(text);
    emit status_message_changed();
}

} // namespace zov3_qml_cpp
