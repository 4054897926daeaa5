// The wizard over the network, demonstration mode off: the generation-3
// processor served by zov-demo-server on 127.0.0.1 (a process of its own) is
// found by the program's real network search, pointed at the server's
// discovery port, and connected; the wizard goes on to its configuration and
// the microphone step, where only a USB measuring microphone would do.

#include "app/tests/driver/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

TEST(network_driver, the_served_processor_is_found_connected_and_configured_without_demonstration_mode) {
    device_server server;
    const uint16_t port = server.start(QStringLiteral("processor"));
    ASSERT_NE(port, 0);

    program_options options;
    options.demo_mode = false;
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"), QString::number(port));
    program_driver program(QStringLiteral("network_wizard"), options);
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

} // namespace
} // namespace zov3_app
