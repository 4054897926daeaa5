// The launch page's tools in demonstration mode, each the whole way a user
// goes in the program's own process: the quick measurement of the simulated
// processor, its equalization reset, the data terminal talking to it, and
// the firmware update and pairing tool, which offer no simulated device.

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The simulated processor as discovery lists it (friendly name, brand and model), and its name.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");
const QString processor_name = QStringLiteral("Demo_HUXpb");

TEST(tools_driver, quick_measure_sweeps_the_simulated_processor_and_pins_a_curve) {
    program_driver program(QStringLiteral("quick_measure"));
    ASSERT_TRUE(to_launch(program));
    program.screenshot(QStringLiteral("launch"));
    ASSERT_TRUE(program.click(QStringLiteral("quickMeasureButton")));
    ASSERT_TRUE(connect_to(program, processor, QStringLiteral("selectMicrophone_0")));
    program.screenshot(QStringLiteral("microphone"));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("start"), 60s));
    EXPECT_TRUE(wait_text(program, QStringLiteral("quickDevice"), processor_name));
    program.screenshot(QStringLiteral("quick_measure"));

    ASSERT_TRUE(program.click(QStringLiteral("start")));
    // Pinning is offered once a sweep's curve is drawn.
    ASSERT_TRUE(program.click(QStringLiteral("pin"), 90s));
    program.screenshot(QStringLiteral("curve_pinned"));
    ASSERT_TRUE(program.click(QStringLiteral("stop")));
    // Stopped: nothing to pin or clear until the next run's curve.
    ASSERT_TRUE(program.wait_property(QStringLiteral("pin"), QStringLiteral("enabled"), false));
    program.screenshot(QStringLiteral("stopped"));
    ASSERT_TRUE(program.click(QStringLiteral("start"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("clearSnapshot"), 90s));
    program.screenshot(QStringLiteral("running_again_cleared"));
    ASSERT_TRUE(program.click(QStringLiteral("stop")));
    ASSERT_TRUE(program.wait_property(QStringLiteral("start"), QStringLiteral("enabled"), true));
    EXPECT_EQ(program.quit(), 0);
}

TEST(tools_driver, reset_equalization_removes_the_correction_after_the_warning_and_returns_home) {
    program_driver program(QStringLiteral("reset_equalization"));
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("resetEqualizationButton")));
    ASSERT_TRUE(connect_to(program, processor, QStringLiteral("promptPrimary")));
    EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Warning")));
    EXPECT_TRUE(wait_text(program, QStringLiteral("resetStatus"), processor_name));
    program.screenshot(QStringLiteral("warning"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(
        wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("ZOV Settings Removed."), 120s));
    program.screenshot(QStringLiteral("removed"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    program.screenshot(QStringLiteral("back_home"));
    EXPECT_EQ(program.quit(), 0);
}

TEST(tools_driver, the_data_terminal_sends_a_command_and_shows_the_processors_answer) {
    program_driver program(QStringLiteral("data_terminal"));
    ASSERT_TRUE(to_launch(program));
    // Tools, then Data Terminal, from the menu bar.
    ASSERT_TRUE(program.click(QStringLiteral("menuToolsTitle")));
    program.screenshot(QStringLiteral("tools_menu"));
    // Its one entry, Data Terminal, chosen by the keyboard.
    ASSERT_TRUE(program.key(Qt::Key_Down));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(connect_to(program, processor, QStringLiteral("commandLine")));
    EXPECT_TRUE(wait_text(program, QStringLiteral("terminalDevice"), processor_name));
    program.screenshot(QStringLiteral("terminal"));

    ASSERT_TRUE(program.type(QStringLiteral("commandLine"), QStringLiteral("Z1VOL?;")));
    ASSERT_TRUE(program.click(QStringLiteral("send")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("received"), QStringLiteral("Z1VOL-30;")));
    program.screenshot(QStringLiteral("answer"));
    // Return sends as well.
    ASSERT_TRUE(program.type(QStringLiteral("commandLine"), QStringLiteral("Z1MUT?;")));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(wait_text(program, QStringLiteral("received"), QStringLiteral("Z1MUT0;")));
    ASSERT_TRUE(program.click(QStringLiteral("clear")));
    EXPECT_TRUE(text_of(program, QStringLiteral("received")).isEmpty());
    program.screenshot(QStringLiteral("cleared"));

    ASSERT_TRUE(program.click(QStringLiteral("back")));
    ASSERT_TRUE(program.wait_for(processor, 60s));
    program.screenshot(QStringLiteral("discovery_again"));
    EXPECT_EQ(program.quit(), 0);
}

// Flashing and pairing need a real unit on USB or HID: the simulated devices
// are not offered, and Back leads home.
TEST(tools_driver, firmware_update_and_pairing_offer_no_simulated_device) {
    program_driver program(QStringLiteral("firmware_and_pairing"));
    ASSERT_TRUE(to_launch(program));
    for (const char* button : {"firmwareUpdateButton", "pairingToolButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(program.click(QString::fromLatin1(button)));
        ASSERT_TRUE(program.wait_for(QStringLiteral("searching")));
        // Long enough for the simulated devices to be listed anywhere else.
        QThread::sleep(3);
        EXPECT_FALSE(shown(program, QStringLiteral("device_0")));
        EXPECT_FALSE(shown(program, processor));
        program.screenshot(QString::fromLatin1(button) + QStringLiteral("_discovery"));
        ASSERT_TRUE(program.click(QStringLiteral("backButton")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    }
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
