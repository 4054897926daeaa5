// The wizard with the keyboard only: after the program starts, Tab, Backtab,
// Space and Return take a user from the release notes through discovery,
// connection, configuration and microphone to the end of the measurement; on
// the way, F10 and Alt with a menu's letter open the menus.

#include <gtest/gtest.h>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/program_driver.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;

// Moves the focus to the control named `name` with Tab and presses `key` on it. Tab passes over a
// disabled control, so it first waits until the control takes input (a busy machine is slow to).
::testing::AssertionResult press_on(program_driver& program, const QString& name, Qt::Key key) {
    if (!program.wait_for(name, 60s))
        return ::testing::AssertionFailure() << name.toStdString() << " never shows";
    if (!program.wait_property(name, QStringLiteral("enabled"), true, 60s))
        return ::testing::AssertionFailure() << name.toStdString() << " never takes input";
    if (!program.tab_to(name))
        return ::testing::AssertionFailure() << "Tab never reaches " << name.toStdString();
    if (!program.key(key))
        return ::testing::AssertionFailure() << "no key press on " << name.toStdString();
    return ::testing::AssertionSuccess();
}

TEST(keyboard_driver, the_wizard_reaches_the_end_of_the_measurement_by_keys_alone) {
    program_driver program(QStringLiteral("keyboard"));
    ASSERT_TRUE(program.connected());
    ASSERT_TRUE(press_on(program, QStringLiteral("releaseNotesClose"), Qt::Key_Space));

    // The menu bar: F10 opens the first menu, Alt and a title's marked letter that menu; Escape closes.
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    ASSERT_TRUE(program.key(Qt::Key_F10));
    ASSERT_TRUE(program.wait_for(QStringLiteral("actionAboutEntry")));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("actionAboutEntry")));
    ASSERT_TRUE(program.key(Qt::Key_F, Qt::AltModifier));
    ASSERT_TRUE(program.wait_for(QStringLiteral("actionOpenEntry")));
    program.screenshot(QStringLiteral("file_menu"));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("actionOpenEntry")));

    ASSERT_TRUE(press_on(program, QStringLiteral("startButton"), Qt::Key_Return));
    program.screenshot(QStringLiteral("launch_start_pressed"));

    ASSERT_TRUE(press_on(program, QStringLiteral("Demo_VLTjc, Corvith VLT jc"), Qt::Key_Return));
    program.screenshot(QStringLiteral("discovery"));

    ASSERT_TRUE(program.wait_property(QStringLiteral("message"), QStringLiteral("text"),
                                      QStringLiteral("Connection Complete"), 60s));
    ASSERT_TRUE(press_on(program, QStringLiteral("continueButton"), Qt::Key_Return));

    ASSERT_TRUE(program.wait_property(QStringLiteral("title"), QStringLiteral("text"),
                                      QStringLiteral("Configuration")));
    program.screenshot(QStringLiteral("configuration"));
    ASSERT_TRUE(press_on(program, QStringLiteral("continue"), Qt::Key_Return));

    ASSERT_TRUE(press_on(program, QStringLiteral("selectMicrophone_0"), Qt::Key_Space));
    program.screenshot(QStringLiteral("microphone_selected"));

    for (int position = 1; position <= 5; ++position) {
        ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus")));
        ASSERT_TRUE(press_on(program, QStringLiteral("continue"), Qt::Key_Return)) << "position " << position;
        ASSERT_TRUE(driver_steps::wait_text_starting(program, QStringLiteral("measureStatus"),
                                                     driver_steps::after_position(position)))
            << "position " << position;
        program.screenshot(QStringLiteral("measured_position_%1").arg(position));
    }
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
