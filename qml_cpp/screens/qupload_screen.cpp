/*
 * Runs one upload per work cycle and turns the procedure's callbacks into prompts and state
 * changes. do_work builds and starts the procedure, whose four callbacks are passed through the
 * GUI context. Progress updates the percentage, while completion, cancellation and errors each end
 * in a prompt or in the cancel path. The flags asking_, quitting_ and device_written_ carry what
 * happened earlier in the run to the callback that must choose between them.
 */
#include "qml_cpp/screens/qupload_screen.h"

#include <utility>

#include <QPointer>

#include "qml_cpp/base/gui_thread_context.h"

namespace zov3_qml_cpp {

// The upload cannot be paused, and both timeouts are 0: Continue or Cancel presses itself as soon
// as the state is completed or cancelled. Either way the wizard enters REVIEW.
qupload_screen::qupload_screen(back_end_base& owner, upload_links links)
    : qsub_screen(owner, RUN_ZOV_STATE::UPLOAD, RUN_ZOV_STATE::REVIEW, RUN_ZOV_STATE::REVIEW,
                  sub_screen_options{0, 0, 0}),
      links_(std::move(links)) {}

qupload_screen::~qupload_screen() {
    // The procedure's thread ends before the callbacks' target goes.
    proc_.reset();
}

void qupload_screen::show_help() {
    owner().prompt().show_ok(tr("Upload Help"),
                             tr("Upload sends the ZOV correction curves and settings to your device."));
}

// quitting_ is set first, so a failure that arrives later is cancelled by error_callback instead
// of being asked about. If a question is already open, the procedure is waiting for an answer, so
// it is cancelled here.
bool qupload_screen::stop_for_quit() {
    quitting_ = true;
    if (!asking_)
        return true;
    cancel_failed_upload();
    return false;
}

// Shared by the prompt's Cancel button, a quit while the question is open, and a failure during a
// quit.
void qupload_screen::cancel_failed_upload() {
    asking_ = false;
    set_error_message({});
    // Through the work cycle: the step shows that it is stopping until the upload has.
    cancel();
}

// Upload Again enters here on the same screen object, so what the last run left is cleared first.
// A stale device_written_ would make the next cancel report a removed correction even if nothing
// had been written.
void qupload_screen::do_work() {
    asking_ = false;
    quitting_ = false;
    device_written_ = false;
    set_error_message({});
    set_percent_complete(0);
    // The name is made safe for a device command inside the procedure.
    std::string name = zov::upload_name(links_.file_path());
    context& gui = owner().gui();
    // Calls already on their way when the screen goes are dropped.
    QPointer<qupload_screen> self(this);
    // The previous procedure goes before the next one starts.
    proc_.reset();
    // The document is handed over by address, not as a copy.
    proc_ = links_.make_upload(*links_.connection, std::move(name), &links_.document(),
                               gui.shim([self](zov::upload_proc::err_t e) {
                                   if (self)
                                       self->error_callback(e);
                               }),
                               gui.shim([self] {
                                   if (self)
                                       self->on_cancel();
                               }),
                               gui.shim([self] {
                                   if (self)
                                       self->upload_completed();
                               }),
                               gui.shim([self](unsigned done, unsigned total) {
                                   if (self)
                                       self->progress_callback(done, total);
                               }));
    proc_->start();
}

// With no procedure this is false, which puts the step in cancel_pending rather than cancelling.
bool qupload_screen::cancel_work() {
    return proc_ && proc_->cancel();
}

bool qupload_screen::work_running() const {
    return proc_ && proc_->active();
}

void qupload_screen::clean_up() {
    proc_.reset();
}

// A refused document or a failed procedure ends the visit's work for good. Any other error leaves
// the procedure waiting, to be resumed or cancelled.
void qupload_screen::error_callback(zov::upload_proc::err_t error) {
    if (error == zov::upload_proc::document_refused) {
        set_error_message(tr("The connected device does not accept this document's correction."));
        end_after_failure(
            tr("Upload Failed"),
            tr("The connected device does not accept this document's correction: it was made "
               "for another device or setup. Nothing was written and the device was put back as "
               "it was."));
        return;
    }
    if (proc_ && proc_->failed()) {
        set_error_message(tr("The upload stopped because of an unexpected problem."));
        end_after_failure(tr("Upload Failed"),
                          tr("The upload stopped because of an unexpected problem. Details are in the log."));
        return;
    }
    asking_ = true;
    if (quitting_) {
        // Nobody is there to answer: the program ends without the device.
        cancel_failed_upload();
        return;
    }
    QString title;
    if (error == zov::upload_proc::upload_failed) {
        title = tr("Device connection lost.");
        set_error_message(tr("Please power cycle the audio device and try again"));
    }
    owner().prompt().show(
        title, error_message_, tr("Retry"), tr("Cancel"), QString(),
        [this] {
            // Retry resumes the same procedure, so device_written_ and the percentage carry over.
            // proc_ is checked because clean_up may have released it while the prompt was open.
            asking_ = false;
            set_error_message({});
            if (proc_)
                proc_->resume();
        },
        [this] { cancel_failed_upload(); }, {}, {.escape = prompt_button::secondary});
}

void qupload_screen::on_cancel() {
    set_busy(false);
    // During a quit the plain message below is used, since Upload Again would start new work while
    // the program is ending.
    if (device_written_ && !quitting_) {
        // The device no longer holds a valid correction: the page and the prompt say so, and
        // the upload can be run again at once.
        set_error_message(tr("The upload was cancelled. The device's earlier correction was removed; "
                             "upload again to correct your room."));
        // The step counts as cancelled only once OK is pressed; Escape does the same. Upload Again
        // re-enters working instead, and do_work then replaces the old procedure.
        owner().prompt().show(
            tr("Upload Cancelled"),
            tr("The upload was cancelled after it had begun writing into the device, so the device's "
               "earlier correction was removed. Upload again to correct your room."),
            tr("OK"), tr("Upload Again"), QString(), [this] { on_work_cancelled(); },
            [this] { set_state(working); }, {}, {.escape = prompt_button::primary});
        return;
    }
    // The page says so, rather than showing the upload as complete.
    set_error_message(tr("The upload was cancelled."));
    owner().prompt().show_ok(tr("Upload Cancelled"), tr("The upload was cancelled."),
                             [this] { on_work_cancelled(); });
}

// The state stays working until OK calls on_work_finished, so Cancel is disabled to keep a
// finished upload from being cancelled meanwhile.
void qupload_screen::upload_completed() {
    if (cancel_button()->enabled())
        cancel_button()->set_enabled(false);
    set_busy(false);
    set_percent_complete(100);
    owner().prompt().show_ok(tr("Upload Completed"), tr("The upload has been successfully completed."),
                             [this] { on_work_finished(); });
}

// device_written_ is only ever set here, so a later report of 0 does not clear it. With done 3 and
// total 12 the page shows 3 * 100 / 12 = 25.
void qupload_screen::progress_callback(unsigned done, unsigned total) {
    if (done > 0)
        device_written_ = true;
    // A total of 0 has nothing to count: 0 %.
    set_percent_complete(total == 0 ? 0.0F : static_cast<float>(done) * 100.0F / static_cast<float>(total));
}

void qupload_screen::set_error_message(QString text) {
    error_message_ = std::move(text);
    emit error_message_changed();
}

void qupload_screen::set_percent_complete(float percent) {
    percent_complete_ = percent;
    emit percent_complete_changed();
}

} // namespace zov3_qml_cpp
