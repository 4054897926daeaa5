// A crash in the middle of measuring: three positions measured in
// demonstration mode, the program killed (SIGKILL) while it asks for the
// fourth, started again on the same folders. Its offer of the auto-saved work
// is saved under a name typed without the extension and listed first, while
// the launch page opens no document and the title names none; new work started
// then has no path, so Ctrl+S asks for one rather than replacing the recovered
// file; the recovered file reopens with its incomplete measurement and the
// measuring goes on at the fourth position. Also what a termination signal
// and edits on a step leave for the next start.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

TEST(recovery_driver, measuring_killed_after_three_positions_resumes_at_the_fourth) {
    // Both runs share the user's folders.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    {
        program_driver program(QStringLiteral("recovery_before"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 3));
        program.screenshot(QStringLiteral("asking_for_position_4"));
        // The auto-save written once the third position was measured holds the three.
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 3));
        program.kill();
    }

    program_driver program(QStringLiteral("recovery_after"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    program.screenshot(QStringLiteral("offer"));
    // Save: the file dialog takes a name typed without the extension, and Return.
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("save_dialog"));
    ASSERT_TRUE(
        program.type_over(QStringLiteral("fileNameEdit"), home.filePath(QStringLiteral("recovered"))));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_0"), 60s));
    const QString kept = home.filePath(QStringLiteral("recovered.zov3"));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("recovered"))));
    EXPECT_TRUE(shown(program, QStringLiteral("recovered")));
    EXPECT_FALSE(title_of(program).contains(QStringLiteral("recovered"))) << title_of(program).toStdString();
    program.screenshot(QStringLiteral("saved_and_listed"));
    const QByteArray recovered = digest(kept);

    // New work: it has no path yet, so Ctrl+S asks where to save it.
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    EXPECT_FALSE(title_of(program).contains(QStringLiteral("recovered"))) << title_of(program).toStdString();
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("new_work_save_asks"));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    EXPECT_EQ(digest(kept), recovered);

    // Home, without saving the new work; the recovered file reopens from the recent list.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4)); // Open, Save, Save As, Close
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_0"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                          QStringLiteral("Incomplete Measurements Detected"), 120s));
    program.screenshot(QStringLiteral("incomplete"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    // Connected again and given the microphone, the measuring asks for the fourth position.
    ASSERT_TRUE(advance_to(program, QStringLiteral("selectMicrophone_0"),
                           {demo_processor, QStringLiteral("continueButton")}, 120s));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
    EXPECT_TRUE(wait_position(program, 4));
    program.screenshot(QStringLiteral("resumed_at_position_4"));
    EXPECT_FALSE(text_of(program, QStringLiteral("measureStatus")).contains(QStringLiteral("position 1")));
    EXPECT_EQ(program.quit(), 0);
}

// New work measured at `positions` positions, auto-saved, then the program killed, as a crash.
void measure_then_crash(program_driver& program, const QString& auto_save, int positions) {
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, positions));
    ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, positions));
    program.kill();
}

TEST(recovery_driver, recovered_work_whose_save_is_dismissed_is_offered_again_after_new_work_crashes) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    {
        program_driver program(QStringLiteral("recovery_first_crash"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_then_crash(program, auto_save, 2));
    }
    {
        // Save, then the dialog dismissed; new work starts and auto-saves one position, then a crash.
        program_driver program(QStringLiteral("recovery_dismissed"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        ASSERT_TRUE(program.key(Qt::Key_Escape));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
        program.screenshot(QStringLiteral("dismissed"));
        ASSERT_NO_FATAL_FAILURE(measure_then_crash(program, auto_save, 1));
    }
    {
        program_driver program(QStringLiteral("recovery_offered_again"), options);
        ASSERT_TRUE(to_launch(program));
        const QString kept = home.filePath(QStringLiteral("kept.zov3"));
        ASSERT_TRUE(save_the_offered_work(program, kept));
        // The two positions of the first run, not the one of the run that dismissed them.
        ASSERT_TRUE(program.wait_until(
            "the kept file", [&] { return measured_positions(kept).size() == 2; }, 30s));
        EXPECT_EQ(measured_positions(kept).size(), 2);
        // Then the work of the run that crashed after it.
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        program.screenshot(QStringLiteral("next_offer"));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_EQ(program.quit(), 0);
    }
    // Both answered: nothing is offered any more.
    program_driver program(QStringLiteral("recovery_answered"), options);
    ASSERT_TRUE(to_launch(program));
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    program.screenshot(QStringLiteral("nothing_offered"));
    EXPECT_EQ(program.quit(), 0);
}

// Professional Mode, at Levels: a level raised is auto-saved a moment later (a crash would keep it);
// saved, lowered again and the program asked to end (SIGTERM) at once, the next start offers the
// level as shown. Work reopened and left unchanged, then ended so, leaves nothing to offer.
TEST(recovery_driver, a_level_raised_then_a_termination_signal_is_offered_at_the_next_start) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.professional = true;
    options.size = QSize(1280, 1600);
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    const QString saved = home.filePath(QStringLiteral("tuned.zov3"));
    double first = 0.0, second = 0.0;
    {
        program_driver program(QStringLiteral("recovery_levels_signal"), options);
        ASSERT_NO_FATAL_FAILURE(driver_steps::measure_then_open_levels(program));

        first = nudge_slider(program, QStringLiteral("Level"), 2);
        ASSERT_NE(first, 0.0);
        EXPECT_TRUE(program.wait_until(
            "the auto-saved level", [&] { return saved_level_offset(auto_save) == first; }, 60s));
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(save_in_dialog(program, saved));
        ASSERT_TRUE(program.wait_until(
            "the saved level", [&] { return saved_level_offset(saved) == first; }, 60s));

        ASSERT_TRUE(program.click(QStringLiteral("Decrease Level")));
        second = program.property(QStringLiteral("Level"), QStringLiteral("value")).toDouble();
        ASSERT_NE(second, first);
        EXPECT_EQ(program.quit(), 0);
    }
    EXPECT_EQ(saved_level_offset(saved), first);
    {
        program_driver program(QStringLiteral("recovery_levels_offered"), options);
        ASSERT_TRUE(to_launch(program));
        const QString kept = home.filePath(QStringLiteral("kept.zov3"));
        ASSERT_TRUE(save_the_offered_work(program, kept));
        EXPECT_TRUE(program.wait_until(
            "the kept level", [&] { return saved_level_offset(kept) == second; }, 60s));

        // The saved file reopened and ended unchanged.
        ASSERT_TRUE(program.wait_for(QStringLiteral("recent_1")));
        ASSERT_TRUE(program.click(QStringLiteral("recent_1")));
        // At the step it was saved on, once drawn.
        ASSERT_TRUE(program.wait_for(QStringLiteral("graphCard"), 240s));
        ASSERT_TRUE(program.wait_property(QStringLiteral("continue"), QStringLiteral("enabled"), true, 90s));
        program.screenshot(QStringLiteral("reopened"));
        EXPECT_EQ(program.quit(), 0);
    }
    EXPECT_FALSE(QFile::exists(auto_save));
    program_driver program(QStringLiteral("recovery_levels_nothing_left"), options);
    ASSERT_TRUE(to_launch(program));
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    EXPECT_EQ(program.quit(), 0);
}

// Recovered work and a file named on the command line: the offer, naming what it holds, comes first
// over the launch page; the file opens once it is answered, and the recovered work is kept.
TEST(recovery_driver, recovered_work_is_offered_named_before_a_file_named_at_start_opens) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString auto_save = home.filePath(QStringLiteral("config/ZOV Solvane/auto_save.zov3"));
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("recovery_with_file_crash"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 2, room));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 2));
        program.kill();
    }
    options.arguments = QStringList{room};
    program_driver program(QStringLiteral("recovery_with_file"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    const QString offer = text_of(program, QStringLiteral("promptMessage"));
    EXPECT_TRUE(offer.contains(QStringLiteral("Positions measured: 2"))) << offer.toStdString();
    program.screenshot(QStringLiteral("offer_named"));
    // The file waits: the launch page is still shown under the offer.
    EXPECT_TRUE(shown(program, QStringLiteral("startButton")));
    EXPECT_FALSE(title_of(program).contains(QStringLiteral("room"))) << title_of(program).toStdString();

    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Save
    const QString kept = home.filePath(QStringLiteral("kept.zov3"));
    ASSERT_TRUE(save_in_dialog(program, kept));
    EXPECT_TRUE(program.wait_until(
        "the kept work", [&] { return measured_positions(kept).size() == 2; }, 30s));
    // Then the file opens: it was saved before anything was measured.
    EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                          QStringLiteral("Incomplete Measurements Detected"), 120s));
    program.screenshot(QStringLiteral("file_opened_after"));
    EXPECT_EQ(measured_positions(kept).size(), 2);
}

// An auto-save that cannot be written (its place is taken by a folder, as a folder the program may
// not write to would refuse it) is said once, with the reason; the work stays open and saves.
TEST(recovery_driver, an_auto_save_that_cannot_be_written_is_said_once_and_the_work_stays) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    program_driver program(QStringLiteral("recovery_auto_save_fails"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(QDir().mkpath(program.settings_folder() + QStringLiteral("/auto_save.zov3")));
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    // The configured work's first auto-save, as it moves on, fails.
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(
        wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Unable to auto-save"), 120s));
    EXPECT_FALSE(text_of(program, QStringLiteral("promptMessage")).endsWith(QStringLiteral("to keep it.")))
        << "a reason follows";
    program.screenshot(QStringLiteral("told"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0"), 60s));
    // Once: the auto-saves after each position fail too, unsaid.
    for (int position = 1; position <= 2; ++position) {
        ASSERT_TRUE(wait_position(program, position));
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
    }
    ASSERT_TRUE(wait_position(program, 3));
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    const QString saved = home.filePath(QStringLiteral("kept.zov3"));
    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_TRUE(save_in_dialog(program, saved));
    EXPECT_TRUE(program.wait_until(
        "the saved work", [&] { return measured_positions(saved).size() == 2; }, 30s));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
