#pragma once
// The firmware-update tool's own step: asks for an update file, installs it
// into the connected device with the firmware update procedure, shows how far
// it got and reports the result. From the start of the update until it has
// completed, been cancelled or stopped with an error question the screen is
// busy, so neither leaving nor quitting can cut a flash short.
//
// GUI thread only: the procedure's callbacks are posted here.

#include <functional>
#include <memory>
#include <string>

#include <QString>
#include <QUrl>

#include "device/connection/connection_holder.h"
#include "procs/firmware_update_proc_impl.h"
#include "qml_cpp/data/device_picture.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end and its workflow; all of it outlives the screen.
struct update_firmware_links {
    // The current device connection.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The device chosen on the discovery screen.
    qt_device_information* device = nullptr;
    std::function<decltype(zov::make_firmware_update_proc)> make_update = zov::make_firmware_update_proc;
};

class qupdate_firmware_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_message_changed)
    Q_PROPERTY(QString update_file_path READ update_file_path WRITE set_update_file_path_text NOTIFY
                   update_file_path_changed)
    Q_PROPERTY(bool file_dialog_visible READ file_dialog_visible WRITE set_file_dialog_visible NOTIFY
                   file_dialog_visible_changed)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)
    // The version the device reported while connecting ("x.y.z"), empty when
    // unknown: shown beside the chosen file before anything is written.
    Q_PROPERTY(QString current_version READ current_version NOTIFY current_version_changed)

public:
    qupdate_firmware_screen(back_end_base& owner, update_firmware_links links);
    ~qupdate_firmware_screen() override;

    QString status_message() const { return status_message_; }
    QString update_file_path() const { return update_file_path_; }
    bool file_dialog_visible() const { return file_dialog_visible_; }
    qt_device_information* device() const { return links_.device; }
    QString current_version() const { return current_version_; }
    // The picture of the device's model, for the view.
    Q_INVOKABLE QUrl device_picture(const QString& model_name) const {
        return device_picture_url(model_name);
    }

    // Store and signal every time, changed or not.
    void set_update_file_path_text(const QString& path);
    void set_file_dialog_visible(bool visible);

    // The dialog accepted `new_path`: the update starts.
    Q_INVOKABLE void set_update_file_path(const QUrl& new_path);
    // The dialog was dismissed: the step is cancelled.
    Q_INVOKABLE void file_dialog_closed();

    void show_help() override;

signals:
    void status_message_changed();
    void update_file_path_changed();
    void file_dialog_visible_changed();
    void current_version_changed();

protected:
    void on_ready() override;
    void do_work() override;
    bool cancel_work() override;
    bool work_running() const override;
    void clean_up() override;

private:
    void start_update();
    void error_callback(zov::firmware_update_proc::err_t error);
    void on_cancel();
    void update_completed(zov::version_t version);
    void progress_callback(double percent);
    void set_status_message(QString text);
    // False for a unit whose firmware manager takes no update file.
    bool takes_file_update() const;
    // Says so plainly; OK leaves the tool.
    void tell_no_file_update();
    // The device's friendly, model and brand names, as the status shows it.
    QString device_line() const;
    // The device's version from the connection's properties; empty when not read.
    QString connected_version() const;

    update_firmware_links links_;
    std::unique_ptr<zov::firmware_update_proc> proc_;
    // Counts the procedures made and released; a callback of another run is dropped.
    unsigned run_ = 0;
    QString status_message_;
    QString update_file_path_;
    bool file_dialog_visible_ = false;
    QString current_version_;
};

} // namespace zov3_qml_cpp
