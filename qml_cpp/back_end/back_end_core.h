#pragma once
// The back end's state: which workflow is shown, which step of each workflow,
// which screen is current, and the open document, device, connection and
// microphone the steps share. Every change goes through the setters here:
// the application and wizard setters refuse a change while the current
// screen is busy and let it take the change over (intercept_leave); every
// setter deactivates the old screen, activates the new one and signals the
// change; once CLOSING is entered the application state and the current
// screen stay as they are. The wizard setter also runs the step planner,
// rebuilds the wizard headers and refreshes the auto-save.
//
// Building one for a test (the real back end, fake procedures):
//
//   back_end_core::options options;
//   options.configuration_folder = temp_dir.path().toStdString();
//   options.procedures.upload = my_fake_upload;          // defaults are the real factories
//   back_end_model_impl back_end(std::move(options));    // builds the six workflows' screens
//   back_end.set_current_run_zov_state(RUN_ZOV_STATE::LEVELS);
//
// GUI thread only.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QUrl>

#include "calculations/persisted_file.h"
#include "core/dispatch_queue.h"
#include "core/timed_action.h"
#include "core/worker_threadpool.h"
#include "file_management/app_settings_controller.h"
#include "file_management/file_manager.h"
#include "lib/zov_lib.h"
#include "qml_cpp/back_end/procedure_factories.h"
#include "qml_cpp/back_end/run_zov_planner.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/screens/back_end_base.h"
#include "qml_cpp/screens/qscreen_base.h"
#include "qml_cpp/shell/download_controller.h"
#include "qml_cpp/shell/file_controller.h"
#include "qml_cpp/shell/update_check.h"
#include "qml_cpp/shell/window_controller.h"

namespace zov {
class connection_holder;
class dev_info_t;
class microphone_handle;
} // namespace zov

namespace zov3_qml_cpp {

// Builds the engine library over the back end's dispatch queue.
using library_factory = std::function<std::unique_ptr<zov::zov_lib>(zov::dispatcher_t*)>;

// The process-wide services the back end builds before anything else and
// releases after everything else: the dispatch queue with its thread, the
// worker pool, the engine library (when a factory is given) and the GUI-thread
// context, installed as the global one while the back end lives. Teardown
// shuts the context down (queued tasks are dropped, waiters released),
// releases the library, the queue (its thread is joined) and the pool (it
// waits for its workers), then deletes the context and puts the previous
// global back.
class back_end_initializer {
public:
    explicit back_end_initializer(const library_factory& make_library = {});
    ~back_end_initializer();
    back_end_initializer(back_end_initializer&&) noexcept = default;
    back_end_initializer& operator=(back_end_initializer&&) = delete;

    zov::worker_threadpool& pool() const { return *parts_->pool; }
    context& gui() const { return *parts_->gui; }
    // Null when the back end was built without one.
    zov::zov_lib* library() const { return parts_->library.get(); }

private:
    struct parts {
        std::unique_ptr<zov::async_dispatch_queue> dispatcher;
        std::unique_ptr<zov::worker_threadpool> pool;
        std::unique_ptr<zov::zov_lib> library;
        std::unique_ptr<context> gui;
        context* previous = nullptr;
    };
    std::unique_ptr<parts> parts_;
};

class back_end_core : public back_end_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qprompt* prompt READ prompt_object CONSTANT)
    Q_PROPERTY(QObject* header READ header NOTIFY header_changed)
    Q_PROPERTY(QAbstractListModel* application_settings READ application_settings NOTIFY
                   application_settings_changed)
    Q_PROPERTY(APP_STATE_WRAPPER::APP_STATE current_state READ current_state NOTIFY current_state_changed)
    Q_PROPERTY(RUN_ZOV_STATE_WRAPPER::RUN_ZOV_STATE run_zov_state READ run_zov_state NOTIFY
                   current_run_zov_state_changed)
    Q_PROPERTY(QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE quick_measure_state READ quick_measure_state
                   NOTIFY current_quick_measure_state_changed)
    Q_PROPERTY(QString formatted_file_path READ formatted_file_path NOTIFY formatted_file_path_changed)
    Q_PROPERTY(RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE reset_equalization_state READ
                   reset_equalization_state NOTIFY current_reset_equalization_state_changed)
    Q_PROPERTY(FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE firmware_update_state READ
                   firmware_update_state NOTIFY current_firmware_update_state_changed)
    Q_PROPERTY(PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE pairing_tool_state READ pairing_tool_state
                   NOTIFY current_pairing_tool_state_changed)
    Q_PROPERTY(DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE data_terminal_state READ data_terminal_state
                   NOTIFY current_data_terminal_state_changed)
    Q_PROPERTY(int grid_zoom READ grid_zoom NOTIFY grid_zoom_changed)
    Q_PROPERTY(zov3_qml_cpp::window_controller* window_controller READ windows CONSTANT)
    // The screen of the step shown; every change of it signals current_state_changed.
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* current_screen READ current_screen NOTIFY current_state_changed)

public:
    // Builds the wizard headers for the document and the new step; null for none.
    // Without one the back end builds the wizard's own headers.
    using header_factory = std::function<QObject*(back_end_core&, RUN_ZOV_STATE)>;

    struct options {
        // Where the settings, recent files and auto-save live.
        std::string configuration_folder;
        // Unset discovery: the library's shared procedure, when there is a library.
        procedure_factories procedures;
        header_factory make_header;
        // The program's engine library; none when unset (tests that search for nothing or give
        // their own discovery).
        library_factory make_library;
    };

    explicit back_end_core(options given);
    ~back_end_core() override;

    // The program is on its way out: a command that would show another page or change the work is
    // refused, and the user told what the end waits for. True when refused.
    virtual bool refuse_while_ending() { return false; }

    // --- the setters ---
    void set_current_state(APP_STATE state, std::function<void()> done = {}) override;
    void set_current_run_zov_state(RUN_ZOV_STATE state,
                                   const zov::speaker_profile* profile = nullptr) override;
    void set_current_quick_measure_state(QUICK_MEASURE_STATE state) override;
    void set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state) override;
    void set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state) override;
    void set_current_pairing_tool_state(PAIRING_TOOL_STATE state) override;
    void set_current_data_terminal_state(DATA_TERMINAL_STATE state) override;
    // The unguarded change of the application state; no screen given: the state's own.
    void apply_current_state(APP_STATE state, qscreen_base* screen = nullptr);
    // Runs `then` once the current screen lets it go; a busy screen drops it.
    void leave_current_screen(std::function<void()> then);
    // The device of the current connection is given up `bound` from now (whatever waits on it
    // returns, later calls fail), even while the GUI thread waits for a step to let it go; for
    // ending the program. Kept until the back end has gone.
    void give_up_device_after(std::chrono::milliseconds bound);
    // Whether the device has been given up so; any thread.
    bool device_given_up() const { return device_given_up_; }
    // The program goes on after all: a device given up is taken back, and its next command
    // reconnects. Only while no step uses the device.
    void take_device_back();
    // Forgets the document with its path, the device, the connection, the microphone and the plan;
    // only the title's change is signalled.
    void reset_workspace();
    void set_connection(std::shared_ptr<zov::connection_holder> holder) { connection = std::move(holder); }
    void set_microphone(std::shared_ptr<zov::microphone_handle> handle) { microphone = std::move(handle); }
    // The open document's path: set once a file opened or saved, cleared with its document.
    void set_file_path(std::string path);
    // The file being opened: the path the opening step reads, and the document's once it opened.
    void set_opening_path(std::string path) { opening_path_ = std::move(path); }
    const std::string& opening_path() const { return opening_path_; }
    // Counts the documents opened or started; work begun for one is not applied to the next.
    unsigned document_generation() const { return document_generation_; }

    // --- wizard navigation ---
    RUN_ZOV_STATE resolve_run_zov_state(RUN_ZOV_STATE requested);
    void go_to_next_state() override;
    void go_back() override;
    void go_to_progress_state();

    // --- reads ---
    APP_STATE current_state() const { return current_state_; }
    RUN_ZOV_STATE run_zov_state() const { return run_zov_state_; }
    QUICK_MEASURE_STATE quick_measure_state() const { return std::get<QUICK_MEASURE_STATE>(tool_states_); }
    RESET_EQUALIZATION_STATE reset_equalization_state() const {
        return std::get<RESET_EQUALIZATION_STATE>(tool_states_);
    }
    FIRMWARE_UPDATE_STATE firmware_update_state() const {
        return std::get<FIRMWARE_UPDATE_STATE>(tool_states_);
    }
    PAIRING_TOOL_STATE pairing_tool_state() const { return std::get<PAIRING_TOOL_STATE>(tool_states_); }
    DATA_TERMINAL_STATE data_terminal_state() const { return std::get<DATA_TERMINAL_STATE>(tool_states_); }
    qscreen_base* current_screen() const { return current_screen_; }
    const run_zov_plan& plan() const { return plan_; }
    QObject* header() const { return header_.get(); }
    QAbstractListModel* application_settings() const { return preferences_.get(); }
    QString formatted_file_path() const;
    // The name the save dialog proposes: the document's own file name, else its device's name with
    // the extension, else empty.
    QString proposed_file_name() const;
    // That name in `folder` where it is a folder, else in the home folder; empty without a name.
    Q_INVOKABLE QUrl proposed_file(const QUrl& folder) const;
    const std::string& file_path() const { return file_path_; }
    int grid_zoom();
    qprompt* prompt_object() { return &prompt(); }
    zov::persisted_file& document() { return *document_; }
    const zov::persisted_file& document() const { return *document_; }
    zov::file_manager& files() { return file_manager_; }
    const zov::file_manager& files() const { return file_manager_; }
    zov::app_settings_controller& settings() { return settings_controller_; }
    const procedure_factories& procedures() const { return procedures_; }
    // The microphone steps list through `factory` from their next visit on (a stand-in for the
    // microphones plugged in); empty: the platform's.
    void use_capture_enumerators(zov::microphone_enumerator_proc_impl::enumerator_factory factory) {
        procedures_.capture_enumerators = std::move(factory);
    }
    // The calibration-file and temporary folders, the downloads, the update check, the auxiliary windows.
    file_controller& calibration_files() { return file_controller_; }
    download_controller& downloads() { return download_controller_; }
    update_check& updates() { return update_check_; }
    window_controller* windows() { return &window_controller_; }
    // The engine library; null when the back end was built without one.
    zov::zov_lib* library() const { return services_.library(); }

    // The screen shown for a workflow state: the workflow's own, else the
    // workflow's application-state screen, else none.
    template <workflow_state State> qscreen_base* lookup_screen(State state) const;

    std::shared_ptr<const zov::dev_info_t> selected_device;
    std::shared_ptr<zov::connection_holder> connection;
    std::shared_ptr<zov::microphone_handle> microphone;

public slots:
    QString get_application_version();
    QString get_library_version();
    void new_file_clicked();
    void quick_measure_clicked();
    void erase_eq_clicked();
    void submit_application_settings();
    // "Check for Updates": tells the outcome, whatever it is.
    void check_for_updates();
    // ZOV > Preferences; refused while the program ends, as every command that opens something is.
    void open_preferences();
    void increase_grid_zoom();
    void decrease_grid_zoom();
    bool is_wizard_mode();

signals:
    void header_changed();
    void application_settings_changed();
    void current_state_changed();
    void current_run_zov_state_changed();
    void current_quick_measure_state_changed();
    void current_reset_equalization_state_changed();
    void current_firmware_update_state_changed();
    void current_pairing_tool_state_changed();
    void current_data_terminal_state_changed();
    void formatted_file_path_changed();
    void grid_zoom_changed();

protected:
    // For the layers above, whose screens go before this part does.
    void forget_current_screen() { current_screen_ = nullptr; }

private:
    back_end_core(back_end_initializer services, options&& given);
    // Unless CLOSING: makes `screen` current under `state`, signalled.
    void switch_screen(APP_STATE state, qscreen_base* screen);
    template <workflow_state State> void set_tool_state(State state);
    template <workflow_state State> void emit_tool_state_changed();
    planner_conditions conditions() const;
    void store_grid_zoom(int zoom);

    // Set by the deadline's thread, so it goes after the deadline.
    std::atomic<bool> device_given_up_{false};
    // Outlives every part that may wait on the device while the back end goes.
    std::unique_ptr<zov::timed_action> device_deadline_;
    // First after it: released after every other member.
    back_end_initializer services_;
    APP_STATE current_state_ = APP_STATE::INVALID;
    RUN_ZOV_STATE run_zov_state_ = RUN_ZOV_STATE::DISCOVERY;
    run_zov_plan plan_;
    std::tuple<QUICK_MEASURE_STATE, RESET_EQUALIZATION_STATE, FIRMWARE_UPDATE_STATE, PAIRING_TOOL_STATE,
               DATA_TERMINAL_STATE>
        tool_states_{};
    qscreen_base* current_screen_ = nullptr;
    std::unique_ptr<QObject> header_;
    std::unique_ptr<QAbstractListModel> preferences_;
    std::unique_ptr<zov::persisted_file> document_;
    zov::app_settings_controller settings_controller_;
    zov::file_manager file_manager_;
    file_controller file_controller_;
    download_controller download_controller_;
    update_check update_check_;
    window_controller window_controller_;
    std::string file_path_;
    std::string opening_path_;
    unsigned document_generation_ = 0;
    procedure_factories procedures_;
    header_factory make_header_;
};

} // namespace zov3_qml_cpp
