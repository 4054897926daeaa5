#pragma once
// The last step of the reset tool: after a confirmation it removes the room
// correction stored in the connected device, shows how far the removal got,
// reports the result and returns to the launch screen.
//
// GUI thread only: the procedure's callbacks are posted here.

#include <functional>
#include <memory>

#include <QString>

#include "device/connection/connection_holder.h"
#include "procs/erase_zov_proc_impl.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct reset_equalization_links {
    // The current device connection, read when the work starts.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The device picked in the tool's discovery step.
    qt_device_information* device = nullptr;
    std::function<decltype(zov::make_erase_proc)> make_erase = zov::make_erase_proc;
};

class qreset_equalization_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_message_changed)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)

public:
    qreset_equalization_screen(back_end_base& owner, reset_equalization_links links);
    ~qreset_equalization_screen() override;

    QString status_message() const { return status_message_; }
    qt_device_information* device() const { return links_.device; }

    void show_help() override;

    // The progress text for `done` of `total` steps.
    static QString progress_text(unsigned done, unsigned total);
    // What a cancelled removal left on the device, after the device confirmed `done` of `total` steps.
    static QString cancelled_text(unsigned done, unsigned total);

signals:
    void status_message_changed();

protected:
    void do_work() override;
    bool cancel_work() override;
    bool work_running() const override;
    void clean_up() override;

private:
    void error_callback(zov::upload_proc::err_t error);
    void on_cancel();
    void upload_completed();
    void progress_callback(unsigned done, unsigned total);
    void show_device_line();
    void set_status_message(QString text);

    reset_equalization_links links_;
    QString status_message_;
    std::unique_ptr<zov::upload_proc> proc_;
    // The removal was started after the warning; the steps the device confirmed of how many.
    bool started_ = false;
    unsigned done_ = 0;
    unsigned total_ = 0;
};

} // namespace zov3_qml_cpp
