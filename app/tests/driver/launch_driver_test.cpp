// The program in its own process, as a user starts it in demonstration mode:
// past the release notes it shows the launch page, and asked by the system to
// end, it ends with exit code 0.

#include <gtest/gtest.h>

#include "tests/support/app/program_driver.h"

namespace zov3_app {
namespace {

using zov::testing::program_driver;

TEST(launch_driver, the_program_starts_at_the_launch_page_and_quits_with_0) {
    program_driver program(QStringLiteral("launch"));
    ASSERT_TRUE(program.connected());
    ASSERT_TRUE(program.wait_for(QStringLiteral("releaseNotes")));
    program.screenshot(QStringLiteral("release_notes"));
    const QJsonObject windows = program.windows();
    ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    EXPECT_TRUE(program.find(QStringLiteral("mainWindow")).value(QStringLiteral("found")).toBool());
    EXPECT_FALSE(program.find(QStringLiteral("releaseNotes")).value(QStringLiteral("found")).toBool());
    EXPECT_FALSE(program.screenshot(QStringLiteral("launch")).isEmpty());
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
