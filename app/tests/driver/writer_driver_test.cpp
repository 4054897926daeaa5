// The program's own files written while a disk stops answering. The recent-file list and the settings
// file hang in their writes, and the window still answers while the user opens a document and
// changes Preferences. A save ends once its own file is written, though the auto-save hangs. Input
// that asks for auto-save after auto-save while one hangs piles nothing up: the memory and threads
// stay near where they were. Recovered work discarded while its disk hangs goes once the disk answers,
// the window answering meanwhile.

#include <cstdio>
#include <cstring>
#include <optional>

#include <QDir>
#include <QFile>
#include <QJsonObject>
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

// The process's memory and threads as the program reports them (the UI driver's "memory"), after
// its heap gave back what it holds free: heap_in_use and heap_held in bytes, rss_kb, threads.
QJsonObject memory_of(program_driver& program) {
    return program.request(
        {{QStringLiteral("op"), QStringLiteral("memory")}, {QStringLiteral("give_back"), true}});
}

double megabytes(const QJsonObject& figures, const char* key) {
    return figures.value(QLatin1String(key)).toDouble() /
           (std::strcmp(key, "rss_kb") == 0 ? 1024.0 : 1048576.0);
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
    const auto input = [&](int number) {
        return program.click(number % 2 ? QStringLiteral("Decrease Level")
                                        : QStringLiteral("Increase Level"));
    };
    ASSERT_TRUE(input(0));
    ASSERT_TRUE(program.wait_until(
        "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 60s));
    // The first inputs make what the step keeps while it is shown (its pages, the graphs' points).
    constexpr int first_inputs = 4;
    for (int number = 1; number < first_inputs; ++number)
        ASSERT_TRUE(input(number));
    ASSERT_TRUE(program.request({{QStringLiteral("op"), QStringLiteral("document")}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    const QJsonObject before = memory_of(program);
    ASSERT_TRUE(before.value(QStringLiteral("ok")).toBool());

    for (int number = first_inputs; number < 40; ++number)
        ASSERT_TRUE(input(number));
    // Every input was taken (the window answered through them all) and the write still hangs.
    ASSERT_EQ(hold_auto_saves(program), 1);
    const QJsonObject after_inputs = memory_of(program);
    // The copies of the work that the inputs' jobs hold go once the jobs end: the heap comes back to
    // within a few MB of where it was (a copy kept for each input took over 200 MB before). The
    // heap's own count is judged, not the resident size, which also holds what the heap keeps free
    // for later and the script engine's pages, and varies with the machine.
    constexpr double bound_mb = 8;
    QJsonObject settled;
    const bool came_back = program.wait_until(
        "the heap back near its size before the inputs",
        [&] {
            settled = memory_of(program);
            return megabytes(settled, "heap_in_use") <= megabytes(before, "heap_in_use") + bound_mb;
        },
        60s);
    std::printf(
        "with the auto-save held, after %d and after 40 inputs, then settled: heap in use %.1f, %.1f, "
        "%.1f MB; heap held %.1f, %.1f, %.1f MB; resident %.1f, %.1f, %.1f MB; threads %d, %d, %d; "
        "%d writer lanes\n",
        first_inputs, megabytes(before, "heap_in_use"), megabytes(after_inputs, "heap_in_use"),
        megabytes(settled, "heap_in_use"), megabytes(before, "heap_held"),
        megabytes(after_inputs, "heap_held"), megabytes(settled, "heap_held"), megabytes(before, "rss_kb"),
        megabytes(after_inputs, "rss_kb"), megabytes(settled, "rss_kb"),
        before.value(QStringLiteral("threads")).toInt(),
        after_inputs.value(QStringLiteral("threads")).toInt(),
        settled.value(QStringLiteral("threads")).toInt(), writer_lanes(program));
    EXPECT_TRUE(came_back);
    // One lane writes the auto-save, however many inputs asked for one, and it holds only the newest
    // copy of the work.
    EXPECT_LE(writer_lanes(program), 2); // the auto-save's, and at most one other file being written
    // The pool's workers that the inputs woke retire once idle; none waits behind the held write.
    const int threads_before = before.value(QStringLiteral("threads")).toInt();
    EXPECT_TRUE(program.wait_until(
        "the threads back near their number before the inputs",
        [&] { return memory_of(program).value(QStringLiteral("threads")).toInt() <= threads_before + 1; },
        60s))
        << "threads: " << threads_before << " before the inputs";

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
    const QString folder = made_settings_folder(home.path());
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
