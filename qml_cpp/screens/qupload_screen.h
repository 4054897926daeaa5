#pragma once
// The wizard step that writes the open document's correction and settings
// into the connected device: the upload procedure runs on its own thread,
// its progress shows as a percentage, a lost connection asks Retry or
// Cancel, and completion or cancellation is confirmed with a prompt whose OK
// returns to the review.
//
// GUI thread only: the procedure's callbacks are posted here.

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "calculations/persisted_file.h"
#include "device/connection/connection_holder.h"
#include "procs/upload_proc_impl.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct upload_links {
    // The current device connection.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The open document, and where it was saved (empty: never saved).
    std::function<const zov::persisted_file&()> document;
    std::function<std::string()> file_path;
    // Makes the upload procedure.
    std::function<decltype(zov::make_upload_proc)> make_upload = zov::make_upload_proc;
};

class qupload_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(QString error_message READ error_message NOTIFY error_message_changed)
    Q_PROPERTY(float percent_complete READ percent_complete NOTIFY percent_complete_changed)

public:
    qupload_screen(back_end_base& owner, upload_links links);
    ~qupload_screen() override;

    QString error_message() const { return error_message_; }
    float percent_complete() const { return percent_complete_; }

    void show_help() override;
    // A cut upload leaves the device's correction marked invalid: it runs to
    // its end, unless it waits for an answer after a lost connection, which
    // nobody gives now; then it is cancelled.
    bool stop_for_quit() override;

signals:
    void percent_complete_changed();
    void error_message_changed();

protected:
    void do_work() override;
    bool cancel_work() override;
    bool work_running() const override;
    void clean_up() override;

private:
    void error_callback(zov::upload_proc::err_t error);
    // The answer Cancel to a failure's question.
    void cancel_failed_upload();
    void on_cancel();
    void upload_completed();
    void progress_callback(unsigned done, unsigned total);
    void set_error_message(QString text);
    void set_percent_complete(float percent);

    upload_links links_;
    std::unique_ptr<zov::upload_proc> proc_;
    QString error_message_;
    float percent_complete_ = 0;
    // The procedure waits for Retry or Cancel of the error prompt.
    bool asking_ = false;
    // The program ends once the upload does: a failure is not asked about.
    bool quitting_ = false;
    // The upload has begun writing: the device's earlier correction is no longer valid.
    bool device_written_ = false;
};

} // namespace zov3_qml_cpp
