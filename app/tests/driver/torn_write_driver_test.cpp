// A kill in the middle of a write in place: a document with a second hard link
// saved with Ctrl+S, and an auto-save with a second hard link, each killed
// (SIGKILL) while the new content is copied into the file. The next start
// leads the user to the intact copy of the old content kept beside it:
// opening the torn document names the copy, and the auto-save's copy is kept
// with the offered work until the offer is answered. A Save As onto a document
// with a second hard link in another folder, killed the same way, names the copy
// whichever name the document is opened by; one through a symbolic link, killed
// once the new content is whole in its temporary, leaves the link and the
// document behind it as they were.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// Holds the first write of the file named `name` as it copies the new content in.
program_options holding_write_of(const QString& home, const QString& name) {
    program_options options;
    options.home = home;
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"), QStringLiteral("copying_in:") + name);
    return options;
}

bool held(program_driver& program) {
    return program.wait_until(
        "the write held", [&] { return program.log().contains(QStringLiteral("held at copying_in")); }, 120s);
}

TEST(torn_write_driver, a_torn_document_names_the_copy_of_what_it_held_before) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    const QString link = home.filePath(QStringLiteral("room link.zov3"));
    const QString copy = home.filePath(QStringLiteral("room.before-save-1.zov3"));
    QByteArray before;
    {
        program_driver program(QStringLiteral("torn_document_before"),
                               holding_write_of(home.path(), QStringLiteral("room.zov3")));
        ASSERT_TRUE(to_launch(program));
        // Saved at the configuration, measured after.
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 3, room));
        ASSERT_EQ(::link(QFile::encodeName(room).constData(), QFile::encodeName(link).constData()), 0);
        before = digest(room);
        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(held(program));
        program.kill();
    }
    // Torn under both names; what it held is whole in the copy.
    EXPECT_TRUE(measured_positions(room).isEmpty());
    EXPECT_NE(digest(room), before);
    EXPECT_EQ(digest(link), digest(room));
    EXPECT_EQ(digest(copy), before);

    program_options again;
    again.home = home.path();
    program_driver program(QStringLiteral("torn_document_after"), again);
    ASSERT_TRUE(to_launch(program));
    // The measured work of the killed run is offered first.
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0"), 60s));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage")).contains(copy))
        << text_of(program, QStringLiteral("promptMessage")).toStdString();
    program.screenshot(QStringLiteral("copy_named"));
    EXPECT_EQ(digest(copy), before);
}

// A document written as an earlier run left it.
void written_document(const QString& path) {
    ASSERT_TRUE(zov::write_document(zov::integration::calculated_demo_document(),
                                    QFile::encodeName(path).toStdString()));
}

// New work measured at two positions, saved with File > Save As under `path` over the file there, and
// the program killed once the save's write of the file named by `hold` ("<step>:<name>...") is held.
void save_as_killed(const QString& home, const QString& run, const QString& hold, const QString& path) {
    program_options options;
    options.home = home;
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"), hold);
    program_driver program(run, options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 2));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 3)); // Open, Save, Save As
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), path));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    // The dialog asks before it replaces the file: Yes, by its letter.
    const auto dialog_gone = [&] { return !shown(program, QStringLiteral("fileNameEdit")); };
    if (!program.wait_until("the dialog's question", dialog_gone, 3s))
        ASSERT_TRUE(program.key(Qt::Key_Y));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    const QString step = hold.section(QLatin1Char(':'), 0, 0);
    ASSERT_TRUE(program.wait_until(
        "the write held", [&] { return program.log().contains(QStringLiteral("held at ") + step); }, 120s));
    program.kill();
}

// A later start opens `path` (given on its command line), the killed run's work offered first where
// `offered` and discarded; what it then tells (the prompt's title and message, empty where the
// document shows without one).
QString opened_after_the_kill(const QString& home, const QString& run, const QString& path, bool offered) {
    program_options options;
    options.home = home;
    options.arguments = QStringList{path};
    program_driver program(run, options);
    if (!program.wait_for(QStringLiteral("releaseNotes"), 60s) ||
        !program.click(QStringLiteral("releaseNotesClose")))
        return {};
    if (offered) {
        EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage"))
                        .contains(QStringLiteral("Positions measured: 2")))
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        program.click(QStringLiteral("promptSecondary")); // Discard
    }
    program.wait_until(
        "the file's prompt or the file",
        [&] {
            const QString title = text_of(program, QStringLiteral("promptTitle"));
            return (!title.isEmpty() && title != QStringLiteral("Autosave exists")) ||
                   (title.isEmpty() && title_of(program).contains(QStringLiteral(".zov3")));
        },
        60s);
    program.screenshot(QStringLiteral("opened"));
    const QString told = text_of(program, QStringLiteral("promptTitle")) + u'\n' +
                         text_of(program, QStringLiteral("promptMessage"));
    EXPECT_EQ(program.quit(), 0);
    return told;
}

TEST(torn_write_driver, a_torn_save_as_onto_a_hard_linked_document_names_the_copy_by_either_name) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("other")));
    const QString other = home.filePath(QStringLiteral("other/room copy.zov3"));
    const QString copy = home.filePath(QStringLiteral("room.before-save-1.zov3"));
    ASSERT_NO_FATAL_FAILURE(written_document(room));
    ASSERT_EQ(::link(QFile::encodeName(room).constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray before = digest(room);
    ASSERT_NO_FATAL_FAILURE(save_as_killed(home.path(), QStringLiteral("torn_save_as_hard_link"),
                                           QStringLiteral("copying_in:room.zov3"), room));
    EXPECT_NE(digest(room), before);
    EXPECT_EQ(digest(other), digest(room));
    EXPECT_EQ(digest(copy), before);
    for (const QString& name : {room, other}) {
        SCOPED_TRACE(name.toStdString());
        const QString told =
            opened_after_the_kill(home.path(), QStringLiteral("torn_save_as_opened"), name, name == room);
        EXPECT_TRUE(told.startsWith(QStringLiteral("File Corrupted\n"))) << told.toStdString();
        EXPECT_TRUE(told.contains(copy)) << told.toStdString();
    }
    EXPECT_EQ(digest(copy), before);
}

TEST(torn_write_driver, a_save_as_through_a_symbolic_link_killed_before_its_rename_leaves_the_document) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("real")));
    const QString room = home.filePath(QStringLiteral("real/room.zov3"));
    const QString link = home.filePath(QStringLiteral("room link.zov3"));
    ASSERT_NO_FATAL_FAILURE(written_document(room));
    ASSERT_EQ(::symlink("real/room.zov3", QFile::encodeName(link).constData()), 0);
    const QByteArray before = digest(room);
    ASSERT_NO_FATAL_FAILURE(save_as_killed(home.path(), QStringLiteral("torn_save_as_symbolic_link"),
                                           QStringLiteral("synced:room.zov3:room link.zov3"), link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(digest(room), before);
    // It opens as it was, with nothing to tell but what it holds.
    const QString told =
        opened_after_the_kill(home.path(), QStringLiteral("torn_save_as_link_opened"), link, true);
    EXPECT_FALSE(told.startsWith(QStringLiteral("File Corrupted"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("before-save"))) << told.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(digest(room), before);
}

TEST(torn_write_driver, a_killed_auto_save_keeps_what_it_held_before_with_the_offered_work) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options = holding_write_of(home.path(), QStringLiteral("auto_save.zov3"));
    const QString folder = home.filePath(QStringLiteral("config/ZOV Solvane"));
    const QString auto_save = folder + QStringLiteral("/auto_save.zov3");
    QByteArray before;
    {
        program_driver program(QStringLiteral("torn_auto_save_before"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 2));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 2));
        const QString link = home.filePath(QStringLiteral("auto_save link.zov3"));
        ASSERT_EQ(::link(QFile::encodeName(auto_save).constData(), QFile::encodeName(link).constData()), 0);
        before = digest(auto_save);
        // The next auto-save goes in place, held as it copies the work in.
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        ASSERT_TRUE(held(program));
        program.kill();
    }
    // Its first write after the link may rewrite much the same work: torn or not, what the file held
    // before is whole in the copy.
    EXPECT_EQ(digest(folder + QStringLiteral("/auto_save.before-save-1.zov3")), before);

    program_options again;
    again.home = home.path();
    program_driver program(QStringLiteral("torn_auto_save_after"), again);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    EXPECT_TRUE(
        text_of(program, QStringLiteral("promptMessage")).contains(QStringLiteral("Positions measured: 2")))
        << text_of(program, QStringLiteral("promptMessage")).toStdString();
    program.screenshot(QStringLiteral("offered"));
    const QString kept = folder + QStringLiteral("/recovered_1.before-save-1.zov3");
    EXPECT_EQ(digest(kept), before);
    // This run's auto-saves leave it; only the answer takes it.
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
    const QString recovered = folder + QStringLiteral("/recovered_1.zov3");
    EXPECT_TRUE(program.wait_until(
        "the work and its copy discarded", [&] { return !QFile::exists(kept) && !QFile::exists(recovered); },
        30s));
}

} // namespace
} // namespace zov3_app
