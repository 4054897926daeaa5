// What the user changed on a step is what the file holds, as a user checks it
// in the running program (demonstration mode, Professional Mode): a setting
// of the configuration, the level and the target, each saved while its step
// is still open, then the file reopened after a restart shows them again.
// Also: a name typed without the extension, the file dialogs opening in the
// folder used before the restart, and a preference changed while the steps
// change and the program is quit (saving) with the Preferences window open.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

const QString receiver = QStringLiteral("Demo_VLTjc, Corvith VLT jc");

double saved_room_gain(const QString& path) {
    return first_profile(path, "target_customizations_map")
        .value(QStringLiteral("room_curve"))
        .toObject()
        .value(QStringLiteral("room_gain_level"))
        .toDouble(-1000.0);
}

// Answers the review's offer of the upload with "Review", when it comes.
void dismiss_upload_offer(program_driver& program) {
    if (driver_steps::wait_text_starting(program, QStringLiteral("promptTitle"),
                                         QStringLiteral("Upload Available"), 5s))
        ASSERT_TRUE(program.click(QStringLiteral("Review")));
}

TEST(document_driver, a_configuration_saved_under_a_bare_name_reopens_with_it_after_a_restart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("rooms"));
    ASSERT_TRUE(QDir().mkpath(folder));
    program_options options;
    options.home = home.path();
    options.professional = true;
    const QString saved = folder + QStringLiteral("/living.zov3");
    {
        program_driver program(QStringLiteral("configuration_saved"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(program.click(QStringLiteral("startButton")));
        ASSERT_TRUE(connect_to(program, receiver, QStringLiteral("pages")));
        ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
        ASSERT_TRUE(program.click(QStringLiteral("Back Amp"), 60s));
        ASSERT_TRUE(program.click(QStringLiteral("Zone 2")));
        ASSERT_TRUE(program.wait_property(QStringLiteral("Back Amp"), QStringLiteral("displayText"),
                                          QStringLiteral("Zone 2")));
        program.screenshot(QStringLiteral("back_amp_zone_2"));
        // Save As, still on the step: the dialog is taken to the folder, and the name is typed
        // there without the extension.
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Open, Save, Save As
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), folder));
        ASSERT_TRUE(program.key(Qt::Key_Return));
        ASSERT_TRUE(
            program.wait_property(QStringLiteral("lookInCombo"), QStringLiteral("currentText"), folder));
        // The name replaces what the field still holds (the folder, or nothing), in the folder shown.
        ASSERT_TRUE(save_in_dialog(program, QStringLiteral("living")));
        ASSERT_TRUE(program.wait_until(
            "the title", [&] { return title_of(program) == QStringLiteral("ZOV Solvane (living.zov3)"); },
            60s))
            << title_of(program).toStdString();
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/living")));
        EXPECT_EQ(program.quit(), 0);
    }

    program_driver program(QStringLiteral("configuration_reopened"), options);
    ASSERT_TRUE(to_launch(program));
    // The file dialogs open where the file was saved.
    ASSERT_TRUE(program.key(Qt::Key_O, Qt::ControlModifier));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    program.screenshot(QStringLiteral("open_dialog"));
    EXPECT_EQ(QDir::cleanPath(
                  program.property(QStringLiteral("lookInCombo"), QStringLiteral("currentText")).toString())
                  .toStdString(),
              QDir::cleanPath(folder).toStdString());
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));

    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                          QStringLiteral("Incomplete Measurements Detected"), 120s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    EXPECT_TRUE(title_of(program).endsWith(QStringLiteral("(living.zov3)")))
        << title_of(program).toStdString();
    // Connected again, the configuration shows the saved choice.
    ASSERT_TRUE(advance_to(program, QStringLiteral("selectMicrophone_0"),
                           {receiver, QStringLiteral("continueButton")}, 120s));
    ASSERT_TRUE(program.click(QStringLiteral("headerMain_0")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
    EXPECT_TRUE(program.wait_property(QStringLiteral("Back Amp"), QStringLiteral("displayText"),
                                      QStringLiteral("Zone 2"), 60s));
    program.screenshot(QStringLiteral("configuration_reopened"));
    EXPECT_EQ(program.quit(), 0);
}

TEST(document_driver, levels_and_targets_saved_on_their_steps_reopen_and_a_preference_outlives_the_quit) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.professional = true;
    // Tall enough to show every row of a step's first page.
    options.size = QSize(1280, 1600);
    const QString saved = home.filePath(QStringLiteral("tuned.zov3"));
    double level = 0.0, room_gain = 0.0;
    {
        program_driver program(QStringLiteral("levels_targets_saved"), options);
        ASSERT_NO_FATAL_FAILURE(driver_steps::measure_then_open_levels(program));

        // Levels: the system level raised, then Ctrl+S; never saved, so it asks for a name.
        level = nudge_slider(program, QStringLiteral("Level"), 2);
        EXPECT_NE(level, 0.0);
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(save_in_dialog(program, saved));
        EXPECT_TRUE(program.wait_until(
            "the saved level", [&] { return saved_level_offset(saved) == level; }, 60s));
        program.screenshot(QStringLiteral("levels_saved"));

        // Targets: the room gain raised, then Ctrl+S writes it to the same file.
        ASSERT_TRUE(header_to(program, QStringLiteral("headerCustomization_3"), QStringLiteral("Targets")));
        const double gain_before =
            program.property(QStringLiteral("Room Gain (dB)"), QStringLiteral("value")).toDouble();
        room_gain = nudge_slider(program, QStringLiteral("Room Gain (dB)"), 2);
        EXPECT_NE(room_gain, gain_before);
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        EXPECT_TRUE(program.wait_until(
            "the saved gain", [&] { return saved_room_gain(saved) == room_gain; }, 60s));
        EXPECT_EQ(saved_level_offset(saved), level);
        program.screenshot(QStringLiteral("targets_saved"));

        // Continue calculates; meanwhile a preference changes, and the steps change under the window.
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("calculatingText"), 60s));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
        ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
        program.screenshot(QStringLiteral("preferences_changed"));
        ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
        // Quit with the window still open: the change is kept.
        EXPECT_TRUE(shown(program, QStringLiteral("preferencesTitle")));
        program.close_window(QStringLiteral("mainWindow"));
        EXPECT_TRUE(program.wait_gone(QStringLiteral("preferencesTitle")));
        // The review's offer may come first; the question about saving follows it.
        ASSERT_NO_FATAL_FAILURE(dismiss_upload_offer(program));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes: saved to its file, then quit
        EXPECT_EQ(program.quit(), 0);
    }
    const QJsonObject settings =
        read_json(home.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json")));
    EXPECT_TRUE(settings.value(QStringLiteral("is_opted_in_for_analytics")).toBool())
        << QJsonDocument(settings).toJson().toStdString();

    // Reopened after a restart: the steps show what was saved.
    program_driver program(QStringLiteral("levels_targets_reopened"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_NO_FATAL_FAILURE(dismiss_upload_offer(program));
    ASSERT_TRUE(program.click(QStringLiteral("headerMain_2")));
    ASSERT_TRUE(header_to(program, QStringLiteral("headerCustomization_2"), QStringLiteral("Levels")));
    EXPECT_TRUE(program.wait_property(QStringLiteral("Level"), QStringLiteral("value"), level, 60s));
    ASSERT_TRUE(header_to(program, QStringLiteral("headerCustomization_3"), QStringLiteral("Targets")));
    EXPECT_TRUE(
        program.wait_property(QStringLiteral("Room Gain (dB)"), QStringLiteral("value"), room_gain, 60s));
    program.screenshot(QStringLiteral("targets_reopened"));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
