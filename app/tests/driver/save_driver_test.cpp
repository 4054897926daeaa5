// Saving through the real program where it is hard: names the program keeps
// for itself, saves asked for while one is written, and writes that hang.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;
using driver_steps::hold_saves;

// The name typed into the open save dialog is refused as the program's own file; its OK asks again.
// A file that exists is first to be replaced, as the dialog asks.
void refused_as_own(program_driver& program, const QString& path) {
    const bool exists = QFile::exists(path);
    ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), path));
    ASSERT_TRUE(program.key(Qt::Key_Return));
    if (exists)
        ASSERT_TRUE(program.key(Qt::Key_Y, Qt::AltModifier)); // Yes
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("File in use")));
    EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage")).endsWith(path))
        << text_of(program, QStringLiteral("promptMessage")).toStdString();
    program.screenshot(QStringLiteral("refused"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
}

// Save As onto the auto-save and onto recovered work's name in the settings folder is refused; the
// file then saved as "recovered_1.zov3" in the user's own folder survives a crash and the Discard
// of the recovered work at the next start, and is never offered as recovered work.
TEST(save_driver, save_as_onto_the_programs_own_files_is_refused_and_the_users_file_survives) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString own_name = home.filePath(QStringLiteral("recovered_1.zov3"));
    {
        program_driver program(QStringLiteral("save_own_files"), options);
        const QString settings = program.settings_folder();
        const QString auto_save = settings + QStringLiteral("/auto_save.zov3");
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 1));

        ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
        ASSERT_NO_FATAL_FAILURE(refused_as_own(program, auto_save));
        ASSERT_NO_FATAL_FAILURE(refused_as_own(program, settings + QStringLiteral("/recovered_1.zov3")));
        // The same name in the user's own folder is a document like any other.
        ASSERT_TRUE(program.type_over(QStringLiteral("fileNameEdit"), own_name));
        ASSERT_TRUE(program.key(Qt::Key_Return));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
        ASSERT_TRUE(program.wait_until(
            "the saved file", [&] { return measured_positions(own_name).size() == 1; }, 60s));
        // The title names the file once the save has reported back, a moment after the write.
        EXPECT_TRUE(program.wait_until(
            "the title", [&] { return title_of(program).contains(QStringLiteral("recovered_1")); }, 60s))
            << title_of(program).toStdString();
        EXPECT_FALSE(QFile::exists(settings + QStringLiteral("/recovered_1.zov3")));

        // Later work, auto-saved, then a crash.
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        ASSERT_TRUE(wait_position(program, 3));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 2));
        program.kill();
    }
    {
        // The crash's work is offered (not the user's file) and discarded.
        program_driver program(QStringLiteral("save_own_files_discard"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage"))
                        .contains(QStringLiteral("Positions measured: 2")))
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(shown(program, QStringLiteral("recent_0")));
        EXPECT_EQ(program.quit(), 0);
    }
    EXPECT_EQ(measured_positions(own_name).size(), 1);
    program_driver program(QStringLiteral("save_own_files_after"), options);
    ASSERT_TRUE(to_launch(program));
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    EXPECT_EQ(QDir(program.settings_folder()).entryList({QStringLiteral("recovered_*")}, QDir::Files),
              QStringList());
    EXPECT_EQ(program.quit(), 0);
    EXPECT_EQ(measured_positions(own_name).size(), 1);
}

// Save As proposes a name in its field: the device's for work never saved, then the document's own;
// a name typed over it is the one saved.
TEST(save_driver, save_as_proposes_the_device_name_then_the_documents_own) {
    program_driver program(QStringLiteral("save_as_proposed"));
    const QString room = program.home() + QStringLiteral("/front room.zov3");
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_TRUE(connect_to(program, demo_processor, QStringLiteral("pages")));
    ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Configuration")));

    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier)); // never saved: Save asks for a name
    ASSERT_TRUE(wait_text(program, QStringLiteral("fileNameEdit"), QStringLiteral("Demo_HUXpb.zov3")));
    EXPECT_EQ(text_of(program, QStringLiteral("fileNameEdit")), QStringLiteral("Demo_HUXpb.zov3"));
    program.screenshot(QStringLiteral("device_name_proposed"));
    ASSERT_TRUE(save_in_dialog(program, room));
    ASSERT_TRUE(program.wait_until(
        "the title", [&] { return title_of(program).endsWith(QStringLiteral("(front room.zov3)")); }, 60s))
        << title_of(program).toStdString();

    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier)); // Save As
    ASSERT_TRUE(wait_text(program, QStringLiteral("fileNameEdit"), QStringLiteral("front room.zov3")));
    EXPECT_EQ(text_of(program, QStringLiteral("fileNameEdit")), QStringLiteral("front room.zov3"));
    program.screenshot(QStringLiteral("own_name_proposed"));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    EXPECT_EQ(QDir(program.home()).entryList({QStringLiteral("*.zov3")}, QDir::Files),
              QStringList{QStringLiteral("front room.zov3")});
    EXPECT_EQ(program.quit(), 0);
}

// Saved at its configuration, measured at one position, saved again with that save held; a second
// position measured meanwhile and Ctrl+S pressed again: once the first save is let go, the file
// holds both positions, as the window claimed.
TEST(save_driver, a_second_save_during_a_held_save_is_written_after_it_with_the_newer_work) {
    program_options options;
    program_driver program(QStringLiteral("save_second"), options);
    const QString room = program.home() + QStringLiteral("/room.zov3");
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));

    ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
    program.screenshot(QStringLiteral("first_save_held"));
    ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
    ASSERT_TRUE(wait_position(program, 3));
    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_TRUE(hold_saves(program, false));
    ASSERT_TRUE(program.wait_until(
        "the second save", [&] { return measured_positions(room).size() == 2; }, 60s));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("savingIndicator")));
    EXPECT_EQ(measured_positions(room).size(), 2);
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    EXPECT_EQ(program.quit(), 0);
}

// The save's write hangs for good; the system's request to end still ends the program (after its
// bound), and the next start offers the work shown then.
TEST(save_driver, a_termination_signal_during_a_hung_save_ends_the_program_and_the_work_is_offered) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("save_hung"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        program.request_end();
        EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
        EXPECT_EQ(program.wait_for_end(std::chrono::minutes(3)), 0) << program.log().toStdString();
    }
    // The save never happened: the file holds what was saved at the configuration, whole.
    EXPECT_TRUE(read_json(room).contains(QStringLiteral("measurements")));
    EXPECT_TRUE(measured_positions(room).isEmpty());
    program_driver program(QStringLiteral("save_hung_offered"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    EXPECT_TRUE(
        text_of(program, QStringLiteral("promptMessage")).contains(QStringLiteral("Positions measured: 1")))
        << text_of(program, QStringLiteral("promptMessage")).toStdString();
    program.screenshot(QStringLiteral("offered"));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
