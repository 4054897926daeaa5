// Before Qt, whose "slots" keyword these headers use as a name.
#include "tests/support/lib/demo_document.h"
#include "tests/support/pals/loopback_transports.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <QKeySequence>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/start_up.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/test_artefacts.h"

namespace zov3_app {
namespace {

using zov3_qml_cpp::APP_STATE;
using zov3_qml_cpp::RUN_ZOV_STATE;

// The visible item named `name` under `under` (the popups' overlay included), or null. A hidden
// item hides all below it, so its subtree is skipped.
QQuickItem* find_visible(QQuickItem* under, const QString& name) {
    if (!under->isVisible())
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (QQuickItem* child : under->childItems())
        if (QQuickItem* found = find_visible(child, name))
            return found;
    return nullptr;
}

// The main window over a real back end in a folder of its own, past the first launch.
class main_window : public ::testing::Test {
protected:
    void SetUp() override {
        // The notices file of the source tree; no download host.
        qputenv("ZOV_DATA_DIR", ZOV_SOURCE_DIR);
        qunsetenv("ZOV_DOWNLOAD_HOST");
        zov3_qml_cpp::init_qml_resources();
        settings = std::make_unique<zov::app_settings_controller>(folder.path().toStdString());
        settings->load().is_first_time_launch = false;
        settings->save();
        // The wizard's discovery step searches the simulated devices only.
        back_end = make_back_end(*settings, zov::testing::loopback_transports());
        engine = std::make_unique<QQmlApplicationEngine>();
        load_main_windows(*engine, *back_end);
        for (QObject* root : engine->rootObjects())
            if (root->objectName() == QLatin1String("mainWindow"))
                window = qobject_cast<QQuickWindow*>(root);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 1000));
    }
    void TearDown() override {
        engine.reset();
        back_end.reset();
        qunsetenv("ZOV_DATA_DIR");
        for (const QString& line : log.messages())
            EXPECT_FALSE(line.startsWith(QStringLiteral("warning")) &&
                         (line.contains(QStringLiteral("qrc:/")) || line.contains(QStringLiteral(".qml"))))
                << line.toStdString();
    }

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
        return QTest::qWaitFor([&] { return item(name) != nullptr; }, 5000);
    }
    void set_mode(zov::app_mode mode) {
        back_end->settings().load().is_professional_app_mode = mode;
        back_end->settings().save();
    }
    void trigger(const char* name) const {
        QMetaObject::invokeMethod(action(name), "trigger");
        QCoreApplication::processEvents();
    }
    // The named item of the window or its overlays, once it shows.
    QQuickItem* shown(const char* name) const {
        QQuickItem* found = nullptr;
        const bool seen = QTest::qWaitFor([&] {
            found = item(name);
            return found != nullptr;
        });
        EXPECT_TRUE(seen) << name;
        return seen ? found : nullptr;
    }
    void click(QQuickItem* item) const {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene(item->boundingRect().center()).toPoint());
        QCoreApplication::processEvents();
    }
    void screenshot(const char* name) const {
        QTest::qWait(50); // the popups fade in
        EXPECT_FALSE(zov::testing::save_screenshot(*window, QLatin1String(name)).isEmpty());
    }

    zov::testing::qt_message_log log;
    QTemporaryDir folder;
    std::unique_ptr<zov::app_settings_controller> settings;
    std::unique_ptr<zov3_qml_cpp::back_end> back_end;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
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
    for (const char* library : {"- Qt 5", "- spdlog", "- libusb", "- Inter"})
        EXPECT_TRUE(text->property("text").toString().contains(QLatin1String(library))) << library;
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
    screenshot("main_window_licenses.png");
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_license_window(); }));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_about_window(); }));

    // Preferences: the five rows; closing writes the settings.
    trigger("actionPreferences");
    EXPECT_TRUE(windows->show_preferences());
    QQuickItem* rows = shown("preferencesRows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->property("count").toInt(), 5);
    screenshot("main_window_preferences.png");
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->show_preferences(); }));

    // Supported Devices: the registered models of the engine library.
    trigger("actionSupportedDevices");
    EXPECT_TRUE(windows->window_supported_devices()->property("shown").toBool());
    ASSERT_NE(shown("supportedDevicesTitle"), nullptr);
    // The first logo has the focus: the arrow key moves to the next, Return picks it.
    ASSERT_NE(shown("brandVeltrane"), nullptr);
    QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return windows->window_supported_devices()->devices()->rowCount() > 0; }));
    screenshot("main_window_supported_devices.png");
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !windows->window_supported_devices()->property("shown").toBool(); }));

    // Check for Updates with no download service configured says so.
    trigger("actionCheckForUpdates");
    EXPECT_TRUE(QTest::qWaitFor([&] { return back_end->prompt().active(); }));
    EXPECT_EQ(back_end->prompt().title(), "Unable to Check for Updates");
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
    // At the launch page: About and Home act, Save has nothing to act on.
    struct key {
        QKeySequence::StandardKey sequence;
        const char* item;
    } keys[] = {{QKeySequence::HelpContents, "actionAbout"},
                {QKeySequence::Back, "actionHome"},
                {QKeySequence::Save, nullptr}};
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    for (const key& k : keys) {
        const int before = total();
        const QKeySequence sequence(k.sequence);
        ASSERT_FALSE(sequence.isEmpty());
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

} // namespace
} // namespace zov3_app

namespace zov3_app {
namespace {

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 1000));
    QQuickItem* start = shown("startButton");
    ASSERT_NE(start, nullptr);
    click(start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return back_end->current_state() == APP_STATE::RUN_ZOV; }));
    QQuickItem* message = shown("message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->property("text").toString().startsWith(QLatin1String("To start using ZOV")))
        << message->property("text").toString().toStdString();
    EXPECT_EQ(back_end->current_screen(), back_end->run_zov_controller()->discovery_screen());
}

} // namespace
} // namespace zov3_app
