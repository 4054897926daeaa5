// A crash in the middle of measuring: three positions measured in
// demonstration mode, the program killed (SIGKILL) while it asks for the
// fourth, started again on the same folders. Its offer of the auto-saved work
// is saved under a name typed without the extension and listed first, while
// the launch page opens no document and the title names none; new work started
// then has no path, so Ctrl+S asks for one rather than replacing the recovered
// file; the recovered file reopens with its incomplete measurement and the
// measuring goes on at the fourth position.

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include "app/tests/driver/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The simulated processor as discovery lists it: friendly name, brand and model.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

// The positions a saved document holds curves for, over every profile and speaker; empty when
// the file cannot be read (yet).
QSet<QString> measured_positions(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> positions;
    const QJsonArray profiles =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("measurements")).toArray();
    for (const QJsonValue& profile : profiles)
        for (const QJsonValue& speaker : profile.toObject().value(QStringLiteral("value")).toArray())
            for (const QJsonValue& position : speaker.toObject().value(QStringLiteral("value")).toArray())
                positions.insert(position.toObject().value(QStringLiteral("key")).toString());
    return positions;
}

QByteArray digest(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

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
        ASSERT_TRUE(program.click(QStringLiteral("startButton")));
        ASSERT_TRUE(connect_to(program, processor, QStringLiteral("pages")));
        ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));
        ASSERT_TRUE(program.click(QStringLiteral("continue")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("selectMicrophone_0"), 60s));
        ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
        ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
        for (int position = 1; position <= 3; ++position) {
            ASSERT_TRUE(wait_position(program, position));
            ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        }
        ASSERT_TRUE(wait_position(program, 4));
        program.screenshot(QStringLiteral("asking_for_position_4"));
        // The auto-save written once the third position was measured holds the three.
        program.wait_until(
            "the auto-save", [&] { return measured_positions(auto_save).size() == 3; }, 30s);
        ASSERT_EQ(measured_positions(auto_save).size(), 3) << auto_save.toStdString();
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
    ASSERT_TRUE(program.type(QStringLiteral("fileNameEdit"), home.filePath(QStringLiteral("recovered"))));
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
    ASSERT_TRUE(connect_to(program, processor, QStringLiteral("pages")));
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
                           {processor, QStringLiteral("continueButton")}, 120s));
    ASSERT_TRUE(program.click(QStringLiteral("selectMicrophone_0")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("measureStatus"), 60s));
    EXPECT_TRUE(wait_position(program, 4));
    program.screenshot(QStringLiteral("resumed_at_position_4"));
    EXPECT_FALSE(text_of(program, QStringLiteral("measureStatus")).contains(QStringLiteral("position 1")));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
