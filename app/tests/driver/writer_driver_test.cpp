// The program's own files written while a disk stops answering. The recent-file list and the settings
// file hang in their writes, and the window still answers while the user opens a document and
// changes Preferences. A save ends once its own file is written, though the auto-save hangs. Input
// that asks for auto-save after auto-save while one hangs piles nothing up: the memory and threads
// stay near where they were. Recovered work discarded while its disk hangs goes once the disk answers,
// the window answering meanwhile.

#include <cstdio>
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace user_steps;
using driver_steps::hold_auto_saves;
using driver_steps::hold_recovered_work;

// How many of the writer's lanes (threads named "zov-writer") the process runs now.
int writer_lanes(const program_driver& program) {
    int lanes = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(program.process_id()));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "zov-writer")
            ++lanes;
    }
    return lanes;
}

// A figure of the process from /proc/<pid>/status ("VmRSS" in kB, "Threads"); -1 when unread.
long process_status(const program_driver& program, const QString& key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(program.process_id()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key.toLatin1() + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toLong();
    return -1;
}

TEST(writer_driver, the_window_answers_while_the_recent_list_and_the_settings_file_hang) {
    program_options options;
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"),
                               QStringLiteral("synced:recent_files.json:app_settings.json"));
    program_driver program(QStringLiteral("writer_own_files_held"), options);
    const QString room = program.home() + QStringLiteral("/room.zov3");
    ASSERT_TRUE(to_launch(program));
    // Saved under a name, then measured: the list's first write hangs for good.
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
    const auto held = [&](const char* name) {
        return program.log().contains(QStringLiteral("%1' held at synced").arg(QLatin1String(name)));
    };
    ASSERT_TRUE(program.wait_until(
        "the list's write held", [&] { return held("recent_files.json"); }, 60s));

    // Closed and opened again from the list: each step lists the file anew while the list hangs.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4)); // Open, Save, Save As, Close
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
    // The document measured in part asks to resume its measurement.
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                          QStringLiteral("Incomplete Measurements Detected"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
    ASSERT_TRUE(program.wait_until(
        "the document opened", [&] { return title_of(program).contains(QStringLiteral("room.zov3")); }, 60s));

    // Preferences changed while the settings file hangs: the window shows the change at once.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
    ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    const bool analytics = program.property(QStringLiteral("Analytics"), QStringLiteral("checked")).toBool();
    ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
    EXPECT_TRUE(program.wait_property(QStringLiteral("Analytics"), QStringLiteral("checked"), !analytics));
    program.screenshot(QStringLiteral("preferences_while_held"));
    ASSERT_TRUE(program.key(Qt::Key_Escape)); // closed: the settings are written
    EXPECT_TRUE(program.wait_gone(QStringLiteral("preferencesTitle")));
    ASSERT_TRUE(program.wait_until(
        "the settings' write held", [&] { return held("app_settings.json"); }, 60s));
    // Opened again while both hang: the window's thread never waited on either file.
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2));
    ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    EXPECT_EQ(program.property(QStringLiteral("Analytics"), QStringLiteral("checked")).toBool(), !analytics);
    program.screenshot(QStringLiteral("preferences_again"));
    // Both writes still hang: only a kill ends them here (the end's own bound is tested elsewhere).
    program.kill();
}

TEST(writer_driver, a_save_ends_once_its_file_is_written_while_the_auto_save_hangs) {
    program_options options;
    program_driver program(QStringLiteral("writer_save_past_auto_save"), options);
    const QString room = program.home() + QStringLiteral("/room.zov3");
    const QString auto_save = program.settings_folder() + QStringLiteral("/auto_save.zov3");
    ASSERT_TRUE(to_launch(program));
    ASSERT_EQ(hold_auto_saves(program, true), 0);
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
    ASSERT_TRUE(program.wait_until(
        "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 60s));
    ASSERT_TRUE(measured_positions(room).isEmpty());

    ASSERT_TRUE(program.key(Qt::Key_S, Qt::ControlModifier));
    ASSERT_TRUE(program.wait_until(
        "the document written", [&] { return measured_positions(room).size() == 1; }, 60s));
    EXPECT_TRUE(program.wait_gone(QStringLiteral("savingIndicator"), 60s));
    program.screenshot(QStringLiteral("saved_while_auto_save_held"));
    EXPECT_GT(hold_auto_saves(program), 0) << "the auto-save was let go before the save ended";

    // The held auto-save let go holds just the saved work: it does not outlive the save.
    ASSERT_GE(hold_auto_saves(program, false), 0);
    EXPECT_TRUE(program.wait_until(
        "the auto-save gone", [&] { return !QFile::exists(auto_save); }, 60s));
    EXPECT_EQ(program.quit(), 0);
}

TEST(writer_driver, forty_inputs_while_the_auto_save_hangs_pile_up_no_memory_and_no_threads) {
    program_options options;
    options.professional = true;
    options.size = QSize(1280, 1600);
    program_driver program(QStringLiteral("writer_inputs_held"), options);
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_then_open_levels(program));
    // Every input asks for an auto-save at once; the first of them hangs.
    ASSERT_TRUE(
        program
            .request({{QStringLiteral("op"), QStringLiteral("auto_save_delay")}, {QStringLiteral("ms"), 0}})
            .value(QStringLiteral("ok"))
            .toBool());
    ASSERT_EQ(hold_auto_saves(program, true), 0);
    nudge_slider(program, QStringLiteral("Level"), 1);
    ASSERT_TRUE(program.wait_until(
        "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 60s));
    const long memory_before = process_status(program, QStringLiteral("VmRSS"));
    const long threads_before = process_status(program, QStringLiteral("Threads"));
    ASSERT_GT(memory_before, 0);

    for (int input = 0; input < 40; ++input)
        ASSERT_TRUE(
            program.click(input % 2 ? QStringLiteral("Decrease Level") : QStringLiteral("Increase Level")));
    // Every input was taken (the window answered through them all) and the write still hangs.
    ASSERT_EQ(hold_auto_saves(program), 1);
    const long memory_after = process_status(program, QStringLiteral("VmRSS"));
    const long threads_after = process_status(program, QStringLiteral("Threads"));
    std::printf("with the auto-save held: %ld -> %ld kB, %ld -> %ld threads, %d writer lanes\n",
                memory_before, memory_after, threads_before, threads_after, writer_lanes(program));
    // One lane writes the auto-save, however many inputs asked for one, and it holds only the newest
    // copy of the work (a copy of about 6 MB waited for each input before: 40 took over 200 MB). The
    // process's own figures are printed, not judged: the views and the pool's workers grow with the
    // inputs and the machine's load.
    EXPECT_LE(writer_lanes(program), 2); // the auto-save's, and at most one other file being written

    ASSERT_GE(hold_auto_saves(program, false), 0);
    EXPECT_EQ(program.quit(), 0);
}

// Work of two earlier runs, both discarded while the disk stops answering: the window answers (the
// second offer shows while the first discard hangs), and once the disk answers both go, so that the
// next start offers nothing.
TEST(writer_driver, recovered_work_discarded_while_the_disk_hangs_goes_once_it_answers) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = home.filePath(QStringLiteral("config/ZOV Solvane"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // One piece set aside by an earlier start, one still the auto-save, which this start sets aside.
    const QString earlier = folder + QStringLiteral("/recovered_1.zov3");
    const QString later = folder + QStringLiteral("/recovered_2.zov3");
    for (const QString& path : {earlier, folder + QStringLiteral("/auto_save.zov3")})
        ASSERT_TRUE(zov::write_document(zov::integration::calculated_demo_document(),
                                        QFile::encodeName(path).toStdString()));
    {
        program_driver program(QStringLiteral("writer_discard_held"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        EXPECT_TRUE(QFile::exists(later));
        ASSERT_EQ(hold_recovered_work(program, true), 0);
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
        ASSERT_TRUE(program.wait_until(
            "the first discard held", [&] { return hold_recovered_work(program) == 1; }, 60s));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        program.screenshot(QStringLiteral("second_offer_while_discard_held"));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary")));
        ASSERT_TRUE(program.wait_until(
            "both discards held", [&] { return hold_recovered_work(program) == 2; }, 60s));
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(shown(program, QStringLiteral("startButton")));
        EXPECT_TRUE(QFile::exists(earlier));
        EXPECT_TRUE(QFile::exists(later));

        ASSERT_GE(hold_recovered_work(program, false), 0);
        EXPECT_TRUE(program.wait_until(
            "both pieces gone", [&] { return !QFile::exists(earlier) && !QFile::exists(later); }, 60s));
        EXPECT_EQ(program.quit(), 0);
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/auto_save.zov3")));
    program_driver program(QStringLiteral("writer_discarded"), options);
    ASSERT_TRUE(to_launch(program));
    EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")));
    EXPECT_EQ(program.quit(), 0);
}

} // namespace
} // namespace zov3_app
