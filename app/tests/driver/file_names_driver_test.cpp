// File names as the file system gives them, in the running program: a document
// whose name is not text (Latin-1 "salle été") opens from the command line,
// byte for byte, is titled and listed with the replacement character, and
// opens again from the recent list after a restart; a document saved under a
// name of the longest legal length (255 bytes) is written and listed.

#include <filesystem>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "file_management/document_json.h"
#include "tests/support/app/user_steps.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// The finished document's device, as its row in the discovery reads.
const QString processor = QStringLiteral("Demo_HUXpb, Corvith HUX pb");

// Hands the program its argument's bytes: the argument is written with printf's escapes.
const QStringList byte_launcher = {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                   QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\"")};

// Past the document's connection to its review, the offer of the upload declined.
bool through_the_connection(program_driver& program) {
    if (!advance_to(program, QStringLiteral("summaryHeading"), {processor, QStringLiteral("continueButton")},
                    240s))
        return false;
    if (text_of(program, QStringLiteral("promptTitle")) == QLatin1String("Upload Available"))
        return program.click(QStringLiteral("Review")) && program.wait_gone(QStringLiteral("promptTitle"));
    return true;
}

TEST(file_names_driver, a_name_that_is_not_text_opens_from_the_command_line_and_the_recent_list) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zovnames-XXXXXX"));
    const std::string bytes = QFile::encodeName(home.path()).toStdString() + "/salle \xE9t\xE9.zov3";
    const std::string written =
        QFile::encodeName(home.filePath(QStringLiteral("written.zov3"))).toStdString();
    ASSERT_TRUE(zov::write_document(zov::integration::calculated_demo_document(), written));
    std::filesystem::rename(written, bytes);
    // Qt lists no such name, so the temporary folder would keep it.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
        &bytes, [](const std::string* file) { std::filesystem::remove(*file); });
    const QString shown_name = QStringLiteral("salle \uFFFDt\uFFFD");

    program_options options;
    options.home = home.path();
    options.launcher = byte_launcher;
    options.arguments = QStringList{home.path() + QStringLiteral("/salle \\0351t\\0351.zov3")};
    {
        program_driver program(QStringLiteral("latin1_command_line"), options);
        // Past the release notes, the file opens at once.
        ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose"), 60s));
        ASSERT_TRUE(through_the_connection(program));
        program.screenshot(QStringLiteral("opened"));
        EXPECT_TRUE(title_of(program).contains(shown_name)) << title_of(program).toStdString();

        // Saved where it came from: still one document in the folder.
        const auto before = std::filesystem::last_write_time(bytes);
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(program.wait_until(
            QStringLiteral("the document saved again"),
            [&] {
                std::error_code error;
                const auto now = std::filesystem::last_write_time(bytes, error);
                return !error && now != before;
            },
            30s));
        // The file is in place before the save has ended, and Save As is offered only once it has.
        ASSERT_TRUE(program.wait_gone(QStringLiteral("savingIndicator")));
        EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")))
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        int documents = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(QFile::encodeName(home.path()).toStdString()))
            documents += entry.path().extension() == ".zov3";
        EXPECT_EQ(documents, 1);

        // A name of 255 bytes, the longest a folder holds, saves like any other.
        const QString long_name = QString(250, QLatin1Char('n')) + QStringLiteral(".zov3");
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("menuFileTitle"), 3)); // Open, Save, Save As
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), home.filePath(long_name)));
        ASSERT_TRUE(program.key(Qt::Key_Return));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
        // The save is written off the window's thread, and the title names the file once it is
        // written: the user sees the save done when both are there.
        EXPECT_TRUE(program.wait_until(
            QStringLiteral("the long name's file, named in the title"),
            [&] { return QFile::exists(home.filePath(long_name)) && title_of(program).contains(long_name); },
            30s))
            << title_of(program).toStdString();
        EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")))
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        EXPECT_EQ(program.quit(), 0);
    }

    // After a restart both are listed; the one whose name is not text opens from the list.
    options.launcher.clear();
    options.arguments.clear();
    program_driver program(QStringLiteral("latin1_recent_list"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.wait_for(QStringLiteral("recent_1")));
    program.screenshot(QStringLiteral("recent_list"));
    QFile list(home.path() + QStringLiteral("/config/ZOV Solvane/recent_files.json"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(list.readAll()).array();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toObject().value(QStringLiteral("file_name")).toString(),
              QString(250, QLatin1Char('n')));
    EXPECT_EQ(entries[1].toObject().value(QStringLiteral("file_name")).toString(), shown_name);
    ASSERT_TRUE(program.click(QStringLiteral("recent_1")));
    ASSERT_TRUE(through_the_connection(program));
    EXPECT_TRUE(title_of(program).contains(shown_name)) << title_of(program).toStdString();
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")))
        << text_of(program, QStringLiteral("promptMessage")).toStdString();
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
