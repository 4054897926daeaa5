#include "qml_cpp/screens/qupdate_firmware_screen.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "device/firmware/firmware_manager.h"
#include "device/properties/property_names.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/screens/device_error_prompt.h"
#include "qml_cpp/screens/screen_callbacks.h"

namespace zov3_qml_cpp {

qupdate_firmware_screen::qupdate_firmware_screen(back_end_base& owner, update_firmware_links links)
    : qsub_screen(owner, FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE, APP_STATE::LAUNCH, APP_STATE::LAUNCH,
                  sub_screen_options{0, 0, 0}),
      links_(std::move(links)) {}

qupdate_firmware_screen::~qupdate_firmware_screen() {
    // The procedure's thread ends before the callbacks' target goes.
    proc_.reset();
}

void qupdate_firmware_screen::set_update_file_path_text(const QString& path) {
    update_file_path_ = path;
    emit update_file_path_changed();
}

void qupdate_firmware_screen::set_file_dialog_visible(bool visible) {
    file_dialog_visible_ = visible;
    emit file_dialog_visible_changed();
}

void qupdate_firmware_screen::show_help() {
    owner().prompt().show_ok(tr("Firmware Update Help"),
                             tr("The 'Firmware Update' tool allows you to manually update the firmware of a "
                                "device."));
}

void qupdate_firmware_screen::on_ready() {
    set_status_message({});
    const QString version = connected_version();
    if (version != current_version_) {
        current_version_ = version;
        emit current_version_changed();
    }
    qsub_screen::on_ready();
}

QString qupdate_firmware_screen::connected_version() const {
    if (!links_.connection || !*links_.connection)
        return {};
    // No procedure runs yet, so the connection's properties are read here alone.
    const zov::property_value* value =
        (*links_.connection)->properties.value(zov::property_names::firmware_version);
    const auto* version = value ? std::get_if<zov::version_t>(value) : nullptr;
    return version ? QString::fromStdString(version->to_string()) : QString();
}

void qupdate_firmware_screen::do_work() {
    // The dialog opens after this call has returned, never inside it.
    QPointer<qupdate_firmware_screen> self(this);
    owner().gui().post([self] {
        if (!self || self->work_state() != working || self->proc_)
            return;
        // A unit that updates itself online is not asked for a file it cannot take.
        if (self->takes_file_update())
            self->set_file_dialog_visible(true);
        else
            self->tell_no_file_update();
    });
}

bool qupdate_firmware_screen::takes_file_update() const {
    if (!links_.connection || !*links_.connection || !(*links_.connection)->profile)
        return true; // the procedure decides and says why
    // The profile is constant; no procedure runs yet.
    const auto& manager = (*links_.connection)->profile->fw_manager();
    return !manager || manager->supports_file_update();
}

void qupdate_firmware_screen::tell_no_file_update() {
    set_status_message(device_line());
    const qt_device_information& device = *links_.device;
    owner().prompt().show(tr("Firmware Update"),
                          tr("The %1 takes no firmware update from a file. %2 was not changed.")
                              .arg(device.model_name(), device.friendly_name()),
                          tr("OK"), QString(), QString(), [this] { cancel(); }, {}, {},
                          {.escape = prompt_button::primary});
}

QString qupdate_firmware_screen::device_line() const {
    const qt_device_information& device = *links_.device;
    return device.friendly_name() + " " + device.model_name() + " " + device.brand_name();
}

void qupdate_firmware_screen::set_update_file_path(const QUrl& new_path) {
    set_update_file_path_text(new_path.toLocalFile());
    start_update();
}

void qupdate_firmware_screen::file_dialog_closed() {
    // A dialog the screen itself closed while leaving is no dismissal.
    if (!file_dialog_visible_)
        return;
    if (work_state() == working || work_state() == cancelling)
        set_state(cancelled);
}

void qupdate_firmware_screen::start_update() {
    // Calls of an earlier run, or on their way when the screen goes, are dropped.
    ++run_;
    const auto current = [this](auto member) {
        return posted_to_run(this, &qupdate_firmware_screen::run_, member);
    };
    // The previous procedure goes before the next one starts.
    proc_.reset();
    proc_ = links_.make_update(*links_.connection, update_file_path_.toStdString(),
                               current(&qupdate_firmware_screen::error_callback),
                               current(&qupdate_firmware_screen::on_cancel),
                               current(&qupdate_firmware_screen::update_completed),
                               current(&qupdate_firmware_screen::progress_callback));
    // The screen stays busy while the device is written: leaving or quitting
    // now would destroy the procedure in the middle of a flash.
    set_busy(true);
    cancel_button()->set_enabled(true);
    set_status_message(device_line());
    proc_->start();
}

bool qupdate_firmware_screen::cancel_work() {
    return proc_ && proc_->cancel();
}

bool qupdate_firmware_screen::work_running() const {
    return proc_ && proc_->active();
}

void qupdate_firmware_screen::clean_up() {
    set_file_dialog_visible(false);
    ++run_;
    proc_.reset();
}

void qupdate_firmware_screen::error_callback(zov::firmware_update_proc::err_t error) {
    // Whatever went wrong, no update is in progress while the question waits.
    set_status_message(device_line());
    if (proc_ && proc_->failed()) {
        end_after_failure(tr("Update Failed."), tr("The firmware update stopped because of an unexpected "
                                                   "problem. Details are in the log."));
        return;
    }
    // Nothing is written while the question waits; the user may leave.
    set_busy(false);
    if (error == zov::firmware_update_proc::no_file_update) {
        tell_no_file_update();
        return;
    }
    if (error == zov::firmware_update_proc::wrong_file ||
        error == zov::firmware_update_proc::unreadable_file) {
        // The file was refused before anything was sent: the device is as it was.
        const QString name = links_.device->friendly_name();
        const QString message =
            error == zov::firmware_update_proc::wrong_file
                ? tr("The chosen file is not a firmware update for %1, or its name does not match the "
                     "version it holds. %1 was not changed.")
                : tr("The chosen file could not be read as a firmware update: it is missing, empty, too "
                     "large or damaged. %1 was not changed.");
        owner().prompt().show(tr("Update Failed."), message.arg(name), tr("OK"), QString(), QString(),
                              [this] { cancel(); }, {}, {}, {.escape = prompt_button::primary});
        return;
    }
    ask_after_device_error(
        owner().prompt(), error == zov::firmware_update_proc::session_failed,
        [this] {
            if (!proc_)
                return;
            set_busy(true);
            proc_->resume();
        },
        [this] { cancel(); });
}

void qupdate_firmware_screen::on_cancel() {
    on_work_cancelled();
    // The flag the screen set for the flash goes with it, whatever state the step was in.
    set_busy(false);
}

void qupdate_firmware_screen::update_completed(zov::version_t version) {
    cancel_button()->set_enabled(false);
    set_busy(false);
    const QString name = links_.device->friendly_name();
    const QString installed = QString::fromStdString(version.to_string());
    set_status_message(tr("%1 updated to %2").arg(name, installed));
    owner().prompt().show_ok(tr("Firmware update complete"),
                             tr("Your %1 has been updated to %2.").arg(name, installed),
                             [this] { on_work_finished(); });
}

void qupdate_firmware_screen::progress_callback(double percent) {
    set_status_message(tr("Update in progress.\n%1% complete.").arg(QString::number(percent, 'g')));
}

void qupdate_firmware_screen::set_status_message(QString text) {
    status_message_ = std::move(text);
    emit status_message_changed();
}

} // namespace zov3_qml_cpp
