// The auto-save on a slow disk and under steady editing. While an auto-save write is held (as a hung
// disk holds it) the window goes on answering: the work closes, and the held write let go does not
// bring the closed work back. A Level changed on and on, never resting, is auto-saved while the
// changes go on, so a kill then loses only the last seconds: the next start offers a level of them.

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;
using driver_steps::hold_auto_saves;

TEST(autosave_driver, the_window_answers_while_an_auto_save_is_held_and_what_it_closed_stays_closed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    program_driver program(QStringLiteral("autosave_held"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_EQ(hold_auto_saves(program, true), 0);
    // The first position measured is auto-saved: that write is held.
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1));
    ASSERT_TRUE(program.wait_until(
        "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 60s));
    EXPECT_FALSE(QFile::exists(auto_save));

    // File > Close, No: the work goes and the launch page shows while the write is still held.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4)); // Open, Save, Save As, Close
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    EXPECT_GT(hold_auto_saves(program), 0) << "the write was let go before the window answered";
    program.screenshot(QStringLiteral("closed_while_held"));

    ASSERT_GE(hold_auto_saves(program, false), 0);
    // The end waits for the write let go, which finds its work closed and deletes what it wrote.
    EXPECT_EQ(program.quit(), 0);
    EXPECT_FALSE(QFile::exists(auto_save));
}

TEST(autosave_driver, a_level_changed_steadily_then_a_kill_offers_a_level_of_the_last_seconds) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.professional = true;
    options.size = QSize(1280, 1600);
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    double before = 0.0, raised = 0.0;
    {
        program_driver program(QStringLiteral("autosave_steady"), options);
        ASSERT_NO_FATAL_FAILURE(driver_steps::measure_then_open_levels(program));

        // A level at rest is auto-saved.
        before = nudge_slider(program, QStringLiteral("Level"), 1);
        ASSERT_TRUE(program.wait_until(
            "the auto-saved level", [&] { return saved_level_offset(auto_save) == before; }, 60s));
        raised = nudge_slider(program, QStringLiteral("Level"), 1);
        ASSERT_GT(raised, before);

        // Then changed on and on, one step up and down again, never back to the level auto-saved:
        // the auto-save follows while the changes go on (no rest of the input ever lets it). A click
        // takes tens of milliseconds: the changes go on far longer than a rest before it follows.
        bool followed = false;
        for (int change = 0; change < 3000 && !followed; ++change) {
            ASSERT_TRUE(program.click(change % 2 ? QStringLiteral("Decrease Level")
                                                 : QStringLiteral("Increase Level")));
            followed = saved_level_offset(auto_save) >= raised;
        }
        ASSERT_TRUE(followed) << "the auto-save still holds " << saved_level_offset(auto_save);
        program.kill();
    }
    const double kept_level = saved_level_offset(auto_save);
    EXPECT_GE(kept_level, raised);

    program_driver program(QStringLiteral("autosave_steady_offered"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    program.screenshot(QStringLiteral("offer"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Save
    const QString kept = home.filePath(QStringLiteral("kept.zov3"));
    ASSERT_TRUE(save_in_dialog(program, kept));
    EXPECT_TRUE(program.wait_until(
        "the kept level", [&] { return saved_level_offset(kept) == kept_level; }, 60s));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
