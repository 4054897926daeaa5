/*
 * Checks how the workflow controllers are wired: which state each screen stands for and where its
 * buttons lead. The back end under test is real, but its state changes are overridden to append
 * names to a list, so pressing a button shows the target without going there. A table runs through
 * the controllers' screens and compares the recorded names with the expected ones, and smaller
 * tests cover single rules. Tests that need real moves or a real start build a plain back end
 * instead.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "qml_cpp/back_end/workflow_screens.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "tests/support/qt/user_wait.h"

namespace zov3_qml_cpp::testing {
namespace {

using R = RUN_ZOV_STATE;

// Builds "ENUM.KEY" from Qt's meta-object data, for example "RUN_ZOV_STATE.LEVELS" for R::LEVELS.
// The enum must be known to the meta-object system, and the table's expected strings use this same
// form.
template <workflow_state State> QString name_of(State state) {
    const QMetaEnum e = QMetaEnum::fromType<State>();
    return QString::fromLatin1(e.name()) + "." + QString::fromLatin1(e.valueToKey(state));
}

// The real back end whose moves are only written down once it is built.
class recording_back_end : public back_end_model_impl {
public:
    using back_end_model_impl::back_end_model_impl;

    // While the base constructor runs, virtual calls still reach the base's own versions, so the
    // first state is really entered. Afterwards current_state() no longer changes through these
    // methods, and the function passed here is dropped without being called.
    void set_current_state(APP_STATE state, std::function<void()>) override { moves << name_of(state); }
    void set_current_run_zov_state(R state, const zov::speaker_profile*) override { moves << name_of(state); }
    void set_current_quick_measure_state(QUICK_MEASURE_STATE state) override { moves << name_of(state); }
    void set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state) override {
        moves << name_of(state);
    }
    void set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state) override { moves << name_of(state); }
    void set_current_pairing_tool_state(PAIRING_TOOL_STATE state) override { moves << name_of(state); }
    void set_current_data_terminal_state(DATA_TERMINAL_STATE state) override { moves << name_of(state); }
    void go_to_next_state() override { moves << "next"; }
    void go_back() override { moves << "back"; }

    // The state under which `screen` registered itself.
    QString own_state(const qscreen_base* screen) const {
        // Compares pointers across the tables of all the workflow enums, since a screen does not
        // say which enum it belongs to. The result stays empty when the screen is in none of them.
        QString found;
        // Generic because each table has its own key type; name_of then picks the matching enum.
        const auto look = [&](const auto& table) {
            for (const auto& [state, entry] : table)
                if (entry == screen)
                    found = name_of(state);
        };
        look(table<APP_STATE>());
        look(table<R>());
        look(table<QUICK_MEASURE_STATE>());
        look(table<RESET_EQUALIZATION_STATE>());
        look(table<FIRMWARE_UPDATE_STATE>());
        look(table<PAIRING_TOOL_STATE>());
        look(table<DATA_TERMINAL_STATE>());
        return found;
    }

    // In order of the calls. Tests clear it before an action so that only that action's moves are
    // compared.
    QStringList moves;
};

// The steps' generic screens, whose Continue and Cancel show each step's targets at once;
// only calculate and upload keep their own screens, which the table checks apart.
back_end_model_impl::options model_options(const QTemporaryDir& folder) {
    back_end_model_impl::options options;
    options.configuration_folder = folder.path().toStdString();
    // Keys have the form "controller.property". Removing a factory makes the step fall back to its
    // generic screen, so every entry but these two is erased.
    std::erase_if(options.screens, [](const auto& entry) {
        return entry.first != "run_zov_controller.calculate_screen" &&
               entry.first != "run_zov_controller.upload_screen";
    });
    return options;
}

// Presses until the button's action ran (the first press may only finish the step).
QString press(recording_back_end& back_end, qbutton* button) {
    // Several rounds, because handling one queued event may post another that the button's action
    // depends on.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    back_end.moves.clear();
    button->invoke_action();
    settle();
    // The second press comes only if the first recorded nothing, so a button that moves at once is
    // not counted twice. With no move after both presses, the result is an empty string.
    if (back_end.moves.isEmpty()) {
        button->invoke_action();
        settle();
    }
    // Several moves would be joined with spaces and so fail to match a single expected target.
    return back_end.moves.join(' ');
}

class Controllers : public ::testing::Test {
protected:
    // Declared before back_end, whose initializer already reads the folder's path; it is also
    // removed only after the back end is gone.
    QTemporaryDir folder;
    recording_back_end back_end{model_options(folder)};
};

// The controller is given as a function, so a row can be written without a back end and the loop
// asks for it when needed. Null targets mark screens whose buttons this table does not press.
struct row {
    const char* property;
    QObject* (*controller)(back_end_model_impl&);
    const char* own;
    const char* continue_to; // a discovery screen: where connecting goes
    const char* cancel_to;   // a discovery screen: where Back goes
};

// These small functions turn each controller into a plain QObject, so one function pointer type
// fits every row and the screens are read by property name.
QObject* run_zov(back_end_model_impl& b) {
    return b.run_zov_controller();
}
QObject* quick(back_end_model_impl& b) {
    return b.run_quick_measure_controller();
}
QObject* reset(back_end_model_impl& b) {
    return b.reset_equalization_controller();
}
QObject* firmware(back_end_model_impl& b) {
    return b.firmware_update_controller();
}
QObject* pairing(back_end_model_impl& b) {
    return b.pairing_tool_controller();
}
QObject* terminal(back_end_model_impl& b) {
    return b.data_terminal_controller();
}

TEST_F(Controllers, EveryScreenStandsForItsStateAndLeadsWhereItsWorkflowGoes) {
    // "back" and "next" stand for go_back and go_to_next_state, where the back end picks the step;
    // the other targets are states the screen names itself. Connecting in the wizard, for example,
    // gives "next", while in quick measure it names MICROPHONE_SELECTION.
    const row rows[] = {
        {"discovery_screen", run_zov, "RUN_ZOV_STATE.DISCOVERY", "RUN_ZOV_STATE.CONNECTING", "back"},
        {"connecting_screen", run_zov, "RUN_ZOV_STATE.CONNECTING", "next", "back"},
        {"open_file_screen", run_zov, "RUN_ZOV_STATE.OPENING_FILE", "next", "APP_STATE.LAUNCH"},
        {"reconnecting_to_screen", run_zov, "RUN_ZOV_STATE.RECONNECTING_TO", "RUN_ZOV_STATE.CONNECTING",
         "back"},
        {"microphone_selection_screen", run_zov, "RUN_ZOV_STATE.MICROPHONE_SELECTION", "next", "back"},
        {"configuration_screen", run_zov, "RUN_ZOV_STATE.CONFIGURATION", "next", "back"},
        {"measurement_screen", run_zov, "RUN_ZOV_STATE.MEASUREMENT", "RUN_ZOV_STATE.REVIEW",
         "APP_STATE.LAUNCH"},
        {"measurement_review_screen", run_zov, "RUN_ZOV_STATE.MEASUREMENT_REVIEW", "next", "back"},
        {"speaker_profiles_screen", run_zov, "RUN_ZOV_STATE.SPEAKER_PROFILES", "next", "back"},
        {"speaker_enables_screen", run_zov, "RUN_ZOV_STATE.SPEAKER_ENABLES", "next", "back"},
        {"levels_screen", run_zov, "RUN_ZOV_STATE.LEVELS", "next", "back"},
        {"targets_screen", run_zov, "RUN_ZOV_STATE.TARGETS", "next", "back"},
        // Calculate and upload are screens of their own, with tests of their own.
        {"calculate_screen", run_zov, "RUN_ZOV_STATE.CALCULATING", nullptr, nullptr},
        {"review_screen", run_zov, "RUN_ZOV_STATE.REVIEW", "RUN_ZOV_STATE.UPLOAD", "RUN_ZOV_STATE.TARGETS"},
        {"upload_screen", run_zov, "RUN_ZOV_STATE.UPLOAD", nullptr, nullptr},
        {"phase_adjust_screen", run_zov, "RUN_ZOV_STATE.PHASE_ADJUST", "next", "RUN_ZOV_STATE.REVIEW"},
        {"discovery_screen", quick, "QUICK_MEASURE_STATE.DISCOVERY", "QUICK_MEASURE_STATE.CONNECTING",
         "back"},
        {"connecting_screen", quick, "QUICK_MEASURE_STATE.CONNECTING",
         "QUICK_MEASURE_STATE.MICROPHONE_SELECTION", "QUICK_MEASURE_STATE.DISCOVERY"},
        {"microphone_selection_screen", quick, "QUICK_MEASURE_STATE.MICROPHONE_SELECTION",
         "QUICK_MEASURE_STATE.QUICK_MEASURE", "QUICK_MEASURE_STATE.DISCOVERY"},
        {"quick_measure_screen", quick, "QUICK_MEASURE_STATE.QUICK_MEASURE", nullptr, nullptr},
        {"discovery_screen", reset, "RESET_EQUALIZATION_STATE.DISCOVERY",
         "RESET_EQUALIZATION_STATE.CONNECTING", "back"},
        {"connecting_screen", reset, "RESET_EQUALIZATION_STATE.CONNECTING",
         "RESET_EQUALIZATION_STATE.RESET_EQUALIZATION", "RESET_EQUALIZATION_STATE.DISCOVERY"},
        {"reset_equalization_screen", reset, "RESET_EQUALIZATION_STATE.RESET_EQUALIZATION",
         "APP_STATE.LAUNCH", "APP_STATE.LAUNCH"},
        {"discovery_screen", firmware, "FIRMWARE_UPDATE_STATE.DISCOVERY", "FIRMWARE_UPDATE_STATE.CONNECTING",
         "back"},
        {"connecting_screen", firmware, "FIRMWARE_UPDATE_STATE.CONNECTING",
         "FIRMWARE_UPDATE_STATE.FIRMWARE_UPDATE", "FIRMWARE_UPDATE_STATE.DISCOVERY"},
        {"update_firmware_screen", firmware, "FIRMWARE_UPDATE_STATE.FIRMWARE_UPDATE", "APP_STATE.LAUNCH",
         "APP_STATE.LAUNCH"},
        {"discovery_screen", pairing, "PAIRING_TOOL_STATE.DISCOVERY", "PAIRING_TOOL_STATE.CONNECTING",
         "back"},
        {"connecting_screen", pairing, "PAIRING_TOOL_STATE.CONNECTING", "PAIRING_TOOL_STATE.PAIRING_TOOL",
         "PAIRING_TOOL_STATE.DISCOVERY"},
        {"pairing_tool_screen", pairing, "PAIRING_TOOL_STATE.PAIRING_TOOL", nullptr, nullptr},
        {"discovery_screen", terminal, "DATA_TERMINAL_STATE.DISCOVERY", "DATA_TERMINAL_STATE.CONNECTING",
         "back"},
        {"connecting_screen", terminal, "DATA_TERMINAL_STATE.CONNECTING", "DATA_TERMINAL_STATE.DATA_TERMINAL",
         "DATA_TERMINAL_STATE.DISCOVERY"},
        {"data_terminal_screen", terminal, "DATA_TERMINAL_STATE.DATA_TERMINAL", nullptr, nullptr},
    };
    // Every profile is past measuring, so the measurement's Continue goes to the review.
    back_end.document().profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                                                          zov::progress_stage::customizing_levels);
    for (const auto& r : rows) {
        QObject* controller = r.controller(back_end);
        SCOPED_TRACE(std::string(controller->metaObject()->className()) + "." + r.property);
        // Read through the property system, as QML does, so a property that is misspelled or not
        // exposed gives null and stops the test.
        auto* screen = controller->property(r.property).value<qscreen_base*>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(back_end.own_state(screen), r.own);
        // The kind of screen decides the check: generic steps have Continue and Cancel, discovery
        // screens have a device pick and Back, and other screens are checked for their state only.
        if (auto* step = qobject_cast<workflow_step_screen*>(screen)) {
            step->activate();
            EXPECT_EQ(press(back_end, step->continue_button()), r.continue_to);
            step->deactivate();
            // Entered afresh, because the Continue press may have finished the step and Cancel is
            // to be tried from its start.
            step->activate();
            EXPECT_EQ(press(back_end, step->cancel_button()), r.cancel_to);
            step->deactivate();
        } else if (auto* discovery = qobject_cast<qdiscovery_screen*>(screen)) {
            back_end.moves.clear();
            qt_device_handle picked(std::shared_ptr<const zov::dev_info_t>(std::make_shared<fake_device>()));
            // Picking a device records the connecting move at once, so the list is read directly
            // without press. For the reconnecting screen this is the wizard's ordinary CONNECTING
            // state.
            discovery->connect_to(&picked);
            EXPECT_EQ(back_end.moves.join(' '), r.continue_to);
            discovery->activate();
            EXPECT_EQ(press(back_end, discovery->back_button()), r.cancel_to);
            // The reconnecting screen is a kind of discovery screen, so it passes the checks above
            // too. In addition it must show the controller's own device object, not a copy.
            if (auto* reconnecting = qobject_cast<qreconnecting_to_screen*>(screen)) {
                EXPECT_EQ(reconnecting->device(),
                          controller->property("device").value<qt_device_information*>());
            }
            discovery->deactivate();
        } else {
            // Buttons of these screens are not pressed, so a row that names a target here fails
            // instead of passing unchecked.
            EXPECT_EQ(r.continue_to, nullptr);
        }
    }
}

TEST_F(Controllers, TheCalculateStepIsItsOwnScreenOverTheOpenDocumentAndReportsAFailure) {
    auto* calculate = qobject_cast<qcalculate_screen*>(back_end.run_zov_controller()->calculate_screen());
    ASSERT_NE(calculate, nullptr);
    back_end.moves.clear();
    // The fresh document has no context yet: its calculation fails on the
    // pool, and the back end's prompt says so while the step waits.
    calculate->activate();
    // The failure comes from a worker thread, so the wait has to keep processing events until the
    // prompt opens.
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end.prompt().active(); }, zov::testing::user_wait_ms));
    EXPECT_EQ(calculate->work_state(), qsub_screen::paused);
    EXPECT_FALSE(calculate->busy());
    EXPECT_EQ(back_end.prompt().title(), QStringLiteral("Calculation Failed"));
    // A failed calculation must not lead anywhere by itself; the step stays where it is, paused
    // and no longer busy.
    EXPECT_TRUE(back_end.moves.isEmpty());
    calculate->deactivate();
}

TEST_F(Controllers, MeasurementContinueGoesToTheProgressWhileAProfileIsStillMeasuring) {
    auto* measurement =
        qobject_cast<workflow_step_screen*>(back_end.run_zov_controller()->measurement_screen());
    ASSERT_NE(measurement, nullptr);
    auto& progress = back_end.document().profile_progress;
    // Profile 1 is past measuring and profile 2 is not, so one unfinished profile is enough to
    // keep the wizard in the measurement. With no profile still measuring, the table above expects
    // REVIEW from the same button.
    progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                              zov::progress_stage::customizing_levels);
    progress.insert_or_assign(zov::basic_speaker_profile::profile_2(), zov::progress_stage::measuring);
    // The unfinished profile is also the current one, so this covers continuing with the profile
    // already chosen.
    back_end.document().current_profile = zov::basic_speaker_profile::profile_2();
    measurement->activate();
    EXPECT_EQ(press(back_end, measurement->continue_button()), "RUN_ZOV_STATE.MEASUREMENT");
    measurement->deactivate();
}

TEST_F(Controllers, TheDiscoveryBackButtonDisablesItselfOnceAndAlwaysGoesBack) {
    auto* discovery =
        qobject_cast<qdiscovery_screen*>(back_end.pairing_tool_controller()->discovery_screen());
    ASSERT_NE(discovery, nullptr);
    discovery->activate();
    // The spy starts after activation, so a change of the button made on entry is not counted.
    QSignalSpy enabled(discovery->back_button(), &qbutton::enabled_changed);
    discovery->back_button()->invoke_action();
    // invoke_action is called directly and still goes back although the first press has disabled
    // the button. That gives two moves but only one enabled_changed signal.
    discovery->back_button()->invoke_action();
    EXPECT_FALSE(discovery->back_button()->enabled());
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(back_end.moves, (QStringList{"back", "back"}));
}

TEST_F(Controllers, EachDiscoveryScreenShowsItsWorkflowsIntro) {
    const std::pair<QObject*, QString> cases[] = {
        {back_end.run_zov_controller(), run_zov_intro_text()},
        {back_end.run_quick_measure_controller(), quick_measure_intro_text()},
        {back_end.reset_equalization_controller(), reset_equalization_intro_text()},
        {back_end.firmware_update_controller(), firmware_update_intro_text()},
        {back_end.pairing_tool_controller(), pairing_tool_intro_text()},
        {back_end.data_terminal_controller(), data_terminal_intro_text()},
    };
    // The discovery screen is read by name from each controller, and the class name is printed on
    // a failure to tell which workflow it was.
    for (const auto& [controller, text] : cases) {
        auto* screen = controller->property("discovery_screen").value<qscreen_base*>();
        EXPECT_EQ(screen->property("message").toString(), text) << controller->metaObject()->className();
    }
    // The loop compares each screen with the same function that supplies the expected text, so it
    // would not notice a change in the text. These checks pin the beginning and end of two of
    // them.
    EXPECT_TRUE(run_zov_intro_text().startsWith("To start using ZOV, please choose a device"));
    EXPECT_TRUE(
        run_zov_intro_text().endsWith("\r\n\r\nBefore continuing be sure to disconnect any IP or RS-232 "
                                      "control systems."));
    EXPECT_TRUE(pairing_tool_intro_text().startsWith("\nPlease chose from the column"));
    EXPECT_TRUE(pairing_tool_intro_text().endsWith("5. Click \"Apply Changes\"\n"));
}

TEST_F(Controllers, ResettingTheDeviceEmptiesItWithOneSignal) {
    qt_device_information* device = back_end.run_zov_controller()->device();
    zov::device_description picked;
    picked.friendly_name = "Den";
    // Filled before the spy is attached, so the one signal counted below belongs to the reset
    // alone.
    device->set(picked);
    QSignalSpy changed(device, &qt_device_information::changed);
    back_end.run_zov_controller()->reset_device();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(device->friendly_name().isEmpty());
    // The reset empties the object in place. Replacing it would leave anyone holding the old
    // pointer with a stale device.
    EXPECT_EQ(back_end.run_zov_controller()->device(), device);
}

TEST_F(Controllers, AScreenFactoryReplacesTheGenericScreenOfItsStep) {
    // A second folder keeps this back end's settings apart from those of the fixture's.
    QTemporaryDir other;
    auto options = model_options(other);
    QStringList log;
    // The factory keeps a reference to log, which is declared before the back end and so outlives
    // the probe. The probe must be built for R::LEVELS, the state its step stands for.
    options.screens["run_zov_controller.levels_screen"] = [&log](back_end_core& owner, workflow_controller&) {
        return std::make_unique<probe>(owner, R::LEVELS, "levels", log);
    };
    // A plain back end and not the recording one, because the probe is activated only by a real
    // state change.
    back_end_model_impl own(std::move(options));
    EXPECT_NE(dynamic_cast<probe*>(own.run_zov_controller()->levels_screen()), nullptr);
    // Set before the move because the wizard's planner leads a step that lacks a connection
    // through the steps that provide one; the log must show the levels screen entered directly.
    own.set_connection(open_connection());
    own.set_current_run_zov_state(R::LEVELS);
    EXPECT_EQ(log, (QStringList{"+levels"}));
    // Leaves the step while log and the back end are both alive, since leaving writes to the log
    // as well.
    own.set_current_state(APP_STATE::LAUNCH);
}

TEST_F(Controllers, TheFirstStateIsTheModeSelectionOnlyOnAFirstLaunch) {
    // The fresh folder holds no settings yet, so this counts as a first launch.
    EXPECT_EQ(back_end.current_state(), APP_STATE::APP_MODE_SELECTION);
    back_end.settings().current.is_first_time_launch = false;
    back_end.settings().save();
    // A second back end over the same folder reads the saved flag, which shows that the choice
    // depends on the stored settings and not on the object that changed them.
    back_end_model_impl later(model_options(folder));
    EXPECT_EQ(later.current_state(), APP_STATE::LAUNCH);
}

} // namespace
} // namespace zov3_qml_cpp::testing
