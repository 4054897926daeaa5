#pragma once
// The wizard step that measures the current speaker profile: the full
// measurement runs position by position on its own thread, the user is told
// where to hold the microphone and presses Continue at each new position,
// every curve is drawn on the graph and the speaker measured is lit in the
// room view. Errors become messages or prompts. When every pending
// measurement is done the results go to the calculator.
//
// The run works on copies of the document's measurements; they reach the
// document only through the calculator at completion, or when the user
// leaves during a run, once the procedure has confirmed that it stopped.
// A save, and the auto-save after every measured position, write the
// document with the curves measured so far, in the form a document keeps
// when measuring stopped half-way: measuring it again takes only the rest.
//
// GUI thread only: the procedure's callbacks are posted here (a measured
// curve is run here while the procedure waits, since it is lent by reference).

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "audio/microphone_handle.h"
#include "calculations/persisted_file.h"
#include "device/connection/connection_holder.h"
#include "procs/full_measurement_proc_impl.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/data/qgraph_legend.h"
#include "qml_cpp/data/qt_3d_room.h"
#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// What the screen uses of the back end besides the screen framework. The
// back end keeps all of it alive longer than the screen.
struct measurement_links {
    // The open document (the back end replaces it on a reset).
    std::function<zov::persisted_file&()> document;
    // The current device connection and measurement microphone.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    const std::shared_ptr<zov::microphone_handle>* microphone = nullptr;
    // Makes the full measurement procedure.
    std::function<decltype(zov::make_full_measurement_proc)> make_procedure = zov::make_full_measurement_proc;
    // What Continue does once the work is completed, and Cancel once it is cancelled.
    std::function<void()> continue_action;
    std::function<void()> cancel_action;
    // Keeps the document in the auto-save after each measured position (when it is due there).
    std::function<void(const zov::file&)> auto_save;
};

class qmeasurement_screen : public qsub_screen {
    Q_OBJECT
    Q_PROPERTY(bool has_error READ has_error NOTIFY has_error_changed)
    Q_PROPERTY(QString current_message READ current_message NOTIFY current_message_changed)
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_message_changed)
    Q_PROPERTY(zov3_qml_cpp::qt_3d_room* room_3d READ room_3d CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qgraph* graph READ graph CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qgraph_legend* legend READ legend CONSTANT)

public:
    qmeasurement_screen(back_end_base& owner, measurement_links links);
    ~qmeasurement_screen() override;

    bool has_error() const { return has_error_; }
    QString current_message() const { return current_message_; }
    QString status_message() const { return status_message_; }
    qt_3d_room* room_3d() { return &room_3d_; }
    qgraph* graph() const { return graph_.get(); }
    qgraph_legend* legend() { return &legend_; }

    bool intercept_leave(std::function<void()> change) override;
    bool shown_document(shown_document_handler shown) override;
    void show_help() override;

signals:
    void current_message_changed();
    void has_error_changed();
    void status_message_changed();

protected:
    void on_ready() override;
    void do_work() override;
    bool cancel_work() override;
    bool work_running() const override;
    void stop_starting_work() override;
    void pause_work() override;
    void clean_up() override;

private:
    using proc_t = zov::full_measurement_proc;

    // Starts a run: working copies, room, procedure; false when none could be made.
    bool start_run();
    zov::full_measurement_proc::callbacks make_callbacks();

    void set_current_message(const QString& text, bool is_error);
    void set_status_message(const QString& text);
    bool update_room(const zov::measurement_position* position, zov::region_of_room region,
                     const zov::speaker* speaker, const zov::speaker_combination* combination);
    void show_position_instructions();
    void show_measuring();
    // Says on the page why no run could start.
    void show_cannot_measure(const QString& reason);
    bool in_profile(const zov::speaker* speaker) const;

    // The procedure's callbacks, on the GUI thread.
    void on_position_prompt(zov::measurement_info info, zov::region_of_room region);
    void cb_error(proc_t::err_t error, const proc_t::error_argument& argument);
    void on_cancel_confirmed();
    void on_measurements_complete();
    void on_frequency_range(zov::frequency_range_t range);
    void on_speaker_delay(zov::measurement_info info, double milliseconds);
    void on_measurement(const zov::measurement_info& info, const zov::CCurve& curve, double level);

    // A prompt whose buttons write the procedure's answer flag before resuming it.
    void ask(const QString& message, bool* accept, bool retry, bool go_on, bool abort);
    // Hands the run's results to the calculator on a copy of the document.
    void hand_over();
    // Moves the working copies into the open document.
    void keep_partial_results();
    // Copies the working copies into `document`.
    void put_partial_results(zov::file& document) const;
    // The document with what was measured so far goes to the auto-save.
    void auto_save_partial_results();

    measurement_links links_;
    const zov::speaker_profile* profile_ = nullptr;
    zov::measurement_metadata metadata_;
    zov::speaker_measurements measurements_;
    zov::speaker_delays delays_;
    std::unique_ptr<zov::full_measurement_proc> proc_;
    qt_3d_room room_3d_{this, {}};
    QList<int> room_speaker_codes_;
    std::vector<const zov::speaker*> profile_speakers_;
    QString current_message_;
    QString status_message_;
    zov::region_of_room region_ = zov::region_of_room::INVALID;
    bool has_error_ = false;
    const zov::measurement_position* position_ = nullptr;
    const zov::measurement_position* plotted_position_ = nullptr;
    const zov::speaker* speaker_ = nullptr;
    const zov::speaker_combination* combination_ = nullptr;
    std::shared_ptr<qgraph> graph_;
    qgraph_legend legend_{this};
    double level_sum_ = 0.0;
    unsigned level_count_ = 0;
    std::function<void()> pending_leave_;
    // Counts runs, so reports of an earlier procedure that arrive late are dropped.
    unsigned run_ = 0;
    // The run completed and its results still wait for the calculator (Continue retries).
    bool hand_over_pending_ = false;
    // The working copies hold results the open document does not have yet.
    bool results_pending_ = false;
    // The run's copies have been moved into the document.
    bool results_kept_ = false;
    // Curves being handed to the GUI thread while the procedure waits, and whether
    // the screen is going: the destructor lets those hops finish before the procedure's thread is joined.
    struct hops {
        std::atomic<int> in_flight{0};
        std::atomic<bool> closing{false};
    };
    std::shared_ptr<hops> hops_ = std::make_shared<hops>();
};

} // namespace zov3_qml_cpp
