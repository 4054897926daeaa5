#pragma once
// The data terminal tool: raw text typed by the user goes to the connected
// device, and what the device sends is appended to a log (its newest rows are
// kept) until Clear.
// Back stops the terminal and returns to the tool's discovery step.
//
// GUI thread only: the procedure's callbacks are posted here.

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "device/connection/connection_holder.h"
#include "procs/data_terminal_proc.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qreceived_log.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

using data_terminal_factory = std::function<std::unique_ptr<zov::data_terminal_proc>(
    std::shared_ptr<zov::connection_holder>, std::function<void(zov::data_terminal_proc::err_t)> on_error,
    std::function<void()> on_finished)>;

// The real terminal over a connection.
std::unique_ptr<zov::data_terminal_proc>
make_data_terminal_proc(std::shared_ptr<zov::connection_holder> holder,
                        std::function<void(zov::data_terminal_proc::err_t)> on_error,
                        std::function<void()> on_finished);

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct data_terminal_links {
    // The current device connection, read on each activation.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The device picked in the tool's discovery step.
    qt_device_information* device = nullptr;
    data_terminal_factory make_terminal = make_data_terminal_proc;
};

class qdata_terminal_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)
    Q_PROPERTY(QString command_text READ command_text WRITE set_command_text NOTIFY command_text_changed)
    Q_PROPERTY(QString rx_text READ rx_text NOTIFY rx_text_changed)
    Q_PROPERTY(zov3_qml_cpp::qreceived_log* rx_log READ rx_log CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* send_command_button READ send_command_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* clear_button READ clear_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* disconnect_button READ disconnect_button CONSTANT)

public:
    qdata_terminal_screen(back_end_base& owner, data_terminal_links links);
    ~qdata_terminal_screen() override;

    qt_device_information* device() const { return links_.device; }
    QString command_text() const { return command_text_; }
    // Stores the text and always announces it.
    void set_command_text(QString text);
    // Everything received since the last Clear, of the newest rows held.
    QString rx_text() const { return rx_log_.text(); }
    qreceived_log* rx_log() { return &rx_log_; }
    qbutton* send_command_button() { return &send_command_button_; }
    qbutton* clear_button() { return &clear_button_; }
    qbutton* disconnect_button() { return &disconnect_button_; }

    void activate() override;
    void deactivate() override;
    bool intercept_leave(std::function<void()> proceed) override;
    void show_help() override;

    Q_INVOKABLE void send_command();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void disconnect();

signals:
    void command_text_changed();
    void rx_text_changed();

private:
    void general_error(zov::data_terminal_proc::err_t error);
    void on_finished();
    void on_received(const std::string& text);
    void on_sent();

    data_terminal_links links_;
    QString command_text_;
    qreceived_log rx_log_;
    qbutton send_command_button_{this, tr("Send")};
    qbutton clear_button_{this, tr("Clear")};
    qbutton disconnect_button_{this, tr("Back")};
    std::unique_ptr<zov::data_terminal_proc> proc_;
    std::function<void()> deferred_leave_;
};

} // namespace zov3_qml_cpp
