// The wizard over the network, demonstration mode off: the generation-3
// processor served by zov-demo-server on 127.0.0.1 (a process of its own) is
// found by the program's real network search, pointed at the server's
// discovery port, and connected; the wizard goes on to its configuration and
// the microphone step, where only a USB measuring microphone would do. And
// the end of the program while that device has stalled.

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The program without demonstration mode, searching the server's discovery port.
program_options served_by(uint16_t discovery_port) {
    program_options options;
    options.demo_mode = false;
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"), QString::number(discovery_port));
    return options;
}

TEST(network_driver, the_served_processor_is_found_connected_and_configured_without_demonstration_mode) {
    device_server server;
    const uint16_t port = server.start(QStringLiteral("processor"));
    ASSERT_NE(port, 0);

    program_driver program(QStringLiteral("network_wizard"), served_by(port));
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    // The served processor, and no simulated device.
    ASSERT_TRUE(program.wait_for(QStringLiteral("Demo_HUXpb, Corvith HUX pb"), 60s));
    EXPECT_FALSE(shown(program, QStringLiteral("device_1")));
    ASSERT_TRUE(connect_to(program, QStringLiteral("Demo_HUXpb, Corvith HUX pb"), QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    program.screenshot(QStringLiteral("configuration"));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));

    // Without demonstration mode only a plugged-in measuring microphone is offered; this machine has none.
    ASSERT_TRUE(program.wait_for(QStringLiteral("noMicrophone"), 60s));
    EXPECT_FALSE(shown(program, QStringLiteral("selectMicrophone_0")));
    program.screenshot(QStringLiteral("microphone_step"));
    EXPECT_EQ(program.quit(), 0);
}

// The served processor stops answering while its equalization is being
// reset: the system's request to end takes the program down within its bound
// (3 s) rather than leaving it waiting, windows gone, on the device's reads.
TEST(network_driver, a_termination_signal_ends_the_program_within_its_bound_while_the_device_has_stalled) {
    device_server server;
    const uint16_t port = server.start(QStringLiteral("processor"));
    ASSERT_NE(port, 0);
    program_driver program(QStringLiteral("network_stalled_quit"), served_by(port));
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("resetEqualizationButton")));
    ASSERT_TRUE(
        connect_to(program, QStringLiteral("Demo_HUXpb, Corvith HUX pb"), QStringLiteral("promptPrimary")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Warning")));
    server.stall();
    // Continue: the removal starts and waits on the device.
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptPrimary")));
    program.screenshot(QStringLiteral("removing_from_a_stalled_device"));

    QElapsedTimer ending;
    ending.start();
    EXPECT_EQ(program.quit(), 0);
    // The bound, and room for the optimised program to take itself apart.
    EXPECT_LT(ending.elapsed(), 3000 + 5000);
    EXPECT_TRUE(program.log().contains(QStringLiteral("quitting anyway")));
}

// The served processor drops the data terminal's idle connection, as a device that restarts does,
// and takes a new one at once: the next command is answered, and nothing is asked.
TEST(network_driver, the_data_terminal_answers_the_next_command_after_the_device_dropped_its_connection) {
    device_server server;
    const uint16_t port = server.start(QStringLiteral("processor"));
    ASSERT_NE(port, 0);
    program_driver program(QStringLiteral("network_terminal"), served_by(port));
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("menuToolsTitle")));
    ASSERT_TRUE(program.key(Qt::Key_Down));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(
        connect_to(program, QStringLiteral("Demo_HUXpb, Corvith HUX pb"), QStringLiteral("commandLine")));
    ASSERT_TRUE(program.type(QStringLiteral("commandLine"), QStringLiteral("Z1VOL?;")));
    ASSERT_TRUE(program.click(QStringLiteral("send")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("received"), QStringLiteral("Z1VOL-30;")));

    ASSERT_TRUE(server.close_connection());
    ASSERT_TRUE(program.type(QStringLiteral("commandLine"), QStringLiteral("Z1MUT?;")));
    ASSERT_TRUE(program.click(QStringLiteral("send")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("received"), QStringLiteral("Z1MUT0;")));
    EXPECT_FALSE(shown(program, QStringLiteral("promptPrimary")));
    program.screenshot(QStringLiteral("answered_after_the_drop"));
    ASSERT_TRUE(program.click(QStringLiteral("back")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("Demo_HUXpb, Corvith HUX pb"), 60s));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
