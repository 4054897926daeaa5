// A crash in the middle of the wizard: the five positions measured in
// demonstration mode, the program killed (SIGKILL) at the next step, started
// again on the same folders; its offer of the auto-saved work is saved to a
// file, which reopens with the measurements back. (The auto-save is written
// when the step changes, so positions measured within the measuring step are
// not in it.)

#include <QFile>
#include <QTemporaryDir>

#include "app/tests/driver/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The simulated processor as discovery lists it: friendly name, brand and model.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

// Waits until the measurement asks for position `index` to be measured.
bool wait_position(program_driver& program, int index) {
    return wait_text(program, QStringLiteral("measureStatus"),
                     QStringLiteral("Measuring from position %1").arg(index), 180s);
}

TEST(recovery_driver, work_killed_after_measuring_is_offered_again_and_reopens_measured) {
    // Both runs share the user's folders.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    {
        program_driver program(QStringLiteral("recovery_before"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(program.click(QStringLiteral("startButton")));
        ASSERT_TRUE(connect_to(program, processor, QStringLiteral("pages")));
        ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
        program.screenshot(QStringLiteral("configuration"));
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0"), 60s));
        program.screenshot(QStringLiteral("microphone"));
        ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
        for (int position = 1; position <= 5; ++position) {
            ASSERT_TRUE(wait_position(program, position));
            program.screenshot(QStringLiteral("position_%1").arg(position));
            ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        }
        // Past the measurement, the next step's change wrote the auto-save.
        ASSERT_TRUE(program.wait_for(QStringLiteral("reviewPages"), 180s));
        program.screenshot(QStringLiteral("measured"));
        program.kill();
    }

    program_driver program(QStringLiteral("recovery_after"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    program.screenshot(QStringLiteral("offer"));
    // Save: the file dialog takes a name typed as a user types it, and Return.
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    // The dialog opens in the home folder; a name no entry there begins with, so no completion pops up.
    const QString kept = home.filePath(QStringLiteral("recovered.zov3"));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("save_dialog"));
    ASSERT_TRUE(program.type(QStringLiteral("fileNameEdit"), QStringLiteral("recovered.zov3")));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_0"), 60s));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(shown(program, QStringLiteral("recovered")));
    program.screenshot(QStringLiteral("saved_and_listed"));

    // Opened from the recent files and connected again, the wizard goes on past the measuring (to
    // the speaker selection, or on to the review when the calculation had gone that far), asking for
    // no position again: the measurements are back.
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    const QString reached = advance_to_any(
        program, {QStringLiteral("pages"), QStringLiteral("summaryHeading")},
        {processor, QStringLiteral("continueButton"), QStringLiteral("selectMicrophone_0")}, 120s);
    ASSERT_FALSE(reached.isEmpty());
    EXPECT_FALSE(shown(program, QStringLiteral("measureStatus")));
    program.screenshot(QStringLiteral("reopened_past_measuring"));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
