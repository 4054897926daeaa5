#pragma once
// The automatic subwoofer phase adjustment: the procedure plays the
// subwoofer with the front speakers at a series of phases, the screen plots
// each measured response, and once the procedure has chosen and uploaded the
// best setting the screen stores the phase filters in the open document.
// A device without the uploaded correction asks for the upload first.
//
// GUI thread only. The procedure runs on its own thread; its curve reports
// wait until the curve is plotted here, every other report is posted.

#include <functional>
#include <memory>

#include <QString>

#include "audio/microphone_handle.h"
#include "calculations/persisted_file.h"
#include "device/connection/connection_holder.h"
#include "procs/auto_phase_calibrator_proc_impl.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework; kept
// alive by the back end longer than the screen.
struct phase_adjust_links {
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    const std::shared_ptr<zov::microphone_handle>* microphone = nullptr;
    std::function<zov::persisted_file&()> document;
    // Null when there is no device to run it on.
    std::function<decltype(zov::make_auto_phase_calibrator_proc)> make_proc =
        zov::make_auto_phase_calibrator_proc;
};

class qphase_adjust_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qgraph* graph READ graph CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)
    Q_PROPERTY(bool has_error READ has_error NOTIFY status_message_changed)
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_message_changed)

public:
    using err_t = zov::auto_phase_calibrator_proc::err_t;

    qphase_adjust_screen(back_end_base& owner, phase_adjust_links links);
    ~qphase_adjust_screen() override;

    // True while the device holds trial values or is sent back what it held.
    bool device_writes_in_flight() const override;
    bool telling_user() const override;

    qgraph* graph() const { return graph_.get(); }
    qgraph_legend* legend() { return &legend_; }
    bool has_error() const { return has_error_; }
    QString status_message() const { return status_message_; }

    bool intercept_leave(std::function<void()> change) override;
    bool stop_for_leave() override;
    void show_help() override;

    // The name a trial curve is plotted and listed under: its phase and its level.
    static QString plot_name(double level, double phase);

signals:
    void status_message_changed();

protected:
    void on_ready() override;
    void do_work() override;
    bool cancel_work() override;
    bool work_running() const override;
    void pause_work() override;
    void clean_up() override {}

private:
    struct curve_gate;

    void set_status(QString text, bool error);
    // Stops the run; false when it had already ended.
    bool stop_proc();
    void pause_if_running();
    void on_prompt_position();
    void on_curve(const zov::CCurve& curve, double level, double phase, bool first);
    void on_error(err_t error);
    void on_cancelled();
    void complete(zov::auto_phase_calibrator_proc::phase_filter_dictionary filters);
    void prompt_device_needs_upload();
    // Asks whether to read the device's settings again or go on without them.
    void ask_about_unread();
    // What the run could not put back on the device, for the user; empty when it put back all.
    QString unrestored_message() const;
    // True when an upload of the document gives every speaker not put back its phase and polarity.
    bool upload_restores() const;
    // Tells that the phase was not restored, then `then`; the user's own Cancel is offered the upload
    // where it restores the device.
    void tell_unrestored(const QString& message, bool leaving, std::function<void()> then);
    // Lets a waiting curve report go, then ends the procedure.
    void release_proc();

    phase_adjust_links links_;
    std::shared_ptr<zov::auto_phase_calibrator_proc> proc_;
    std::shared_ptr<curve_gate> gate_;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_{this};
    QString status_message_;
    bool has_error_ = false;
    bool ended_ = false;
    // What the run could not put back, as unrestored_message() told it.
    std::vector<zov::auto_phase_calibrator_proc::unrestored_phase> unrestored_;
    // Home or Quit stopped the run: the step is left once it has stopped.
    bool leaving_ = false;
    // "Phase Not Restored" on the way out waits for the user's OK.
    bool telling_ = false;
    std::function<void()> pending_leave_;
};

} // namespace zov3_qml_cpp
