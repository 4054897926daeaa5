/*
 * Builds the services the whole program runs on, then holds the state its pages share: the page
 * shown, the step of each workflow, the open document, the device and the microphone. Button slots
 * clear the shared work and ask a setter for a page; the setter looks up the screen, stores the
 * new state, swaps the active screen and signals the views. Wizard requests take a longer path:
 * the planner may redirect them, and auto-save and new headers follow. Next and back turn the
 * plan, or the progress of the profiles, into such requests. The services come first because the
 * base class is constructed from them.
 */
#include "qml_cpp/back_end/back_end_core.h"

#include <algorithm>
#include <thread>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "core/heap_memory.h"
#include "core/named_logger.h"
#include "device/connection/connection_holder.h"
#include "procs/discovery_and_query_proc.h"
#include "qml_cpp/back_end/behaviour_seams.h"
#include "qml_cpp/back_end/qml_registration.h"
#include "qml_cpp/data/qheaders.h"
#include "qml_cpp/shell/update_check.h"
#include "qml_cpp/windows/preferences_binder.h"

ZOV_DEFINE_LOGGER(back_end_log, "BACK_END");

namespace zov3_qml_cpp {

namespace {

// The range is a whole number of steps, 70 + 14 * 15 = 280, so a zoom that starts on a step lands
// exactly on both limits. Keep that when changing one of the three.
constexpr int grid_zoom_step = 15;
constexpr int grid_zoom_max = 280;
constexpr int grid_zoom_min = 70;

// Maps a step type to its workflow at compile time. Whatever is not listed ends in the last
// branch, even APP_STATE itself, so lookup_screen deals with APP_STATE before it calls this.
template <workflow_state State> constexpr APP_STATE app_state_of() {
    if constexpr (std::is_same_v<State, RUN_ZOV_STATE>)
        return APP_STATE::RUN_ZOV;
    else if constexpr (std::is_same_v<State, QUICK_MEASURE_STATE>)
        return APP_STATE::QUICK_MEASURE;
    else if constexpr (std::is_same_v<State, RESET_EQUALIZATION_STATE>)
        return APP_STATE::RESET_EQUALIZATION;
    else if constexpr (std::is_same_v<State, FIRMWARE_UPDATE_STATE>)
        return APP_STATE::FIRMWARE_UPDATE;
    else if constexpr (std::is_same_v<State, PAIRING_TOOL_STATE>)
        return APP_STATE::PAIRING_TOOL;
    else
        return APP_STATE::DATA_TERMINAL;
}

// The lowest stage among the listed profiles; 0 when none is listed.
int lowest_progress(const zov::persisted_file& document) {
    // Without this check an empty list would fall through the loop and be reported as done.
    if (document.profile_progress.empty())
        return 0;
    // Starts from done, so a listed stage can only lower the result: one profile left behind holds
    // the whole document at its stage.
    auto lowest = static_cast<int>(zov::progress_stage::done);
    for (const auto& [profile, stage] : document.profile_progress)
        lowest = std::min(lowest, static_cast<int>(stage));
    return lowest;
}

} // namespace

back_end_initializer::back_end_initializer(const library_factory& make_library)
    : parts_(std::make_unique<parts>()) {
    parts_->dispatcher = std::make_unique<zov::async_dispatch_queue>();
    // The queue already runs when the factory gets it, so the library may post work from its
    // constructor on.
    parts_->dispatcher->start();
    parts_->pool = std::make_unique<zov::worker_threadpool>();
    if (make_library)
        parts_->library = make_library(parts_->dispatcher.get());
    register_qml_enums_once();
    parts_->gui = std::make_unique<context>();
    // Remembered so that the destructor can put it back, which lets one back end live inside the
    // lifetime of another context.
    parts_->previous = gui_context;
    gui_context = parts_->gui.get();
    register_qml_types_once();
}

back_end_initializer::~back_end_initializer() {
    // A moved-from object has no parts. The delegating constructor below leaves such an object
    // behind, and its destruction must not tear down the services now owned elsewhere.
    if (!parts_)
        return;
    // The context goes quiet first: a discovery thread waiting on the GUI thread is
    // released, so the library's threads can end while this thread joins them.
    parts_->gui->shutdown();
    // The library goes before the queue because it was built with a plain pointer to that queue.
    parts_->library.reset();
    parts_->dispatcher.reset();
    parts_->pool.reset();
    // Restored only while this context is still the installed one; a context installed later by
    // someone else stays in place.
    if (gui_context == parts_->gui.get())
        gui_context = parts_->previous;
    parts_->gui.reset();
}

// The services are built here as a temporary, since the base class needs them before any member
// exists. std::move(given) is only a cast to a reference at this point, so reading make_library in
// the same call is fine whichever argument is evaluated first.
back_end_core::back_end_core(options given)
    : back_end_core(back_end_initializer(given.make_library), std::move(given)) {}

// The base keeps working with the same context and pool after services is moved into services_:
// the parts sit on the heap, and the move hands over only the pointer to them. Members are
// initialised in the order the class declares them, so the controllers can take the addresses of
// those declared earlier.
back_end_core::back_end_core(back_end_initializer services, options&& given)
    : back_end_base(services.gui(), services.pool()), services_(std::move(services)),
      document_(std::make_unique<zov::persisted_file>()), settings_controller_(given.configuration_folder),
      file_manager_(given.configuration_folder, pool()),
      file_controller_(this, QString::fromStdString(given.configuration_folder)),
      download_controller_(this, &file_controller_),
      update_check_(this, &prompt(), &download_controller_, &settings_controller_),
      window_controller_(this, &prompt(),
                         library() ? library()->supported_models_by_brand()
                                   : qwindow_supported_devices::catalogue{},
                         &settings_controller_, library()),
      procedures_(std::move(given.procedures)), make_header_(std::move(given.make_header)) {
    // Bound to the controller's own record for them, which reading the settings never replaces.
    preferences_ = qml_binder::bind_preferences(settings_controller_.preferences);
    // The rows keep the choice they showed last, and the first start writes the language and mode it
    // asks for into the record behind them before the launch page: there, Preferences read the record
    // anew (never while they show, which would take the keyboard from the row it is on).
    connect(this, &back_end_core::current_state_changed, this, [this] {
        if (current_state() != APP_STATE::LAUNCH || window_controller_.show_preferences())
            return;
        // The new rows are complete before the old ones are touched, so application_settings() has
        // a valid model to return throughout.
        std::unique_ptr<QAbstractListModel> shown =
            qml_binder::bind_preferences(settings_controller_.preferences);
        // After the swap, shown holds the old rows, which must outlive the signal below.
        preferences_.swap(shown);
        emit application_settings_changed();
        // The view lets go of the old rows as it takes the new ones, within this turn of the event loop.
        shown.release()->deleteLater();
    });
    if (zov::zov_lib* lib = library()) {
        // Discovery offers the simulated devices exactly when demonstration mode is stored.
        lib->set_demo_mode(settings_controller_.load().is_demo_mode);
        // A discovery procedure given in the options wins. The lambda may hold the plain library
        // pointer because services_ is declared before procedures_ and so is destroyed after it.
        if (!procedures_.discovery)
            procedures_.discovery = [lib] { return lib->discovery_and_query_proc(); };
    }
    if (!make_header_)
        make_header_ = [](back_end_core& owner, RUN_ZOV_STATE step) -> QObject* {
            // Created without a parent, since header_ owns the result. A step chosen in the
            // headers goes through the wizard setter, so the busy and leave checks apply to it as
            // well.
            return qheaders::create(owner.document(), nullptr, step,
                                    [&owner](RUN_ZOV_STATE target, const zov::speaker_profile* profile) {
                                        owner.set_current_run_zov_state(target, profile);
                                    });
        };
}

back_end_core::~back_end_core() {
    // The rows write into the settings record, which goes before them.
    preferences_.reset();
}

void back_end_core::give_up_device_after(std::chrono::milliseconds bound) {
    // A deadline already set is kept, so a second call neither extends nor shortens the first
    // bound.
    if (!connection || device_deadline_)
        return;
    // The action holds its own share of the device, so the device is still there when the time is
    // up even if the connection has been released meanwhile.
    std::shared_ptr<zov::mini_pals::discovery_and_connection::device_connection> device =
        connection->helper.device();
    if (device)
        device_deadline_ = std::make_unique<zov::timed_action>(bound, [this, device] {
            // Set before abandon(), so that code released by that call already finds
            // device_given_up() true.
            device_given_up_ = true;
            device->abandon();
        });
}

void back_end_core::take_device_back() {
    // Dropping the deadline also allows a later give_up_device_after to set a new one.
    device_deadline_.reset();
    // exchange reads and clears the flag in one step and runs before the connection is looked at,
    // so the flag is cleared even when there is no connection left, and a repeated call does
    // nothing.
    if (!device_given_up_.exchange(false) || !connection)
        return;
    if (const auto& device = connection->helper.device()) {
        device->take_back();
        qInfo() << "The device given up is taken back: its next command reconnects";
    }
}

template <workflow_state State> qscreen_base* back_end_core::lookup_screen(State state) const {
    if (qscreen_base* own = screen_for(state))
        return own;
    // An application state has no wider workflow to fall back on. A step without a screen of its
    // own gets the one registered for its workflow.
    if constexpr (std::is_same_v<State, APP_STATE>)
        return nullptr;
    else
        return screen_for(app_state_of<State>());
}

// The template is defined in this source file, so each state type that other files look up must be
// instantiated here, or they fail to link.
template qscreen_base* back_end_core::lookup_screen(APP_STATE) const;
template qscreen_base* back_end_core::lookup_screen(RUN_ZOV_STATE) const;
template qscreen_base* back_end_core::lookup_screen(QUICK_MEASURE_STATE) const;
template qscreen_base* back_end_core::lookup_screen(RESET_EQUALIZATION_STATE) const;
template qscreen_base* back_end_core::lookup_screen(FIRMWARE_UPDATE_STATE) const;
template qscreen_base* back_end_core::lookup_screen(PAIRING_TOOL_STATE) const;
template qscreen_base* back_end_core::lookup_screen(DATA_TERMINAL_STATE) const;

// Does not ask the old screen whether it may be left; callers that need this ask first. The state
// and the pointer are both new before the signal, so a view reading current_screen gets the new
// screen, which is activated only afterwards. Asking for the screen already shown deactivates and
// activates it again.
void back_end_core::switch_screen(APP_STATE state, qscreen_base* screen) {
    if (current_state_ == APP_STATE::CLOSING)
        return;
    current_state_ = state;
    qscreen_base* old = current_screen_;
    if (old)
        old->deactivate();
    current_screen_ = screen;
    // Entering CLOSING is stored without a signal, so the views are not told to pick a page for
    // it.
    if (state != APP_STATE::CLOSING)
        emit current_state_changed();
    if (screen)
        screen->activate();
}

void back_end_core::set_current_state(APP_STATE state, std::function<void()> done) {
    // A busy screen drops the request: the state stays, and done is not called.
    if (current_screen_ && current_screen_->busy())
        return;
    // A true result means the screen has taken the change over and this call ends. The callback
    // runs the setter again, so the checks are repeated at that time, and calls done itself.
    if (current_screen_ && current_screen_->intercept_leave([this, state, done] {
            set_current_state(state);
            if (done)
                done();
        }))
        return;
    apply_current_state(state);
    if (done)
        done();
}

void back_end_core::apply_current_state(APP_STATE state, qscreen_base* screen) {
    // The lookup can also find nothing; the state is then shown with no current screen.
    if (!screen)
        screen = lookup_screen(state);
    switch_screen(state, screen);
}

void back_end_core::set_current_run_zov_state(RUN_ZOV_STATE state, const zov::speaker_profile* profile) {
    if (current_screen_ && current_screen_->busy())
        return;
    if (current_screen_ && current_screen_->intercept_leave(
                               [this, state, profile] { set_current_run_zov_state(state, profile); }))
        return;
    // Null means "keep the profile". It is stored before the planner and the headers read the
    // document, so both see the new one.
    if (profile)
        document_->current_profile = profile;
    // This one move is taken as asked. Every other request goes through the planner, whose answer
    // replaces it, so the code below must use state and not assume the caller's step.
    if (!(state == RUN_ZOV_STATE::CONFIGURATION && run_zov_state_ == RUN_ZOV_STATE::MICROPHONE_SELECTION))
        state = resolve_run_zov_state(state);
    qscreen_base* screen = lookup_screen(state);
    // Compared with the planner's answer, and before run_zov_state_ is overwritten below.
    bool changed = state != run_zov_state_;
    // While CLOSING, the page and screen stay untouched, but the step, the auto-save and the
    // headers further down are still brought up to date.
    if (current_state_ != APP_STATE::CLOSING) {
        const bool entering = current_state_ != APP_STATE::RUN_ZOV;
        // Signalled even when the workflow was shown already.
        current_state_ = APP_STATE::RUN_ZOV;
        if (current_screen_)
            current_screen_->deactivate();
        current_screen_ = screen;
        run_zov_state_ = state;
        // Entering the wizard, its step is told first: the views pick the step's view, not the last
        // one's, when the state shows the wizard.
        if (entering && changed) {
            emit current_run_zov_state_changed();
            // Already signalled, so the check at the end must not signal it a second time.
            changed = false;
        }
        emit current_state_changed();
        if (screen)
            screen->activate();
    }
    // Needed for the CLOSING case, which skipped the block above.
    run_zov_state_ = state;
    file_manager_.auto_save_on_step(*document_);
    // The old headers stay alive until the new ones are built, while header() returns null. With
    // no factory it stays null.
    std::unique_ptr<QObject> old_header = std::move(header_);
    if (make_header_)
        header_.reset(make_header_(*this, state));
    old_header.reset();
    emit header_changed();
    // Within the wizard the step is signalled last, when screen and headers already match it.
    if (changed)
        emit current_run_zov_state_changed();
}

// The last branch serves DATA_TERMINAL_STATE, so a further tool type needs its own branch here as
// well as in app_state_of.
template <workflow_state State> void back_end_core::emit_tool_state_changed() {
    if constexpr (std::is_same_v<State, QUICK_MEASURE_STATE>)
        emit current_quick_measure_state_changed();
    else if constexpr (std::is_same_v<State, RESET_EQUALIZATION_STATE>)
        emit current_reset_equalization_state_changed();
    else if constexpr (std::is_same_v<State, FIRMWARE_UPDATE_STATE>)
        emit current_firmware_update_state_changed();
    else if constexpr (std::is_same_v<State, PAIRING_TOOL_STATE>)
        emit current_pairing_tool_state_changed();
    else
        emit current_data_terminal_state_changed();
}

// Shared by the five tool setters: the enum type alone selects the stored step, the workflow, the
// screen and the signal. It does not check for a busy screen or offer the change to it, and the
// planner has no part in it.
template <workflow_state State> void back_end_core::set_tool_state(State state) {
    // The step is stored before the screen changes, as the wizard's is: a view picked when the
    // workflow is shown is the step's own, never the one the tool showed when last left.
    State& stored = std::get<State>(tool_states_);
    bool changed = state != stored;
    stored = state;
    // When the tool is not on show yet, the step is signalled before the page changes. When it is,
    // the signal waits until the step's screen is active. Clearing changed keeps it to one signal.
    if (changed && current_state_ != app_state_of<State>() && current_state_ != APP_STATE::CLOSING) {
        emit_tool_state_changed<State>();
        changed = false;
    }
    switch_screen(app_state_of<State>(), lookup_screen(state));
    if (changed)
        emit_tool_state_changed<State>();
}

void back_end_core::set_current_quick_measure_state(QUICK_MEASURE_STATE state) {
    set_tool_state(state);
}
void back_end_core::set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state) {
    set_tool_state(state);
}
void back_end_core::set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state) {
    set_tool_state(state);
}
void back_end_core::set_current_pairing_tool_state(PAIRING_TOOL_STATE state) {
    set_tool_state(state);
}
void back_end_core::set_current_data_terminal_state(DATA_TERMINAL_STATE state) {
    set_tool_state(state);
}

// With no screen, then runs at once, so it must hold a callable: an empty std::function would
// throw here.
void back_end_core::leave_current_screen(std::function<void()> then) {
    if (!current_screen_) {
        then();
        return;
    }
    if (current_screen_->busy())
        return;
    // False means the screen did not take then over, so it is run here.
    if (!current_screen_->intercept_leave(then))
        then();
}

void back_end_core::reset_workspace() {
    // No window shows a document that is gone.
    window_controller_.close_document_windows();
    document_ = std::make_unique<zov::persisted_file>();
    // Raised together with the new document, so work that noted the old number can tell that its
    // document is gone.
    ++document_generation_;
    // What the document held goes back to the system, rather than stay in the heaps for later work.
    (void)pool().emplace([] { zov::give_back_free_memory(); });
    // New work has never been saved.
    file_manager_.set_saved_document(nullptr);
    opening_path_.clear();
    // The path named the document just forgotten: a save must not overwrite that file with other work.
    if (!file_path_.empty())
        set_file_path({});
    selected_device.reset();
    // The hook runs while the connection is still held, so it can still use it.
    if (connection && seams().before_device_release)
        seams().before_device_release(*connection);
    // Gives up this object's share only; a step holding its own keeps the connection open.
    connection.reset();
    microphone.reset();
    // go_to_next_state and go_back follow the plan's steps only while it is active, so clearing
    // the flag is enough for them.
    plan_.active = false;
}

void back_end_core::set_file_path(std::string path) {
    file_path_ = std::move(path);
    emit formatted_file_path_changed();
}

// "/data/room.zov3" gives " (room.zov3)"; the leading space lets a title append it directly. An
// empty path gives an empty text.
QString back_end_core::formatted_file_path() const {
    if (file_path_.empty())
        return {};
    const auto slash = file_path_.rfind('/');
    const std::string name = slash == std::string::npos ? file_path_ : file_path_.substr(slash + 1);
    return QStringLiteral(" (") + QString::fromStdString(name) + QStringLiteral(")");
}

// A document with a path proposes the last part of that path unchanged. Otherwise the friendly
// name, or the model name if that is empty, is used: " Front/Left " becomes "Front-Left.zov3".
QString back_end_core::proposed_file_name() const {
    if (!file_path_.empty()) {
        const auto slash = file_path_.rfind('/');
        return QString::fromStdString(slash == std::string::npos ? file_path_ : file_path_.substr(slash + 1));
    }
    const std::string& device =
        document_->info.friendly_name.empty() ? document_->info.model_name : document_->info.friendly_name;
    QString name = QString::fromStdString(device).trimmed();
    // A device may call itself what no file can be called.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // "." and ".." name folders, and a name of spaces alone is empty after trimming, so nothing is
    // proposed for these.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name + QStringLiteral(".zov3");
}

QUrl back_end_core::proposed_file(const QUrl& folder) const {
    const QString name = proposed_file_name();
    if (name.isEmpty())
        return {};
    // A folder that is gone (or a file now) would leave the dialog unable to save anywhere.
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : QString();
    // The proposed name has no slash in either case, so filePath() places it inside the chosen
    // folder.
    const QDir in(!path.isEmpty() && QFileInfo(path).isDir() ? path : QDir::homePath());
    return QUrl::fromLocalFile(in.filePath(name));
}

planner_conditions back_end_core::conditions() const {
    // The values are matched by position. The first four are all plain yes-or-no values, so
    // swapping two would compile and mislead the planner.
    return {connection != nullptr, microphone != nullptr, selected_device != nullptr,
            document_->measurement_metadata.measurement_context != nullptr, lowest_progress(*document_)};
}

RUN_ZOV_STATE back_end_core::resolve_run_zov_state(RUN_ZOV_STATE requested) {
    // The qualified name is needed: without it the compiler would find this member and not the
    // planner's function.
    return zov3_qml_cpp::resolve_run_zov_state(plan_, run_zov_state_, requested, conditions());
}

void back_end_core::go_to_next_state() {
    if (plan_.active) {
        const auto& steps = plan_.steps;
        // The steps are kept in reverse, with the one now shown at the back. From {MEASUREMENT,
        // MICROPHONE_SELECTION, DISCOVERY} the next is MICROPHONE_SELECTION; with fewer than two
        // entries only the target is left.
        set_current_run_zov_state(steps.size() >= 2 ? steps[steps.size() - 2] : plan_.target);
        return;
    }
    const zov::speaker_profile* current = document_->current_profile;
    // Copied into a vector to find neighbours by position, in the order the progress list
    // iterates.
    std::vector<const zov::speaker_profile*> profiles;
    for (const auto& [profile, stage] : document_->profile_progress)
        profiles.push_back(profile);
    // The profile after the current one, or null after the last (or an unlisted) one.
    const auto following = [&]() -> const zov::speaker_profile* {
        const auto it = std::find(profiles.begin(), profiles.end(), current);
        return it == profiles.end() || it + 1 == profiles.end() ? nullptr : *(it + 1);
    };
    // Each of these steps walks the listed profiles; with none listed the
    // document has no configured context yet, so it goes back there.
    const auto first_or_configuration = [&](RUN_ZOV_STATE state) {
        if (profiles.empty())
            set_current_run_zov_state(RUN_ZOV_STATE::CONFIGURATION);
        else
            set_current_run_zov_state(state, profiles.front());
    };
    // With two profiles, SPEAKER_ENABLES leads to LEVELS for the first, LEVELS for the second,
    // TARGETS for the first, TARGETS for the second and then REVIEW with the first, unless the
    // planner redirects a request.
    switch (run_zov_state_) {
    case RUN_ZOV_STATE::SPEAKER_PROFILES:
        set_current_run_zov_state(RUN_ZOV_STATE::SPEAKER_ENABLES, current);
        break;
    case RUN_ZOV_STATE::SPEAKER_ENABLES:
        first_or_configuration(RUN_ZOV_STATE::LEVELS);
        break;
    case RUN_ZOV_STATE::LEVELS:
    case RUN_ZOV_STATE::TARGETS:
        // Here the step stays the same and only the profile changes, so no step signal follows;
        // the views learn of it from current_state_changed and the rebuilt headers.
        if (const auto* next = following())
            set_current_run_zov_state(run_zov_state_, next);
        else
            first_or_configuration(run_zov_state_ == RUN_ZOV_STATE::LEVELS ? RUN_ZOV_STATE::TARGETS
                                                                           : RUN_ZOV_STATE::REVIEW);
        break;
    default:
        go_to_progress_state();
        break;
    }
}

void back_end_core::go_back() {
    if (plan_.active && run_zov_state_ == RUN_ZOV_STATE::RECONNECTING_TO) {
        // Ended before a setter runs, because the wizard setter hands the plan to the planner. The
        // target remains readable for the switch.
        plan_.active = false;
        switch (plan_.target) {
        case RUN_ZOV_STATE::UPLOAD:
        case RUN_ZOV_STATE::PHASE_ADJUST:
            set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, document_->current_profile);
            return;
        case RUN_ZOV_STATE::MICROPHONE_SELECTION:
        case RUN_ZOV_STATE::MEASUREMENT:
            set_current_run_zov_state(RUN_ZOV_STATE::CONFIGURATION, document_->current_profile);
            return;
        default:
            set_current_state(APP_STATE::LAUNCH);
            return;
        }
    }
    if (plan_.active && !plan_.history.empty()) {
        const RUN_ZOV_STATE previous = plan_.history.back();
        plan_.history.pop_back();
        // Undoes one move forward. With history {first, second} and steps {goal, third}, going
        // back leaves {first} and {goal, third, second}; second is shown, and go_to_next_state
        // would ask for third again.
        plan_.steps.push_back(previous);
        set_current_run_zov_state(previous);
        return;
    }
    set_current_state(APP_STATE::LAUNCH);
}

void back_end_core::go_to_progress_state() {
    const zov::speaker_profile* current = document_->current_profile;
    // Without a current profile there is no stage to look up, so REVIEW is requested and the
    // planner decides whether it can be shown.
    if (!current) {
        set_current_run_zov_state(RUN_ZOV_STATE::REVIEW);
        return;
    }
    const auto listed = document_->profile_progress.find(current);
    if (listed == document_->profile_progress.end()) {
        // Not in the progress list: nothing of it is configured yet.
        ZOV_WARN(back_end_log, "the current speaker profile has no progress; going to configuration");
        set_current_run_zov_state(RUN_ZOV_STATE::CONFIGURATION, current);
        return;
    }
    set_current_run_zov_state(run_zov_state_for_stage(listed->second), current);
}

int back_end_core::grid_zoom() {
    return settings_controller_.load().grid_zoom;
}

void back_end_core::store_grid_zoom(int zoom) {
    // Stored before the signal, since views answer it by reading grid_zoom() again, which loads
    // the settings.
    settings_controller_.set_grid_zoom(zoom);
    emit grid_zoom_changed();
}

void back_end_core::increase_grid_zoom() {
    const int zoom = grid_zoom();
    // Tested before stepping: 265 goes to 280, while 280 stays and sends no signal.
    if (zoom < grid_zoom_max)
        store_grid_zoom(zoom + grid_zoom_step);
}

void back_end_core::decrease_grid_zoom() {
    const int zoom = grid_zoom();
    // The mirror case: 85 goes to 70, and 70 stays.
    if (zoom > grid_zoom_min)
        store_grid_zoom(zoom - grid_zoom_step);
}

QString back_end_core::get_application_version() {
    return application_version_text();
}

QString back_end_core::get_library_version() {
    return QStringLiteral("3.2-237-ga089612");
}

void back_end_core::new_file_clicked() {
    // Refused before the reset, so the open work is kept when the program is ending.
    if (refuse_while_ending())
        return;
    reset_workspace();
    // Asks for the goal, not the first step: device, connection and microphone were just cleared,
    // and the planner decides what has to come before it.
    set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT);
}

void back_end_core::quick_measure_clicked() {
    if (refuse_while_ending())
        return;
    reset_workspace();
    // Tools have no planner, so the first step is named outright.
    set_current_quick_measure_state(QUICK_MEASURE_STATE::DISCOVERY);
}

void back_end_core::erase_eq_clicked() {
    if (refuse_while_ending())
        return;
    reset_workspace();
    set_current_reset_equalization_state(RESET_EQUALIZATION_STATE::DISCOVERY);
}

void back_end_core::submit_application_settings() {
    // When this hook is set it replaces the saving entirely, and the settings controller is not
    // called.
    if (const auto& replaced = seams().write_preferences) {
        replaced();
        return;
    }
    settings_controller_.save_preferences();
}

void back_end_core::check_for_updates() {
    if (refuse_while_ending())
        return;
    update_check_.check_for_updates();
}

void back_end_core::open_preferences() {
    if (refuse_while_ending())
        return;
    window_controller_.set_show_preferences(true);
}

// Reads in_effect and not the preferences record, which the rows on the Preferences page edit.
bool back_end_core::is_wizard_mode() {
    // As the program started: Preferences' changes take effect after a restart.
    return settings_controller_.in_effect.is_professional_app_mode == zov::app_mode::wizard;
}

} // namespace zov3_qml_cpp
