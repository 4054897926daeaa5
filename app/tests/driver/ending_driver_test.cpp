// The ends of the program while a disk stops answering (a write held for good, as the program's
// held writes hold it): the system's request to end and a Quit whose work was not kept end the
// process within the write bound and the clean-up bound, letting the lock go (the recent-file list's
// write held while the user opens a document, the window answering within a second); a Quit during a
// save that does not end names the save's folder and lets the user wait or quit without it; a
// file handed over while the program ends is opened by the start that handed it; Close during a
// save closes once the save has ended. The end's own writes (the settings, the auto-save of work
// kept, what the simulated devices hold) are waited for with the windows answering; one that does
// not end is named with its folder and the user waits for it or quits without it.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace user_steps;
using driver_steps::hold_auto_saves;
using driver_steps::hold_saves;

// The write bound (30 s) and the clean-up bound (3 s), with room for a loaded machine.
constexpr auto end_bound = 33s + 15s;

using driver_steps::shorten_write_bound;

// Waits until the question shows a message holding `part`, the window answering every request
// within 1 s meanwhile (its thread never waits on a disk).
::testing::AssertionResult asked_answering(program_driver& program, const QString& part,
                                           std::chrono::milliseconds limit = 60s) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limit.count()) {
        const QJsonObject reply = program.request({{QStringLiteral("op"), QStringLiteral("find")},
                                                   {QStringLiteral("name"), QStringLiteral("promptMessage")}},
                                                  1s);
        if (!reply.value(QStringLiteral("ok")).toBool())
            return ::testing::AssertionFailure() << "the window did not answer within 1 s";
        if (reply.value(QStringLiteral("found")).toBool() &&
            reply.value(QStringLiteral("text")).toString().contains(part))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no question holding " << part.toStdString() << ": "
                                         << text_of(program, QStringLiteral("promptMessage")).toStdString();
}

program_options options_in(const QTemporaryDir& home) {
    program_options options;
    options.home = home.path();
    return options;
}

// The first write of each file `hold` names held for good at its step ("<step>:<name>...").
program_options holding_in(const QTemporaryDir& home, const QString& hold) {
    program_options options = options_in(home);
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"), hold);
    return options;
}

// The next start on the same folder runs (the lock was let go) and offers recovered work measured
// at `positions` positions, or none when 0.
void expect_next_start_offers(const QTemporaryDir& home, const QString& run, int positions) {
    program_driver program(run, options_in(home));
    ASSERT_TRUE(to_launch(program));
    if (positions == 0) {
        EXPECT_FALSE(shown(program, QStringLiteral("promptTitle")))
            << text_of(program, QStringLiteral("promptTitle")).toStdString();
    } else {
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
        EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage"))
                        .contains(QStringLiteral("Positions measured: %1").arg(positions)))
            << text_of(program, QStringLiteral("promptMessage")).toStdString();
    }
    program.screenshot(QStringLiteral("next_start"));
    EXPECT_EQ(program.quit(), 0);
}

// Work measured at two positions and auto-saved; the auto-save of the third held for good. The
// system's request to end waits the full write bound for it, then ends the process; the next
// start offers the work as last written.
TEST(ending_driver, a_termination_signal_with_the_auto_save_held_ends_within_the_bound) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        program_driver program(QStringLiteral("ending_signal_auto_save_held"), options_in(home));
        const QString auto_save = program.settings_folder() + QStringLiteral("/auto_save.zov3");
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 2));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 2));
        ASSERT_EQ(hold_auto_saves(program, true), 0);
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        ASSERT_TRUE(program.wait_until(
            "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 180s));
        QElapsedTimer ending;
        ending.start();
        program.request_end();
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    }
    expect_next_start_offers(home, QStringLiteral("ending_signal_auto_save_offered"), 2);
}

// Work measured at two positions and auto-saved, saved before in a folder of its own; the
// auto-save of the third position and the document's next save both held for good, each on its
// own folder. The system's request to end waits for neither past the one write bound; the next
// start offers the work as last auto-saved, and the document holds what it held.
TEST(ending_driver,
     a_termination_signal_with_a_save_and_the_auto_save_held_on_two_folders_ends_within_the_bound) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("rooms"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString room = folder + QStringLiteral("/room.zov3");
    QByteArray saved;
    {
        program_driver program(QStringLiteral("ending_signal_save_and_auto_save_held"), options_in(home));
        const QString auto_save = program.settings_folder() + QStringLiteral("/auto_save.zov3");
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 2, room));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(program, auto_save, 2));
        saved = digest(room);
        ASSERT_EQ(hold_auto_saves(program, true), 0);
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        ASSERT_TRUE(program.wait_until(
            "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 180s));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        QElapsedTimer ending;
        ending.start();
        program.request_end();
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    }
    EXPECT_EQ(digest(room), saved);
    expect_next_start_offers(home, QStringLiteral("ending_signal_save_and_auto_save_held_next"), 2);
}

// File > Close, No, while the closed work's auto-save is held; then ZOV > Quit from the launch
// page: no question, and the process ends at once rather than wait for a write nobody needs.
TEST(ending_driver, quit_after_closing_work_not_kept_ends_while_its_auto_save_is_held) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        program_driver program(QStringLiteral("ending_closed_then_quit"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_EQ(hold_auto_saves(program, true), 0);
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1));
        ASSERT_TRUE(program.wait_until(
            "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 60s));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4)); // Open, Save, Save As, Close
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
        QElapsedTimer ending;
        ending.start();
        // The program may end before the menu's last key is answered.
        (void)choose_from_menu(program, QStringLiteral("ZOV"), 5); // About, Preferences, Updates, Home, Quit
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    }
    expect_next_start_offers(home, QStringLiteral("ending_closed_then_quit_next"), 0);
}

// Measured work saved before, its next save held. Quit asks, once the save has taken a while,
// naming the save's folder: Wait keeps the window (and Quit asks again), and the save let go then
// ends the Quit as without the hold; in another run, Quit Without Saving (from the window's close
// button) ends the program, the work kept for the next start.
TEST(ending_driver, quit_during_a_held_save_asks_whether_to_wait_for_it) {
    const auto ask = [](program_driver& program) {
        if (!wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application"), 60s))
            return ::testing::AssertionFailure() << "no question";
        const QString message = text_of(program, QStringLiteral("promptMessage"));
        if (!message.contains(QStringLiteral("still being saved in the folder ") + program.home()))
            return ::testing::AssertionFailure() << message.toStdString();
        return ::testing::AssertionSuccess();
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("ending_quit_wait"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
        ASSERT_TRUE(ask(program));
        program.screenshot(QStringLiteral("asked"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(shown(program, QStringLiteral("savingIndicator")));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(ask(program));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));

        // Let go: the save ends, then the Quit goes on.
        ASSERT_TRUE(hold_saves(program, false));
        ASSERT_TRUE(program.wait_until(
            "the save", [&] { return measured_positions(room).size() == 1; }, 60s));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                              QStringLiteral("Would you like to save your changes?"), 60s));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        EXPECT_EQ(program.wait_for_end(60s), 0) << program.log().toStdString();
    }
    ASSERT_TRUE(QFile::remove(room));
    {
        program_driver program(QStringLiteral("ending_quit_without_save"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_TRUE(shorten_write_bound(program));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        ASSERT_TRUE(ask(program));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    }
    // The held save never wrote: the file holds the work as saved at its configuration.
    EXPECT_TRUE(measured_positions(room).isEmpty());
    expect_next_start_offers(home, QStringLiteral("ending_quit_without_save_next"), 1);
}

// The settings file's write held for good where the window's thread makes it (Preferences kept
// at the system's request to end): the process still ends within the bound, and its lock goes.
TEST(ending_driver, a_termination_signal_with_the_settings_write_held_ends_within_the_bound) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        program_driver program(QStringLiteral("ending_settings_held"),
                               holding_in(home, QStringLiteral("temporary_created:app_settings.json")));
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
        ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
        ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
        QElapsedTimer ending;
        ending.start();
        program.request_end();
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
        EXPECT_TRUE(program.log().contains(QStringLiteral("app_settings.json' held at temporary_created")));
    }
    expect_next_start_offers(home, QStringLiteral("ending_settings_held_next"), 0);
}

// The window answers a look within a second, its thread waiting on no disk; the slowest answer.
class answer_watch {
public:
    explicit answer_watch(program_driver& program) : program_(program) {}
    ::testing::AssertionResult answers(const char* after) {
        QElapsedTimer timer;
        timer.start();
        const bool answered = program_.request({{QStringLiteral("op"), QStringLiteral("windows")}}, 1s)
                                  .value(QStringLiteral("ok"))
                                  .toBool();
        slowest_ = std::max(slowest_, timer.elapsed());
        if (!answered)
            return ::testing::AssertionFailure() << "the window did not answer within 1 s " << after;
        return ::testing::AssertionSuccess();
    }
    qint64 slowest() const { return slowest_; }

private:
    program_driver& program_;
    qint64 slowest_ = 0;
};

// The recent-file list's write held for good (a document saved under a name lists it), then the
// document closed and opened again from the launch page's list: the window answers within a second
// at every step, the system's request to end ends the process within the bound, and the next start
// runs on the folder, the temporary the held write left taken for no list.
TEST(ending_driver, a_termination_signal_with_the_recent_list_held_ends_within_the_bound) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("ending_recent_list_held"),
                               holding_in(home, QStringLiteral("synced:recent_files.json")));
        answer_watch watch(program);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_TRUE(program.wait_until(
            "the list's write held",
            [&] { return program.log().contains(QStringLiteral("recent_files.json' held at synced")); },
            60s));
        for (int look = 0; look < 10; ++look) {
            ASSERT_TRUE(watch.answers("while the list's write hangs"));
            QThread::msleep(100);
        }

        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 4)); // Open, Save, Save As, Close
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
        ASSERT_TRUE(watch.answers("asking to save"));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
        ASSERT_TRUE(watch.answers("back at the launch page"));
        ASSERT_TRUE(program.click(QStringLiteral("recent_0")));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                              QStringLiteral("Incomplete Measurements Detected"), 60s));
        ASSERT_TRUE(watch.answers("as the document opens"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
        ASSERT_TRUE(program.wait_until(
            "the document opened", [&] { return title_of(program).contains(QStringLiteral("room.zov3")); },
            60s));
        ASSERT_TRUE(watch.answers("with the document open"));
        program.screenshot(QStringLiteral("opened_while_held"));
        std::printf("slowest answer while the list's write hung: %lld ms\n",
                    static_cast<long long>(watch.slowest()));

        QElapsedTimer ending;
        ending.start();
        program.request_end();
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
        std::printf("ended %lld ms after the signal\n", static_cast<long long>(ending.elapsed()));
    }
    // The list was never written: the next start runs, offers no work (the document was shown as
    // opened) and lists nothing.
    program_driver next(QStringLiteral("ending_recent_list_held_next"), options_in(home));
    ASSERT_TRUE(to_launch(next));
    EXPECT_FALSE(shown(next, QStringLiteral("promptTitle")))
        << text_of(next, QStringLiteral("promptTitle")).toStdString();
    EXPECT_FALSE(shown(next, QStringLiteral("recent_0")))
        << "a list read from the temporary the held write left";
    next.screenshot(QStringLiteral("next_start"));
    EXPECT_EQ(next.quit(), 0);
}

// Work measured and saved as `room`, its next save held; the system's request to end waits for it,
// the write bound `bound`.
void ending_on_a_held_save(program_driver& program, const QString& room, std::chrono::milliseconds bound) {
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
    ASSERT_TRUE(shorten_write_bound(program, bound));
    ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
    program.request_end();
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
}

// A later start on the folders of `home`, with `file` (none when empty).
program_options later_start_in(const QTemporaryDir& home, const QString& file) {
    program_options later = options_in(home);
    later.write_settings = false;
    if (!file.isEmpty())
        later.arguments = QStringList{file};
    return later;
}

// The later start, run in the ended program's place: the recovered work of the first run is answered
// first (Discard); then its file, saved at its configuration, opens to go on measuring.
void runs_with_its_file(program_driver& opening, bool with_file) {
    ASSERT_TRUE(to_launch(opening));
    ASSERT_TRUE(wait_text(opening, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(opening.click(QStringLiteral("promptSecondary"))); // Discard
    if (with_file)
        EXPECT_TRUE(wait_text(opening, QStringLiteral("promptTitle"),
                              QStringLiteral("Incomplete Measurements Detected"), 120s));
    else
        EXPECT_TRUE(opening.wait_gone(QStringLiteral("promptTitle")));
}

// A start while the program ends (the system's request waits for a held save): with a file, it is
// not told the file was taken. It says that it waits for the program to end, then runs, and opens
// the file it was given.
TEST(ending_driver, a_start_while_the_program_ends_says_it_waits_then_runs_with_its_file) {
    for (const bool with_file : {true, false}) {
        SCOPED_TRACE(with_file ? "with a file" : "without a file");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString room = home.filePath(QStringLiteral("room.zov3"));
        const QString run = with_file ? QStringLiteral("ending_handed") : QStringLiteral("ending_started");
        program_driver program(run + QStringLiteral("_first"), options_in(home));
        // Long enough for the later start to ask while the program still ends.
        ASSERT_NO_FATAL_FAILURE(ending_on_a_held_save(program, room, 20s));
        program_driver opening(run + QStringLiteral("_later"),
                               later_start_in(home, with_file ? room : QString()));
        EXPECT_TRUE(wait_text(
            opening, QStringLiteral("alreadyRunningMessage"),
            with_file ? QStringLiteral("The window that is already open is closing. The file opens in a new "
                                       "window once it has closed:\n") +
                            room
                      : QStringLiteral("The window that is already open is closing. ZOV Solvane starts again "
                                       "once it has closed.")));
        opening.screenshot(QStringLiteral("waits_for_the_end"));
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        ASSERT_NO_FATAL_FAILURE(runs_with_its_file(opening, with_file));
        opening.screenshot(QStringLiteral("opened"));
        EXPECT_TRUE(opening.log().contains(QStringLiteral("The running program is ending")));
        EXPECT_EQ(opening.quit(), 0);
    }
}

// Close (Ctrl+F4) pressed while a save is held: the work stays until the save ends, then Close
// asks as it always does.
TEST(ending_driver, close_during_a_save_closes_once_the_save_has_ended) {
    program_driver program(QStringLiteral("ending_close_while_saving"));
    const QString room = program.home() + QStringLiteral("/room.zov3");
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
    ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
    program.screenshot(QStringLiteral("close_while_saving"));
    EXPECT_FALSE(shown(program, QStringLiteral("startButton")));
    ASSERT_TRUE(hold_saves(program, false));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File"), 60s));
    EXPECT_EQ(measured_positions(room).size(), 1);
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
    EXPECT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    EXPECT_EQ(program.quit(), 0);
}

// What the question at the end says of the settings file's write while it hangs.
QString settings_question(const program_driver& program) {
    return QStringLiteral("The program's settings are still being written in the folder ") +
           program.settings_folder();
}

// From the release notes, Preferences changed (`analytics`: its Analytics box before), then Ctrl+Q
// with the settings file's write held: asked whether to wait for it.
void change_preferences_then_quit(program_driver& program, bool& analytics) {
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
    ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    analytics = program.property(QStringLiteral("Analytics"), QStringLiteral("checked")).toBool();
    ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
    ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(asked_answering(program, settings_question(program)));
}

// Preferences changed while the settings file's write hangs, then Ctrl+Q with Preferences still
// open: the window keeps answering while the end waits for the write; the question names the
// settings folder and what quitting without it loses. Wait keeps the window, and the close button
// asks again; Quit Without Saving ends the program within the bound, the change lost as said.
TEST(ending_driver, quit_with_the_settings_write_held_asks_whether_to_wait_for_it) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    bool analytics = false;
    {
        program_driver program(QStringLiteral("ending_quit_settings_held"),
                               holding_in(home, QStringLiteral("temporary_created:app_settings.json")));
        const QString settings_text = settings_question(program);
        ASSERT_NO_FATAL_FAILURE(change_preferences_then_quit(program, analytics));
        EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Closing Application"));
        EXPECT_TRUE(text_of(program, QStringLiteral("promptMessage"))
                        .contains(QStringLiteral("Preferences, are lost")));
        EXPECT_TRUE(program.log().contains(QStringLiteral("app_settings.json' held at temporary_created")));
        program.screenshot(QStringLiteral("asked"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(program.find(QStringLiteral("mainWindow")).value(QStringLiteral("found")).toBool());
        EXPECT_TRUE(program.running());

        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        ASSERT_TRUE(asked_answering(program, settings_text));
        QElapsedTimer ending;
        ending.start();
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    }
    // The lock let go; the change was lost, as the question said.
    program_driver next(QStringLiteral("ending_quit_settings_held_next"), [&] {
        program_options options = options_in(home);
        options.write_settings = false;
        return options;
    }());
    ASSERT_TRUE(to_launch(next));
    ASSERT_TRUE(choose_from_menu(next, QStringLiteral("ZOV"), 2));
    ASSERT_TRUE(next.wait_for(QStringLiteral("preferencesTitle")));
    EXPECT_EQ(next.property(QStringLiteral("Analytics"), QStringLiteral("checked")).toBool(), analytics);
    EXPECT_EQ(next.quit(), 0);
}

// A command made after Wait on the question about the end's writes, the `refusals`th so refused: the
// command itself asks again (not the end's later reminder), the question naming `part` comes again
// and the launch page stays.
void refused_and_asked_again(program_driver& program, int refusals, const QString& part) {
    const QString refused = QStringLiteral("A command was refused: the program is ending");
    EXPECT_TRUE(program.wait_until(
        "the command refused", [&] { return program.log().count(refused) == refusals; }, 30s));
    EXPECT_TRUE(asked_answering(program, part));
    EXPECT_TRUE(shown(program, QStringLiteral("welcome")));
}

// Quit Without Saving on the question shown ends the program within the end's bounds.
void quit_without_saving_within_the_bound(program_driver& program) {
    QElapsedTimer ending;
    ending.start();
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
}

// Wait on the question about the held settings write keeps the launch page shown while the end
// waits: a click on Start or Quick Measure there starts nothing and is not lost in silence either;
// the question comes again, and Quit Without Saving then ends the program within the bound.
TEST(ending_driver, a_click_on_the_launch_page_while_the_end_waits_asks_about_its_writes_again) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    bool analytics = false;
    program_driver program(QStringLiteral("ending_launch_click_while_ending"),
                           holding_in(home, QStringLiteral("temporary_created:app_settings.json")));
    const QString settings_text = settings_question(program);
    ASSERT_NO_FATAL_FAILURE(change_preferences_then_quit(program, analytics));
    int clicks = 0;
    for (const QString& button : {QStringLiteral("startButton"), QStringLiteral("quickMeasureButton")}) {
        SCOPED_TRACE(button.toStdString());
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        ASSERT_TRUE(program.click(button));
        refused_and_asked_again(program, ++clicks, settings_text);
    }
    program.screenshot(QStringLiteral("asked_again"));
    quit_without_saving_within_the_bound(program);
}

// The same in Japanese, where the program knows its questions by what they are about rather than by
// their words: Preferences changed with the settings file's write held, Ctrl+Q, Wait, then a click on
// Start, Tools > Data Terminal, ZOV > Check for Updates or ZOV > Preferences. Each is refused where
// the user sees it: no page, window or other question opens and the question naming the settings
// folder comes again at once; Quit Without Saving ends the program within the bound.
TEST(ending_driver, in_japanese_each_command_while_the_end_waits_asks_about_its_writes_again) {
    using command = std::function<bool(program_driver&)>;
    const std::pair<const char*, command> commands[] = {
        {"start", [](program_driver& program) { return program.click(QStringLiteral("startButton")); }},
        {"data_terminal",
         [](program_driver& program) {
             return bool(choose_from_menu(program, QStringLiteral("menuToolsTitle"), 1));
         }},
        {"check_for_updates",
         [](program_driver& program) {
             return bool(choose_from_menu(program, QStringLiteral("menuZovTitle"), 3));
         }},
        {"preferences",
         [](program_driver& program) {
             return bool(choose_from_menu(program, QStringLiteral("menuZovTitle"), 2));
         }},
    };
    for (const auto& [name, made] : commands) {
        SCOPED_TRACE(name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        program_options options = holding_in(home, QStringLiteral("temporary_created:app_settings.json"));
        options.language = 6; // Japanese
        program_driver program(QStringLiteral("ending_japanese_while_ending_") + QLatin1String(name),
                               options);
        const QString folder = program.settings_folder();
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("menuZovTitle"), 2)); // About, Preferences
        ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
        ASSERT_TRUE(program.click(QString::fromUtf8("分析"))); // Analytics
        ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
        ASSERT_TRUE(asked_answering(program, folder));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        ASSERT_TRUE(made(program));
        refused_and_asked_again(program, 1, folder);
        EXPECT_FALSE(shown(program, QStringLiteral("preferencesTitle")));
        program.screenshot(QStringLiteral("asked_again"));
        // Whatever shows, the program is left as a user would: every question answered to quit.
        QStringList asked;
        answer_by_title(
            program,
            [&](const QString&) {
                // Quit Without Saving on the end's question; OK on any other.
                return text_of(program, QStringLiteral("promptMessage")).contains(folder)
                           ? QStringLiteral("promptSecondary")
                           : QStringLiteral("promptPrimary");
            },
            end_bound, asked,
            [&] {
                if (shown(program, QStringLiteral("preferencesTitle")))
                    (void)program.key(Qt::Key_Escape);
            });
        EXPECT_EQ(program.wait_for_end(1s), 0) << asked.join(QLatin1String(" | ")).toStdString();
    }
}

// The settings file's and the recent-file list's writes both held for good (Preferences changed, a
// document saved under a name): Quit, once the save question is answered No, names both writes in one
// question; Wait keeps the window, the close button asks again, and Quit Without Saving ends the
// process within the bound. The next start runs on the folder.
TEST(ending_driver, quit_with_the_settings_and_the_recent_list_held_names_both_and_ends_without_them) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        program_driver program(
            QStringLiteral("ending_quit_settings_and_list_held"),
            holding_in(home, QStringLiteral("temporary_created:recent_files.json:app_settings.json")));
        const QString folder = program.settings_folder();
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, home.filePath(QStringLiteral("room.zov3"))));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
        ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
        ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
        ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
        ASSERT_TRUE(asked_answering(program, QStringLiteral("Would you like to save your changes?")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        const auto both_named = [&] {
            const QString message = text_of(program, QStringLiteral("promptMessage"));
            if (!message.contains(
                    QStringLiteral("The program's settings are still being written in the folder ") +
                    folder) ||
                !message.contains(
                    QStringLiteral("The list of recent files is still being written in the folder ") +
                    folder))
                return ::testing::AssertionFailure() << message.toStdString();
            return ::testing::AssertionSuccess();
        };
        ASSERT_TRUE(asked_answering(program, QStringLiteral("still being written")));
        EXPECT_TRUE(both_named());
        program.screenshot(QStringLiteral("asked"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(program.find(QStringLiteral("mainWindow")).value(QStringLiteral("found")).toBool());

        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        ASSERT_TRUE(asked_answering(program, QStringLiteral("still being written")));
        EXPECT_TRUE(both_named());
        QElapsedTimer ending;
        ending.start();
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    }
    program_options options = options_in(home);
    options.write_settings = false;
    program_driver next(QStringLiteral("ending_quit_settings_and_list_held_next"), options);
    ASSERT_TRUE(to_launch(next));
    EXPECT_EQ(next.quit(), 0);
}

// The state a simulated device keeps, its write held for good as the device is made: the devices
// are listed with the window answering, and Quit names that write with its folder until the user
// quits without it.
TEST(ending_driver, a_simulated_devices_state_held_on_its_disk_holds_neither_the_window_nor_the_end) {
    program_options options;
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"),
                               QStringLiteral("temporary_created:VLT_jc_demo.json"));
    program_driver program(QStringLiteral("ending_device_state_held"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(program.click(QStringLiteral("startButton")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("Demo_VLTjc, Corvith VLT jc"), 60s));
    ASSERT_TRUE(program.wait_until(
        "the device's state held",
        [&] { return program.log().contains(QStringLiteral("VLT_jc_demo.json' held at temporary_created")); },
        60s));
    program.screenshot(QStringLiteral("listed_while_held"));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // About, Preferences, Updates, Home
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(
        asked_answering(program, QStringLiteral("What the simulated devices hold is still being written in "
                                                "the folder ") +
                                     program.home() + QStringLiteral("/data/ZOV Solvane")));
    EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Closing Application"));
    program.screenshot(QStringLiteral("asked"));
    QElapsedTimer ending;
    ending.start();
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
}

// The receiver connected, its file from an older run lacking keys the device holds (so what it
// holds differs from its file), that file's write held for good: the system's request to end waits
// for the device's state among its own writes, within the write bound, then ends the process and
// lets the lock go.
TEST(ending_driver, a_termination_signal_with_a_connected_devices_state_held_ends_within_the_bound) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        program_options options = options_in(home);
        const QString data = home.path() + QStringLiteral("/data/ZOV Solvane");
        ASSERT_TRUE(QDir().mkpath(data));
        QFile older(data + QStringLiteral("/VLT_jc_demo.json"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(R"({"__friendly_name":"Demo_VLTjc"})");
        older.close();
        options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"),
                                   QStringLiteral("temporary_created:VLT_jc_demo.json"));
        program_driver program(QStringLiteral("ending_connected_device_state_held"), options);
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(program.click(QStringLiteral("startButton")));
        ASSERT_NO_FATAL_FAILURE(driver_steps::connect_to_the_demo_receiver(program));
        ASSERT_TRUE(program.wait_property(QStringLiteral("title"), QStringLiteral("text"),
                                          QStringLiteral("Configuration")));
        QElapsedTimer ending;
        ending.start();
        program.request_end();
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
        // Waited for as one of the end's writes, not cut short with the windows.
        EXPECT_TRUE(program.log().contains(QStringLiteral("VLT_jc_demo.json' held at temporary_created")) &&
                    program.log().contains(QStringLiteral("The writes the end keeps did not end in time")))
            << program.log().toStdString();
    }
    expect_next_start_offers(home, QStringLiteral("ending_connected_device_state_next"), 0);
}

// A save held, then Quit Without Saving: the work goes to the auto-save, whose write is held too.
// The end waits for it with the window answering, then names the settings folder; Wait, and the
// write let go ends the program by itself, the next start offering the work.
TEST(ending_driver, quit_with_the_auto_save_of_unsaved_work_held_waits_for_it_when_asked) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("ending_quit_auto_save_held"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
        ASSERT_EQ(hold_auto_saves(program, true), 0);
        ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
        ASSERT_TRUE(
            wait_text(program, QStringLiteral("promptMessage"), QStringLiteral("still being saved"), 60s));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
        ASSERT_TRUE(asked_answering(
            program, QStringLiteral("The copy of your work kept for the next start is still being "
                                    "written in the folder ") +
                         program.settings_folder()));
        EXPECT_GT(hold_auto_saves(program), 0);
        program.screenshot(QStringLiteral("asked"));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
        EXPECT_TRUE(program.running());
        ASSERT_GE(hold_auto_saves(program, false), 0);
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    }
    expect_next_start_offers(home, QStringLiteral("ending_quit_auto_save_held_next"), 1);
}

// Quit answered Yes while the auto-save hangs: once the work is saved, the end does not wait for
// the auto-save it no longer needs, though the write bound is far longer than the driver waits.
TEST(ending_driver, quit_answered_yes_ends_while_the_auto_save_is_held) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("ending_quit_yes_auto_save_held"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_TRUE(shorten_write_bound(program, 600s));
        ASSERT_EQ(hold_auto_saves(program, true), 0);
        ASSERT_TRUE(program.click(QStringLiteral("continue"), 60s));
        ASSERT_TRUE(wait_position(program, 3));
        ASSERT_TRUE(program.wait_until(
            "a held auto-save", [&] { return hold_auto_saves(program) > 0; }, 180s));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                              QStringLiteral("Would you like to save your changes?")));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    }
    EXPECT_EQ(measured_positions(room).size(), 2);
}

// A file handed over while the recovered work is offered waits behind the offer; Ctrl+Q then
// (the offer still open) waits for the file: once the offer is answered the file opens, and only
// then does the Quit ask about the work, the file's name in the title.
TEST(ending_driver, a_file_handed_before_quit_opens_before_the_quit_asks) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString room = home.filePath(QStringLiteral("room.zov3"));
    {
        program_driver program(QStringLiteral("ending_handed_before_quit_work"), options_in(home));
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_NO_FATAL_FAILURE(
            wait_auto_saved(program, program.settings_folder() + QStringLiteral("/auto_save.zov3"), 1));
        program.kill();
    }
    program_options options = options_in(home);
    options.write_settings = false;
    program_driver program(QStringLiteral("ending_handed_before_quit"), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    program_options later = options;
    later.size = QSize();
    later.arguments = QStringList{room};
    // Closed, it stays without its window until the file opens.
    program_driver second(QStringLiteral("ending_handed_before_quit_later"), later);
    ASSERT_TRUE(second.wait_for(QStringLiteral("alreadyRunningMessage")));
    EXPECT_TRUE(wait_text(second, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window")));
    ASSERT_TRUE(second.click(QStringLiteral("alreadyRunningClose")));
    ASSERT_TRUE(program.wait_until(
        "the file handed",
        [&] { return program.log().contains(QStringLiteral("A file handed to the program opens once")); },
        30s));
    ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(program.wait_until(
        "the Quit waiting", [&] { return program.log().contains(QStringLiteral("Quit waits for 1 handed")); },
        30s));
    EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Autosave exists"));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                          QStringLiteral("Incomplete Measurements Detected"), 120s));
    EXPECT_EQ(second.wait_for_end(), 0);
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"),
                          QStringLiteral("Would you like to save your changes?"), 60s));
    EXPECT_TRUE(title_of(program).contains(QStringLiteral("room.zov3"))) << title_of(program).toStdString();
    program.screenshot(QStringLiteral("asked_after_opening"));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
}

// Presses `button` on each question with one of `titles` until the program has ended, within the
// end's bound: its exit code, -1 when it still runs (a screenshot shows what it shows then).
int answered_until_the_end(program_driver& program, const QStringList& titles, const QString& button) {
    QElapsedTimer waited;
    waited.start();
    while (program.wait_for_end(100ms) == -1 && program.running() && waited.elapsed() < 60000) {
        if (titles.contains(text_of(program, QStringLiteral("promptTitle"))))
            program.click(button);
    }
    if (program.running())
        program.screenshot(QStringLiteral("still_running"));
    return program.wait_for_end(1s);
}

// Quit during a save whose disk stopped answering, Wait, then a file command while the Quit still
// waits (Close, Ctrl+F4): once the save ends, both are done, the Quit last, and the program ends.
TEST(ending_driver, quit_then_close_during_a_held_save_both_are_done_once_the_save_ends) {
    program_driver program(QStringLiteral("ending_quit_then_close_while_saving"));
    const QString room = program.home() + QStringLiteral("/room.zov3");
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
    ASSERT_NO_FATAL_FAILURE(driver_steps::save_held(program));
    ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(
        wait_text(program, QStringLiteral("promptMessage"), QStringLiteral("still being saved"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
    ASSERT_TRUE(hold_saves(program, false));
    ASSERT_TRUE(program.wait_until(
        "the save", [&] { return measured_positions(room).size() == 1; }, 60s));
    // Whatever is asked about the work is answered No; the program ends.
    EXPECT_EQ(answered_until_the_end(program,
                                     {QStringLiteral("Closing File"), QStringLiteral("Closing Application")},
                                     QStringLiteral("promptSecondary")),
              0)
        << program.log().toStdString();
}

// Quit with the settings file's write held: the user waits for it, twice, while a later start with a
// file is told that the window is closing and that the file opens once it has closed. Then Quit
// Without Saving: the later start runs and opens the file, as it said.
TEST(ending_driver, a_file_handed_while_the_user_waits_for_the_ends_writes_opens_once_the_program_has_gone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_driver program(QStringLiteral("ending_waits_for_settings_then_handed"),
                           holding_in(home, QStringLiteral("temporary_created:app_settings.json")));
    const QString settings_text = settings_question(program);
    bool analytics = false;
    ASSERT_NO_FATAL_FAILURE(change_preferences_then_quit(program, analytics));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_options later = options_in(home);
    later.write_settings = false;
    later.size = QSize();
    later.arguments = QStringList{file};
    program_driver opening(QStringLiteral("ending_waits_for_settings_then_handed_later"), later);
    ASSERT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file opens in a new window once it has closed")));

    // Asked again while the write still hangs; the user waits once more, then quits without it.
    ASSERT_TRUE(asked_answering(program, settings_text, 90s));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(asked_answering(program, settings_text, 90s));
    opening.screenshot(QStringLiteral("while_the_user_waits"));
    EXPECT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file opens in a new window once it has closed")));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();

    // Its file opens as the release notes close.
    ASSERT_TRUE(opening.wait_for(QStringLiteral("releaseNotes"), 60s)) << opening.log().toStdString();
    ASSERT_TRUE(opening.click(QStringLiteral("releaseNotesClose")));
    EXPECT_TRUE(wait_text(opening, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    EXPECT_TRUE(text_of(opening, QStringLiteral("promptMessage")).contains(file));
    EXPECT_EQ(opening.quit(), 0);
}

// A later start's file taken while the offered work's save hangs, then Quit Without Saving: the file
// goes back to its start, and the end waits for the settings file's write, held too, while the user
// waits for it twice, well past the start's give-up for a program that no longer answers. The start
// still says the file opens once the program has closed; Quit Without Saving, and it runs and opens it.
TEST(ending_driver,
     a_file_given_back_while_the_user_waits_for_the_ends_writes_opens_once_the_program_has_gone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(zov::write_document(
        zov::integration::calculated_demo_document(),
        QFile::encodeName(made_settings_folder(home.path()) + QStringLiteral("/auto_save.zov3"))
            .toStdString()));
    program_driver program(QStringLiteral("ending_gives_back_then_waits"),
                           holding_in(home, QStringLiteral("temporary_created:app_settings.json")));
    const QString settings_text = settings_question(program);
    ASSERT_TRUE(to_launch(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(hold_saves(program, true));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Save
    ASSERT_TRUE(save_in_dialog(program, home.filePath(QStringLiteral("recovered.zov3"))));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
    ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
    ASSERT_TRUE(program.click(QStringLiteral("Analytics")));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_options later = options_in(home);
    later.write_settings = false;
    later.size = QSize();
    later.arguments = QStringList{file};
    program_driver opening(QStringLiteral("ending_gives_back_then_waits_later"), later);
    ASSERT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open")));

    ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(
        wait_text(program, QStringLiteral("promptMessage"), QStringLiteral("still being saved"), 60s));
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file opens in a new window once it has closed")));
    // Asked at once, then again once the write bound has passed after each Wait.
    for (int wait = 0; wait < 2; ++wait) {
        ASSERT_TRUE(asked_answering(program, settings_text, 90s));
        ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    }
    ASSERT_TRUE(asked_answering(program, settings_text, 90s));
    EXPECT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file opens in a new window once it has closed")));
    opening.screenshot(QStringLiteral("given_back_while_the_user_waits"));
    EXPECT_FALSE(opening.log().contains(QLatin1String("did not end in time"))) << opening.log().toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();

    // It runs in the program's place: the recovered work is offered again, then the file opens.
    ASSERT_TRUE(to_launch(opening)) << opening.log().toStdString();
    ASSERT_TRUE(wait_text(opening, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(opening.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_TRUE(wait_text(opening, QStringLiteral("promptMessage"), file));
    EXPECT_EQ(text_of(opening, QStringLiteral("promptTitle")), QStringLiteral("File Corrupted"));
    ASSERT_TRUE(opening.click(QStringLiteral("promptPrimary")));
    EXPECT_EQ(opening.quit(), 0);
}

// Close, then Quit (the window's close button) while Close asks: the Quit waits behind that
// question. Close answered No, or Yes with the work saved, closes the work, and the Quit then goes
// on: the program ends, asked at most whether to save (Yes: with no work left, nothing to save).
TEST(ending_driver, quit_while_close_asks_goes_on_once_the_work_is_closed) {
    for (const QString& answer : {QStringLiteral("promptSecondary"), QStringLiteral("promptPrimary")}) {
        SCOPED_TRACE(answer == QStringLiteral("promptPrimary") ? "Yes" : "No");
        program_driver program(QStringLiteral("ending_quit_while_close_asks_") + answer);
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, program.home() + QStringLiteral("/room.zov3")));
        ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Closing File"));
        ASSERT_TRUE(program.click(answer));
        EXPECT_EQ(answered_until_the_end(program, {QStringLiteral("Closing Application")},
                                         QStringLiteral("promptPrimary")),
                  0)
            << program.log().toStdString();
    }
}

// Whether the program shows work, as its hook reports it.
bool work_open(program_driver& program) {
    return program.request({{QStringLiteral("op"), QStringLiteral("document")}})
        .value(QStringLiteral("work_open"))
        .toBool();
}

// A large document (13 speakers, measured, in two profiles) written as `path`.
bool write_large_document(const QString& path) {
    static const std::string large = zov::document_text(zov::integration::measured_13_speaker_document());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(large.data(), qint64(large.size())) == qint64(large.size());
}

// The program started with a large document (13 speakers, measured, in two profiles), left as soon as
// "Opening File" shows: by the system's request, by the page's Cancel and then Quit, or by Quit, which
// a busy step refuses where the user sees it (then the user quits once the document is open). The
// end comes within its bounds without the end's watch giving up on it, and the next start runs.
TEST(ending_driver, a_large_document_being_opened_can_be_left) {
    enum class leave { signal, cancel, quit };
    struct road {
        const char* name;
        leave how;
    };
    for (const road& r :
         {road{"signal", leave::signal}, road{"cancel", leave::cancel}, road{"quit", leave::quit}}) {
        SCOPED_TRACE(r.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString opened = home.filePath(QStringLiteral("large.zov3"));
        ASSERT_TRUE(write_large_document(opened));
        program_options options = options_in(home);
        options.arguments = QStringList{opened};
        const QString run = QStringLiteral("ending_large_open_left_") + QString::fromLatin1(r.name);
        {
            program_driver program(run, options);
            ASSERT_TRUE(program.wait_for(QStringLiteral("releaseNotes"), 60s));
            ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
            ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Opening File")));
            switch (r.how) {
            case leave::signal:
                program.request_end();
                break;
            case leave::cancel:
                ASSERT_TRUE(program.click(QStringLiteral("cancelButton")));
                ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s))
                    << program.log().toStdString();
                ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                break;
            case leave::quit:
                ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                ASSERT_TRUE(program.wait_until(
                    "the end, or the Quit refused where the user sees it",
                    [&] {
                        return !program.running() || text_of(program, QStringLiteral("promptTitle")) ==
                                                         QStringLiteral("Step in progress");
                    },
                    60s));
                if (program.running()) {
                    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // OK
                    ASSERT_TRUE(program.wait_until(
                        "the document open", [&] { return work_open(program); }, 120s));
                    // The opened work offers its upload first.
                    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"),
                                          QStringLiteral("Upload Available")));
                    ASSERT_TRUE(program.click(QStringLiteral("Review")));
                    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
                    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                }
                break;
            }
            EXPECT_EQ(answered_until_the_end(program, {QStringLiteral("Closing Application")},
                                             QStringLiteral("promptSecondary")),
                      0)
                << program.log().toStdString();
            EXPECT_FALSE(program.log().contains(QLatin1String("did not finish within")))
                << program.log().toStdString();
        }
        program_driver again(run + QStringLiteral("_next"), options_in(home));
        ASSERT_TRUE(to_launch(again)) << again.log().toStdString();
        EXPECT_FALSE(shown(again, QStringLiteral("promptTitle")))
            << text_of(again, QStringLiteral("promptTitle")).toStdString();
        EXPECT_EQ(again.quit(), 0);
    }
}

// Close, then Quit (the window's close button) while Close asks, for work never saved: Close answered
// Yes opens the file dialog, which the user dismisses. The work stays open, and the Quit, which waited
// behind Close's question, is not dropped: it asks whether to save, and answered No the program ends.
TEST(ending_driver, quit_while_close_asks_then_save_as_dismissed_still_asks_to_quit) {
    program_driver program(QStringLiteral("ending_quit_while_close_asks_dismissed"));
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1));
    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
    ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
    EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Closing File"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary"))); // Yes
    ASSERT_TRUE(program.wait_for(QStringLiteral("fileNameEdit")));
    ASSERT_TRUE(program.key(Qt::Key_Escape));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("fileNameEdit")));
    EXPECT_TRUE(work_open(program));
    program.screenshot(QStringLiteral("save_as_dismissed"));
    EXPECT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application"), 30s))
        << program.log().toStdString();
    EXPECT_EQ(answered_until_the_end(program, {QStringLiteral("Closing Application")},
                                     QStringLiteral("promptSecondary")),
              0)
        << program.log().toStdString();
}

// Another program writing `path` in place: it holds the whole file's write lock, which a reader
// waits for (a few seconds) before it reads, until this goes.
class held_by_a_writer {
public:
    explicit held_by_a_writer(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &range) == 0;
    }
    ~held_by_a_writer() { release(); }
    held_by_a_writer(const held_by_a_writer&) = delete;
    held_by_a_writer& operator=(const held_by_a_writer&) = delete;
    bool held() const { return held_; }
    void release() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool held_ = false;
};

// The program started with the large measured document while another program holds the file, so
// "Opening File" shows while the read waits for it. Meanwhile the system asks the program to end;
// or Close (Ctrl+F4) or Home (Alt+Left) is pressed, refused where the user sees it or done, the
// document then never showing; or Quit, refused where the user sees it, then given again once the
// document shows. Each time the program ends within its bounds, the document is as it was and the
// next start runs.
TEST(ending_driver, a_large_document_whose_read_waits_for_another_program_can_be_left) {
    enum class leave { signal, close, home, quit };
    struct road {
        const char* name;
        leave how;
    };
    for (const road& r : {road{"signal", leave::signal}, road{"close", leave::close},
                          road{"home", leave::home}, road{"quit", leave::quit}}) {
        SCOPED_TRACE(r.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString opened = home.filePath(QStringLiteral("large.zov3"));
        ASSERT_TRUE(write_large_document(opened));
        const QByteArray before = digest(opened);
        program_options options = options_in(home);
        options.arguments = QStringList{opened};
        const QString run = QStringLiteral("ending_large_read_waits_") + QString::fromLatin1(r.name);
        held_by_a_writer writer(opened);
        ASSERT_TRUE(writer.held());
        {
            program_driver program(run, options);
            ASSERT_TRUE(program.wait_for(QStringLiteral("releaseNotes"), 60s));
            ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
            ASSERT_TRUE(wait_text(program, QStringLiteral("title"), QStringLiteral("Opening File")));
            QStringList asked;
            // Upload Available answered with Review, a save question with No, anything else with its
            // first button.
            const auto answer_until_the_end = [&](std::chrono::milliseconds limit) {
                answer_by_title(
                    program,
                    [](const QString& title) {
                        if (title == QStringLiteral("Upload Available"))
                            return QStringLiteral("Review");
                        if (title == QStringLiteral("Closing Application") ||
                            title == QStringLiteral("Closing File"))
                            return QStringLiteral("promptSecondary"); // No
                        return QStringLiteral("promptPrimary");
                    },
                    limit, asked);
            };
            // A command the busy step refused where the user sees it: read (OK), the document then
            // shows once its read goes on, and the user quits from it.
            const auto refused_then_quit = [&] {
                answer_until_the_end(5s);
                ASSERT_TRUE(program.wait_until(
                    "the document open", [&] { return work_open(program); }, 120s))
                    << asked.join(u'|').toStdString();
                answer_until_the_end(5s);
                ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                answer_until_the_end(60s);
            };
            switch (r.how) {
            case leave::signal: {
                QElapsedTimer ending;
                ending.start();
                program.request_end();
                EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
                // The read is no write: the clean-up bound, with a margin for a loaded machine.
                EXPECT_LT(ending.elapsed(), 15000);
                break;
            }
            case leave::close:
            case leave::home:
            case leave::quit: {
                if (r.how == leave::close)
                    ASSERT_TRUE(program.key(Qt::Key_F4, Qt::ControlModifier));
                else if (r.how == leave::home)
                    ASSERT_TRUE(program.key(Qt::Key_Left, Qt::AltModifier));
                else
                    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                program.screenshot(QStringLiteral("left"));
                // Refused where the user sees it, or done: the launch page (the end, for Quit).
                ASSERT_TRUE(program.wait_until(
                                "the command refused or done",
                                [&] {
                                    return text_of(program, QStringLiteral("promptTitle")) ==
                                               QStringLiteral("Step in progress") ||
                                           shown(program, QStringLiteral("startButton"));
                                },
                                60s) ||
                            !program.running())
                    << program.log().toStdString();
                writer.release();
                if (!program.running())
                    break;
                program.screenshot(QStringLiteral("after_leaving"));
                if (text_of(program, QStringLiteral("promptTitle")) == QStringLiteral("Step in progress")) {
                    ASSERT_NO_FATAL_FAILURE(refused_then_quit());
                } else {
                    // Left: the read let go, the document it was reading never shows after all.
                    EXPECT_FALSE(program.wait_until(
                        "the document shown after it was left",
                        [&] { return work_open(program) || !shown(program, QStringLiteral("startButton")); },
                        10s))
                        << title_of(program).toStdString();
                    answer_until_the_end(5s);
                    ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 5)); // Quit
                    answer_until_the_end(60s);
                }
                EXPECT_EQ(program.wait_for_end(end_bound), 0) << asked.join(u'|').toStdString();
                break;
            }
            }
            EXPECT_FALSE(program.log().contains(QLatin1String("did not finish within")))
                << program.log().toStdString();
        }
        writer.release();
        EXPECT_EQ(digest(opened), before);
        program_driver again(run + QStringLiteral("_next"), options_in(home));
        ASSERT_TRUE(to_launch(again)) << again.log().toStdString();
        EXPECT_EQ(again.quit(), 0);
    }
}

// Quit (the window's close button) while File > Open asks whether to save the work open: answered
// No or Yes, the other file opens and the Quit then goes on; answered Cancel, nothing opens and the
// Quit goes on. Either way the program ends, asked at most whether to save (answered No).
TEST(ending_driver, quit_while_open_asks_goes_on_once_the_open_is_answered) {
    struct answer {
        const char* name;
        const char* button;
        bool opens;
    };
    for (const answer& a : {answer{"no", "promptSecondary", true}, answer{"yes", "promptPrimary", true},
                            answer{"cancel", "promptTertiary", false}}) {
        SCOPED_TRACE(a.name);
        program_driver program(QStringLiteral("ending_quit_while_open_asks_") + QString::fromLatin1(a.name));
        const QString room = program.home() + QStringLiteral("/room.zov3");
        const QString other = program.home() + QStringLiteral("/other.zov3");
        ASSERT_TRUE(to_launch(program));
        ASSERT_NO_FATAL_FAILURE(measure_new_work(program, 1, room));
        ASSERT_TRUE(QFile::copy(room, other));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("File"), 1)); // Open
        ASSERT_TRUE(save_in_dialog(program, other));
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Opening a new file")));
        ASSERT_TRUE(program.close_window(QStringLiteral("mainWindow")));
        EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("Opening a new file"));
        ASSERT_TRUE(program.click(QString::fromLatin1(a.button)));
        EXPECT_EQ(answered_until_the_end(program, {QStringLiteral("Closing Application")},
                                         QStringLiteral("promptSecondary")),
                  0)
            << program.log().toStdString();
        const QString recent = QString::fromUtf8([&] {
            QFile list(program.settings_folder() + QStringLiteral("/recent_files.json"));
            return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
        }());
        EXPECT_EQ(recent.contains(QStringLiteral("other.zov3")), a.opens) << recent.toStdString();
    }
}

// A later start told that the window is closing and that its file opens once it has closed (the
// system's request to end waiting for a save that hangs), with and without a file; the program is then
// killed: the later start runs at once in its place, with its file.
TEST(ending_driver, a_start_waiting_for_the_end_runs_once_the_program_is_killed) {
    for (const bool with_file : {true, false}) {
        SCOPED_TRACE(with_file ? "with a file" : "without a file");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString room = home.filePath(QStringLiteral("room.zov3"));
        const QString run =
            with_file ? QStringLiteral("ending_killed_handed") : QStringLiteral("ending_killed");
        program_driver program(run + QStringLiteral("_first"), options_in(home));
        ASSERT_NO_FATAL_FAILURE(ending_on_a_held_save(program, room, 30s));
        program_driver opening(run + QStringLiteral("_later"),
                               later_start_in(home, with_file ? room : QString()));
        ASSERT_TRUE(wait_text(opening, QStringLiteral("alreadyRunningMessage"),
                              QStringLiteral("The window that is already open is closing.")));
        program.kill();
        // Well within the program's own bound: the lock went with the process.
        ASSERT_TRUE(opening.wait_for(QStringLiteral("releaseNotes"), 20s)) << opening.log().toStdString();
        ASSERT_NO_FATAL_FAILURE(runs_with_its_file(opening, with_file));
        EXPECT_EQ(opening.quit(), 0);
    }
}

// A read of the program's own files that hangs before any window shows (a disk that stops answering
// there): the settings or the recent-file list at a start, the settings at a later start on a folder
// in use. The system's request to end still ends the process within the bound, and the settings
// stay as they were: no start puts the defaults in their place.
struct read_held_at_start {
    const char* name;
    const char* file;
    bool later; // a later start, while another program runs on the folder
};

class read_held_before_a_window : public ::testing::TestWithParam<read_held_at_start> {};

TEST_P(read_held_before_a_window, the_systems_request_ends_the_start_and_the_settings_stay) {
    const auto& road = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString run = QStringLiteral("ending_read_held_") + QString::fromLatin1(road.name);
    std::optional<program_driver> running;
    if (road.later) {
        running.emplace(run + QStringLiteral("_running"), options_in(home));
        ASSERT_TRUE(to_launch(*running));
    }
    program_options options = road.later ? later_start_in(home, QString()) : options_in(home);
    options.environment.insert(QStringLiteral("ZOV_HOLD_READ"), QString::fromLatin1(road.file));
    options.size = QSize(); // no window to size while the read hangs
    QByteArray settings_before;
    {
        program_driver start(run, options);
        const QString settings = start.settings_folder() + QStringLiteral("/app_settings.json");
        settings_before = [&] {
            QFile file(settings);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        ASSERT_FALSE(settings_before.isEmpty());
        // The recent-file list is read as the release notes close.
        if (QLatin1String(road.file) == QLatin1String("recent_files.json"))
            ASSERT_TRUE(start.wait_for(QStringLiteral("releaseNotes"), 60s) &&
                        start.click(QStringLiteral("releaseNotesClose")));
        const QString held = QLatin1Char('/') + QString::fromLatin1(road.file) + QStringLiteral("' held");
        ASSERT_TRUE(start.wait_until(
            "the held read",
            [&] { return start.log().contains(QStringLiteral("read of '")) && start.log().contains(held); },
            60s))
            << start.log().toStdString();
        start.request_end();
        // The watch of the system's request ends it, as the window's thread cannot.
        EXPECT_EQ(start.wait_for_end(end_bound), 0) << start.log().toStdString();
        EXPECT_TRUE(start.log().contains(QStringLiteral("The program did not end within")))
            << start.log().toStdString();
        QFile after(settings);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), settings_before);
    }
    if (running) {
        EXPECT_EQ(running->quit(), 0);
        return;
    }
    program_options next = options_in(home);
    next.write_settings = false;
    program_driver again(run + QStringLiteral("_next"), next);
    ASSERT_TRUE(to_launch(again));
    EXPECT_EQ(again.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(ending_driver, read_held_before_a_window,
                         ::testing::Values(read_held_at_start{"settings", "app_settings.json", false},
                                           read_held_at_start{"recent_list", "recent_files.json", false},
                                           read_held_at_start{"later_settings", "app_settings.json", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings file's write held at each step (Preferences changed), then the system's request to
// end, or Quit answered Quit Without Saving: the process ends within the write bound (shortened here)
// and the clean-up bound, the settings file stays whole (the change in it once the new file has its
// name, else the settings as they were), and the next start runs on the folder.
struct settings_held_at_a_step {
    const char* name;
    const char* step;
    bool on_disk; // the new settings have their name when the write stops
    bool by_request;
};

class settings_write_held : public ::testing::TestWithParam<settings_held_at_a_step> {};

TEST_P(settings_write_held, the_end_comes_within_its_bound_and_the_settings_stay_whole) {
    const auto& road = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString run = QStringLiteral("ending_settings_held_") + QString::fromLatin1(road.name);
    const QString settings = home.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json"));
    const QString analytics_key = QStringLiteral("is_opted_in_for_analytics");
    {
        program_driver program(
            run, holding_in(home, QString::fromLatin1(road.step) + QStringLiteral(":app_settings.json")));
        ASSERT_TRUE(to_launch(program));
        ASSERT_TRUE(read_json(settings).contains(analytics_key));
        const bool analytics = read_json(settings).value(analytics_key).toBool();
        ASSERT_TRUE(shorten_write_bound(program));
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 2)); // About, Preferences
        ASSERT_TRUE(program.wait_for(QStringLiteral("preferencesTitle")));
        ASSERT_TRUE(program.wait_property(QStringLiteral("Analytics"), QStringLiteral("checked"), analytics));
        ASSERT_TRUE(program.click(QStringLiteral("Analytics")));
        ASSERT_TRUE(
            program.wait_property(QStringLiteral("Analytics"), QStringLiteral("checked"), !analytics));
        if (road.by_request) {
            program.request_end();
        } else {
            ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
            ASSERT_TRUE(asked_answering(program, settings_question(program)));
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
        }
        // The end's own bound ended it, not the fallbacks that end a process whose end hangs: the
        // program says it leaves the held write; the outer limit only keeps the test from waiting
        // for ever.
        EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
        const QString log = program.log();
        EXPECT_TRUE(
            log.contains(QStringLiteral("app_settings.json' held at ") + QString::fromLatin1(road.step)))
            << log.toStdString();
        EXPECT_TRUE(
            log.contains(QStringLiteral("A write still hangs: the program ends without waiting for it")))
            << log.toStdString();
        for (const char* fallback :
             {"The program did not end within", "The program's end did not finish within"})
            EXPECT_FALSE(log.contains(QLatin1String(fallback))) << fallback << "\n" << log.toStdString();
        // Nor is the held write's temporary file left beside the settings.
        const QStringList left = QFileInfo(settings).dir().entryList(
            {QStringLiteral("app_settings.json.~*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        const QJsonObject after = read_json(settings);
        ASSERT_TRUE(after.contains(analytics_key)) << QFile::exists(settings);
        EXPECT_EQ(after.value(analytics_key).toBool(), road.on_disk ? !analytics : analytics);
    }
    program_options options = options_in(home);
    options.write_settings = false;
    program_driver next(run + QStringLiteral("_next"), options);
    ASSERT_TRUE(to_launch(next));
    EXPECT_EQ(next.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ending_driver, settings_write_held,
    ::testing::Values(settings_held_at_a_step{"created_signal", "temporary_created", false, true},
                      settings_held_at_a_step{"synced_signal", "synced", false, true},
                      settings_held_at_a_step{"renamed_signal", "renamed", true, true},
                      settings_held_at_a_step{"created_quit", "temporary_created", false, false},
                      settings_held_at_a_step{"synced_quit", "synced", false, false},
                      settings_held_at_a_step{"renamed_quit", "renamed", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zov3_app
