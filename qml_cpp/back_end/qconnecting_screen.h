#pragma once
// The second step of every workflow: connects to the device the discovery
// screen picked, through the shared discovery procedure, answering its
// passcode request, its firmware offer and its update progress, and reports
// connection errors. Once connected the connection goes to the back end; the
// wizard then asks the device for its measurement context unless the open
// document has one. The procedure reports on its own thread; every report is
// posted to the GUI thread, where all of the screen's members live.
// The passcode is a secret: it is handed on once and never logged.

#include <functional>
#include <memory>
#include <string>

#include <QString>
#include <QUrl>

#include "procs/auto_meas_context_proc.h"
#include "procs/discovery_and_query_proc.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

class back_end_core;

class qconnecting_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY message_changed)
    Q_PROPERTY(QString title READ title NOTIFY title_changed)
    Q_PROPERTY(QString error_message READ error_message NOTIFY error_message_changed)
    Q_PROPERTY(bool needs_passcode READ needs_passcode NOTIFY needs_passcode_changed)
    Q_PROPERTY(int passcode_length READ passcode_length NOTIFY passcode_length_changed)
    Q_PROPERTY(bool fw_update_active READ fw_update_active NOTIFY fw_state_changed)
    Q_PROPERTY(uint fw_progress READ fw_progress NOTIFY fw_progress_changed)
    Q_PROPERTY(QString current_fw_version READ current_fw_version NOTIFY fw_state_changed)
    Q_PROPERTY(QString new_fw_version READ new_fw_version NOTIFY fw_state_changed)
    Q_PROPERTY(QString fw_update_message READ fw_update_message NOTIFY fw_update_message_changed)

public:
    using err_t = zov::discovery_and_query_proc::err_t;

    // The wizard's: Continue goes on, Cancel back at once; the context is queried after connecting.
    qconnecting_screen(back_end_core& owner, qprompt& prompt);
    // A tool's: Continue to `next`, Cancel to discovery after 2 s; "Connection complete" after connecting.
    template <workflow_state S>
    qconnecting_screen(back_end_core& owner, qprompt& prompt, S next, bool prompt_for_firmware)
        : qsub_screen(owner, S::CONNECTING, S::DISCOVERY, next, sub_screen_options{0, 5, 2}), core_(owner),
          prompt_(prompt), prompt_for_firmware_(prompt_for_firmware), query_context_(false) {}
    ~qconnecting_screen() override;

    QString message() const { return message_; }
    QString title() const { return title_; }
    QString error_message() const { return error_message_; }
    bool needs_passcode() const { return needs_passcode_; }
    int passcode_length() const { return passcode_length_; }
    bool fw_update_active() const { return fw_update_active_; }
    uint fw_progress() const { return fw_progress_; }
    QString current_fw_version() const { return current_fw_version_; }
    QString new_fw_version() const { return new_fw_version_; }
    QString fw_update_message() const { return fw_update_message_; }

    void show_help() override {}
    // The picture of the document's device, for the view.
    Q_INVOKABLE QUrl device_picture() const;

public slots:
    // The passcode the user entered, handed once to the waiting connection.
    void try_passcode(QString passcode);

signals:
    void show_countdown_changed();
    void countdown_changed();
    void message_changed();
    void title_changed();
    void error_message_changed();
    void needs_passcode_changed();
    void passcode_length_changed();
    void fw_progress_changed();
    void fw_state_changed();
    void fw_update_message_changed();

protected:
    void do_work() override;
    bool cancel_work() override;
    // The connection and the query answer every cancel.
    bool work_running() const override { return true; }
    void clean_up() override;

private:
    // The connection's reports, on the GUI thread.
    void cb_firmware_prompt(std::string current, std::string offered,
                            zov::discovery_and_query_proc::firmware_reply reply);
    void cb_checking_for_update();
    void cb_fw_update_started(std::string current, std::string offered);
    void cb_fw_progress(unsigned percent);
    void cb_needs_passcode(zov::discovery_and_query_proc::passcode_reply reply);
    void cb_error(err_t err);
    void cb_cancelled();
    void cb_connected(std::shared_ptr<zov::connection_holder> holder);
    void cb_error_auto_meas();
    void cb_complete_auto_meas(std::unique_ptr<zov::measurement_context> context, std::string model_name);

    void connection_complete();
    void query_context();
    void begin_fw_update(const QString& current, const QString& offered);
    void set_fw_state(bool active, const QString& current, const QString& offered);
    // "%1 %2" texts name the brand and friendly name of the document's device.
    QString device_text(const char* text) const;
    void set_text(QString& member, const QString& value, void (qconnecting_screen::*signal)());
    // Posts `member` to the GUI thread, dropped once the screen has gone.
    template <class... Args> auto posted(void (qconnecting_screen::*member)(Args...));

    back_end_core& core_;
    qprompt& prompt_;
    const bool prompt_for_firmware_;
    const bool query_context_;
    QString message_, title_, error_message_;
    bool needs_passcode_ = false;
    int passcode_length_ = 0;
    bool fw_update_active_ = false;
    uint fw_progress_ = 0;
    QString current_fw_version_, new_fw_version_, fw_update_message_;
    std::function<bool()> cancel_connection_;
    std::unique_ptr<zov::auto_meas_context_proc> context_query_;
    zov::discovery_and_query_proc::passcode_reply passcode_reply_;
    // Whether the screen still lives, for reports that arrive after it has gone.
    std::shared_ptr<qconnecting_screen*> self_ = std::make_shared<qconnecting_screen*>(this);
};

} // namespace zov3_qml_cpp
