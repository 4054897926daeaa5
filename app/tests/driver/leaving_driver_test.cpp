// Where work ends, as a user ends it in the running program: "Yes" to Close
// or Quit followed by a dismissed file dialog leaves the measuring going; Quit
// after a save that fails keeps the program and the work.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/tests/driver/driver_steps.h"
#include "app/tests/driver/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The simulated processor and receiver as discovery lists them: friendly name, brand and model.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");
const QString receiver = QStringLiteral("Demo_VLTjc, Corvith VLT jc");

// Options over the folders in `home`, which outlive a run.
program_options options_in(const QTemporaryDir& home, bool professional) {
    program_options options;
    options.home = home.path();
    options.professional = professional;
    return options;
}

// From the launch page past the connection of `device` to its configuration.
bool to_configuration(program_driver& program, const QString& device = processor) {
    return program.click(QStringLiteral("startButton")) &&
           connect_to(program, device, QStringLiteral("pages")) &&
           wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration"));
}

// A question about saving answered "Yes"; then the save dialog that asks for a name is dismissed.
::testing::AssertionResult yes_then_dismiss(program_driver& program, const QString& question) {
    if (!wait_text(program, QStringLiteral("promptTitle"), question))
        return ::testing::AssertionFailure() << "no question " << question.toStdString();
    program.screenshot(QStringLiteral("asked"));
    if (!program.click(QStringLiteral("promptPrimary")) || !program.wait_for(QStringLiteral("fileNameEdit")))
        return ::testing::AssertionFailure() << "no save dialog after Yes";
    program.screenshot(QStringLiteral("save_dialog"));
    if (!program.key(Qt::Key_Escape) || !program.wait_gone(QStringLiteral("fileNameEdit")))
        return ::testing::AssertionFailure() << "the save dialog stays";
    return ::testing::AssertionSuccess();
}

TEST(leaving_driver, yes_to_close_or_quit_then_a_dismissed_dialog_leaves_the_measuring_going) {
    program_driver program(QStringLiteral("yes_then_dismissed"));
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(to_configuration(program));
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(wait_position(program, 1));
    ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
    ASSERT_TRUE(wait_position(program, 2));

    // File > Close, then Quit from the ZOV menu; each time the measuring goes on with the next position.
    struct road {
        const char* menu;
        int entry;
        const char* question;
    };
    const road roads[] = {{"File", 4, "Closing File"}, {"ZOV", 5, "Closing Application"}};
    int position = 2;
    for (const road& r : roads) {
        SCOPED_TRACE(r.question);
        ASSERT_TRUE(choose_from_menu(program, QString::fromLatin1(r.menu), r.entry));
        ASSERT_TRUE(yes_then_dismiss(program, QString::fromLatin1(r.question)));
        EXPECT_TRUE(program.running());
        EXPECT_TRUE(text_of(program, QStringLiteral("measureStatus"))
                        .startsWith(QStringLiteral("Measuring from position %1").arg(position)));
        ASSERT_TRUE(wait_text(program, QStringLiteral("continue"), QStringLiteral("Resume")));
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        // Measured: the next position is asked for.
        ASSERT_TRUE(wait_position(program, ++position));
        program.screenshot(QStringLiteral("measured_on"));
    }
    EXPECT_EQ(program.quit(), 0);
}

TEST(leaving_driver, quit_after_a_save_that_fails_keeps_the_program_and_the_change) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const program_options options = options_in(home, true);
    const QString folder = home.filePath(QStringLiteral("rooms"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString saved = folder + QStringLiteral("/living.zov3");

    program_driver program(QStringLiteral("quit_save_fails"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(to_configuration(program, receiver));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Open, Save, Save As
    ASSERT_TRUE(save_in_dialog(program, saved));
    ASSERT_TRUE(program.wait_until(
        "the title", [&] { return title_of(program).endsWith(QStringLiteral("(living.zov3)")); }, 60s));
    const QJsonObject before = read_json(saved);
    ASSERT_FALSE(before.isEmpty());

    // A change not saved yet; then the folder becomes a file, which refuses the save to anyone, root too.
    ASSERT_TRUE(program.click(QStringLiteral("Back Amp"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("Zone 2")));
    ASSERT_TRUE(program.wait_property(QStringLiteral("Back Amp"), QStringLiteral("displayText"),
                                      QStringLiteral("Zone 2")));
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("_moved")));
    QFile in_the_way(folder);
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();

    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Unable to save")));
    program.screenshot(QStringLiteral("unable_to_save"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));

    // Still open on the step, with the change and the document's name.
    EXPECT_TRUE(program.running());
    EXPECT_EQ(text_of(program, QStringLiteral("title")), QStringLiteral("Configuration"));
    EXPECT_EQ(program.property(QStringLiteral("Back Amp"), QStringLiteral("displayText")).toString(),
              QStringLiteral("Zone 2"));
    EXPECT_TRUE(title_of(program).endsWith(QStringLiteral("(living.zov3)")))
        << title_of(program).toStdString();
    program.screenshot(QStringLiteral("still_open"));

    // Saved elsewhere: the file holds the change the first save did not.
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere.zov3"));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3));
    ASSERT_TRUE(save_in_dialog(program, elsewhere));
    ASSERT_TRUE(program.wait_until(
        "the saved file", [&] { return QFile::exists(elsewhere); }, 60s));
    const QJsonObject after = read_json(elsewhere);
    EXPECT_EQ(after.value(QStringLiteral("info")), before.value(QStringLiteral("info")));
    EXPECT_NE(after.value(QStringLiteral("measurement_metadata")),
              before.value(QStringLiteral("measurement_metadata")));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
