/*
 * Turns lists of workflow steps into screens. A controller's constructor calls add() once per
 * step, and add() looks the step up in the factory map, falls back to the generic factory given
 * beside it, and runs the chosen one at once. The helpers at the top make those factories: they
 * capture fixed values such as states, filters and options, and receive the back end and the
 * controller only when they run. Screens share state through the back end's document, connection
 * and microphone and through their controller's device. The order of the add() calls matters,
 * because the accessors in the header find screens by position.
 */
#include "qml_cpp/back_end/workflow_controllers.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/named_logger.h"
#include "qml_cpp/back_end/back_end_core.h"
#include "qml_cpp/back_end/qconnecting_screen.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/qopen_file_screen.h"
#include "qml_cpp/back_end/workflow_screens.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "qml_cpp/screens/qconfiguration_screen.h"
#include "qml_cpp/screens/qdata_terminal_screen.h"
#include "qml_cpp/screens/qlevels_screen.h"
#include "qml_cpp/screens/qmeasurement_review_screen.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "qml_cpp/screens/qmicrophone_selection_screen.h"
#include "qml_cpp/screens/qpairing_tool_screen.h"
#include "qml_cpp/screens/qphase_adjust_screen.h"
#include "qml_cpp/screens/qquick_measure_screen.h"
#include "qml_cpp/screens/qreset_equalization_screen.h"
#include "qml_cpp/screens/qreview_screen.h"
#include "qml_cpp/screens/qspeaker_enables_screen.h"
#include "qml_cpp/screens/qspeaker_profiles_screen.h"
#include "qml_cpp/screens/qtargets_screen.h"
#include "qml_cpp/screens/qupdate_firmware_screen.h"
#include "qml_cpp/screens/qupload_screen.h"

namespace zov3_qml_cpp {

namespace {

using R = RUN_ZOV_STATE;

// Its address goes into the links of the measurement review screen, so it has to live at namespace
// scope and not inside the factory that builds the screen.
ZOV_DEFINE_LOGGER(measurement_review_log, "qmeasurement_review_screen");
using options = workflow_step_screen::options;

// The introductions are texts of the discovery screen that shows them.
QString discovery_text(const char* text) {
    // The context string must equal the one in the QT_TRANSLATE_NOOP calls below. Those only mark
    // the text for extraction and the lookup happens here; with a different context Qt finds no
    // translation and returns the English source text.
    return QCoreApplication::translate("zov3_qml_cpp::qdiscovery_screen", text);
}

// A step whose Continue and Cancel the caller gives as workflow states (or
// as the next and previous wizard steps where none is given).
template <class... Targets> screen_factory step(Targets... targets) {
    // The targets are kept by value and passed on unchanged, so their number and types pick the
    // workflow_step_screen constructor. Each target's type is deduced separately, which lets one
    // step mix its own workflow's state with an APP_STATE such as LAUNCH.
    return [targets...](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
        return std::make_unique<workflow_step_screen>(owner, targets...);
    };
}

// A step that edits part of the open document.
template <class Screen> screen_factory document_step() {
    // The screen gets a function that asks the back end for the document on each call, not a
    // reference taken once at construction. The function holds the back end by reference, so the
    // back end must outlive the screen.
    return [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
        return std::make_unique<Screen>(owner,
                                        [&owner]() -> zov::persisted_file& { return owner.document(); });
    };
}

// A workflow's discovery screen (or the wizard's reconnecting screen) with its filter.
template <class Screen = qdiscovery_screen, workflow_state S>
screen_factory discovery(S state, QString (*intro)(), discovery_filter filter,
                         std::function<void(back_end_core&)> on_connect) {
    // Screen comes before S in the template list so that a caller can name the screen class alone
    // and have the state type deduced, as the wizard's reconnecting step does.
    return [state, intro, filter, on_connect](
               back_end_core& owner, workflow_controller& controller) -> std::unique_ptr<qscreen_base> {
        // intro() runs here, not when the factory is made, so the text is translated with whatever
        // translators are installed while the controller is being built. The screen is handed the
        // controller's own device object, the same one that the workflow's views read.
        return std::make_unique<Screen>(owner, state, controller.device_information(), *controller.prompt(),
                                        intro(), filter, [&owner, on_connect] { on_connect(owner); });
    };
}

// The wizard's discovery and reconnecting steps, Quick Measure and Reset Equalization share this
// filter. Firmware update sets only the first flag, the pairing tool only the second, and the data
// terminal passes the defaults.
constexpr discovery_filter measurement_devices{false, false, true};

// After measuring: while any profile is not past measuring the wizard follows
// the current profile's progress, else it goes on to the review.
void after_measurement(back_end_core& owner) {
    // The progress is read at the moment measuring ends, so the choice reflects what the
    // measurement has just written to the document.
    const auto& progress = owner.document().profile_progress;
    // Stages are compared by their numeric value, so this relies on the enumeration being declared
    // in workflow order: a stage inserted before measuring counts as unfinished, one after it as
    // finished. With two profiles, one at measuring and one beyond it, the result is true and the
    // review has to wait.
    const bool measuring = std::any_of(progress.begin(), progress.end(), [](const auto& entry) {
        return static_cast<int>(entry.second) <= static_cast<int>(zov::progress_stage::measuring);
    });
    // any_of returns false for an empty map, which would look like every profile being finished.
    // The separate empty() test sends a document with no recorded progress back through the
    // progress state instead of on to the review.
    if (progress.empty() || measuring)
        owner.go_to_progress_state();
    else
        owner.set_current_run_zov_state(R::REVIEW, owner.document().current_profile);
}

// For a tool's final page, which has a state but no Continue or Cancel targets and no options to
// pass. S is deduced from the argument, so one template serves all the tools' state types.
template <workflow_state S> screen_factory view(S state) {
    return [state](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
        return std::make_unique<workflow_view_screen>(owner, state);
    };
}

// The tool workflows: discovery, connecting (Continue to `after_connecting`,
// Cancel to discovery), then the tool's own steps.
template <workflow_state S>
void add_tool_start(workflow_controller& controller, QString (*intro)(), discovery_filter filter,
                    S after_connecting,
                    void (workflow_controller::*add)(const char*, const screen_factory&)) {
    (controller.*add)("discovery_screen", discovery(S::DISCOVERY, intro, filter, [](back_end_core& owner) {
                          // A tool enters its connecting state alone, whereas the wizard's
                          // counterpart also passes the document's current profile.
                          owner.enter(S::CONNECTING);
                      }));
    (controller.*add)("connecting_screen",
                      step(S::CONNECTING, S::DISCOVERY, after_connecting, options{0, 5, 2}));
}

} // namespace

// Passed around as a function pointer, so nothing is translated until a screen is built. The
// adjacent literals join into one string that is also the lookup key for translations: changing a
// single character, even a space at a line break, detaches the existing translations until they
// are updated too. The same holds for the other intro texts below. The wizard's discovery and
// reconnecting steps both show this one.
QString run_zov_intro_text() {
    return discovery_text(QT_TRANSLATE_NOOP(
        "zov3_qml_cpp::qdiscovery_screen",
        "To start using ZOV, please choose a device from the column to the left. If ZOV discovers no "
        "devices, "
        "check to make sure your computer is on the same network as your ZOV compatible devices or that an "
        "ZOV "
        "compatible device is connected to your computer using a USB cable. Make sure that the devices are "
        "plugged "
        "in and turned on.\r\n\r\nBefore continuing be sure to disconnect any IP or RS-232 control "
        "systems."));
}

QString quick_measure_intro_text() {
    return discovery_text(QT_TRANSLATE_NOOP(
        "zov3_qml_cpp::qdiscovery_screen",
        "To get started with Quick Measure, please choose a device from the column to the left. If ZOV "
        "discovers "
        "no devices, check to make sure your computer is on the same network as your your computer using a "
        "USB "
        "cable. Make sure that the devices are plugged in and turned on.\r\n\r\nBefore continuing be sure to "
        "disconnect any IP or RS-232 control systems."));
}

QString reset_equalization_intro_text() {
    return discovery_text(
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qdiscovery_screen",
                          "Please chose from the column to the left the device in which you wish to remove "
                          "ZOV Setting from. If ZOV "
                          "discovers no devices, check to make sure your computer is on the same network as "
                          "your devices or that a "
                          "device is connected to Make sure that the devices are plugged in and turned on."));
}

QString firmware_update_intro_text() {
    return discovery_text(QT_TRANSLATE_NOOP(
        "zov3_qml_cpp::qdiscovery_screen",
        "To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV "
        "discovers no compatible devices, check to make sure your computer is on the same network as your "
        "ZOV "
        "firmware updateable devices or that an ZOV firmware updateable is connected to your computer using "
        "a USB "
        "cable. Make sure that the devices are plugged in and turned on."));
}

// The whole pairing guide, numbered steps and blank lines included, is a single message, so a
// translation has to supply all of it, with its line breaks.
QString pairing_tool_intro_text() {
    return discovery_text(
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qdiscovery_screen",
                          "\nPlease chose from the column to the left the device in which you wish to pair. "
                          "If ZOV discovers no "
                          "devices, check to make sure your device is connected to your computer using a USB "
                          "cable.\n\nAll Tarnel "
                          "T12 speakers start as a \"Left\" speaker from the factory and are automatically "
                          "looking to pair with a "
                          "\"Right\" speaker.  To set up a pair of T12 to run ZOV on, you need to set one up "
                          "as a \"Right\" speaker.  "
                          "Speakers can only be paired if they also share the same name.  \n\nWhen pairing "
                          "multiple sets of T12s, you "
                          "will need to use a different name for the additional pairs of speakers. You can "
                          "custom name your Tarnel "
                          "T12 speakers up to 14 characters, as long as it matches the speaker that it is "
                          "intended to pair with.\n\nIf "
                          "using an odd number of speakers (ex: one as a center channel), follow the steps "
                          "below but rename it to "
                          "something different in the pairing menu so it won't attempt to pair with the "
                          "\"Right\" speaker. \n\n1. "
                          "Connect both speakers to AC power\n2. Connect your laptop to the speaker you "
                          "placed in the \"Right\" "
                          "position using the provided USB cable\n3. Click on the T12 speaker icon\n4. From "
                          "the drop down menu set "
                          "the \"Type\" to be \"Right\" \n5. Click \"Apply Changes\"\n"));
}

QString data_terminal_intro_text() {
    return discovery_text(
        QT_TRANSLATE_NOOP("zov3_qml_cpp::qdiscovery_screen",
                          "Please chose from the column to the left the device in which you wish to control. "
                          "If ZOV discovers no "
                          "devices, check to make sure your computer is on the same network as your devices "
                          "or that a device is "
                          "connected to Make sure that the devices are plugged in and turned on."));
}

namespace {

// A tool's connecting screen: Continue to `next`, Cancel back to discovery.
template <workflow_state S>
std::pair<std::string, screen_factory> connecting(const char* controller, S next, bool prompt_for_firmware) {
    // The key must match what add() composes from the controller's name and the property. For
    // "pairing_tool_controller" it is "pairing_tool_controller.connecting_screen". A misspelt name
    // raises no error: the lookup misses and the generic connecting step is shown instead.
    return {std::string(controller) + ".connecting_screen",
            [next, prompt_for_firmware](back_end_core& owner,
                                        workflow_controller& c) -> std::unique_ptr<qscreen_base> {
                // Dereferencing the prompt is valid because the controller's constructor sets it
                // from a reference, before the first screen is built.
                return std::make_unique<qconnecting_screen>(owner, *c.prompt(), next, prompt_for_firmware);
            }};
}

// The microphone step over the back end's connection, microphone, calibration folder and downloads.
microphone_selection_links microphone_links(back_end_core& owner) {
    // Values are matched to the members by position, and the empty braces leave the fifth at its
    // default, so a member added in the middle of the struct has to be added here as well.
    return {
        &owner.connection, &owner.microphone, &owner.calibration_files(), &owner.downloads(), {}, [&owner] {
            // Looked up through the back end each time it is called, unlike the procedures in the
            // factories below, which are read once while the screen is built.
            return owner.procedures().capture_enumerators;
        }};
}

} // namespace

// With this map, only the six discovery steps and the wizard's reconnecting step use the fallbacks
// given to add(), and those fallbacks already build the real classes. The other generic steps in
// the constructors appear only when a map lacks their key. The order of entries is irrelevant, but
// a repeated key would keep just one of its factories.
screen_factories default_screen_factories() {
    return {
        {"run_zov_controller.connecting_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             // No next state is passed here, unlike in the tools' connecting entries, which each
             // name the state that follows.
             return std::make_unique<qconnecting_screen>(owner, *c.prompt());
         }},
        connecting("run_quick_measure_controller", QUICK_MEASURE_STATE::MICROPHONE_SELECTION, true),
        connecting("reset_equalization_controller", RESET_EQUALIZATION_STATE::RESET_EQUALIZATION, true),
        connecting("firmware_update_controller", FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE, false),
        connecting("pairing_tool_controller", PAIRING_TOOL_STATE::PAIRING_TOOL, false),
        connecting("data_terminal_controller", DATA_TERMINAL_STATE::DATA_TERMINAL, false),
        {"run_zov_controller.calculate_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             return std::make_unique<qcalculate_screen>(
                 owner, [&owner]() -> zov::persisted_file& { return owner.document(); });
         }},
        {"run_zov_controller.measurement_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // Cancel returns to the launch screen; the auto-save keeps the document.
             measurement_links links{
                 [&owner]() -> zov::persisted_file& { return owner.document(); },
                 &owner.connection,
                 &owner.microphone,
                 owner.procedures().full_measurement,
                 [&owner] { after_measurement(owner); },
                 [&owner] { owner.enter(APP_STATE::LAUNCH); },
                 [&owner](const zov::file& kept) { owner.files().auto_save_on_step(kept); }};
             // The measurement procedure has already been read from the back end at this point, so
             // the procedures must be set before the controllers are constructed. The document, by
             // contrast, is fetched through its function on each use.
             return std::make_unique<qmeasurement_screen>(owner, std::move(links));
         }},
        {"run_zov_controller.measurement_review_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             return std::make_unique<qmeasurement_review_screen>(
                 owner,
                 measurement_review_links{[&owner]() -> zov::persisted_file& { return owner.document(); },
                                          &measurement_review_log});
         }},
        {"run_zov_controller.open_file_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             // Receives the device object that the wizard's discovery and reconnecting screens
             // also receive, so all three work on one picked device.
             return std::make_unique<qopen_file_screen>(owner, c.device_information());
         }},
        {"run_zov_controller.upload_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // The document is exposed as const because uploading only needs to read it. The file
             // path is a function as well, so the screen gets the path that is current when it
             // asks, not the one from when the wizard was built.
             upload_links links{&owner.connection,
                                [&owner]() -> const zov::persisted_file& { return owner.document(); },
                                [&owner] { return owner.file_path(); }, owner.procedures().upload};
             return std::make_unique<qupload_screen>(owner, std::move(links));
         }},
        {"firmware_update_controller.update_firmware_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             // The device is this controller's own. Each workflow keeps a separate one, so a
             // device picked in another workflow does not show up here; the connection belongs to
             // the back end and is common to all of them.
             return std::make_unique<qupdate_firmware_screen>(
                 owner, update_firmware_links{&owner.connection, &c.device_information(),
                                              owner.procedures().firmware_update});
         }},
        {"pairing_tool_controller.pairing_tool_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             return std::make_unique<qpairing_tool_screen>(
                 owner, pairing_tool_links{&owner.connection, &c.device_information(),
                                           owner.procedures().pairing_tool});
         }},
        {"run_quick_measure_controller.quick_measure_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // Gets its microphone from the same back end member that the preceding microphone
             // step links to, which is how the choice made there reaches this screen without the
             // two knowing each other.
             return std::make_unique<qquick_measure_screen>(
                 owner, quick_measure_links{&owner.connection, &owner.microphone,
                                            owner.procedures().quick_measurement});
         }},
        {"reset_equalization_controller.reset_equalization_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             return std::make_unique<qreset_equalization_screen>(
                 owner, reset_equalization_links{&owner.connection, &c.device_information(),
                                                 owner.procedures().erase});
         }},
        {"data_terminal_controller.data_terminal_screen",
         [](back_end_core& owner, workflow_controller& c) -> std::unique_ptr<qscreen_base> {
             return std::make_unique<qdata_terminal_screen>(
                 owner, data_terminal_links{&owner.connection, &c.device_information(),
                                            owner.procedures().data_terminal});
         }},
        {"run_zov_controller.review_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // windows() is dereferenced while the wizard is being constructed, so the back end
             // needs its windows in place before it creates this controller. Wizard mode is a
             // function instead, because it has to be asked for at the time of use.
             review_links links{[&owner]() -> zov::persisted_file& { return owner.document(); },
                                &owner.connection, owner.windows()->window_curve_viewer(),
                                owner.windows()->window_export_pdf(),
                                [&owner] { return owner.is_wizard_mode(); }};
             return std::make_unique<qreview_screen>(owner, std::move(links));
         }},
        {"run_zov_controller.phase_adjust_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // Without a connected device profile there is nothing to run the procedure on.
             auto make = [make = owner.procedures().auto_phase_calibrator](
                             std::shared_ptr<zov::connection_holder> holder,
                             std::shared_ptr<zov::microphone_handle> microphone,
                             const zov::file* document) -> std::unique_ptr<zov::auto_phase_calibrator_proc> {
                 // The holder is tested before its profile, so a null holder is never
                 // dereferenced. A holder without a profile also gives null, and in both cases the
                 // wrapped procedure factory is not called.
                 if (!holder || !holder->profile)
                     return nullptr;
                 // The pointers are moved only after the checks above, since a moved-from holder
                 // would be null when tested.
                 return make(std::move(holder), std::move(microphone), document);
             };
             phase_adjust_links links{&owner.connection, &owner.microphone,
                                      [&owner]() -> zov::persisted_file& { return owner.document(); }, make};
             return std::make_unique<qphase_adjust_screen>(owner, std::move(links));
         }},
        {"run_zov_controller.microphone_selection_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // Both microphone steps get their links from the same helper, so a change there
             // affects the wizard and Quick Measure alike.
             return std::make_unique<qmicrophone_selection_screen>(owner, microphone_links(owner));
         }},
        {"run_quick_measure_controller.microphone_selection_screen",
         [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
             // The extra quick_measurement_t argument is the only difference from the wizard's
             // microphone step.
             return std::make_unique<qmicrophone_selection_screen>(
                 owner, microphone_links(owner), qmicrophone_selection_screen::quick_measurement_t{});
         }},
        {"run_zov_controller.configuration_screen", document_step<qconfiguration_screen>()},
        {"run_zov_controller.speaker_profiles_screen", document_step<qspeaker_profiles_screen>()},
        {"run_zov_controller.speaker_enables_screen", document_step<qspeaker_enables_screen>()},
        {"run_zov_controller.levels_screen", document_step<qlevels_screen>()},
        {"run_zov_controller.targets_screen", document_step<qtargets_screen>()},
    };
}

// There is no QObject parent, so the controller's owner decides when it is destroyed. The factory
// map is held by reference and must stay alive at least as long as add() is being called; the back
// end and its prompt must outlive the controller.
workflow_controller::workflow_controller(back_end_core& back_end, const screen_factories& factories,
                                         std::string name)
    : QObject(nullptr), back_end_(back_end), factories_(factories), name_(std::move(name)),
      prompt_(&back_end.prompt()) {}

// Emptying the list here, before the members are destroyed, also protects the device: it is
// declared after the screens, so implicit destruction would remove it first, while screens that
// were given a reference to it still existed.
workflow_controller::~workflow_controller() {
    // The last built first: later screens may lean on earlier ones.
    while (!screens_.empty())
        screens_.pop_back();
}

// Appends exactly one entry per call, so the number of earlier calls is the index that the
// header's accessor must use. If a factory returned null, the null would be stored as well,
// keeping later positions right while that accessor returned null.
void workflow_controller::add(const char* property, const screen_factory& fallback) {
    // For the wizard's levels step the key is "run_zov_controller" + "." + "levels_screen". The
    // name must therefore be set before the first add(), which the base constructor ensures.
    const auto own = factories_.find(name_ + "." + property);
    const screen_factory& build = own != factories_.end() ? own->second : fallback;
    // The factory runs while the derived controller's constructor is still in progress. The
    // device, the prompt and the back end are ready by then, but asking for a screen that has not
    // been added yet makes at() throw.
    screens_.push_back(build(back_end_, *this));
}

// The sixteen add() calls must stay in step with the indices 0 to 15 in the header. The levels
// step is the eleventh call, hence screen(10) there; a step inserted earlier would make that and
// all later accessors return their neighbour.
qrun_zov_controller::qrun_zov_controller(back_end_core& back_end, const screen_factories& factories)
    : workflow_controller(back_end, factories, "run_zov_controller") {
    // Shared by the discovery and reconnecting steps. The current profile is read when the user
    // connects, not when the screens are built, so a document opened in between is taken into
    // account.
    const auto connect_with_profile = [](back_end_core& owner) {
        owner.set_current_run_zov_state(R::CONNECTING, owner.document().current_profile);
    };
    add("discovery_screen",
        discovery(R::DISCOVERY, run_zov_intro_text, measurement_devices, connect_with_profile));
    add("connecting_screen", step(R::CONNECTING, options{0, 5, 0}));
    add("open_file_screen", step(R::OPENING_FILE, APP_STATE::LAUNCH, options{0, 0, 0}));
    // A reopened document reconnects to a device of its brand and model, then connects as a new one.
    add("reconnecting_to_screen",
        discovery<qreconnecting_to_screen>(R::RECONNECTING_TO, run_zov_intro_text, measurement_devices,
                                           connect_with_profile));
    add("microphone_selection_screen", step(R::MICROPHONE_SELECTION, options{0, 0, 0}));
    add("configuration_screen", step(R::CONFIGURATION, options{0, 0, -1}));
    add("measurement_screen",
        [](back_end_core& owner, workflow_controller&) -> std::unique_ptr<qscreen_base> {
            // Where this step leads depends on the progress in the document, not on a fixed state,
            // so it is written out with callbacks instead of using step(). The two exits are the
            // same as in the registered measurement factory and should change together with them.
            return std::make_unique<workflow_step_screen>(
                owner, R::MEASUREMENT, options{1, 5, 2}, [&owner] { after_measurement(owner); },
                [&owner] { owner.enter(APP_STATE::LAUNCH); });
        });
    add("measurement_review_screen", step(R::MEASUREMENT_REVIEW, options{0, 0, 0}));
    add("speaker_profiles_screen", step(R::SPEAKER_PROFILES, options{0, 0, -1}));
    add("speaker_enables_screen", step(R::SPEAKER_ENABLES, options{0, 0, -1}));
    add("levels_screen", step(R::LEVELS, options{0, 0, -1}));
    add("targets_screen", step(R::TARGETS, options{0, 0, -1}));
    add("calculate_screen", step(R::CALCULATING, options{0, 0, -1}));
    // After the step's own state come the Cancel target and then the Continue target: here Cancel
    // goes back to the targets and Continue on to the upload. Swapping the two would still
    // compile, since both are of the same type.
    add("review_screen", step(R::REVIEW, R::TARGETS, R::UPLOAD, options{0, 0, 0}));
    // Both exits return to the review, so finishing and abandoning an upload lead to the same
    // place.
    add("upload_screen", step(R::UPLOAD, R::REVIEW, R::REVIEW, options{0, 0, 0}));
    add("phase_adjust_screen", step(R::PHASE_ADJUST, R::REVIEW, options{1, 0, 0}));
}

// Replaces the contents of the device object, not the object itself, so the references held by the
// screens and the pointer published to QML stay valid.
void qrun_zov_controller::reset_device() {
    device_information().set(zov::device_description{});
}

qrun_quick_measure_controller::qrun_quick_measure_controller(back_end_core& back_end,
                                                             const screen_factories& factories)
    : tool_workflow_controller(back_end, factories, "run_quick_measure_controller") {
    using S = QUICK_MEASURE_STATE;
    // Must come before the other add() calls, because the shared base class expects discovery at
    // index 0 and connecting at index 1; the tool's own screens start at 2. add() is protected, so
    // the free helper cannot name it and is given a pointer to it, which C++ allows to be formed
    // only through the derived class.
    add_tool_start(*this, quick_measure_intro_text, measurement_devices, S::MICROPHONE_SELECTION,
                   &qrun_quick_measure_controller::add);
    // Cancel goes to discovery and not to the connecting step before it, so the user picks a
    // device again instead of landing in a new connection attempt.
    add("microphone_selection_screen",
        step(S::MICROPHONE_SELECTION, S::DISCOVERY, S::QUICK_MEASURE, options{0, 0, 0}));
    add("quick_measure_screen", view(S::QUICK_MEASURE));
}

qreset_equalization_controller::qreset_equalization_controller(back_end_core& back_end,
                                                               const screen_factories& factories)
    : tool_workflow_controller(back_end, factories, "reset_equalization_controller") {
    using S = RESET_EQUALIZATION_STATE;
    add_tool_start(*this, reset_equalization_intro_text, measurement_devices, S::RESET_EQUALIZATION,
                   &qreset_equalization_controller::add);
    // Both exits leave the tool for the launch screen, an application state and not one of this
    // workflow's own.
    add("reset_equalization_screen",
        step(S::RESET_EQUALIZATION, APP_STATE::LAUNCH, APP_STATE::LAUNCH, options{0, 0, 0}));
}

qfirmware_update_controller::qfirmware_update_controller(back_end_core& back_end,
                                                         const screen_factories& factories)
    : tool_workflow_controller(back_end, factories, "firmware_update_controller") {
    using S = FIRMWARE_UPDATE_STATE;
    // Sets only the first flag, so this list is filtered differently from that of the measuring
    // workflows.
    add_tool_start(*this, firmware_update_intro_text, discovery_filter{true, false, false},
                   S::FIRMWARE_UPDATE, &qfirmware_update_controller::add);
    add("update_firmware_screen",
        step(S::FIRMWARE_UPDATE, APP_STATE::LAUNCH, APP_STATE::LAUNCH, options{0, 0, 0}));
}

qpairing_tool_controller::qpairing_tool_controller(back_end_core& back_end, const screen_factories& factories)
    : tool_workflow_controller(back_end, factories, "pairing_tool_controller") {
    using S = PAIRING_TOOL_STATE;
    // Sets only the second flag, which no other workflow uses.
    add_tool_start(*this, pairing_tool_intro_text, discovery_filter{false, true, false}, S::PAIRING_TOOL,
                   &qpairing_tool_controller::add);
    add("pairing_tool_screen", view(S::PAIRING_TOOL));
}

qdata_terminal_controller::qdata_terminal_controller(back_end_core& back_end,
                                                     const screen_factories& factories)
    : tool_workflow_controller(back_end, factories, "data_terminal_controller") {
    using S = DATA_TERMINAL_STATE;
    // The only discovery step that leaves the filter at its defaults.
    add_tool_start(*this, data_terminal_intro_text, discovery_filter{}, S::DATA_TERMINAL,
                   &qdata_terminal_controller::add);
    // Third call after the two shared ones, so index 2 in the header.
    add("data_terminal_screen", view(S::DATA_TERMINAL));
}

} // namespace zov3_qml_cpp
