// Each tool of the launch page entered three times in a row in demonstration
// mode, each visit taken as far as the simulated processor lets it go: a tool
// entered again shows its first step's view, never the one it was left at
// (the driver fails the run on any QML warning the program prints).

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

constexpr int visits = 3;

// The tool's discovery, told by its introduction (its search may be over before a look finds it).
bool at_discovery(program_driver& program, const QString& introduction) {
    return wait_text(program, QStringLiteral("message"), introduction);
}

// Home, through the menu's shortcut.
bool go_home(program_driver& program) {
    return program.key(Qt::Key_Left, Qt::AltModifier) && program.wait_for(QStringLiteral("startButton"));
}

TEST(tools_again_driver, quick_measure_reset_and_terminal_show_their_first_step_on_every_visit) {
    program_driver program(QStringLiteral("tools_again"));
    ASSERT_TRUE(to_launch(program));
    for (int visit = 1; visit <= visits; ++visit) {
        SCOPED_TRACE(visit);
        // Quick Measure up to its graph.
        ASSERT_TRUE(program.click(QStringLiteral("quickMeasureButton")));
        ASSERT_TRUE(at_discovery(program, QStringLiteral("To get started with Quick Measure")));
        EXPECT_FALSE(shown(program, QStringLiteral("start")));
        ASSERT_TRUE(connect_to(program, processor, QStringLiteral("selectMicrophone_0")));
        ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
        // Prepared: Start takes input (a preparing screen is not left).
        ASSERT_TRUE(program.wait_property(QStringLiteral("start"), QStringLiteral("enabled"), true, 60s));
        program.screenshot(QStringLiteral("quick_measure_%1").arg(visit));
        ASSERT_TRUE(go_home(program));

        // Reset Equalization up to its end.
        ASSERT_TRUE(program.click(QStringLiteral("resetEqualizationButton")));
        ASSERT_TRUE(at_discovery(program, QStringLiteral("wish to remove")));
        EXPECT_FALSE(shown(program, QStringLiteral("resetStatus")));
        ASSERT_TRUE(connect_to(program, processor, QStringLiteral("promptPrimary")));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Warning")));
        ASSERT_TRUE(answer_prompt(program));
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("ZOV Settings Removed."), 120s));
        program.screenshot(QStringLiteral("reset_%1").arg(visit));
        ASSERT_TRUE(answer_prompt(program));
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));

        // The data terminal up to its command line, then back through its discovery.
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("menuToolsTitle"), 1));
        ASSERT_TRUE(at_discovery(program, QStringLiteral("wish to control")));
        EXPECT_FALSE(shown(program, QStringLiteral("commandLine")));
        ASSERT_TRUE(connect_to(program, processor, QStringLiteral("commandLine")));
        program.screenshot(QStringLiteral("terminal_%1").arg(visit));
        ASSERT_TRUE(program.click(QStringLiteral("back")));
        ASSERT_TRUE(program.wait_for(processor, 60s));
        ASSERT_TRUE(program.click(QStringLiteral("backButton")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));

        // Flashing and pairing find no simulated device: their discovery, and back.
        const struct {
            const char* button;
            const char* introduction;
        } empty_tools[] = {{"firmwareUpdateButton", "To perform a firmware update"},
                           {"pairingToolButton", "wish to pair"}};
        for (const auto& tool : empty_tools) {
            SCOPED_TRACE(tool.button);
            ASSERT_TRUE(program.click(QString::fromLatin1(tool.button)));
            ASSERT_TRUE(at_discovery(program, QString::fromLatin1(tool.introduction)));
            ASSERT_TRUE(program.click(QStringLiteral("backButton")));
            ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
        }
    }
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
