// Two starts of the program on the same user folders. While the first
// measures, a second start says that the program is already running and ends,
// leaving the first one's settings, recent list and auto-save as they were; a
// file given to it is refused while the first is busy, and reaches the first
// at its launch page or its release notes (opened once they close). The first
// killed, the next start runs as the only one and offers the work it measured.
// On a first launch (the language window) a file is taken and opens once the
// language and the mode are chosen.

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// A second start on the folders of `first`, with `file` given (none when empty): it says that the
// program is already running, and what became of the file; closed, it ends with `exit_code`.
void second_start(const program_options& first, const QString& run, const QString& file,
                  const QString& expected, int exit_code) {
    program_options options = first;
    options.write_settings = false;
    options.size = QSize();
    options.arguments = file.isEmpty() ? QStringList() : QStringList{file};
    program_driver second(run, options);
    ASSERT_TRUE(second.wait_for(QStringLiteral("alreadyRunningMessage")));
    EXPECT_EQ(text_of(second, QStringLiteral("alreadyRunningTitle")),
              QStringLiteral("ZOV Solvane is already running"));
    EXPECT_TRUE(wait_text(second, QStringLiteral("alreadyRunningMessage"), expected));
    second.screenshot(QStringLiteral("already_running"));
    ASSERT_TRUE(second.click(QStringLiteral("alreadyRunningClose")));
    EXPECT_EQ(second.wait_for_end(), exit_code);
    // No main window, no log of its own: it took nothing over.
    EXPECT_FALSE(second.log().contains(QLatin1String("Showing the main window")));
}

TEST(instance_driver, a_second_start_while_the_first_measures_leaves_its_work_and_files_alone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = home.filePath(QStringLiteral("config/ZOV Solvane"));
    const QString settings = folder + QStringLiteral("/app_settings.json");
    const QString recent = folder + QStringLiteral("/recent_files.json");
    const QString auto_save = folder + QStringLiteral("/auto_save.zov3");
    const QString saved = home.filePath(QStringLiteral("first.zov3"));
    {
        program_driver first(QStringLiteral("instance_first"), options);
        ASSERT_TRUE(to_launch(first));
        // Saved once on the way, so that the recent list holds the first one's entry.
        ASSERT_NO_FATAL_FAILURE(measure_new_work(first, 2, saved));
        ASSERT_TRUE(QFile::exists(recent));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(first, auto_save, 2));
        const QByteArray settings_before = digest(settings);
        const QByteArray recent_before = digest(recent);
        const QByteArray auto_save_before = digest(auto_save);

        ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second"), {},
                                             QStringLiteral("Only one copy of ZOV Solvane"), 0));
        // A file, named as the second start's folder sees it: the first is measuring, so it is refused.
        ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second_file"),
                                             QStringLiteral("first.zov3"),
                                             QStringLiteral("The file was not opened"), 1));
        EXPECT_TRUE(shown(first, QStringLiteral("measureStatus")));
        EXPECT_FALSE(shown(first, QStringLiteral("promptTitle")));
        EXPECT_TRUE(text_of(first, QStringLiteral("measureStatus")).contains(QStringLiteral("position 3")));
        EXPECT_EQ(digest(settings), settings_before);
        EXPECT_EQ(digest(recent), recent_before);
        EXPECT_EQ(digest(auto_save), auto_save_before);
        first.screenshot(QStringLiteral("still_measuring"));
        first.kill();
    }

    // The first killed: the next start runs, and a start while it shows its release notes is told so.
    program_driver after(QStringLiteral("instance_after_kill"), options);
    ASSERT_TRUE(after.wait_for(QStringLiteral("releaseNotes"), 60s));
    ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_at_release_notes"), {},
                                         QStringLiteral("Only one copy of ZOV Solvane"), 0));
    ASSERT_TRUE(to_launch(after));
    const QString recovered = home.filePath(QStringLiteral("recovered.zov3"));
    ASSERT_TRUE(save_the_offered_work(after, recovered));
    ASSERT_TRUE(after.wait_until(
        "the recovered file", [&] { return measured_positions(recovered).size() == 2; }, 30s));

    // At the launch page a file handed over opens there.
    ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second_opens"), saved,
                                         QStringLiteral("The file was handed to the window"), 0));
    // It opens: the measurement it holds is incomplete, which the first says.
    EXPECT_TRUE(
        wait_text(after, QStringLiteral("promptTitle"), QStringLiteral("Incomplete Measurements Detected")));
    after.screenshot(QStringLiteral("handed_file_open"));
}

TEST(instance_driver,
     a_file_given_at_the_first_launch_opens_once_the_mode_is_chosen_and_one_handed_after_the_release_notes) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.first_launch = true;
    const QString settings = home.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json"));
    const QString missing = home.filePath(QStringLiteral("missing.zov3"));
    {
        program_driver first(QStringLiteral("instance_first_launch"), options);
        ASSERT_TRUE(first.wait_for(QStringLiteral("language_en"), 60s));
        const QByteArray settings_before = digest(settings);
        ASSERT_FALSE(settings_before.isEmpty());
        ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_at_language"), missing,
                                             QStringLiteral("The file was handed to the window"), 0));
        EXPECT_EQ(digest(settings), settings_before);
        ASSERT_TRUE(first.click(QStringLiteral("language_en")));
        ASSERT_TRUE(first.click(QStringLiteral("wizardButton"), 60s));
        // Opened once the launch page shows: it does not exist, which the first says.
        EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
        EXPECT_TRUE(text_of(first, QStringLiteral("promptMessage")).contains(missing));
        EXPECT_EQ(first.quit(), 0);
    }
    options.first_launch = false;
    options.write_settings = false;
    program_driver first(QStringLiteral("instance_later_launch"), options);
    ASSERT_TRUE(first.wait_for(QStringLiteral("releaseNotes"), 60s));
    ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_at_release_notes_file"), missing,
                                         QStringLiteral("The file was handed to the window"), 0));
    ASSERT_TRUE(first.click(QStringLiteral("releaseNotesClose")));
    EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    first.screenshot(QStringLiteral("handed_file_reported"));
}

// The first launch's own file: opened once the language and the mode are chosen.
TEST(instance_driver, a_first_launch_opens_its_own_file_once_the_mode_is_chosen) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.first_launch = true;
    const QString missing = home.filePath(QStringLiteral("own.zov3"));
    options.arguments = QStringList{missing};
    program_driver first(QStringLiteral("instance_first_launch_argument"), options);
    ASSERT_TRUE(first.click(QStringLiteral("language_en"), 60s));
    ASSERT_TRUE(first.click(QStringLiteral("wizardButton"), 60s));
    EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    EXPECT_TRUE(text_of(first, QStringLiteral("promptMessage")).contains(missing));
    EXPECT_EQ(first.quit(), 0);
}

} // namespace
} // namespace zov3_app
