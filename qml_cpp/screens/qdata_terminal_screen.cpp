/*
 * Runs a raw text session with a device through a terminal procedure that lives from activate
 * until it finishes or the screen is deactivated. Its callbacks are posted to the GUI thread,
 * where received text goes to the log and errors become prompts. Leaving takes two steps:
 * intercept_leave asks the terminal to cancel and stores what should follow, then on_finished
 * drops the terminal and carries that out. Send is disabled while a text is on its way.
 */
#include "qml_cpp/screens/qdata_terminal_screen.h"

#include <utility>

#include <QPointer>

#include "procs/data_terminal_proc_impl.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/screens/screen_callbacks.h"

namespace zov3_qml_cpp {

std::unique_ptr<zov::data_terminal_proc>
make_data_terminal_proc(std::shared_ptr<zov::connection_holder> holder,
                        std::function<void(zov::data_terminal_proc::err_t)> on_error,
                        std::function<void()> on_finished) {
    return std::make_unique<zov::data_terminal_proc_impl>(std::move(holder), std::move(on_error),
                                                          std::move(on_finished));
}

qdata_terminal_screen::qdata_terminal_screen(back_end_base& owner, data_terminal_links links)
    : qscreen_base(owner, DATA_TERMINAL_STATE::DATA_TERMINAL), links_(std::move(links)) {
    connect(&send_command_button_, &qbutton::invoked, this, &qdata_terminal_screen::send_command);
    connect(&clear_button_, &qbutton::invoked, this, &qdata_terminal_screen::clear);
    connect(&disconnect_button_, &qbutton::invoked, this, &qdata_terminal_screen::disconnect);
}

qdata_terminal_screen::~qdata_terminal_screen() {
    // The terminal's thread ends before the callbacks' target goes.
    proc_.reset();
}

void qdata_terminal_screen::set_command_text(QString text) {
    command_text_ = std::move(text);
    emit command_text_changed();
}

void qdata_terminal_screen::activate() {
    send_command_button_.set_enabled(true);
    clear_button_.set_enabled(true);
    disconnect_button_.set_enabled(true);
    // deactivate leaves the pending leave and the stopping and busy flags alone, so they are
    // cleared here; a leave stored in an earlier visit must not run in this one.
    deferred_leave_ = nullptr;
    set_stopping(false);
    set_busy(false);
    // The previous terminal goes before the next one starts.
    proc_.reset();
    proc_ = links_.make_terminal(*links_.connection, posted_to(this, &qdata_terminal_screen::general_error),
                                 posted_to(this, &qdata_terminal_screen::on_finished));
    // The received text travels in a shared holder.
    proc_->start_monitoring(
        owner().gui().shim_shared([self = QPointer<qdata_terminal_screen>(this)](std::string text) {
            // Text still queued when the screen is destroyed is dropped here.
            if (self)
                self->on_received(text);
        }));
}

void qdata_terminal_screen::deactivate() {
    proc_.reset();
}

void qdata_terminal_screen::send_command() {
    if (!proc_)
        return;
    if (send_command_button_.enabled())
        send_command_button_.set_enabled(false);
    const QByteArray text = command_text_.toUtf8();
    proc_->send(text.toStdString(), posted_to(this, &qdata_terminal_screen::on_sent));
    // An empty line is never written, so no completion comes to enable Send again.
    if (text.isEmpty())
        send_command_button_.set_enabled(true);
}

void qdata_terminal_screen::on_sent() {
    send_command_button_.set_enabled(true);
}

void qdata_terminal_screen::clear() {
    rx_log_.clear();
    emit rx_text_changed();
}

void qdata_terminal_screen::disconnect() {
    // A terminal that is no longer running has nothing to stop: Back goes back at once.
    if (!intercept_leave({}))
        owner().set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
}

void qdata_terminal_screen::on_received(const std::string& text) {
    // Latin-1 turns each byte into one character, so a chunk may end anywhere: 5 received bytes
    // give 5 characters, whatever their values.
    rx_log_.append(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    emit rx_text_changed();
}

// False means nothing is running that could be cancelled, and the caller may leave at once. True
// means the leave waits for on_finished.
bool qdata_terminal_screen::intercept_leave(std::function<void()> proceed) {
    if (!proc_ || !proc_->cancel())
        return false;
    set_busy(true);
    set_stopping(true);
    disconnect_button_.set_enabled(false);
    // May be empty, as when disconnect calls; on_finished then goes to the discovery step.
    deferred_leave_ = std::move(proceed);
    return true;
}

void qdata_terminal_screen::on_finished() {
    // Dropped before the leave runs, so an intercept_leave called from within it finds no terminal
    // and does not hold it up again.
    proc_.reset();
    set_stopping(false);
    set_busy(false);
    // The exchange empties the member first, so the stored leave runs once even if it leads back
    // into this screen.
    if (auto leave = std::exchange(deferred_leave_, nullptr)) {
        leave();
        return;
    }
    owner().set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY);
}

void qdata_terminal_screen::general_error(zov::data_terminal_proc::err_t error) {
    auto& prompt = owner().prompt();
    // Checked before the error code: once the terminal has failed, resuming is not offered,
    // whichever error was reported.
    if (proc_ && proc_->failed()) {
        // The terminal has stopped: Back is all that is left.
        prompt.show_ok(
            tr("Data Terminal Stopped"),
            tr("The data terminal stopped because of an unexpected problem. Details are in the log."),
            [this] { disconnect(); });
        return;
    }
    if (error == zov::data_terminal_proc::send_failed) {
        // The terminal waits for the answer before it reads or sends again.
        prompt.show_ok(tr("Send Failed"), tr("Failed to send the message"), [this] {
            send_command_button_.set_enabled(true);
            // The terminal may have gone while the prompt was open, so it is looked up when the
            // answer comes.
            if (proc_)
                proc_->resume();
        });
        return;
    }
    // Any other error is shown as a lost connection. Retry resumes the same terminal rather than
    // making a new one; Cancel, also reached by Escape, takes the same path as Back.
    prompt.show(
        tr("Error"), tr("Lost connection to device. Check network connections."), tr("Retry"), tr("Cancel"),
        QString(),
        [this] {
            if (proc_)
                proc_->resume();
        },
        [this] { disconnect(); }, {}, {.escape = prompt_button::secondary});
}

void qdata_terminal_screen::show_help() {
    owner().prompt().show_ok(tr("Data Terminal Help"),
                             tr("The 'Data Terminal' tool allows you to manually transmit / receive command "
                                "to / from a target device."),
                             [] {});
}

} // namespace zov3_qml_cpp
