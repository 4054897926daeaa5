// Firmware Update on the generation-3 processor served by zov-demo-server on
// 127.0.0.1, demonstration mode off. The processor updates itself online and
// takes no update file: the program says so plainly instead of asking for a
// file, blames nothing, and its status line never claims an update.

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

TEST(firmware_driver, the_processor_is_told_to_take_no_update_file_and_the_tool_goes_home) {
    device_server server;
    const uint16_t port = server.start(QStringLiteral("processor"));
    ASSERT_NE(port, 0);
    program_options options;
    options.demo_mode = false;
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"), QString::number(port));
    program_driver program(QStringLiteral("firmware_processor"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("firmwareUpdateButton")));
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("promptPrimary")));
    EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Firmware Update")));
    EXPECT_EQ(text_of(program, QStringLiteral("promptMessage")),
              QStringLiteral("The HUX pb takes no firmware update from a file. Demo_HUXpb was not changed."));
    EXPECT_FALSE(shown(program, QStringLiteral("promptSecondary")));
    EXPECT_EQ(text_of(program, QStringLiteral("statusMessage")), QStringLiteral("Demo_HUXpb HUX pb Corvith"));
    program.screenshot(QStringLiteral("no_file_update"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
