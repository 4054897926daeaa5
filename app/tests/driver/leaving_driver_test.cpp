// Where work ends, as a user or the system ends it in the running program:
// "Yes" to Close or Quit followed by a dismissed file dialog leaves the
// measuring going; Quit after a save that fails keeps the program and the
// work; the system's request to end (SIGTERM) keeps a changed preference and
// lets an upload into a served device finish rather than leave the device's
// correction marked invalid; and a calculation that fails can be left with
// Cancel without losing the document.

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

// The simulated processor and receiver as discovery lists them: friendly name, brand and model.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");
const QString receiver = QStringLiteral("Demo_VLTjc, Corvith VLT jc");

bool write_json(const QString& path, const QJsonObject& object) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(QJsonDocument(object).toJson()) > 0;
}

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

// From the launch page: `device` measured with the simulated microphone and calculated, then the
// document saved from the review under `path`.
void measure_and_save(program_driver& program, const QString& device, const QString& path) {
    ASSERT_NO_FATAL_FAILURE(driver_steps::open_launch_page(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_with_the_demo_receiver(program, device));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available")));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Open, Save, Save As
    ASSERT_TRUE(save_in_dialog(program, path));
    ASSERT_TRUE(program.wait_until(
        "the saved file", [&] { return QFile::exists(path); }, 60s));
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

TEST(leaving_driver, the_systems_request_to_end_keeps_a_preference_changed_in_the_open_window) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const program_options options = options_in(home, false);
    program_driver program(QStringLiteral("signal_preferences"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
    ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
    program.screenshot(QStringLiteral("preference_changed"));
    EXPECT_EQ(program.quit(), 0); // SIGTERM, with the window open
    const QJsonObject settings =
        read_json(home.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json")));
    EXPECT_TRUE(settings.value(QStringLiteral("is_opted_in_for_analytics")).toBool())
        << QJsonDocument(settings).toJson().toStdString();
}

// The commands the served device received so far, one a line.
QStringList received(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Whether the commands after the last "ZOVVAL0" (the upload's start, which marks the device's
// correction invalid) hold the "ZOVVAL1" that marks it valid again.
bool correction_left_valid(const QStringList& commands) {
    const int invalid = commands.lastIndexOf(QStringLiteral("ZOVVAL0"));
    return invalid < 0 || commands.indexOf(QStringLiteral("ZOVVAL1"), invalid) > invalid;
}

TEST(leaving_driver, the_systems_request_to_end_during_an_upload_leaves_the_devices_correction_valid) {
    device_server server;
    // A name of its own tells the served receiver apart from the simulated one of demonstration mode.
    const QString served = QStringLiteral("Served, Corvith VLT jc");
    ASSERT_TRUE(write_json(server.data.filePath(QStringLiteral("VLT_jc_demo.json")),
                           QJsonObject{{QStringLiteral("__friendly_name"), QStringLiteral("Served")}}));
    const QString commands = server.data.filePath(QStringLiteral("commands.txt"));
    // The device holds the upload once it has marked its correction invalid, until the request to end
    // has arrived: the upload cannot end before it, however fast the machine.
    const uint16_t port =
        server.start(QStringLiteral("receiver"), {QStringLiteral("--commands"), commands,
                                                  QStringLiteral("--stall-at"), QStringLiteral("ZOVVAL0")});
    ASSERT_NE(port, 0);
    program_options options;
    options.environment.insert(QStringLiteral("ZOV_DISCOVERY_PORT"), QString::number(port));
    program_driver program(QStringLiteral("signal_during_upload"), options);
    // Only the simulated microphone measures, and only with a simulated device: the document is measured
    // with the simulated receiver, then uploaded into the served one of the same model.
    const QString saved = program.home() + QStringLiteral("/living.zov3");
    ASSERT_NO_FATAL_FAILURE(measure_and_save(program, receiver, saved));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // Home
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No: it is saved
    ASSERT_TRUE(program.click(QStringLiteral("recent_0"), 60s));
    ASSERT_TRUE(program.wait_for(QStringLiteral("summaryHeading"), 240s));
    if (driver_steps::wait_text_starting(program, QStringLiteral("promptTitle"),
                                         QStringLiteral("Upload Available"), 10s))
        ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(correction_left_valid(received(commands)));

    // The upload asks for the device again: the served one.
    ASSERT_TRUE(program.click(QStringLiteral("continue")));
    ASSERT_TRUE(
        advance_to(program, QStringLiteral("uploadHeading"), {served, QStringLiteral("continueButton")}));
    // Once the upload has marked the device's correction invalid, the system asks the program to end.
    ASSERT_TRUE(program.wait_until(
        "the upload's start", [&] { return received(commands).contains(QStringLiteral("ZOVVAL0")); }, 120s));
    program.screenshot(QStringLiteral("uploading"));
    const QStringList at_the_request = received(commands);
    program.request_end();
    ASSERT_TRUE(program.wait_until(
        "the request to end",
        [&] { return program.log().contains(QStringLiteral("Quit requested by signal")); }, 60s));
    server.answer();
    EXPECT_EQ(program.quit(), 0);
    // The request came while the upload was under way, and the upload went on to its end.
    EXPECT_FALSE(correction_left_valid(at_the_request)) << "the upload had ended before the request";
    const QStringList all = received(commands);
    EXPECT_TRUE(correction_left_valid(all)) << all.mid(all.size() - 10).join(QLatin1Char(' ')).toStdString();
}

TEST(leaving_driver, cancel_after_a_failed_calculation_keeps_the_document_to_be_saved) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const program_options options = options_in(home, true);
    const QString broken = home.filePath(QStringLiteral("broken.zov3"));
    {
        // The processor measured and calculated, saved from the review.
        program_driver program(QStringLiteral("calculation_fails_saved"), options);
        ASSERT_NO_FATAL_FAILURE(measure_and_save(program, processor, broken));
        EXPECT_EQ(program.quit(), 0);
    }
    // Its correction to be calculated again, from a curve whose levels no calculation can use.
    QJsonObject document = read_json(broken);
    QJsonArray progress;
    for (const QJsonValue& stage : document.value(QStringLiteral("profile_progress")).toArray()) {
        QJsonObject entry = stage.toObject();
        entry[QStringLiteral("value")] = QStringLiteral("calculate");
        progress.append(entry);
    }
    ASSERT_FALSE(progress.isEmpty());
    document[QStringLiteral("profile_progress")] = progress;
    QJsonArray measurements = document.value(QStringLiteral("measurements")).toArray();
    QJsonObject profile = measurements.at(0).toObject();
    QJsonArray speakers = profile.value(QStringLiteral("value")).toArray();
    QJsonObject speaker = speakers.at(0).toObject();
    QJsonArray positions = speaker.value(QStringLiteral("value")).toArray();
    QJsonObject position = positions.at(0).toObject();
    QJsonObject curve = position.value(QStringLiteral("value")).toObject();
    QJsonObject data = curve.value(QStringLiteral("m_cvData")).toObject();
    QJsonArray huge;
    for (int i = 0; i < data.value(QStringLiteral("RealVect")).toArray().size(); ++i)
        huge.append(1e308);
    ASSERT_FALSE(huge.isEmpty());
    data[QStringLiteral("RealVect")] = huge;
    curve[QStringLiteral("m_cvData")] = data;
    position[QStringLiteral("value")] = curve;
    positions[0] = position;
    speaker[QStringLiteral("value")] = positions;
    speakers[0] = speaker;
    profile[QStringLiteral("value")] = speakers;
    measurements[0] = profile;
    document[QStringLiteral("measurements")] = measurements;
    ASSERT_TRUE(write_json(broken, document));

    program_driver program(QStringLiteral("calculation_fails"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    ASSERT_TRUE(
        wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Calculation Failed"), 120s));
    program.screenshot(QStringLiteral("calculation_failed"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    // Cancel goes back, as the prompt said, to where the document can be saved or measured again.
    ASSERT_TRUE(program.click(QStringLiteral("cancel")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("calculatingText"), 60s));
    program.screenshot(QStringLiteral("after_cancel"));
    EXPECT_FALSE(shown(program, QStringLiteral("startButton")));
    EXPECT_TRUE(title_of(program).endsWith(QStringLiteral("(broken.zov3)")))
        << title_of(program).toStdString();

    const QString kept = home.filePath(QStringLiteral("kept.zov3"));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Save As
    ASSERT_TRUE(save_in_dialog(program, kept));
    ASSERT_TRUE(program.wait_until(
        "the saved file", [&] { return QFile::exists(kept); }, 60s));
    EXPECT_EQ(read_json(kept).value(QStringLiteral("info")), document.value(QStringLiteral("info")));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
