// Quitting while a tool drives the device, by the menu or the window's close
// button (both ask go_to_quit) or by the system's request to end: the program
// puts the device back, with the same clean-up as Home, before it ends. The
// simulated processor is served over TCP on 127.0.0.1 and the commands it
// received are read back.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/engine_session.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "device/demo/demo_receiver.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/workflow_controllers.h"
#include "qml_cpp/screens/qquick_measure_screen.h"
#include "tests/support/pals/demo_device_server.h"
#include "tests/support/pals/loopback_transports.h"
#include "tests/support/qt/view_rig.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::view_rig;

enum class quit_road { menu_or_window, signal };

class QuitCleanUp : public ::testing::TestWithParam<quit_road> {
protected:
    void SetUp() override { (void)zov::integration::data_folder(); }

    zov::testing::demo_device_server server{
        std::shared_ptr<zov::device_shim::device_shim>(
            zov::device_shim::device_shim_vltjc::make_shim("VLT_kc_demo.json", true, false)),
        {}};
    QTemporaryDir folder;
};

TEST_P(QuitCleanUp, QuitDuringQuickMeasureEndsTheRunAndPutsTheDeviceBackBeforeTheEnd) {
    zov::integration::engine_session session(false, zov::testing::loopback_transports(server.discovery_port()));
    ASSERT_TRUE(session.open("HUX pb"));
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    back_end b(std::move(options));
    b.set_connection(session.holder);
    b.set_microphone(zov::integration::demonstration_microphone());
    b.set_current_quick_measure_state(QUICK_MEASURE_STATE::QUICK_MEASURE);
    auto* screen = qobject_cast<qquick_measure_screen*>(b.run_quick_measure_controller()->quick_measure_screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(b.current_screen(), screen);
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->start_button()->enabled(); }, std::chrono::minutes(1)));

    server.record_commands();
    screen->start_button()->invoke_action();
    // Sweeping: a curve has been drawn.
    ASSERT_TRUE(view_rig::wait_until([&] { return screen->pin_button()->enabled(); }, std::chrono::minutes(1)));
    ASSERT_FALSE(screen->busy());

    QElapsedTimer waited;
    waited.start();
    if (GetParam() == quit_road::menu_or_window)
        // The window stays until the device is back; the program then ends.
        EXPECT_FALSE(b.go_to_quit());
    else
        b.quit_after_leaving();
    ASSERT_TRUE(view_rig::wait_until([&] { return b.current_state() == APP_STATE::CLOSING; },
                                     std::chrono::seconds(30)));
    // Within the bound: the clean-up ran, not the give-up.
    EXPECT_LT(waited.elapsed(), back_end::clean_up_bound_ms);
    EXPECT_EQ(b.connection, nullptr);
    const auto received = server.commands();
    // The run's exit commands hand the device back its own control.
    EXPECT_NE(std::find(received.begin(), received.end(), "CTRL00"), received.end())
        << "received " << received.size() << " commands";
}

INSTANTIATE_TEST_SUITE_P(Roads, QuitCleanUp, ::testing::Values(quit_road::menu_or_window, quit_road::signal),
                         [](const auto& info) {
                             return std::string(info.param == quit_road::menu_or_window ? "MenuOrWindow"
                                                                                         : "Signal");
                         });

} // namespace
} // namespace zov3_qml_cpp
