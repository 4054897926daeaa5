#pragma once
// The main window over a real back end in a folder of its own, past the first
// launch; a warning of a view fails the test. GUI thread only.

// Before Qt, whose "slots" keyword this header uses as a name.
#include "tests/support/pals/loopback_transports.h"

#include <memory>

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/start_up.h"
#include "qml_cpp/module/qml_types.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_app {

// Waits are event-driven; the limit only needs to hold on a machine busy with other tests.
inline constexpr int busy_machine_ms = 30000;

class main_window_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The notices file of the source tree; no download host.
        qputenv("ZOV_DATA_DIR", ZOV_SOURCE_DIR);
        qunsetenv("ZOV_DOWNLOAD_HOST");
        zov3_qml_cpp::init_qml_resources();
        settings = std::make_unique<zov::app_settings_controller>(folder.path().toStdString());
        auto& values = settings->load();
        values.is_first_time_launch = false;
        values.is_demo_mode = demo_mode;
        settings->save();
        // The wizard's discovery step searches the simulated devices only.
        back_end = make_back_end(*settings, zov::testing::loopback_transports());
        engine = std::make_unique<QQmlApplicationEngine>();
        load_main_windows(*engine, *back_end);
        for (QObject* root : engine->rootObjects())
            if (root->objectName() == QLatin1String("mainWindow"))
                window = qobject_cast<QQuickWindow*>(root);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, busy_machine_ms));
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

    // As if the program had started in `mode`.
    void set_mode(zov::app_mode mode) {
        back_end->settings().load().is_professional_app_mode = mode;
        back_end->settings().save();
        back_end->settings().in_effect.is_professional_app_mode = mode;
    }

    // The settings' demonstration mode, read by SetUp.
    bool demo_mode = false;
    zov::testing::qt_message_log log;
    QTemporaryDir folder;
    std::unique_ptr<zov::app_settings_controller> settings;
    std::unique_ptr<zov3_qml_cpp::back_end> back_end;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

} // namespace zov3_app
