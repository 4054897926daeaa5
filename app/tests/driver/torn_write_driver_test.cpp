// A kill in the middle of a write in place: a document with a second hard link
// saved with Ctrl+S, and an auto-save with a second hard link, each killed
// (SIGKILL) while the new content is copied into the file. The next start
// leads the user to the intact copy of the old content kept beside it:
// opening the torn document names the copy, and the auto-save's copy is kept
// with the offered work until the offer is answered.

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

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
