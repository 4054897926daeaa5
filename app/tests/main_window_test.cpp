// Before Qt, whose "slots" keyword these headers use as a name.
#include "app/tests/main_window_fixture.h"
#include "tests/support/lib/demo_document.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineF>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/start_up.h"
#include "qml_cpp/base/item_lookup.h"
#include "qml_cpp/base/pop_ups.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/module/qml_types.h"
#include "qml_cpp/screens/qscreen_base.h"
#include "tests/support/core/held_read.h"
#include "tests/support/qt/access_audit.h"
#include "tests/support/qt/graph_legends.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/test_artefacts.h"
#include "tests/support/qt/test_language.h"
#include "tests/support/qt/user_wait.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/qt/visible_controls.h"
#include "tests/support/qt/visible_texts.h"
#include "tests/support/ui/save_gate.h"

namespace zov3_app {
namespace {

using zov3_qml_cpp::APP_STATE;
using zov3_qml_cpp::FIRMWARE_UPDATE_STATE;
using zov3_qml_cpp::RUN_ZOV_STATE;

// The visible item of objectName `name` (else of Accessible.name `name`) under `under`, the
// popups' overlay included, or null. A hidden item hides all below it.
QQuickItem* find_visible(QQuickItem* under, const QString& name) {
    const auto found = zov3_qml_cpp::find_named_items(under, name);
    return found.empty() ? nullptr : found.front();
}

// The main window with the helpers of these tests.
class main_window : public main_window_fixture {
protected:
    QObject* action(const char* name) const {
        auto* found = window->findChild<QObject*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool enabled(const char* name) const { return action(name)->property("enabled").toBool(); }
    // The visible item named `name` in the window, or null.
    QQuickItem* item(const char* name) const {
        return find_visible(window->contentItem(), QLatin1String(name));
    }
    bool shows(const char* name) const {
        return QTest::qWaitFor([&] { return item(name) != nullptr; }, busy_machine_ms);
    }
    void trigger(const char* name) const {
        QMetaObject::invokeMethod(action(name), "trigger");
        QCoreApplication::processEvents();
    }
    // The named item of the window or its overlays, once it shows.
    QQuickItem* shown(const char* name) const {
        QQuickItem* found = nullptr;
        const bool seen = QTest::qWaitFor(
            [&] {
                found = item(name);
                return found != nullptr;
            },
            busy_machine_ms);
        EXPECT_TRUE(seen) << name;
        return seen ? found : nullptr;
    }
    // Runs `in_frame` in the window's next frame, once its items are laid out.
    bool at_next_frame(const std::function<void()>& in_frame = {}) const {
        const bool drawn = zov::testing::view_rig::at_next_frame(*window, in_frame,
                                                                 std::chrono::milliseconds(busy_machine_ms));
        EXPECT_TRUE(drawn);
        return drawn;
    }
    // A click at the item's place once it is laid out; none if the item went meanwhile.
    void click(QQuickItem* item) const {
        const QPointer<QQuickItem> target(item);
        QPoint at;
        at_next_frame([&] {
            if (target)
                at = target->mapToScene(target->boundingRect().center()).toPoint();
        });
        if (!target)
            return;
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // A calculated document at its review, where Save and Save As act.
    void open_review() {
        back_end->document() = zov::integration::calculated_demo_document();
        back_end->apply_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, back_end->document().current_profile);
        ASSERT_TRUE(shows("reviewPages"));
        if (back_end->prompt().active())
            back_end->prompt().close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return enabled("actionSaveAs"); }, busy_machine_ms));
    }
    void screenshot(const char* name) const {
        QTest::qWait(50); // the popups fade in
        EXPECT_FALSE(zov::testing::save_screenshot(*window, QLatin1String(name)).isEmpty());
    }
};

TEST_F(main_window, the_file_commands_follow_the_state) {
    // Per wizard step, by value: Open, then Save and Save As.
    const bool open_at[] = {true, true, false, false, false, false, true, true,
                            true, true, true,  true,  true,  true,  true, true};
    const bool save_at[] = {false, false, false, false, false, false, true, true,
                            true,  true,  true,  true,  true,  true,  true, true};
    std::set<int> reached;
    for (int step = 0; step <= int(RUN_ZOV_STATE::PHASE_ADJUST); ++step) {
        back_end->apply_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(RUN_ZOV_STATE(step));
        const int at = int(back_end->run_zov_state());
        reached.insert(at);
        SCOPED_TRACE(::testing::Message() << "wizard step " << at);
        // A step that opens with a prompt holds every command until it is answered.
        if (back_end->prompt().active()) {
            EXPECT_FALSE(enabled("actionClose")) << back_end->prompt().title().toStdString();
            back_end->prompt().close();
        }
        EXPECT_EQ(enabled("actionOpen"), open_at[at]);
        EXPECT_EQ(enabled("actionSave"), save_at[at]);
        EXPECT_EQ(enabled("actionSaveAs"), save_at[at]);
        EXPECT_TRUE(enabled("actionClose"));
        EXPECT_FALSE(enabled("actionDataTerminal"));
        EXPECT_FALSE(window->property("toolsShown").toBool());
    }
    // The planner leads a document without a device through both kinds of step.
    EXPECT_GE(reached.size(), 2u);
    for (APP_STATE state : {APP_STATE::LAUNCH, APP_STATE::QUICK_MEASURE, APP_STATE::RESET_EQUALIZATION,
                            APP_STATE::FIRMWARE_UPDATE, APP_STATE::PAIRING_TOOL, APP_STATE::DATA_TERMINAL}) {
        back_end->apply_current_state(state);
        const bool launch = state == APP_STATE::LAUNCH;
        SCOPED_TRACE(::testing::Message() << "state " << int(state));
        EXPECT_EQ(enabled("actionOpen"), launch);
        EXPECT_FALSE(enabled("actionSave"));
        EXPECT_FALSE(enabled("actionClose"));
        EXPECT_EQ(enabled("actionDataTerminal"), launch);
        EXPECT_EQ(window->property("toolsShown").toBool(), launch);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(main_window, a_failed_calculation_leaves_the_document_to_be_saved) {
    back_end->apply_current_state(APP_STATE::RUN_ZOV);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::CALCULATING);
    ASSERT_EQ(back_end->run_zov_state(), RUN_ZOV_STATE::CALCULATING);
    // While the correction is computed, the document is the step's.
    EXPECT_TRUE(back_end->current_screen()->busy());
    EXPECT_FALSE(enabled("actionSave"));
    // A fresh document has nothing to calculate from: the calculation fails and the step waits.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return back_end->prompt().active() &&
                   back_end->prompt().title() == QLatin1String("Calculation Failed");
        },
        busy_machine_ms));
    screenshot("calculation_failed.png");
    QQuickItem* ok = shown("promptPrimary");
    ASSERT_NE(ok, nullptr);
    click(ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !back_end->prompt().active(); }, busy_machine_ms));
    EXPECT_FALSE(back_end->current_screen()->busy());
    EXPECT_TRUE(enabled("actionSave"));
    EXPECT_TRUE(enabled("actionSaveAs"));
    EXPECT_FALSE(enabled("actionOpen"));
    // Without a path yet, Save asks for one.
    trigger("actionSave");
    EXPECT_TRUE(back_end->show_save_as());
    back_end->save_as_dismissed();
}

TEST_F(main_window, the_menus_open_the_about_licence_preferences_and_supported_devices_windows) {
    auto* windows = back_end->windows();
    trigger("actionAbout");
    EXPECT_TRUE(windows->show_about_window());
    QQuickItem* version = shown("aboutVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->property("text").toString(), "ZOV Solvane 1.11.2");
    screenshot("main_window_about.png");

    QQuickItem* licenses = shown("aboutLicenses");
    ASSERT_NE(licenses, nullptr);
    click(licenses);
    EXPECT_TRUE(windows->show_license_window());
    QQuickItem* text = shown("licenseText");
    ASSERT_NE(text, nullptr);
    // Read off the window's thread: the list follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->license_read(); }, busy_machine_ms));
    for (const char* library : {"- Qt 5", "- spdlog", "- libusb", "- Inter"})
        EXPECT_TRUE(text->property("text").toString().contains(QLatin1String(library))) << library;
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
    screenshot("main_window_licenses.png");
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_license_window(); }, zov::testing::user_wait_ms));
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_about_window(); }, zov::testing::user_wait_ms));

    // Preferences: the five rows; closing writes the settings.
    trigger("actionPreferences");
    EXPECT_TRUE(windows->show_preferences());
    QQuickItem* rows = shown("preferencesRows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->property("count").toInt(), 5);
    screenshot("main_window_preferences.png");
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_preferences(); }, zov::testing::user_wait_ms));

    // Supported Devices: the registered models of the engine library.
    trigger("actionSupportedDevices");
    EXPECT_TRUE(windows->window_supported_devices()->property("shown").toBool());
    ASSERT_NE(shown("supportedDevicesTitle"), nullptr);
    // The first logo has the focus: the arrow key moves to the next, Return picks it.
    ASSERT_NE(shown("brandVeltrane"), nullptr);
    zov::testing::view_rig::key(*window, Qt::Key_Right);
    zov::testing::view_rig::key(*window, Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return windows->window_supported_devices()->devices()->rowCount() > 0; },
                        zov::testing::user_wait_ms));
    screenshot("main_window_supported_devices.png");
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !windows->window_supported_devices()->property("shown").toBool(); },
                        zov::testing::user_wait_ms));

    // Check for Updates with no download service configured says so.
    trigger("actionCheckForUpdates");
    EXPECT_TRUE(QTest::qWaitFor([&] { return back_end->prompt().active(); }, zov::testing::user_wait_ms));
    EXPECT_EQ(back_end->prompt().title(), "Unable to Check for Updates");
}

// The notices file is read off the window's thread: while the disk holds the read, the licence
// window says so and the window answers; the list shows once the disk answers. A file that cannot be
// read is said in its place.
TEST_F(main_window, the_licence_window_answers_while_its_list_is_read_and_says_when_it_cannot_be) {
    auto* windows = back_end->windows();
    const QString reading = QStringLiteral("Reading the list of libraries…");
    {
        zov::testing::held_read hold("third_party_licenses.txt");
        trigger("actionAbout");
        click(shown("aboutLicenses"));
        ASSERT_TRUE(hold.wait_held());
        QQuickItem* text = shown("licenseText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), reading);
        screenshot("main_window_licenses_reading.png");
        // The window answers: the licence window and About close from the keyboard.
        zov::testing::view_rig::key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_license_window(); }, busy_machine_ms));
        zov::testing::view_rig::key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_about_window(); }, busy_machine_ms));
        trigger("actionPreferences");
        ASSERT_NE(shown("preferencesRows"), nullptr);
        zov::testing::view_rig::key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_preferences(); }, busy_machine_ms));
        hold.release();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->license_read(); }, busy_machine_ms));
    trigger("actionAbout");
    click(shown("aboutLicenses"));
    QQuickItem* text = shown("licenseText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("text").toString().contains(QLatin1String("- Qt 5")));
}

TEST_F(main_window, the_licence_window_says_when_its_list_cannot_be_read) {
    QTemporaryDir empty;
    qputenv("ZOV_DATA_DIR", empty.path().toUtf8());
    trigger("actionAbout");
    click(shown("aboutLicenses"));
    const bool said =
        QTest::qWaitFor([&] { return back_end->windows()->license_unreadable(); }, busy_machine_ms);
    qunsetenv("ZOV_DATA_DIR");
    ASSERT_TRUE(said);
    QQuickItem* text = shown("licenseText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return text->property("text").toString() == "The list of libraries could not be read."; },
        busy_machine_ms));
    screenshot("main_window_licenses_unreadable.png");
}

TEST_F(main_window, each_shortcut_triggers_one_item) {
    const char* names[] = {"actionAbout",
                           "actionPreferences",
                           "actionCheckForUpdates",
                           "actionHome",
                           "actionQuit",
                           "actionOpen",
                           "actionSave",
                           "actionSaveAs",
                           "actionClose",
                           "actionDataTerminal",
                           "actionSupportedDevices",
                           "actionWebsite",
                           "actionSupport",
                           "actionFeedback",
                           "actionSocial"};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* name : names)
        spies.push_back(std::make_unique<QSignalSpy>(action(name), SIGNAL(triggered())));
    const auto total = [&] {
        int n = 0;
        for (auto& spy : spies)
            n += spy->count();
        return n;
    };
    // At the launch page: Home and About act, Save has nothing to act on; behind the About window
    // nothing acts.
    struct key {
        const char* sequence;
        const char* item;
    } keys[] = {
        {"Alt+Left", "actionHome"}, {"Ctrl+S", nullptr}, {"F1", "actionAbout"}, {"Alt+Left", nullptr}};
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    for (const key& k : keys) {
        const int before = total();
        const QKeySequence sequence(QString::fromLatin1(k.sequence));
        ASSERT_FALSE(sequence.isEmpty());
        zov::testing::view_rig::drawn(*window);
        QTest::keySequence(window, sequence);
        QCoreApplication::processEvents();
        EXPECT_EQ(total() - before, k.item ? 1 : 0) << sequence.toString().toStdString();
        if (k.item) {
            const auto at = std::find_if(std::begin(names), std::end(names),
                                         [&](const char* n) { return qstrcmp(n, k.item) == 0; });
            EXPECT_EQ(spies[static_cast<std::size_t>(at - std::begin(names))]->count(), 1) << k.item;
        }
    }
    EXPECT_EQ(back_end->current_state(), APP_STATE::LAUNCH);
}

// The same keys on every desktop, Qt's standard keys being bound only under some: each entry
// shows its keys, and they act (Save As, Ctrl+Shift+S, where a plain X display binds none).
TEST_F(main_window, every_shortcut_is_written_out_and_shown_in_its_menu) {
    const struct {
        const char* menu;
        const char* action;
        const char* keys;
    } entries[] = {{"menuZov", "actionAbout", "F1"},
                   {"menuZov", "actionPreferences", "Ctrl+,"},
                   {"menuZov", "actionHome", "Alt+Left"},
                   {"menuZov", "actionQuit", "Ctrl+Q"},
                   {"menuFile", "actionOpen", "Ctrl+O"},
                   {"menuFile", "actionSave", "Ctrl+S"},
                   {"menuFile", "actionSaveAs", "Ctrl+Shift+S"},
                   {"menuFile", "actionClose", "Ctrl+F4"}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.action);
        EXPECT_EQ(action(entry.action)->property("shortcut").toString(), QLatin1String(entry.keys));
        QMetaObject::invokeMethod(action(entry.menu), "open");
        QQuickItem* shown_entry = shown((std::string(entry.action) + "Entry").c_str());
        ASSERT_NE(shown_entry, nullptr);
        auto* keys = shown_entry->findChild<QQuickItem*>(QStringLiteral("shortcut"));
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->property("text").toString(), QLatin1String(entry.keys));
        QMetaObject::invokeMethod(action(entry.menu), "close");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return item((std::string(entry.action) + "Entry").c_str()) == nullptr; }, busy_machine_ms));
    }

    // Save As by its keys, at a review where it acts.
    ASSERT_NO_FATAL_FAILURE(open_review());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    QSignalSpy save_as(action("actionSaveAs"), SIGNAL(triggered()));
    zov::testing::view_rig::drawn(*window);
    QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(save_as.count(), 1);
    EXPECT_TRUE(back_end->show_save_as());
    back_end->save_as_dismissed();
}

// A save is written off the GUI thread: meanwhile the window draws, says that it saves and takes no
// other file command but Save and Close, which wait for it; Save pressed again saves once the first
// save has ended. Once written, the title names the file and the commands are back.
TEST_F(main_window, a_save_being_written_is_shown_and_the_file_commands_wait_for_it) {
    ASSERT_NO_FATAL_FAILURE(open_review());
    EXPECT_EQ(item("savingIndicator"), nullptr);

    zov3_qml_cpp::testing::save_gate gate(*back_end);
    const QString target = folder.filePath(QStringLiteral("held.zov3"));
    trigger("actionSaveAs");
    ASSERT_TRUE(back_end->show_save_as());
    back_end->go_to_save_as(QUrl::fromLocalFile(target));

    ASSERT_NE(shown("savingIndicator"), nullptr);
    EXPECT_TRUE(at_next_frame()); // drawn while the write is held
    screenshot("main_window_saving.png");
    for (const char* command : {"actionSaveAs", "actionOpen"})
        EXPECT_FALSE(enabled(command)) << command;
    EXPECT_TRUE(enabled("actionQuit"));
    EXPECT_TRUE(enabled("actionClose"));
    ASSERT_TRUE(enabled("actionSave"));
    trigger("actionSave");
    EXPECT_FALSE(back_end->show_save_as());

    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.writes() == 1; }, busy_machine_ms));
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("savingIndicator") == nullptr; }, busy_machine_ms));
    EXPECT_EQ(window->title(), QStringLiteral("ZOV Solvane (held.zov3)"));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(enabled("actionSave"));
    EXPECT_FALSE(back_end->prompt().active()) << back_end->prompt().message().toStdString();
    EXPECT_EQ(gate.writes(), 2);
}

// Save As opens with a name: the device's for a document never saved, then the document's own.
TEST_F(main_window, save_as_proposes_the_device_name_then_the_documents_own) {
    ASSERT_NO_FATAL_FAILURE(open_review());
    back_end->document().info.friendly_name = "Lounge Amp";
    QObject* dialog = action("saveDialog");
    const auto proposed = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->property("visible").toBool(); }, busy_machine_ms));
        return QUrl(dialog->property("currentFile").toUrl()).fileName();
    };
    trigger("actionSaveAs");
    EXPECT_EQ(proposed(), QStringLiteral("Lounge Amp.zov3"));
    back_end->go_to_save_as(QUrl::fromLocalFile(folder.filePath(QStringLiteral("front room.zov3"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, busy_machine_ms));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->title().contains(QStringLiteral("front room.zov3")); },
                                busy_machine_ms));

    trigger("actionSaveAs");
    EXPECT_EQ(proposed(), QStringLiteral("front room.zov3"));
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !back_end->show_save_as(); }, busy_machine_ms));
}

// Home from the review, Yes to save, and the curve viewer opened while the save is written: once
// written, the viewer goes with the review, and is no longer open when the launch page shows, not
// even until the page that held it is deleted.
TEST_F(main_window, the_curve_viewer_opened_while_home_saves_goes_with_the_review) {
    ASSERT_NO_FATAL_FAILURE(open_review());
    back_end->set_file_path(folder.filePath(QStringLiteral("room.zov3")).toStdString());
    const auto viewer_open = [&] {
        const std::vector<QQuickItem*> open = zov3_qml_cpp::open_pop_up_items(*window);
        return std::any_of(open.begin(), open.end(), [](QQuickItem* item) {
            const QObject* popup = zov3_qml_cpp::pop_up_of(item);
            return popup && popup->objectName() == QLatin1String("curveViewerWindow");
        });
    };
    // Read as the launch page is told to show, before the event loop deletes what it left.
    bool open_over_launch = false;
    QObject::connect(back_end.get(), &zov3_qml_cpp::back_end::current_state_changed, window, [&] {
        if (back_end->current_state() == APP_STATE::LAUNCH)
            open_over_launch = open_over_launch || viewer_open();
    });

    zov3_qml_cpp::testing::save_gate gate(*back_end);
    trigger("actionHome");
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end->prompt().active(); }, busy_machine_ms));
    ASSERT_EQ(back_end->prompt().title(), QStringLiteral("Closing File"));
    click(shown("promptPrimary")); // Yes
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.writes() == 1; }, busy_machine_ms));
    click(shown("curveViewer"));
    ASSERT_NE(shown("curveViewerDone"), nullptr);
    ASSERT_TRUE(viewer_open());

    gate.open();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::LAUNCH; }, busy_machine_ms));
    EXPECT_FALSE(open_over_launch);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("room.zov3"))));
    EXPECT_FALSE(back_end->windows()->window_curve_viewer()->shown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer_open() && !item("curveViewerDone"); }, busy_machine_ms));
}

TEST_F(main_window, the_keyboard_opens_the_menus_by_f10_and_access_keys_and_they_show_their_shortcuts) {
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    const auto open = [&](const char* menu) { return action(menu)->property("visible").toBool(); };

    // F10: the first menu, its first entry chosen; Return acts on it.
    zov::testing::view_rig::key(*window, Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return open("menuZov"); }, busy_machine_ms));
    QQuickItem* about = shown("actionAboutEntry");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->hasActiveFocus());
    screenshot("main_window_menu_by_f10.png");
    zov::testing::view_rig::key(*window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return back_end->windows()->show_about_window(); }, busy_machine_ms));
    EXPECT_FALSE(open("menuZov"));
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !back_end->windows()->show_about_window(); }, busy_machine_ms));

    // Alt and the marked letter of each title open its menu; the entries name their shortcuts.
    const struct {
        const char* menu;
        Qt::Key key;
        const char* title;
    } menus[] = {{"menuZov", Qt::Key_Z, "ZOV"},
                 {"menuFile", Qt::Key_F, "File"},
                 {"menuTools", Qt::Key_T, "Tools"},
                 {"menuHelp", Qt::Key_H, "Help"}};
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.menu);
        QQuickItem* title = shown((std::string(menu.menu) + "Title").c_str());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("&") + menu.title);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(title);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->text(QAccessible::Name), menu.title);
        zov::testing::view_rig::key(*window, menu.key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open(menu.menu); }, busy_machine_ms));
        if (menu.key == Qt::Key_F) {
            QQuickItem* entry = shown("actionOpenEntry");
            ASSERT_NE(entry, nullptr);
            auto* keys = entry->findChild<QQuickItem*>(QStringLiteral("shortcut"));
            ASSERT_NE(keys, nullptr);
            EXPECT_EQ(keys->property("text").toString(), QStringLiteral("Ctrl+O"));
            QAccessibleInterface* open_entry = QAccessible::queryAccessibleInterface(entry);
            ASSERT_NE(open_entry, nullptr);
            EXPECT_EQ(open_entry->text(QAccessible::Name), QStringLiteral("Open"));
            EXPECT_EQ(open_entry->text(QAccessible::Description), QStringLiteral("Ctrl+O"));
            screenshot("main_window_menu_file_by_alt_f.png");
        }
        zov::testing::view_rig::key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !open(menu.menu); }, busy_machine_ms));
    }

    // Behind the modal prompt neither opens a menu, and Escape leaves the prompt open.
    trigger("actionCheckForUpdates");
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end->prompt().active(); }, busy_machine_ms));
    zov::testing::view_rig::key(*window, Qt::Key_F10);
    zov::testing::view_rig::key(*window, Qt::Key_F, Qt::AltModifier);
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(open("menuZov"));
    EXPECT_FALSE(open("menuFile"));
    EXPECT_TRUE(back_end->prompt().active());
}

// The controls follow the pointer as on a desktop (the offscreen platform asks for no hover effects).
class with_hover : public main_window {
protected:
    void SetUp() override {
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
        main_window::SetUp();
    }
    void TearDown() override {
        main_window::TearDown();
        qunsetenv("QT_QUICK_CONTROLS_HOVER_ENABLED");
    }
};

// Choosing Tools → Data Terminal by keys with the pointer resting on the menu bar: the Tools title
// leaves the bar as the tool starts, and no other menu opens in its place.
TEST_F(with_hover, data_terminal_chosen_by_keys_leaves_no_menu_open_under_the_pointer) {
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    const char* menus[] = {"menuZov", "menuFile", "menuTools", "menuHelp"};
    const auto any_open = [&] {
        for (const char* menu : menus)
            if (action(menu)->property("visible").toBool())
                return true;
        return false;
    };
    const auto lit_titles = [&] {
        QStringList lit;
        for (const char* menu : menus)
            if (QQuickItem* title = item((std::string(menu) + "Title").c_str()))
                if (title->property("highlighted").toBool())
                    lit << title->objectName();
        return lit;
    };
    QQuickItem* tools = shown("menuToolsTitle");
    ASSERT_NE(tools, nullptr);
    QPoint on_tools;
    // Near its left end, where the title that takes its place will be under the pointer.
    at_next_frame([&] { on_tools = tools->mapToScene(QPointF(4, tools->height() / 2)).toPoint(); });
    QTest::mouseMove(window, on_tools);

    zov::testing::view_rig::key(*window, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return action("menuTools")->property("visible").toBool(); }, busy_machine_ms));
    ASSERT_NE(shown("actionDataTerminalEntry"), nullptr);
    if (!item("actionDataTerminalEntry")->hasActiveFocus())
        zov::testing::view_rig::key(*window, Qt::Key_Down);
    ASSERT_TRUE(item("actionDataTerminalEntry")->hasActiveFocus());
    zov::testing::view_rig::key(*window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::DATA_TERMINAL; },
                                busy_machine_ms));
    EXPECT_EQ(item("menuToolsTitle"), nullptr);
    // The pointer rests where the Tools title was while frames are drawn (the bar hears the pointer anew).
    for (int frame = 0; frame < 3; ++frame)
        at_next_frame();
    QTest::mouseMove(window, on_tools + QPoint(1, 0));
    at_next_frame();
    EXPECT_FALSE(any_open());
    screenshot("main_window_data_terminal_by_keys.png");
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_FALSE(any_open());
    // Off the bar, no title stays lit.
    QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
    at_next_frame();
    EXPECT_TRUE(lit_titles().isEmpty()) << lit_titles().join(' ').toStdString();
}

TEST_F(main_window, each_workflow_shows_its_first_view_with_its_screen) {
    const struct {
        APP_STATE state;
        const char* view;
    } rows[] = {
        {APP_STATE::LAUNCH, "launch/Launch.qml"},
        {APP_STATE::RUN_ZOV, "shared/Discovery.qml"},
        {APP_STATE::QUICK_MEASURE, "shared/Discovery.qml"},
        {APP_STATE::RESET_EQUALIZATION, "shared/Discovery.qml"},
        {APP_STATE::FIRMWARE_UPDATE, "shared/Discovery.qml"},
        {APP_STATE::PAIRING_TOOL, "shared/Discovery.qml"},
        {APP_STATE::DATA_TERMINAL, "shared/Discovery.qml"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.view);
        back_end->apply_current_state(row.state);
        ASSERT_EQ(back_end->current_state(), row.state);
        auto* loader = find_visible(window->contentItem(), QStringLiteral("loader_%1").arg(int(row.state)));
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader->property("status").toInt() == 1; }, 5000));
        EXPECT_TRUE(loader->property("source").toUrl().toString().endsWith(QLatin1String(row.view)));
        auto* view = loader->property("item").value<QQuickItem*>();
        ASSERT_NE(view, nullptr);
        if (view->property("screen").isValid()) {
            EXPECT_EQ(view->property("screen").value<QObject*>(), back_end->current_screen());
        }
    }
    EXPECT_FALSE(
        zov::testing::save_screenshot(*window, QStringLiteral("main_window_data_terminal_discovery.png"))
            .isEmpty());
}

// The pop-up item `item` is in, or null.
QQuickItem* pop_up_item_of(QQuickItem* item) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up->inherits("QQuickPopupItem"))
            return up;
    return nullptr;
}

// The keyboard as a question meets it, shown over what the user had open.
class question : public main_window {
protected:
    void SetUp() override {
        main_window::SetUp();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    }
    // Once a frame has shown the question, the keyboard is its.
    QQuickItem* seen_question() {
        QQuickItem* title = shown("promptTitle");
        if (!title)
            return nullptr;
        at_next_frame();
        at_next_frame();
        return pop_up_item_of(title);
    }
    QStringList audit() const { return zov::testing::audit_access(*window); }
    QStringList ran;
};

// A question opening over a menu closes it and shows its focus on its Cancel: the keys typed for
// the menu, Return held since then among them, press nothing; a fresh Return presses the Cancel.
TEST_F(question, over_an_open_menu_closes_it_and_takes_none_of_its_keys) {
    zov::testing::view_rig::key(*window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return action("menuFile")->property("visible").toBool(); }, busy_machine_ms));
    back_end->prompt().show(
        QStringLiteral("Closing File"), QStringLiteral("Would you like to save your changes?"),
        QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"), [&] { ran << "yes"; },
        [&] { ran << "no"; }, [&] { ran << "cancel"; }, {.escape = zov3_qml_cpp::prompt_button::tertiary});
    QQuickItem* dialog = seen_question();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(action("menuFile")->property("visible").toBool());
    ASSERT_EQ(window->activeFocusItem(), item("promptTertiary"));
    EXPECT_TRUE(item("promptTertiary")->property("visualFocus").toBool());
    screenshot("question_over_a_menu.png");
    // Meant for the menu.
    zov::testing::view_rig::key(*window, Qt::Key_Down);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QCoreApplication::sendEvent(window, &held);
    }
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(window, &released);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(back_end->prompt().active());
    const QStringList findings = audit();
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    zov::testing::view_rig::key(*window, Qt::Key_Return);
    EXPECT_EQ(ran, QStringList{"cancel"});
    EXPECT_FALSE(back_end->prompt().active());
}

// A question over Preferences takes the keyboard, as it is drawn above them. One that would start
// something on the device shows its focus on its "No" (here "Review"): Return and Space held from
// before press nothing, its primary is reached only by a move to it, and Escape presses its "No".
// Answered, it gives the keyboard back to Preferences.
TEST_F(question, over_preferences_takes_the_keys_first_and_gives_them_back) {
    trigger("actionPreferences");
    QQuickItem* rows = shown("preferencesRows");
    ASSERT_NE(rows, nullptr);
    QQuickItem* preferences = pop_up_item_of(rows);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pop_up_item_of(window->activeFocusItem()) == preferences; },
                                busy_machine_ms));
    back_end->prompt().show(
        QStringLiteral("Upload Available"), QStringLiteral("Ready to upload."), QStringLiteral("Upload Now"),
        QStringLiteral("Review"), QString(), [&] { ran << "upload"; }, [&] { ran << "review"; }, {},
        {.escape = zov3_qml_cpp::prompt_button::secondary, .deliberate = true});
    QQuickItem* dialog = seen_question();
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(dialog->z(), preferences->z());
    // Its "No" holds the focus, shown so; the dialog is heard by its title with its message.
    ASSERT_EQ(window->activeFocusItem(), item("promptSecondary"));
    EXPECT_TRUE(item("promptSecondary")->property("visualFocus").toBool());
    EXPECT_EQ(pop_up_item_of(window->activeFocusItem()), dialog);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::Dialog);
    EXPECT_EQ(heard->text(QAccessible::Name), QStringLiteral("Upload Available"));
    EXPECT_EQ(heard->text(QAccessible::Description), QStringLiteral("Ready to upload."));
    screenshot("question_over_preferences.png");
    const QStringList findings = audit();
    EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
    for (const Qt::Key held_key : {Qt::Key_Return, Qt::Key_Space}) {
        const QString text = held_key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral(" ");
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent held(QEvent::KeyPress, held_key, Qt::NoModifier, text, true);
            QCoreApplication::sendEvent(window, &held);
            QKeyEvent let_go(QEvent::KeyRelease, held_key, Qt::NoModifier, text, true);
            QCoreApplication::sendEvent(window, &let_go);
        }
        QKeyEvent released(QEvent::KeyRelease, held_key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window, &released);
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(back_end->prompt().active());
    EXPECT_NE(window->activeFocusItem(), item("promptPrimary"));

    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_EQ(ran, QStringList{"review"});
    EXPECT_FALSE(back_end->prompt().active());
    EXPECT_TRUE(back_end->windows()->show_preferences());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pop_up_item_of(window->activeFocusItem()) == preferences; },
                                busy_machine_ms));
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !back_end->windows()->show_preferences(); }, busy_machine_ms));
}

// Return held down since before a question showed repeats into it: the repeats press nothing. Its
// own press answers; Escape presses its Cancel.
TEST_F(question, a_key_held_from_before_presses_nothing_and_escape_cancels) {
    back_end->prompt().show(
        QStringLiteral("Closing File"), QStringLiteral("Would you like to save your changes?"),
        QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"), [&] { ran << "yes"; },
        [&] { ran << "no"; }, [&] { ran << "cancel"; }, {.escape = zov3_qml_cpp::prompt_button::tertiary});
    ASSERT_NE(seen_question(), nullptr);
    ASSERT_EQ(window->activeFocusItem(), item("promptPrimary"));
    // Shown as after a Tab, before any key.
    EXPECT_TRUE(item("promptPrimary")->property("visualFocus").toBool());
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QCoreApplication::sendEvent(window, &held);
    }
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(window, &released);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(back_end->prompt().active());
    zov::testing::view_rig::key(*window, Qt::Key_Escape);
    EXPECT_EQ(ran, QStringList{"cancel"});
    EXPECT_FALSE(back_end->prompt().active());
}

// A screen reader's Press on the page beneath a question does nothing, and it is told the page's
// controls cannot be used; answered, the page acts again.
TEST_F(question, beneath_it_assistive_technology_presses_nothing) {
    QQuickItem* start = shown("Start a new ZOV File");
    ASSERT_NE(start, nullptr);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(start);
    ASSERT_NE(heard, nullptr);
    ASSERT_FALSE(heard->state().disabled);
    back_end->prompt().show(
        QStringLiteral("Autosave exists"), QStringLiteral("Save or discard progress?"),
        QStringLiteral("Save"), QStringLiteral("Discard"), QString(), [&] { ran << "save"; },
        [&] { ran << "discard"; }, {});
    ASSERT_NE(seen_question(), nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(start)->state().disabled);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(start)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(back_end->current_state(), APP_STATE::LAUNCH);
    EXPECT_TRUE(back_end->prompt().active());
    EXPECT_TRUE(ran.isEmpty());

    QAccessibleInterface* discard = QAccessible::queryAccessibleInterface(item("promptSecondary"));
    ASSERT_NE(discard, nullptr);
    EXPECT_FALSE(discard->state().disabled);
    discard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !back_end->prompt().active(); }, busy_machine_ms));
    EXPECT_EQ(ran, QStringList{"discard"});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(start)->state().disabled);
    QAccessible::queryAccessibleInterface(start)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::RUN_ZOV; }, busy_machine_ms));
}

// The simulated devices answer the wizard's search.
class with_simulated_devices : public main_window {
protected:
    with_simulated_devices() { demo_mode = true; }
};

// Discovery opens before any device is found; the first one found takes the keyboard focus (not
// Back), so that Return picks it.
TEST_F(with_simulated_devices, discovery_gives_the_focus_to_the_first_device_found) {
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    back_end->new_file_clicked(); // "Start a new ZOV File"
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("device_0") != nullptr; }, busy_machine_ms));
    // Devices found later may be listed above it: the focus moves up with the first row.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QQuickItem* focused = window->activeFocusItem();
            return focused && focused->objectName() == QLatin1String("device_0");
        },
        busy_machine_ms))
        << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
    screenshot("discovery_first_device_focused.png");
}

TEST_F(main_window, the_review_step_shows_its_view_under_the_wizard_headers) {
    back_end->document() = zov::integration::calculated_demo_document();
    set_mode(zov::app_mode::professional);
    back_end->apply_current_state(APP_STATE::RUN_ZOV);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, back_end->document().current_profile);
    ASSERT_EQ(back_end->run_zov_state(), RUN_ZOV_STATE::REVIEW);
    ASSERT_TRUE(shows("summaryHeading"));
    ASSERT_TRUE(shows("headerAdvanced"));
    // The review screen is the view's: its pages and its first-visit offer.
    ASSERT_TRUE(shows("reviewPages"));
    EXPECT_TRUE(back_end->prompt().active());
    EXPECT_EQ(back_end->prompt().title(), QStringLiteral("Upload Available"));
    back_end->prompt().tertiary_button()->invoke_action();
    QTest::qWait(50);
    // The view starts below the header.
    EXPECT_GE(item("summaryHeading")->mapToScene({}).y(), item("headerAdvanced")->height());
    EXPECT_FALSE(zov::testing::save_screenshot(*window, QStringLiteral("main_window_review_professional.png"))
                     .isEmpty());

    set_mode(zov::app_mode::wizard);
    back_end->set_current_run_zov_state(RUN_ZOV_STATE::REVIEW);
    ASSERT_TRUE(shows("headerBasic"));
    EXPECT_EQ(item("headerTitle")->property("text").toString(), QStringLiteral("Review"));
    EXPECT_FALSE(back_end->prompt().active());
    EXPECT_FALSE(
        zov::testing::save_screenshot(*window, QStringLiteral("main_window_review_wizard.png")).isEmpty());
}

// The texts the device, the document or a file supplied, which are shown as
// they are: the document's device and profile names, the notices file, and the
// text properties of the data objects that carry a device's own names (devices
// found, connected or supported, recent files), reached from the back end.
class supplied_texts {
public:
    explicit supplied_texts(zov3_qml_cpp::back_end& back_end) {
        const auto& document = back_end.document();
        for (const std::string* name : {&document.info.friendly_name, &document.info.model_name,
                                        &document.info.brand_name, &document.info.serial_number})
            add(QString::fromStdString(*name));
        for (const auto& [profile, name] : document.speaker_mapping.profile_names)
            add(QString::fromStdString(name));
        for (const QString& line : back_end.windows()->license_text().split('\n'))
            add(line);
        visit(&back_end, 0);
    }
    const QStringList& texts() const { return texts_; }

private:
    void add(const QString& text) {
        if (!text.trimmed().isEmpty() && !texts_.contains(text.trimmed()))
            texts_ << text.trimmed();
    }
    static bool carries_device_texts(const QObject* object) {
        for (const char* type : {"qt_device_handle", "qt_device_information", "qt_recent_file_entry",
                                 "qt_supported_device_information"})
            if (object->inherits(QByteArray("zov3_qml_cpp::") + type))
                return true;
        return false;
    }
    void visit(QObject* object, int depth) {
        if (!object || depth > 6 || !seen_.insert(object).second)
            return;
        const QMetaObject* meta = object->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QVariant value = meta->property(i).read(object);
            if (value.userType() == QMetaType::QString && carries_device_texts(object))
                add(value.toString());
            else if (QObject* child = value.value<QObject*>())
                visit(child, depth + 1);
        }
        if (auto* model = qobject_cast<QAbstractItemModel*>(object))
            for (int row = 0; row < model->rowCount(); ++row)
                for (int role : model->roleNames().keys())
                    if (QObject* child = model->data(model->index(row, 0), role).value<QObject*>())
                        visit(child, depth + 1);
    }

    QStringList texts_;
    std::set<QObject*> seen_;
};

// Every view of the program in the main window, in one language on one screen, over the real
// back end in demonstration mode: each is shot and none may cut its text; in the pseudo-language
// every text it shows must have passed through a translator. The firmware update, the pairing
// tool and the data terminal list no demonstration device: the first opens without one, the
// others stop at discovery.
class view_walk : public main_window, public ::testing::WithParamInterface<zov::testing::screen_case> {
protected:
    view_walk() : language(GetParam().language, GetParam().locale) {
        demo_mode = true;
        install_font(*qApp); // as the program starts
    }

    void shoot(const QString& view) {
        const QSize size = GetParam().area();
        if (window->size() != size) {
            // The offscreen screen is smaller than the window: a maximised window keeps its size.
            window->setWindowStates(Qt::WindowNoState);
            window->resize(size);
        }
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->contentItem()->size().toSize() == size; }, busy_machine_ms));
        QTest::qWait(50); // the popups fade in
        const QString name =
            QStringLiteral("walk_%1_%2").arg(view, QString::fromStdString(GetParam().name()));
        // The texts are checked in a frame as it is drawn: a view that a queued event has just loaded
        // or changed is laid out only then. The device texts are read there too, as a device may be
        // found while the frame is awaited.
        QStringList found;
        ASSERT_TRUE(at_next_frame([&] {
            const supplied_texts supplied(*back_end);
            if (GetParam().pseudo())
                found = zov::testing::untranslated_texts(window->contentItem(), supplied.texts());
            else
                found = zov::testing::cut_texts(window->contentItem(), QRectF(QPointF(), QSizeF(size)),
                                                supplied.texts());
        })) << name.toStdString();
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ":\n  " << found.join("\n  ").toStdString();
        // Every control is seen as the view opens, or its page shows the scroll bar that reaches it.
        const QStringList unseen =
            zov::testing::unseen_controls(window->contentItem(), QRectF(QPointF(), QSizeF(size)));
        EXPECT_TRUE(unseen.isEmpty()) << name.toStdString() << ":\n  " << unseen.join("\n  ").toStdString();
        // Every legend names the curves drawn, once the drawing posted from the pool has arrived.
        QStringList unnamed;
        static_cast<void>(QTest::qWaitFor(
            [&] { return (unnamed = zov::testing::unnamed_plots(window->contentItem())).isEmpty(); },
            busy_machine_ms));
        EXPECT_TRUE(unnamed.isEmpty()) << name.toStdString() << ":\n  " << unnamed.join("\n  ").toStdString();
        EXPECT_FALSE(zov::testing::save_screenshot(*window, name + ".png").isEmpty());
        // As a screen-reader user and the keyboard meet it; the pseudo-language's brackets around
        // every part of a composed name keep it from matching the text shown, so only real languages.
        if (!GetParam().pseudo()) {
            const QStringList findings = zov::testing::audit_access(*window);
            EXPECT_TRUE(findings.isEmpty())
                << name.toStdString() << ":\n  " << findings.join("\n  ").toStdString();
        }
    }
    // The view the loader of `workflow` shows, once it has loaded.
    QString loaded_view(APP_STATE workflow) const {
        auto* loader = find_visible(window->contentItem(), QStringLiteral("loader_%1").arg(int(workflow)));
        if (!loader || loader->property("status").toInt() != 1)
            return {};
        return loader->property("source").toUrl().fileName().section('.', 0, 0);
    }
    // Shoots an open prompt unless told not to, then answers it with its last button.
    void answer_prompt(const QString& view, bool shot = true) {
        auto& prompt = back_end->prompt();
        if (!prompt.active())
            return;
        if (shot)
            shoot(view + "_prompt");
        for (auto* button : {prompt.tertiary_button(), prompt.secondary_button(), prompt.primary_button()})
            if (button->visible()) {
                button->invoke_action();
                break;
            }
        QTest::qWait(50);
    }
    // The objectNames of the item with the focus, then of those Tab visits, once round.
    QString tab_order() {
        window->requestActivate();
        QStringList seen;
        for (int i = 0; i < 40; ++i) {
            if (i > 0)
                zov::testing::view_rig::key(*window, Qt::Key_Tab);
            QQuickItem* focused = window->activeFocusItem();
            if (!focused)
                break;
            const QPointF at = focused->mapToScene({});
            const QString entry =
                QStringLiteral("%1@%2,%3").arg(focused->objectName()).arg(at.x()).arg(at.y());
            if (seen.contains(entry))
                break;
            seen << entry;
        }
        return seen.join(' ').remove(QRegularExpression("@[0-9.,-]+"));
    }
    // Home, not saving the document when asked.
    void leave(const QString& view) {
        trigger("actionHome");
        auto& prompt = back_end->prompt();
        if (prompt.active()) {
            shoot(view + "_leaving_prompt");
            (prompt.secondary_button()->visible() ? prompt.secondary_button() : prompt.primary_button())
                ->invoke_action();
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::LAUNCH; }, busy_machine_ms));
    }
    // The first row of the first card's settings is seen whole, the page not scrolled.
    bool first_settings_row_seen() {
        // Once the view is laid out.
        return QTest::qWaitFor([&] { return first_settings_row_seen_now(); }, busy_machine_ms);
    }
    bool first_settings_row_seen_now() {
        if (!item("settingsRows"))
            return false;
        QQuickItem* rows = nullptr;
        for (QQuickItem* one :
             zov3_qml_cpp::find_named_items(window->contentItem(), QStringLiteral("settingsRows")))
            if (!rows || one->mapToScene({}).y() < rows->mapToScene({}).y())
                rows = one;
        auto* content = rows->property("contentItem").value<QQuickItem*>();
        QQuickItem* first = nullptr;
        for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>())
            if (row->isVisible() && row->height() > 0 && (!first || row->y() < first->y()))
                first = row;
        bool whole = false;
        at_next_frame(
            [&] { whole = zov::testing::seen_whole(first, QRectF(QPointF(), QSizeF(GetParam().area()))); });
        return whole;
    }
    void close_popup(const char* name) {
        zov::testing::view_rig::key(*window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return item(name) == nullptr; }, busy_machine_ms)) << name;
    }

    // Installed before the back end, which translates its texts as it is built.
    zov::testing::installed_language language;
};

TEST_P(view_walk, every_view_fits_the_window) {
    // The window may be as small as every screen checked leaves room for.
    QQmlExpression minimum(qmlContext(window), window,
                           QStringLiteral("Qt.size(Style.mainMinimumWidth, Style.mainMinimumHeight)"));
    const QSizeF smallest = minimum.evaluate().toSizeF();
    EXPECT_FALSE(minimum.hasError()) << minimum.error().toString().toStdString();
    EXPECT_LE(smallest.width(), GetParam().area().width());
    EXPECT_LE(smallest.height(), GetParam().area().height());
    EXPECT_LE(window->minimumWidth(), GetParam().area().width());
    EXPECT_LE(window->minimumHeight(), GetParam().area().height());
    shoot("launch");
    EXPECT_TRUE(tab_order().startsWith("startButton openButton quickMeasureButton"));
    trigger("actionAbout");
    ASSERT_NE(shown("aboutLicenses"), nullptr);
    shoot("about");
    click(shown("aboutLicenses"));
    ASSERT_NE(shown("licenseText"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end->windows()->license_read(); }, busy_machine_ms));
    shoot("licenses");
    close_popup("licenseText");
    close_popup("aboutVersion");
    trigger("actionPreferences");
    ASSERT_NE(shown("preferencesRows"), nullptr);
    shoot("preferences");
    close_popup("preferencesRows");
    trigger("actionSupportedDevices");
    ASSERT_NE(shown("brandVeltrane"), nullptr);
    zov::testing::view_rig::key(*window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return back_end->windows()->window_supported_devices()->devices()->rowCount() > 0; },
        busy_machine_ms));
    shoot("supported_devices");
    close_popup("supportedDevicesTitle");
    // Asked with its menu still open, as a question may arrive over a menu: the audit of its shot
    // finds the menu closed.
    window->requestActivate();
    zov::testing::view_rig::key(*window, Qt::Key_F10);
    trigger("actionCheckForUpdates");
    answer_prompt("update_check");

    // The tools from the launch page and the Tools menu.
    const struct {
        APP_STATE state;
        const char* name;
        const char* launcher;
    } tools[] = {{APP_STATE::QUICK_MEASURE, "quick_measure", "quickMeasureButton"},
                 {APP_STATE::RESET_EQUALIZATION, "reset_equalization", "resetEqualizationButton"},
                 {APP_STATE::DATA_TERMINAL, "data_terminal", nullptr},
                 {APP_STATE::FIRMWARE_UPDATE, "firmware_update", "firmwareUpdateButton"},
                 {APP_STATE::PAIRING_TOOL, "pairing_tool", "pairingToolButton"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        if (tool.launcher) {
            // A click that lands while the last prompt's overlay fades out goes to the overlay, as a
            // user's would; click again until the tool opens.
            ASSERT_NE(shown(tool.launcher), nullptr);
            const bool opened = QTest::qWaitFor(
                [&] {
                    if (QQuickItem* launcher = item(tool.launcher))
                        click(launcher);
                    return QTest::qWaitFor([&] { return back_end->current_state() == tool.state; }, 1000);
                },
                busy_machine_ms);
            if (!opened) {
                shoot(QStringLiteral("%1_not_opened").arg(tool.name));
                const QQuickItem* launcher = item(tool.launcher);
                FAIL() << "state " << static_cast<int>(back_end->current_state()) << ", prompt "
                       << back_end->prompt().active() << " '" << back_end->prompt().title().toStdString()
                       << "', launcher " << (launcher ? launcher->isEnabled() : -1);
            }
        } else {
            trigger("actionDataTerminal");
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded_view(tool.state) == "Discovery"; }, busy_machine_ms));
        if (tool.state == APP_STATE::FIRMWARE_UPDATE) {
            shoot(QStringLiteral("%1_discovery").arg(tool.name));
            back_end->firmware_update_controller()->device()->set({"Den", "Tarnel T12", "Dalvren", "1"});
            back_end->set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
        } else if (tool.state == APP_STATE::PAIRING_TOOL || tool.state == APP_STATE::DATA_TERMINAL) {
            // Both need a connection to a real unit; their screen tests show them.
            shoot(QStringLiteral("%1_discovery").arg(tool.name));
            leave(tool.name);
            continue;
        } else {
            // The simulated devices answer within seconds.
            QQuickItem* device = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (device = item("Demo_HUXpb, Corvith HUX pb")) != nullptr; }, 30000));
            shoot(QStringLiteral("%1_discovery").arg(tool.name));
            click(device);
        }
        QString view;
        bool microphone_shot = false;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                view = loaded_view(tool.state);
                if (!view.isEmpty() && view != "Discovery" && view != "Connecting" &&
                    view != "MicrophoneSelection")
                    return true;
                answer_prompt(QStringLiteral("%1_connecting").arg(tool.name));
                // The demonstration microphone is the first offered.
                // Once: after the click the next view may load while a shot is taken.
                if (view == "MicrophoneSelection" && item("selectMicrophone_0")) {
                    if (!std::exchange(microphone_shot, true))
                        shoot(QStringLiteral("%1_microphone").arg(tool.name));
                    if (QQuickItem* pick = item("selectMicrophone_0"))
                        click(pick);
                }
                return false;
            },
            60000))
            << view.toStdString();
        if (tool.state == APP_STATE::FIRMWARE_UPDATE) {
            // The file dialog is open; the picture is the device's.
            shoot(tool.name);
            QQuickItem* picture = shown("devicePicture");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->property("source").toUrl().fileName(), "device_tarnel_t12.png");
            auto* view_item = item("loader_6")->property("item").value<QObject*>();
            auto* dialog = view_item->findChild<QObject*>(QStringLiteral("updateFileDialog"));
            ASSERT_NE(dialog, nullptr);
            QMetaObject::invokeMethod(dialog, "reject");
        } else {
            // Once the tool has read what it shows from the device (slow under a sanitizer and load).
            EXPECT_TRUE(QTest::qWaitFor([&] { return !back_end->current_screen()->busy(); }, 60000));
            shoot(tool.name);
            if (tool.state == APP_STATE::RESET_EQUALIZATION) {
                QQuickItem* picture = shown("resetPicture");
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->property("source").toUrl().fileName(), "device_hux_pb.png");
            }
            // The tool's own question, if it asks one, is shown with it.
            answer_prompt(QString(), false);
        }
        leave(tool.name);
    }

    // The wizard over the finished demonstration document with no device, in both modes: the review
    // with its windows, then each step the planner lets it reach.
    for (zov::app_mode mode : {zov::app_mode::professional, zov::app_mode::wizard}) {
        back_end->document() = zov::integration::calculated_demo_document();
        set_mode(mode);
        const QString prefix = mode == zov::app_mode::wizard ? "wizard_" : "professional_";
        back_end->apply_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, back_end->document().current_profile);
        ASSERT_NE(shown("reviewPages"), nullptr);
        answer_prompt(prefix + "Review");
        shoot(prefix + "Review");
        // Once the offer is answered the primary action has the focus; Tab goes on through the column of
        // actions, then the cards.
        const QString order = tab_order();
        EXPECT_TRUE(order.startsWith("continue curveViewer exportToPdf menuButton")) << order.toStdString();
        if (mode == zov::app_mode::professional) {
            click(shown("curveViewer"));
            ASSERT_NE(shown("curveViewerDone"), nullptr);
            shoot("curve_viewer");
            click(shown("curveViewerDone"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return item("curveViewerDone") == nullptr; }, busy_machine_ms));
            click(shown("exportToPdf"));
            ASSERT_NE(shown("exportPdfTitle"), nullptr);
            shoot("export_pdf");
            click(shown("exportCancel"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return item("exportPdfTitle") == nullptr; }, busy_machine_ms));
        }
        std::set<QString> seen{"Review"};
        // The steps that need no device first: once a step asks for the device, the planner leads every
        // later request through reconnecting to it.
        for (RUN_ZOV_STATE step :
             {RUN_ZOV_STATE::CONFIGURATION, RUN_ZOV_STATE::MEASUREMENT_REVIEW,
              RUN_ZOV_STATE::SPEAKER_PROFILES, RUN_ZOV_STATE::SPEAKER_ENABLES, RUN_ZOV_STATE::LEVELS,
              RUN_ZOV_STATE::TARGETS, RUN_ZOV_STATE::MICROPHONE_SELECTION, RUN_ZOV_STATE::MEASUREMENT,
              RUN_ZOV_STATE::PHASE_ADJUST}) {
            back_end->set_current_run_zov_state(step, back_end->document().current_profile);
            QString view;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !(view = loaded_view(APP_STATE::RUN_ZOV)).isEmpty(); },
                                        busy_machine_ms));
            answer_prompt(prefix + view);
            // A settings step shows its first card's settings as it opens, not only a graph or a room.
            if (QStringList{"Configuration", "SpeakerEnables", "SpeakerProfile", "Levels", "Targets"}
                    .contains(view))
                EXPECT_TRUE(first_settings_row_seen()) << prefix.toStdString() << view.toStdString();
            if (seen.insert(view).second)
                shoot(prefix + view);
        }
        leave(prefix);
    }
}

// One suite per screen size, so that CTest runs the three side by side: the walk mostly waits for the
// simulated devices.
INSTANTIATE_TEST_SUITE_P(screens_1280, view_walk, ::testing::ValuesIn(zov::testing::checked_screens(1280)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(screens_1366, view_walk, ::testing::ValuesIn(zov::testing::checked_screens(1366)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(screens_1920, view_walk, ::testing::ValuesIn(zov::testing::checked_screens(1920)),
                         [](const auto& info) { return info.param.name(); });
INSTANTIATE_TEST_SUITE_P(pseudo_language, view_walk, ::testing::Values(zov::testing::pseudo_screen()),
                         [](const auto& info) { return info.param.name(); });

} // namespace
} // namespace zov3_app

namespace zov3_app {
namespace {

TEST_F(main_window, the_help_pages_lead_to_the_configured_sites) {
    EXPECT_EQ(window->property("downloadSite").toString(), QString());
    engine.reset();
    back_end.reset();
    qputenv("ZOV_DOWNLOAD_HOST", "https://downloads.example.test/");
    qputenv("ZOV_WEB_HOST_CORVITH", "https://www.example.test");
    back_end = make_back_end(*settings, zov::testing::loopback_transports());
    engine = std::make_unique<QQmlApplicationEngine>();
    load_main_windows(*engine, *back_end);
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().front());
    qunsetenv("ZOV_DOWNLOAD_HOST");
    qunsetenv("ZOV_WEB_HOST_CORVITH");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->property("downloadSite").toString(), "https://downloads.example.test");
    EXPECT_EQ(window->property("mainSite").toString(), "https://www.example.test");
}

TEST_F(main_window, start_leads_to_the_wizard_discovery_with_its_own_introduction) {
    // In demonstration mode, as a user tries the program first.
    engine.reset();
    back_end.reset();
    settings->load().is_demo_mode = true;
    settings->save();
    back_end = make_back_end(*settings, zov::testing::loopback_transports());
    engine = std::make_unique<QQmlApplicationEngine>();
    load_main_windows(*engine, *back_end);
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().front());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, busy_machine_ms));
    QQuickItem* start = shown("startButton");
    ASSERT_NE(start, nullptr);
    click(start);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::RUN_ZOV; }, busy_machine_ms));
    QQuickItem* message = shown("message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->property("text").toString().startsWith(QLatin1String("To start using ZOV")))
        << message->property("text").toString().toStdString();
    EXPECT_EQ(back_end->current_screen(), back_end->run_zov_controller()->discovery_screen());
}

} // namespace
} // namespace zov3_app

namespace zov3_app {
namespace {

// The places the views were found wanting, each on a 1280x720 screen less its title bar, in
// English, German and Japanese: the graph's hint, texts that must read whole, where the keyboard
// focus is and shows, what a screen reader hears of the menus and charts, and a start that has no
// download service to ask.
class views_at_1280 : public main_window, public ::testing::WithParamInterface<zov::testing::screen_case> {
protected:
    views_at_1280() : language(GetParam().language, GetParam().locale) {
        install_font(*qApp); // as the program starts
    }
    void SetUp() override {
        main_window::SetUp();
        if (HasFatalFailure())
            return;
        window->setWindowStates(Qt::WindowNoState);
        window->resize(GetParam().area());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->contentItem()->size().toSize() == GetParam().area(); }, busy_machine_ms));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    }
    QString shot_name(const char* what) const {
        return QStringLiteral("found_%1_%2.png")
            .arg(QLatin1String(what), QString::fromStdString(GetParam().name()));
    }
    // The review of the calculated demonstration document, its first-visit offer answered.
    void open_calculated_review() {
        back_end->document() = zov::integration::calculated_demo_document();
        set_mode(zov::app_mode::professional);
        back_end->apply_current_state(APP_STATE::RUN_ZOV);
        back_end->set_current_run_zov_state(RUN_ZOV_STATE::REVIEW, back_end->document().current_profile);
        ASSERT_NE(shown("reviewPages"), nullptr);
        if (back_end->prompt().active())
            back_end->prompt().tertiary_button()->invoke_action();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !back_end->prompt().active(); }, busy_machine_ms));
    }
    // Every heading a screen reader hears in the window, where it is drawn.
    std::vector<QRectF> heading_areas() const {
        std::vector<QRectF> out;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            QAccessibleInterface* heard =
                item->inherits("QQuickText") ? QAccessible::queryAccessibleInterface(item) : nullptr;
            if (heard && heard->role() == QAccessible::Heading)
                out.push_back(item->mapRectToScene(item->boundingRect()));
            for (QQuickItem* child : item->childItems())
                visit(child);
        };
        visit(window->contentItem());
        return out;
    }
    // The tool tips open over the window.
    int open_tool_tips() const {
        int open = 0;
        for (QQuickItem* item : zov3_qml_cpp::open_pop_up_items(*window))
            if (const QObject* pop_up = zov3_qml_cpp::pop_up_of(item);
                pop_up && pop_up->inherits("QQuickToolTip"))
                ++open;
        return open;
    }

    zov::testing::installed_language language;
};

// Resting on a graph, the pointer opens its hint beside itself, over the graph: never over the page's
// heading or a card's title, never wider than a line is read; elsewhere no hint is open for a screen
// reader to hear. The chart tells a screen reader its curves and the span it shows.
TEST_P(views_at_1280, the_graphs_hint_opens_beside_the_resting_pointer_below_every_heading) {
    open_calculated_review();
    QQuickItem* area = shown("graphArea");
    ASSERT_NE(area, nullptr);
    const std::vector<QRectF> headings = heading_areas();
    ASSERT_FALSE(headings.empty());
    EXPECT_EQ(open_tool_tips(), 0);
    QObject* hint = area->findChild<QObject*>(QStringLiteral("graphHint"));
    ASSERT_NE(hint, nullptr);
    // Near the top left of the graph, where the old hint opened over the card's title above it.
    QPoint rest;
    at_next_frame([&] { rest = area->mapToScene(QPointF(area->width() / 4, 24)).toPoint(); });
    QTest::mouseMove(window, rest);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->property("visible").toBool(); }, busy_machine_ms));
    auto* box = hint->property("background").value<QQuickItem*>();
    auto* text = hint->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(text, nullptr);
    QRectF drawn;
    qreal painted = 0;
    at_next_frame([&] {
        drawn = box->mapRectToScene(box->boundingRect());
        painted = text->property("contentWidth").toReal();
    });
    EXPECT_EQ(open_tool_tips(), 1);
    for (const QRectF& heading : headings)
        EXPECT_FALSE(drawn.intersects(heading))
            << "hint " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
            << " over a heading at " << heading.x() << "," << heading.y();
    // About 60 characters of its 12 px text: a line read at a glance.
    EXPECT_LE(drawn.width(), 400);
    EXPECT_LE(painted, text->width() + 1);
    // Beside the pointer, not under it.
    EXPECT_FALSE(drawn.contains(rest));
    const QPointF nearest(std::clamp<qreal>(rest.x(), drawn.left(), drawn.right()),
                          std::clamp<qreal>(rest.y(), drawn.top(), drawn.bottom()));
    EXPECT_LE(QLineF(nearest, rest).length(), 40);
    EXPECT_FALSE(zov::testing::save_screenshot(*window, shot_name("graph_hint")).isEmpty());
    // The pointer leaves: the hint goes with it.
    QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint->property("visible").toBool(); }, busy_machine_ms));

    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(area);
    ASSERT_NE(chart, nullptr);
    const QString told = chart->text(QAccessible::Description);
    for (const QString& curve :
         area->parentItem()->property("graph").value<QObject*>()->property("plot_names").toStringList())
        EXPECT_TRUE(told.contains(curve)) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("Hz")) && told.contains(QLatin1String("dB")))
        << told.toStdString();
    const QStringList findings = zov::testing::audit_access(*window);
    EXPECT_TRUE(findings.isEmpty()) << findings.join("\n").toStdString();
}

// Preferences read whole: every label, and each choice of every drop-down (the professional mode in
// Japanese among them) within its box as it is chosen.
TEST_P(views_at_1280, preferences_show_every_text_whole) {
    trigger("actionPreferences");
    QQuickItem* rows = shown("preferencesRows");
    ASSERT_NE(rows, nullptr);
    const auto drop_downs = zov3_qml_cpp::find_named_items(rows, QStringLiteral("dropDown"));
    ASSERT_GE(drop_downs.size(), 2u);
    for (QQuickItem* drop_down : drop_downs) {
        const int count = drop_down->property("count").toInt();
        const int chosen = drop_down->property("currentIndex").toInt();
        for (int entry = 0; entry < count; ++entry) {
            // As a user's choice from the list.
            QMetaObject::invokeMethod(drop_down, "activated", Q_ARG(int, entry));
            QStringList cut;
            QString shown_text;
            qreal painted = 0, box = 0;
            at_next_frame([&] {
                cut = zov::testing::cut_texts(rows, QRectF(QPointF(), QSizeF(GetParam().area())), {});
                auto* text = drop_down->property("contentItem").value<QQuickItem*>();
                shown_text = text->property("text").toString();
                painted = text->property("implicitWidth").toReal();
                box = text->width();
            });
            EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
            EXPECT_LE(painted, box + 1) << shown_text.toStdString();
            if (drop_down == drop_downs.front())
                EXPECT_FALSE(
                    zov::testing::save_screenshot(
                        *window,
                        shot_name("preferences_mode").replace(".png", QStringLiteral("_%1.png").arg(entry)))
                        .isEmpty());
        }
        QMetaObject::invokeMethod(drop_down, "activated", Q_ARG(int, chosen));
    }
}

// Turned to, the launch page shows its first control's focus before any key; Tab goes on to the next.
TEST_P(views_at_1280, the_launch_pages_first_control_shows_its_focus_from_the_start) {
    QQuickItem* start = shown("startButton");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->activeFocusItem() == start; }, busy_machine_ms));
    EXPECT_TRUE(start->property("visualFocus").toBool());
    EXPECT_FALSE(zov::testing::save_screenshot(*window, shot_name("launch_focus")).isEmpty());
    zov::testing::view_rig::key(*window, Qt::Key_Tab);
    EXPECT_EQ(window->activeFocusItem(), item("openButton"));
    // Shown anew behind another window (as behind the release notes at start), then turned to.
    QQuickWindow other;
    other.resize(200, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, busy_machine_ms));
    back_end->apply_current_state(APP_STATE::RUN_ZOV);
    back_end->apply_current_state(APP_STATE::LAUNCH);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return item("startButton") != nullptr && item("startButton") != start; }, busy_machine_ms));
    other.hide();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, busy_machine_ms));
    QQuickItem* again = item("startButton");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->activeFocusItem() == again && again->property("visualFocus").toBool(); },
        busy_machine_ms))
        << (window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "nothing");
}

// A question shows its focus on its first button from its first frame: its default, or its "No"
// where it would start something on the device. Return pressed before it was seen, held and
// released, and Space held, press nothing, nor anything beneath; a fresh Return presses that button.
TEST_P(views_at_1280, a_questions_first_button_shows_its_focus_and_takes_no_key_from_before) {
    struct question_case {
        const char* title;
        zov3_qml_cpp::prompt_keys keys;
        const char* first;
        const char* answer;
    };
    const question_case cases[] = {
        {"Closing File", {.escape = zov3_qml_cpp::prompt_button::tertiary}, "promptPrimary", "yes"},
        {"Upload Available",
         {.escape = zov3_qml_cpp::prompt_button::secondary, .deliberate = true},
         "promptSecondary",
         "no"},
    };
    ASSERT_NE(shown("startButton"), nullptr);
    for (const question_case& c : cases) {
        SCOPED_TRACE(c.title);
        QStringList ran;
        back_end->prompt().show(
            QLatin1String(c.title), QStringLiteral("Choose."), QStringLiteral("Yes"), QStringLiteral("No"),
            QStringLiteral("Cancel"), [&] { ran << "yes"; }, [&] { ran << "no"; }, [&] { ran << "cancel"; },
            c.keys);
        // Return and Space, pressed before a frame has shown the question.
        const std::pair<Qt::Key, QString> held_keys[] = {{Qt::Key_Return, QStringLiteral("\r")},
                                                         {Qt::Key_Space, QStringLiteral(" ")}};
        for (const auto& [key, text] : held_keys) {
            QKeyEvent early(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(window, &early);
        }
        QQuickItem* title = shown("promptTitle");
        ASSERT_NE(title, nullptr);
        QQuickItem* first = item(c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(at_next_frame([&] {
            EXPECT_EQ(window->activeFocusItem(), first);
            EXPECT_TRUE(first->property("visualFocus").toBool());
        }));
        at_next_frame();
        EXPECT_FALSE(
            zov::testing::save_screenshot(
                *window, shot_name(c.keys.deliberate ? "question_focus_deliberate" : "question_focus"))
                .isEmpty());
        // Held on: they repeat, then are let go.
        for (const auto& [key, text] : held_keys) {
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, text, true);
                QCoreApplication::sendEvent(window, &held);
                QKeyEvent let_go(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
                QCoreApplication::sendEvent(window, &let_go);
            }
        }
        for (const auto& [key, text] : held_keys) {
            QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(window, &released);
        }
        EXPECT_TRUE(ran.isEmpty());
        EXPECT_TRUE(back_end->prompt().active());
        EXPECT_EQ(back_end->current_state(), APP_STATE::LAUNCH);
        zov::testing::view_rig::key(*window, Qt::Key_Return);
        EXPECT_EQ(ran, QStringList{QLatin1String(c.answer)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !back_end->prompt().active(); }, busy_machine_ms));
    }
}

// The menu bar is heard by its name and each title as the entry that opens its menu, also once a
// screen reader has started and Qt Quick Controls has set the titles' roles anew.
TEST_P(views_at_1280, the_menus_are_heard_as_menus_by_their_names) {
    QQuickItem* bar = shown("menuBar");
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* heard_bar = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(heard_bar, nullptr);
    EXPECT_FALSE(heard_bar->text(QAccessible::Name).isEmpty());
    for (const char* name : {"menuZovTitle", "menuFileTitle", "menuToolsTitle", "menuHelpTitle"}) {
        QQuickItem* title = shown(name);
        ASSERT_NE(title, nullptr) << name;
        // What Qt Quick Controls does as a screen reader starts: the title's role becomes its own.
        for (QObject* attached : title->children())
            if (attached->inherits("QQuickAccessibleAttached"))
                attached->setProperty("role", int(QAccessible::MenuBar));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(title);
        ASSERT_NE(heard, nullptr) << name;
        EXPECT_EQ(heard->role(), QAccessible::MenuItem) << name;
        EXPECT_FALSE(heard->text(QAccessible::Name).isEmpty()) << name;
    }
    const QStringList findings = zov::testing::audit_access(*window);
    EXPECT_TRUE(findings.isEmpty()) << findings.join("\n").toStdString();
}

// With no download service named, the update check at start has nowhere to look: no error.
TEST_P(views_at_1280, a_start_without_a_download_service_prints_no_error) {
    ASSERT_NE(shown("startButton"), nullptr);
    for (const QString& line : log.messages())
        EXPECT_FALSE(line.startsWith(QLatin1String("warning")) &&
                     (line.contains(QLatin1String("ERROR")) || line.contains(QLatin1String("download"))))
            << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(screens_1280, views_at_1280,
                         ::testing::ValuesIn(zov::testing::checked_screens(1280)),
                         [](const auto& info) { return info.param.name(); });

// The simulated devices listed: the arrow keys move through them as Tab does.
class device_list_at_1280 : public views_at_1280 {
protected:
    device_list_at_1280() { demo_mode = true; }
};

TEST_P(device_list_at_1280, the_arrow_keys_move_from_device_to_device) {
    back_end->new_file_clicked(); // "Start a new ZOV File"
    // Every simulated device listed, so that none arriving later moves the rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("device_6") != nullptr; }, busy_machine_ms));
    const auto focused = [&] {
        const QQuickItem* now = window->activeFocusItem();
        return now ? now->objectName() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == QLatin1String("device_0"); }, busy_machine_ms))
        << focused().toStdString();
    const struct {
        Qt::Key key;
        const char* lands_on;
    } moves[] = {{Qt::Key_Down, "device_1"},
                 {Qt::Key_Down, "device_2"},
                 {Qt::Key_Up, "device_1"},
                 {Qt::Key_Up, "device_0"},
                 {Qt::Key_Up, "device_0"}};
    for (const auto& move : moves) {
        zov::testing::view_rig::key(*window, move.key);
        EXPECT_EQ(focused(), QLatin1String(move.lands_on));
    }
    zov::testing::view_rig::key(*window, Qt::Key_Down);
    EXPECT_FALSE(zov::testing::save_screenshot(*window, shot_name("device_list_arrows")).isEmpty());
    EXPECT_EQ(back_end->current_state(), APP_STATE::RUN_ZOV);
}

INSTANTIATE_TEST_SUITE_P(screens_1280, device_list_at_1280,
                         ::testing::ValuesIn(zov::testing::checked_screens(1280)),
                         [](const auto& info) { return info.param.name(); });

} // namespace
} // namespace zov3_app
