// Two starts of the program on the same user folders. While the first
// measures, a second start says that the program is already running and ends,
// leaving the first one's settings, recent list and auto-save as they were; a
// file given to it is refused while the first is busy, and reaches the first
// at its launch page or its release notes (opened once they close). The first
// killed, the next start runs as the only one and offers the work it measured.
// On a first launch (the language window) a file is taken and opens once the
// language and the mode are chosen. Every file a later start is told was taken
// opens, in the order handed: two handed while recovered work is offered, the
// start's own file and one handed during the release notes, and one whose later
// start confirmed only after the user had left the launch page. A file handed to a program
// whose end then comes first, on a termination signal or a Quit without a save that hangs,
// goes back to its start, which runs once the first has gone and opens it; so does one whose program
// is killed before it opened it, and one whose start's message was closed before the end: a start
// told its file was handed stays, without its window, until it knows what became of the file.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "file_management/document_json.h"
#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"
#include "tests/support/lib/demo_document.h"

namespace zov3_app {
namespace {

using namespace user_steps;

// A later start on the folders of `first`, with `file` given (none when empty), that leaves the
// settings as they are.
program_options later_options(const program_options& first, const QString& file) {
    program_options options = first;
    options.write_settings = false;
    options.size = QSize();
    options.arguments = file.isEmpty() ? QStringList() : QStringList{file};
    return options;
}

// A second start on the folders of `first`, with `file` given (none when empty): it says that the
// program is already running, and what became of the file, and its window is closed.
void told_already_running(std::unique_ptr<program_driver>& second, const program_options& first,
                          const QString& run, const QString& file, const QString& expected) {
    second = std::make_unique<program_driver>(run, later_options(first, file));
    ASSERT_TRUE(second->wait_for(QStringLiteral("alreadyRunningMessage")));
    EXPECT_EQ(text_of(*second, QStringLiteral("alreadyRunningTitle")),
              QStringLiteral("ZOV Solvane is already running"));
    EXPECT_TRUE(wait_text(*second, QStringLiteral("alreadyRunningMessage"), expected));
    second->screenshot(QStringLiteral("already_running"));
    ASSERT_TRUE(second->click(QStringLiteral("alreadyRunningClose")));
}

// The second start ends with `exit_code`, having taken nothing over: no main window, no log of its own.
void ended_as_second(program_driver& second, int exit_code) {
    EXPECT_EQ(second.wait_for_end(), exit_code);
    EXPECT_FALSE(second.log().contains(QLatin1String("Showing the main window")));
}

// As told_already_running, then it ends with `exit_code`: the file, if taken, opens at once.
void second_start(const program_options& first, const QString& run, const QString& file,
                  const QString& expected, int exit_code) {
    std::unique_ptr<program_driver> second;
    ASSERT_NO_FATAL_FAILURE(told_already_running(second, first, run, file, expected));
    ASSERT_NO_FATAL_FAILURE(ended_as_second(*second, exit_code));
}

// A second start whose file the first took but cannot open yet: closed, it stays without its window
// until the file opens.
void handed_and_closed(std::unique_ptr<program_driver>& second, const program_options& first,
                       const QString& run, const QString& file) {
    ASSERT_NO_FATAL_FAILURE(
        told_already_running(second, first, run, file, QStringLiteral("The file was handed to the window")));
    EXPECT_TRUE(second->wait_gone(QStringLiteral("alreadyRunningMessage")));
    EXPECT_TRUE(second->running());
}

// The program says that `file` (which does not exist) cannot be opened: it was opened. OK is pressed.
void opened_and_said_corrupted(program_driver& program, const QString& file) {
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptMessage"), file));
    EXPECT_EQ(text_of(program, QStringLiteral("promptTitle")), QStringLiteral("File Corrupted"));
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
}

TEST(instance_driver, two_files_handed_while_recovered_work_is_offered_both_open_in_order) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = made_settings_folder(home.path());
    ASSERT_TRUE(
        zov::write_document(zov::integration::calculated_demo_document(),
                            QFile::encodeName(folder + QStringLiteral("/auto_save.zov3")).toStdString()));
    program_driver first(QStringLiteral("instance_handed_during_offer"), options);
    ASSERT_TRUE(to_launch(first));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    const QString one = home.filePath(QStringLiteral("one.zov3"));
    const QString two = home.filePath(QStringLiteral("two.zov3"));
    std::unique_ptr<program_driver> seconds[2];
    for (int i = 0; i < 2; ++i) {
        const QString file = i == 0 ? one : two;
        ASSERT_NO_FATAL_FAILURE(handed_and_closed(
            seconds[i], options, QStringLiteral("instance_hands_during_offer_") + QFileInfo(file).baseName(),
            file));
    }
    EXPECT_EQ(text_of(first, QStringLiteral("promptTitle")), QStringLiteral("Autosave exists"));
    ASSERT_TRUE(first.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, one));
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, two));
    for (const auto& second : seconds)
        ASSERT_NO_FATAL_FAILURE(ended_as_second(*second, 0));
    EXPECT_TRUE(first.wait_gone(QStringLiteral("promptTitle")));
    EXPECT_TRUE(shown(first, QStringLiteral("startButton")));
}

TEST(instance_driver, the_starts_own_file_and_one_handed_during_the_release_notes_both_open) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString own = home.filePath(QStringLiteral("own.zov3"));
    const QString handed = home.filePath(QStringLiteral("handed.zov3"));
    program_options with_file = options;
    with_file.arguments = QStringList{own};
    program_driver first(QStringLiteral("instance_own_and_handed"), with_file);
    ASSERT_TRUE(first.wait_for(QStringLiteral("releaseNotes"), 60s));
    std::unique_ptr<program_driver> second;
    ASSERT_NO_FATAL_FAILURE(
        handed_and_closed(second, options, QStringLiteral("instance_hands_at_release_notes"), handed));
    ASSERT_TRUE(first.click(QStringLiteral("releaseNotesClose")));
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, own));
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, handed));
    ASSERT_NO_FATAL_FAILURE(ended_as_second(*second, 0));
    EXPECT_TRUE(first.wait_gone(QStringLiteral("promptTitle")));
}

// A second start whose message was closed, asked by the system to end before the file opened: it
// ends at once, says that the program keeps the file, and the program opens it.
TEST(instance_driver,
     a_start_waiting_without_its_window_ends_on_the_systems_request_and_the_file_still_opens) {
    program_driver first(QStringLiteral("instance_waiting_start_ended"));
    ASSERT_TRUE(first.wait_for(QStringLiteral("releaseNotes"), 60s));
    program_options options;
    options.home = first.home();
    const QString handed = first.home() + QStringLiteral("/handed.zov3");
    std::unique_ptr<program_driver> second;
    ASSERT_NO_FATAL_FAILURE(
        handed_and_closed(second, options, QStringLiteral("instance_waiting_start_ended_later"), handed));
    EXPECT_EQ(second->quit(), 0);
    EXPECT_TRUE(second->log().contains(QLatin1String("that program keeps it")))
        << second->log().toStdString();
    ASSERT_TRUE(first.click(QStringLiteral("releaseNotesClose")));
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, handed));
}

// A first program on `options`, at its launch page, offering the work an earlier run left; null
// where it does not get there.
std::unique_ptr<program_driver> offering_first(const QString& run, const program_options& options) {
    if (!zov::write_document(
            zov::integration::calculated_demo_document(),
            QFile::encodeName(made_settings_folder(options.home) + QStringLiteral("/auto_save.zov3"))
                .toStdString()))
        return nullptr;
    auto first = std::make_unique<program_driver>(run, options);
    if (!to_launch(*first) ||
        !wait_text(*first, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")))
        return nullptr;
    return first;
}

// The offered work saved where the disk stops answering: the file waits for the save.
void save_hangs(program_driver& first) {
    ASSERT_TRUE(driver_steps::hold_saves(first, true));
    ASSERT_TRUE(first.click(QStringLiteral("promptPrimary"))); // Save
    ASSERT_TRUE(save_in_dialog(first, first.home() + QStringLiteral("/recovered.zov3")));
    ASSERT_TRUE(first.wait_gone(QStringLiteral("fileNameEdit")));
}

// A first program as offering_first gives it, then save_hangs; null where it does not get there.
std::unique_ptr<program_driver> saving_the_offer(const QString& run, const program_options& options) {
    std::unique_ptr<program_driver> first = offering_first(run, options);
    if (!first)
        return nullptr;
    save_hangs(*first);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    return first;
}

// A first program at the launch page, the work of an earlier run offered. A second start hands it
// `file`, taken but not opened yet; `end` then ends the first before it could open it. The second
// says the file was handed, takes it back as the first ends, runs in its place, and opens it once
// the recovered work is answered. A first that is `killed` says nothing as it goes: the second takes
// the closed connection as the file given back. A second whose message was `closed` before the first
// ended stays without its window until then.
struct second_then {
    bool killed = false;
    bool closed = false;
};
void handed_then_ended(const QString& run, const std::function<void(program_driver&)>& hold,
                       const std::function<void(program_driver&)>& end, second_then then = {}) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const std::unique_ptr<program_driver> offering = offering_first(run, options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;
    ASSERT_NO_FATAL_FAILURE(hold(first));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_driver second(run + QStringLiteral("_later"), later_options(options, file));
    ASSERT_TRUE(wait_text(second, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open")));
    if (then.closed) {
        ASSERT_TRUE(second.click(QStringLiteral("alreadyRunningClose")));
        ASSERT_TRUE(second.wait_gone(QStringLiteral("alreadyRunningMessage")));
    }
    ASSERT_NO_FATAL_FAILURE(end(first));
    if (!then.killed) {
        EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();
        EXPECT_TRUE(first.log().contains(QLatin1String("goes back to its start")))
            << first.log().toStdString();
    }

    // The second runs in the first's place: the recovered work is offered again, then the file opens.
    ASSERT_TRUE(to_launch(second)) << second.log().toStdString();
    EXPECT_TRUE(second.log().contains(QLatin1String("ends before it opened the file")));
    ASSERT_TRUE(wait_text(second, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(second.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(second, file));
    second.screenshot(QStringLiteral("handed_file_opened_after_the_end"));
    EXPECT_EQ(second.quit(), 0);
}

TEST(instance_driver, a_file_handed_as_a_termination_signal_ends_the_program_opens_in_the_next_start) {
    ASSERT_NO_FATAL_FAILURE(handed_then_ended(
        QStringLiteral("instance_handed_then_signal"), [](program_driver&) {},
        [](program_driver& first) { first.request_end(); }));
}

// Killed after it took the file and before it could open it.
TEST(instance_driver, a_file_handed_to_a_program_killed_before_it_opened_it_opens_in_the_next_start) {
    ASSERT_NO_FATAL_FAILURE(handed_then_ended(
        QStringLiteral("instance_handed_then_killed"), [](program_driver&) {},
        [](program_driver& first) { first.kill(); }, {.killed = true}));
}

// The user quits without the save that hangs.
void quit_without_saving(program_driver& first) {
    ASSERT_TRUE(first.close_window(QStringLiteral("mainWindow")));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptMessage"), QStringLiteral("still being saved")));
    first.screenshot(QStringLiteral("asked_with_a_file_handed"));
    ASSERT_TRUE(first.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
}

TEST(instance_driver, a_file_handed_while_a_save_hangs_opens_in_the_next_start_after_quit_without_saving) {
    ASSERT_NO_FATAL_FAILURE(handed_then_ended(QStringLiteral("instance_handed_then_quit_without_saving"),
                                              save_hangs, quit_without_saving));
}

// The user closed the later start's message while the file still waited for the save.
TEST(instance_driver,
     a_file_handed_whose_message_was_closed_opens_in_the_next_start_after_quit_without_saving) {
    ASSERT_NO_FATAL_FAILURE(
        handed_then_ended(QStringLiteral("instance_handed_closed_then_quit_without_saving"), save_hangs,
                          quit_without_saving, {.closed = true}));
}

// The later start's message closed while its file waits for the save, then the system asks that start
// to end: its log says the running program keeps the file. That program's user then quits without
// the save that hangs: the file opens nowhere, so the program's log says it was not opened.
TEST(instance_driver, a_file_whose_hidden_start_was_ended_is_named_when_the_program_ends_without_it) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const std::unique_ptr<program_driver> offering =
        saving_the_offer(QStringLiteral("instance_hidden_ended_first"), options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;
    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    std::unique_ptr<program_driver> second;
    ASSERT_NO_FATAL_FAILURE(
        handed_and_closed(second, options, QStringLiteral("instance_hidden_ended_later"), file));
    EXPECT_EQ(second->quit(), 0);
    EXPECT_TRUE(second->log().contains(QLatin1String("that program keeps it")))
        << second->log().toStdString();

    ASSERT_NO_FATAL_FAILURE(quit_without_saving(first));
    EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();
    const QStringList lines = first.log().split(QLatin1Char('\n'));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.contains(file) && line.contains(QLatin1String("not opened"));
    })) << first.log().toStdString();
}

// The later start's message closed before the running program could open the file, which then ends
// on the system's request, or is killed: the start shows its window again and runs in its place.
TEST(instance_driver,
     a_file_handed_whose_message_was_closed_opens_in_the_next_start_after_a_termination_signal) {
    ASSERT_NO_FATAL_FAILURE(handed_then_ended(
        QStringLiteral("instance_handed_closed_then_signal"), [](program_driver&) {},
        [](program_driver& first) { first.request_end(); }, {.closed = true}));
}

TEST(instance_driver, a_file_handed_whose_message_was_closed_opens_in_the_next_start_after_a_kill) {
    ASSERT_NO_FATAL_FAILURE(handed_then_ended(
        QStringLiteral("instance_handed_closed_then_killed"), [](program_driver&) {},
        [](program_driver& first) { first.kill(); }, {.killed = true, .closed = true}));
}

// Two files handed while the offered work's save hangs, then Quit Without Saving: both go back to
// their starts; whichever runs first in the program's place takes the other's file as well. Starts
// whose messages were `closed` show their windows again as the program ends.
void two_files_handed_then_quit_without_saving(const QString& run, bool closed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const std::unique_ptr<program_driver> offering =
        saving_the_offer(run + QStringLiteral("_first"), options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;

    const QStringList files{home.filePath(QStringLiteral("one.zov3")),
                            home.filePath(QStringLiteral("two.zov3"))};
    std::vector<std::unique_ptr<program_driver>> later;
    for (const QString& file : files) {
        const QString name = run + QStringLiteral("_") + QFileInfo(file).baseName();
        if (closed) {
            later.emplace_back();
            ASSERT_NO_FATAL_FAILURE(handed_and_closed(later.back(), options, name, file));
            continue;
        }
        later.push_back(std::make_unique<program_driver>(name, later_options(options, file)));
        ASSERT_TRUE(wait_text(*later.back(), QStringLiteral("alreadyRunningMessage"),
                              QStringLiteral("The file was handed to the window that is already open")));
    }
    ASSERT_NO_FATAL_FAILURE(quit_without_saving(first));
    EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();

    // One runs in the first's place; the other hands it its file and says so.
    program_driver* runs = nullptr;
    ASSERT_TRUE(later[0]->wait_until(
        "a later start running in the first's place",
        [&] {
            for (const auto& start : later)
                if (start->log().contains(QLatin1String("Showing the release notes")))
                    runs = start.get();
            return runs != nullptr;
        },
        60s))
        << later[0]->log().toStdString() << later[1]->log().toStdString();
    program_driver& other = later[0].get() == runs ? *later[1] : *later[0];
    EXPECT_TRUE(wait_text(other, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open")));
    ASSERT_TRUE(to_launch(*runs));
    ASSERT_TRUE(wait_text(*runs, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(runs->click(QStringLiteral("promptSecondary"))); // Discard
    const QString own = runs == later[0].get() ? files[0] : files[1];
    const QString theirs = runs == later[0].get() ? files[1] : files[0];
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(*runs, own));
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(*runs, theirs));
    runs->screenshot(QStringLiteral("both_files_opened"));
    ASSERT_TRUE(other.click(QStringLiteral("alreadyRunningClose")));
    EXPECT_EQ(other.wait_for_end(), 0);
    EXPECT_EQ(runs->quit(), 0);
}

TEST(instance_driver, two_files_handed_before_the_program_ends_both_open_in_the_next_program) {
    ASSERT_NO_FATAL_FAILURE(
        two_files_handed_then_quit_without_saving(QStringLiteral("instance_two_handed"), false));
}

TEST(instance_driver, two_files_handed_whose_messages_were_closed_both_open_in_the_next_program) {
    ASSERT_NO_FATAL_FAILURE(
        two_files_handed_then_quit_without_saving(QStringLiteral("instance_two_closed"), true));
}

// A later start speaking for itself over the running program's socket, so that the user can act
// between the program's answer and the start's word that it read it.
class later_start {
public:
    explicit later_start(const program_driver& first) {
        const QString folder = first.settings_folder();
        const QString name = QString::fromLatin1(
            QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16));
        socket_.connectToServer(first.home() + QStringLiteral("/runtime/zov-solvane-%1.sock").arg(name));
    }
    // The running program's answer to `file`: taken or not.
    bool ask(const QString& file) {
        if (!socket_.waitForConnected(30000))
            return false;
        send({{QStringLiteral("open"), file}});
        while (!socket_.canReadLine() && socket_.waitForReadyRead(30000)) {
        }
        return QJsonDocument::fromJson(socket_.readLine()).object().value(QStringLiteral("taken")).toBool();
    }
    // Says that the answer was read, as a later start does before it tells its user.
    bool confirm() {
        send({{QStringLiteral("read"), true}});
        return socket_.state() != QLocalSocket::ConnectedState || socket_.waitForDisconnected(30000);
    }

private:
    void send(const QJsonObject& message) {
        socket_.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        socket_.flush();
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(30000)) {
        }
    }
    QLocalSocket socket_;
};

TEST(instance_driver,
     a_file_taken_at_the_launch_page_opens_though_the_user_left_it_before_the_start_confirmed) {
    program_driver first(QStringLiteral("instance_left_launch"));
    ASSERT_TRUE(to_launch(first));
    const QString handed = first.home() + QStringLiteral("/handed.zov3");
    later_start later(first);
    ASSERT_TRUE(later.ask(handed));
    // The user starts new work before the later start says it read the answer.
    ASSERT_TRUE(first.click(QStringLiteral("startButton")));
    ASSERT_TRUE(first.wait_gone(QStringLiteral("startButton")));
    ASSERT_TRUE(later.confirm());
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, handed));
    EXPECT_TRUE(first.wait_for(QStringLiteral("startButton")));
    first.screenshot(QStringLiteral("handed_after_leaving"));
}

TEST(instance_driver, a_second_start_while_the_first_measures_leaves_its_work_and_files_alone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = home.filePath(QStringLiteral("config/ZOV Solvane"));
    const QString settings = folder + QStringLiteral("/app_settings.json");
    const QString recent = folder + QStringLiteral("/recent_files.json");
    const QString auto_save = folder + QStringLiteral("/auto_save.zov3");
    const QString saved = home.filePath(QStringLiteral("first.zov3"));
    {
        program_driver first(QStringLiteral("instance_first"), options);
        ASSERT_TRUE(to_launch(first));
        // Saved once on the way, so that the recent list holds the first one's entry.
        ASSERT_NO_FATAL_FAILURE(measure_new_work(first, 2, saved));
        ASSERT_TRUE(QFile::exists(recent));
        ASSERT_NO_FATAL_FAILURE(wait_auto_saved(first, auto_save, 2));
        const QByteArray settings_before = digest(settings);
        const QByteArray recent_before = digest(recent);
        const QByteArray auto_save_before = digest(auto_save);

        ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second"), {},
                                             QStringLiteral("Only one copy of ZOV Solvane"), 0));
        // A file, named as the second start's folder sees it: the first is measuring, so it is refused.
        ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second_file"),
                                             QStringLiteral("first.zov3"),
                                             QStringLiteral("The file was not opened"), 1));
        EXPECT_TRUE(shown(first, QStringLiteral("measureStatus")));
        EXPECT_FALSE(shown(first, QStringLiteral("promptTitle")));
        EXPECT_TRUE(text_of(first, QStringLiteral("measureStatus")).contains(QStringLiteral("position 3")));
        EXPECT_EQ(digest(settings), settings_before);
        EXPECT_EQ(digest(recent), recent_before);
        EXPECT_EQ(digest(auto_save), auto_save_before);
        first.screenshot(QStringLiteral("still_measuring"));
        first.kill();
    }

    // The first killed: the next start runs, and a start while it shows its release notes is told so.
    program_driver after(QStringLiteral("instance_after_kill"), options);
    ASSERT_TRUE(after.wait_for(QStringLiteral("releaseNotes"), 60s));
    ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_at_release_notes"), {},
                                         QStringLiteral("Only one copy of ZOV Solvane"), 0));
    ASSERT_TRUE(to_launch(after));
    const QString recovered = home.filePath(QStringLiteral("recovered.zov3"));
    ASSERT_TRUE(save_the_offered_work(after, recovered));
    ASSERT_TRUE(after.wait_until(
        "the recovered file", [&] { return measured_positions(recovered).size() == 2; }, 30s));

    // At the launch page a file handed over opens there.
    ASSERT_NO_FATAL_FAILURE(second_start(options, QStringLiteral("instance_second_opens"), saved,
                                         QStringLiteral("The file was handed to the window"), 0));
    // It opens: the measurement it holds is incomplete, which the first says.
    EXPECT_TRUE(
        wait_text(after, QStringLiteral("promptTitle"), QStringLiteral("Incomplete Measurements Detected")));
    after.screenshot(QStringLiteral("handed_file_open"));
}

TEST(instance_driver,
     a_file_given_at_the_first_launch_opens_once_the_mode_is_chosen_and_one_handed_after_the_release_notes) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.first_launch = true;
    const QString settings = home.filePath(QStringLiteral("config/ZOV Solvane/app_settings.json"));
    const QString missing = home.filePath(QStringLiteral("missing.zov3"));
    {
        program_driver first(QStringLiteral("instance_first_launch"), options);
        ASSERT_TRUE(first.wait_for(QStringLiteral("language_en"), 60s));
        // Written off the window's thread: it may follow the window.
        ASSERT_TRUE(first.wait_until(
            "the settings written", [&] { return !digest(settings).isEmpty(); }, 60s));
        const QByteArray settings_before = digest(settings);
        std::unique_ptr<program_driver> second;
        ASSERT_NO_FATAL_FAILURE(
            handed_and_closed(second, options, QStringLiteral("instance_at_language"), missing));
        EXPECT_EQ(digest(settings), settings_before);
        ASSERT_TRUE(first.click(QStringLiteral("language_en")));
        ASSERT_TRUE(first.click(QStringLiteral("wizardButton"), 60s));
        // Opened once the launch page shows: it does not exist, which the first says.
        EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
        EXPECT_TRUE(text_of(first, QStringLiteral("promptMessage")).contains(missing));
        ASSERT_NO_FATAL_FAILURE(ended_as_second(*second, 0));
        EXPECT_EQ(first.quit(), 0);
    }
    options.first_launch = false;
    options.write_settings = false;
    program_driver first(QStringLiteral("instance_later_launch"), options);
    ASSERT_TRUE(first.wait_for(QStringLiteral("releaseNotes"), 60s));
    std::unique_ptr<program_driver> second;
    ASSERT_NO_FATAL_FAILURE(
        handed_and_closed(second, options, QStringLiteral("instance_at_release_notes_file"), missing));
    ASSERT_TRUE(first.click(QStringLiteral("releaseNotesClose")));
    EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    ASSERT_NO_FATAL_FAILURE(ended_as_second(*second, 0));
    first.screenshot(QStringLiteral("handed_file_reported"));
}

// The first launch's own file: opened once the language and the mode are chosen.
TEST(instance_driver, a_first_launch_opens_its_own_file_once_the_mode_is_chosen) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    options.first_launch = true;
    const QString missing = home.filePath(QStringLiteral("own.zov3"));
    options.arguments = QStringList{missing};
    program_driver first(QStringLiteral("instance_first_launch_argument"), options);
    ASSERT_TRUE(first.click(QStringLiteral("language_en"), 60s));
    ASSERT_TRUE(first.click(QStringLiteral("wizardButton"), 60s));
    EXPECT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")));
    EXPECT_TRUE(text_of(first, QStringLiteral("promptMessage")).contains(missing));
    EXPECT_EQ(first.quit(), 0);
}

// The offered work saved where the disk stops answering, then Quit: the question whether to wait
// for the save shows. A later start hands a file while it shows (the Quit may still turn back:
// the file is taken), then the user answers. Whatever the answer, the file opens: in this program
// once its save ends, else in the later start once this program has gone.
struct answer_to_a_quit_waiting_for_its_save {
    const char* name;
    bool wait_then_saved; // Wait, and the disk answers again; else Quit Without Saving
};

class a_file_handed_while_the_users_quit_waits_for_its_save
    : public ::testing::TestWithParam<answer_to_a_quit_waiting_for_its_save> {};

TEST_P(a_file_handed_while_the_users_quit_waits_for_its_save, opens_whatever_the_answer) {
    const auto& road = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString run = QStringLiteral("instance_quit_waits_") + QString::fromLatin1(road.name);
    const std::unique_ptr<program_driver> offering = saving_the_offer(run, options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;
    ASSERT_TRUE(first.close_window(QStringLiteral("mainWindow")));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptMessage"), QStringLiteral("still being saved")));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_driver later(run + QStringLiteral("_later"), later_options(options, file));
    ASSERT_TRUE(wait_text(later, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open")));

    if (road.wait_then_saved) {
        ASSERT_TRUE(first.click(QStringLiteral("promptPrimary"))); // Wait
        ASSERT_TRUE(driver_steps::hold_saves(first, false));
        // The save ends; the file opens before the Quit goes on.
        ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, file)) << first.log().toStdString();
        EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();
        EXPECT_TRUE(wait_text(later, QStringLiteral("alreadyRunningMessage"),
                              QStringLiteral("The file was handed to the window that is already open")));
        ASSERT_TRUE(later.click(QStringLiteral("alreadyRunningClose")));
        EXPECT_EQ(later.wait_for_end(), 0);
        return;
    }
    ASSERT_TRUE(first.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();
    ASSERT_TRUE(to_launch(later)) << later.log().toStdString();
    ASSERT_TRUE(wait_text(later, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(later.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(later, file));
    EXPECT_EQ(later.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(instance_driver, a_file_handed_while_the_users_quit_waits_for_its_save,
                         ::testing::Values(answer_to_a_quit_waiting_for_its_save{"wait_then_saved", true},
                                           answer_to_a_quit_waiting_for_its_save{"quit_without_saving",
                                                                                 false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Recovered work offered at the launch page, saved where the disk stops answering, then Ctrl+Q:
// asked whether to wait for the save. Three later starts hand files meanwhile (a text file, a
// document, a file that is not there); the user waits, and the save ends (or, `fails`, its folder
// has become a file by then). Every handed file is shown, each question answered by its title (No
// to a save question, Discard to recovered work, else its first button); the program ends once they
// are shown after a save that ended, and stays open after one that failed. Every later start ends
// with 0.
struct handed_during_a_quits_save {
    const char* name;
    bool fails;
};

class files_handed_while_a_quit_waits_for_its_save
    : public ::testing::TestWithParam<handed_during_a_quits_save> {};

TEST_P(files_handed_while_a_quit_waits_for_its_save, are_all_shown_and_the_quit_goes_on_after_a_save) {
    const auto& road = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString run = QStringLiteral("instance_quit_save_") + QString::fromLatin1(road.name);
    const QString folder = home.filePath(QStringLiteral("rooms"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString room = folder + QStringLiteral("/room.zov3");
    // A document of this program, a text file under another name, and a file that is not there.
    const QString other = home.filePath(QStringLiteral("other.zov3"));
    ASSERT_TRUE(zov::write_document(zov::integration::calculated_demo_document(),
                                    QFile::encodeName(other).toStdString()));
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    {
        QFile text(notes);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        ASSERT_GT(text.write("Room notes: the sofa moved.\n"), 0);
    }
    const QString missing = home.filePath(QStringLiteral("missing.zov3"));

    // At the launch page, where handed files are taken, the recovered work offered is saved into
    // the folder, where the disk stops answering.
    const std::unique_ptr<program_driver> offering = offering_first(run, options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;
    ASSERT_TRUE(driver_steps::hold_saves(first, true));
    ASSERT_TRUE(first.click(QStringLiteral("promptPrimary"))); // Save
    ASSERT_TRUE(save_in_dialog(first, room));
    ASSERT_TRUE(first.key(Qt::Key_Q, Qt::ControlModifier));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptMessage"), QStringLiteral("still being saved"), 60s));

    std::vector<std::unique_ptr<program_driver>> later;
    for (const QString& file : {notes, other, missing}) {
        later.push_back(std::make_unique<program_driver>(run + QStringLiteral("_later_%1").arg(later.size()),
                                                         later_options(options, file)));
        ASSERT_TRUE(wait_text(*later.back(), QStringLiteral("alreadyRunningMessage"),
                              QStringLiteral("The file was handed to the window that is already open")));
    }
    ASSERT_TRUE(first.click(QStringLiteral("promptPrimary"))); // Wait
    ASSERT_TRUE(first.wait_gone(QStringLiteral("promptTitle")));
    if (road.fails) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        QFile in_its_place(folder);
        ASSERT_TRUE(in_its_place.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(driver_steps::hold_saves(first, false));

    // Every question answered as a user who wants each handed file and quits without saving; after a
    // failed save nothing ends the program, so the answers end once nothing was asked for a while.
    QStringList asked;
    bool other_shown = false; // the window's title named the document handed
    answer_by_title(
        first,
        [](const QString& title) {
            if (title == QStringLiteral("Upload Available"))
                return QStringLiteral("Review");
            if (title == QStringLiteral("Opening a new file") ||
                title == QStringLiteral("Closing Application") || title == QStringLiteral("Autosave exists"))
                return QStringLiteral("promptSecondary"); // No, Discard
            return QStringLiteral("promptPrimary");       // OK
        },
        road.fails ? 30s : 180s, asked,
        [&] {
            if (title_of(first).contains(QStringLiteral("other.zov3")))
                other_shown = true;
        });
    const std::string said = asked.join(QStringLiteral("\n")).toStdString();
    // Each file was shown: the two that cannot be opened are named in what the user was told.
    EXPECT_EQ(asked.filter(notes).size(), 1) << said << "\n" << first.log().toStdString();
    EXPECT_EQ(asked.filter(missing).size(), 1) << said;
    EXPECT_TRUE(other_shown) << said;
    if (road.fails) {
        EXPECT_EQ(asked.filter(QStringLiteral("Unable to save")).size(), 1) << said;
        EXPECT_TRUE(first.running()) << said;
        EXPECT_EQ(first.quit(), 0);
    } else {
        EXPECT_EQ(first.wait_for_end(60s), 0) << said << "\n" << first.log().toStdString();
    }
    // Each later start hears that its file was taken and ends.
    for (const auto& start : later) {
        if (start->running() && shown(*start, QStringLiteral("alreadyRunningClose")))
            start->click(QStringLiteral("alreadyRunningClose"));
        EXPECT_EQ(start->wait_for_end(60s), 0) << start->log().toStdString();
        EXPECT_FALSE(start->log().contains(QLatin1String("Showing the main window")))
            << start->log().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(instance_driver, files_handed_while_a_quit_waits_for_its_save,
                         ::testing::Values(handed_during_a_quits_save{"saved", false},
                                           handed_during_a_quits_save{"save_failed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three later starts with files and one without, all while the offered work's save hangs; then Quit
// Without Saving. One start runs in the program's place; what it then does (nothing, a kill once the
// others handed it their files, the system's request to end then) leaves every other start's file
// opened in the program that runs last.
struct what_the_next_program_does {
    const char* name;
    bool killed;
    bool ended_by_request;
};

class files_handed_to_a_program_that_ends : public ::testing::TestWithParam<what_the_next_program_does> {};

TEST_P(files_handed_to_a_program_that_ends, all_open_in_the_program_that_runs_last) {
    const auto& road = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString run = QStringLiteral("instance_many_handed_") + QString::fromLatin1(road.name);
    const std::unique_ptr<program_driver> offering = saving_the_offer(run, options);
    ASSERT_TRUE(offering);
    program_driver& first = *offering;

    // Empty: a start without a file.
    const QStringList files{home.filePath(QStringLiteral("one.zov3")),
                            home.filePath(QStringLiteral("two.zov3")),
                            home.filePath(QStringLiteral("three.zov3")), QString()};
    std::vector<std::unique_ptr<program_driver>> later;
    for (const QString& file : files) {
        later.push_back(std::make_unique<program_driver>(
            run + QStringLiteral("_") +
                (file.isEmpty() ? QStringLiteral("none") : QFileInfo(file).baseName()),
            later_options(options, file)));
        ASSERT_TRUE(wait_text(*later.back(), QStringLiteral("alreadyRunningMessage"),
                              file.isEmpty() ? QStringLiteral("Only one copy")
                                             : QStringLiteral("The file was handed to the window")));
    }
    // The start without a file is done; the others wait for their files' word.
    ASSERT_TRUE(later.back()->click(QStringLiteral("alreadyRunningClose")));
    EXPECT_EQ(later.back()->wait_for_end(), 0);
    later.pop_back();

    ASSERT_TRUE(first.close_window(QStringLiteral("mainWindow")));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptMessage"), QStringLiteral("still being saved")));
    ASSERT_TRUE(first.click(QStringLiteral("promptSecondary"))); // Quit Without Saving
    EXPECT_EQ(first.wait_for_end(60s), 0) << first.log().toStdString();

    const auto next_running = [&](const std::vector<program_driver*>& among) -> program_driver* {
        program_driver* runs = nullptr;
        EXPECT_TRUE(among.front()->wait_until(
            "a later start running in the program's place",
            [&] {
                for (program_driver* start : among)
                    if (start->running() && start->log().contains(QLatin1String("Showing the release notes")))
                        runs = start;
                return runs != nullptr;
            },
            60s));
        return runs;
    };
    std::vector<program_driver*> waiting;
    for (const auto& start : later)
        waiting.push_back(start.get());
    program_driver* runs = next_running(waiting);
    ASSERT_TRUE(runs);
    std::erase(waiting, runs);
    // Every other start handed its file to the one that runs.
    for (program_driver* start : waiting)
        ASSERT_TRUE(start->wait_until(
            "its file handed to the program that runs now",
            [&] { return start->log().contains(QLatin1String("took the file")); }, 60s))
            << start->log().toStdString();
    QStringList expected;
    for (std::size_t i = 0; i < later.size(); ++i)
        if (later[i].get() != runs)
            expected << files[int(i)];
    if (road.killed || road.ended_by_request) {
        if (road.killed)
            runs->kill();
        else
            EXPECT_EQ(runs->quit(), 0) << runs->log().toStdString();
        runs = next_running(waiting);
        ASSERT_TRUE(runs);
        std::erase(waiting, runs);
    } else {
        expected << files[int(
            std::find_if(later.begin(), later.end(), [&](const auto& start) { return start.get() == runs; }) -
            later.begin())];
    }
    ASSERT_TRUE(to_launch(*runs)) << runs->log().toStdString();
    ASSERT_TRUE(wait_text(*runs, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(runs->click(QStringLiteral("promptSecondary"))); // Discard
    QStringList opened;
    while (opened.size() < expected.size()) {
        if (!wait_text(*runs, QStringLiteral("promptTitle"), QStringLiteral("File Corrupted")))
            break;
        const QString message = text_of(*runs, QStringLiteral("promptMessage"));
        for (const QString& file : expected)
            if (message.contains(file) && !opened.contains(file))
                opened << file;
        ASSERT_TRUE(runs->click(QStringLiteral("promptPrimary"))); // OK
        ASSERT_TRUE(runs->wait_until(
            "the next question", [&] { return text_of(*runs, QStringLiteral("promptMessage")) != message; },
            30s));
    }
    expected.sort();
    opened.sort();
    EXPECT_EQ(opened, expected) << runs->log().toStdString();
    runs->screenshot(QStringLiteral("every_file_opened"));
    for (program_driver* start : waiting) {
        EXPECT_TRUE(wait_text(*start, QStringLiteral("alreadyRunningMessage"),
                              QStringLiteral("The file was handed to the window that is already open")));
        ASSERT_TRUE(start->click(QStringLiteral("alreadyRunningClose")));
        EXPECT_EQ(start->wait_for_end(), 0);
    }
    EXPECT_EQ(runs->quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(instance_driver, files_handed_to_a_program_that_ends,
                         ::testing::Values(what_the_next_program_does{"stays", false, false},
                                           what_the_next_program_does{"killed", true, false},
                                           what_the_next_program_does{"ended_by_request", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later start on the running program's settings folder from another session: the folder named
// through a symbolic link, or another runtime folder (a session without the desktop's). It finds the
// program running there and hands it its file at once, as a start from the same session does.
TEST(instance_driver, a_start_from_another_session_on_the_same_settings_hands_its_file_over) {
    for (const bool linked_folder : {true, false}) {
        SCOPED_TRACE(linked_folder ? "the settings folder through a link" : "another runtime folder");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        program_options options;
        options.home = home.path();
        program_driver first(QStringLiteral("instance_other_session_first"), options);
        ASSERT_TRUE(to_launch(first));

        const QString file = home.filePath(QStringLiteral("handed.zov3"));
        program_options later = later_options(options, file);
        if (linked_folder) {
            const QString linked = home.filePath(QStringLiteral("linked-config"));
            ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("config")), linked));
            later.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), linked);
        } else {
            const QString runtime = home.filePath(QStringLiteral("other-runtime"));
            ASSERT_TRUE(QDir().mkpath(runtime));
            ASSERT_TRUE(
                QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            later.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        program_driver second(QStringLiteral("instance_other_session_later"), later);
        // Far less than the wait for a program that cannot be reached.
        if (!wait_text(second, QStringLiteral("alreadyRunningMessage"),
                       QStringLiteral("The file was handed to the window that is already open"), 20s)) {
            ADD_FAILURE() << second.log().toStdString();
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(opened_and_said_corrupted(first, file));
        ASSERT_TRUE(second.click(QStringLiteral("alreadyRunningClose")));
        EXPECT_EQ(second.wait_for_end(), 0);
    }
}

// The settings folder's lock is a named pipe rather than a file: the running program cannot say in it
// where it listens, so a later start reaches it in this session. The later start reads no line from the
// pipe: it says at once that the file was handed, and the file opens.
TEST(instance_driver, a_later_start_whose_lock_is_a_named_pipe_hands_its_file_over) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = made_settings_folder(home.path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/instance.lock")).constData(), 0600), 0);
    program_driver first(QStringLiteral("instance_lock_pipe_first"), options);
    ASSERT_TRUE(to_launch(first));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_driver second(QStringLiteral("instance_lock_pipe_later"), later_options(options, file));
    EXPECT_TRUE(wait_text(second, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open")))
        << second.log().toStdString();
    // Asked by the system to end, it ends.
    EXPECT_NE(second.quit(), -1) << second.log().toStdString();
    EXPECT_EQ(first.quit(), 0);
}

// A later start that cannot reach the running program (its socket gone) waits, without a window, for
// it to end; asked by the system to end meanwhile, it ends at once and says its file was not opened.
TEST(instance_driver, a_start_that_cannot_reach_the_running_program_ends_at_once_on_the_systems_request) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    program_driver first(QStringLiteral("instance_unreachable_first"), options);
    ASSERT_TRUE(to_launch(first));
    QDir runtime(home.filePath(QStringLiteral("runtime")));
    const QStringList sockets = runtime.entryList({QStringLiteral("zov-solvane-*.sock")}, QDir::System);
    ASSERT_EQ(sockets.size(), 1) << sockets.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(runtime.remove(sockets.first()));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_driver second(QStringLiteral("instance_unreachable_later"), later_options(options, file));
    ASSERT_TRUE(second.wait_until(
        "the start to find the program unreachable",
        [&] { return second.log().contains(QLatin1String("this start waits for it to end")); }, 60s));
    EXPECT_EQ(second.quit(), 1);
    EXPECT_TRUE(
        second.log().contains(QLatin1String("Ended on the system's request before the running program "
                                            "ended: the file is not opened")))
        << second.log().toStdString();
    EXPECT_FALSE(second.log().contains(QLatin1String("Showing that the program is already running")));
    EXPECT_TRUE(shown(first, QStringLiteral("startButton")));
    EXPECT_EQ(first.quit(), 0);
}

// A running program that takes a later start's connection and never answers it: asked by the system
// to end while it waits for that answer, the later start ends at once, before any window, and says
// its file was not opened.
TEST(instance_driver, a_start_whose_ask_is_never_answered_ends_at_once_on_the_systems_request) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = made_settings_folder(home.path());
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(home.filePath(QStringLiteral("silent.sock"))));
    QFile lock(folder + QStringLiteral("/instance.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    const QByteArray where = QFile::encodeName(silent.fullServerName()) + '\n';
    ASSERT_EQ(lock.write(where), where.size());
    ASSERT_TRUE(lock.flush());

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_driver second(QStringLiteral("instance_unanswered_later"), later_options(options, file));
    ASSERT_TRUE(second.wait_until(
        "the start to ask", [&] { return silent.hasPendingConnections() || silent.waitForNewConnection(0); },
        60s));
    EXPECT_EQ(second.quit(), 1);
    EXPECT_TRUE(second.log().contains(QLatin1String(
        "Ended on the system's request before the running program answered: the file is not opened")))
        << second.log().toStdString();
    EXPECT_FALSE(second.log().contains(QLatin1String("Showing that the program is already running")));
}

// A later start handed one of the program's own files, by its name in the settings folder or through
// another name for it (a symbolic link to where the auto-save is kept, a hard link to the settings):
// the running program says the file is in use and opens nothing; the settings stay as they were.
TEST(instance_driver, an_own_file_handed_over_under_any_name_is_said_in_use_and_left_alone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString folder = made_settings_folder(home.path());
    const QString auto_save = folder + QStringLiteral("/auto_save.zov3");
    ASSERT_TRUE(zov::write_document(zov::integration::calculated_demo_document(),
                                    QFile::encodeName(auto_save).toStdString()));
    const QString settings = folder + QStringLiteral("/app_settings.json");
    const QString linked = home.filePath(QStringLiteral("linked.zov3"));
    const QString hard = home.filePath(QStringLiteral("hard.zov3"));
    program_driver first(QStringLiteral("instance_own_files_handed"), options);
    ASSERT_TRUE(to_launch(first));
    ASSERT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("Autosave exists")));
    ASSERT_TRUE(first.click(QStringLiteral("promptSecondary"))); // Discard
    ASSERT_TRUE(first.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_TRUE(QFile::link(auto_save, linked));
    ASSERT_EQ(::link(QFile::encodeName(settings).constData(), QFile::encodeName(hard).constData()), 0);
    const QByteArray settings_before = digest(settings);
    for (const QString& file : {linked, hard, folder + QStringLiteral("/recent_files.json"),
                                folder + QStringLiteral("/instance.lock")}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NO_FATAL_FAILURE(
            second_start(options, QStringLiteral("instance_own_file_") + QFileInfo(file).baseName(), file,
                         QStringLiteral("The file was handed to the window"), 0));
        ASSERT_TRUE(wait_text(first, QStringLiteral("promptTitle"), QStringLiteral("File in use")));
        EXPECT_TRUE(text_of(first, QStringLiteral("promptMessage")).contains(file))
            << text_of(first, QStringLiteral("promptMessage")).toStdString();
        first.screenshot(QStringLiteral("in_use"));
        ASSERT_TRUE(answer_prompt(first));
        EXPECT_TRUE(shown(first, QStringLiteral("startButton")));
    }
    EXPECT_EQ(digest(settings), settings_before);
    EXPECT_EQ(first.quit(), 0);
}

// The settings folder's lock is a folder rather than a file (made by hand or by a tool that copied
// the settings): the program cannot lock it, yet a second start on the same settings must not run
// beside the first, where two programs would write one settings file, recent list and auto-save over
// each other. It says that the program is already running and hands its file over.
TEST(instance_driver, a_later_start_whose_lock_is_a_folder_does_not_run_beside_the_first) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    ASSERT_TRUE(QDir().mkdir(made_settings_folder(home.path()) + QStringLiteral("/instance.lock")));
    program_driver first(QStringLiteral("instance_lock_folder_first"), options);
    ASSERT_TRUE(to_launch(first));

    const QString file = home.filePath(QStringLiteral("handed.zov3"));
    program_options later = later_options(options, file);
    later.may_end_at_start = true;
    later.caller_judges = true;
    program_driver second(QStringLiteral("instance_lock_folder_later"), later);
    EXPECT_TRUE(wait_text(second, QStringLiteral("alreadyRunningMessage"),
                          QStringLiteral("The file was handed to the window that is already open"), 60s))
        << second.log().toStdString();
    EXPECT_FALSE(second.log().contains(QLatin1String("Showing the main window")))
        << second.log().toStdString();
    second.quit();
    EXPECT_EQ(first.quit(), 0);
}

// The settings folder's lock is a symbolic link to a file of the user's (settings linked in from a
// folder of their own): the program's note of where it listens must not be written over that file.
// Once the program has run and ended, the file holds exactly what it held.
TEST(instance_driver, a_lock_that_links_to_a_users_file_leaves_that_file_as_it_was) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    program_options options;
    options.home = home.path();
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    const QByteArray held = "the user's own notes\n";
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(held), held.size());
    }
    ASSERT_TRUE(QFile::link(notes, made_settings_folder(home.path()) + QStringLiteral("/instance.lock")));
    program_driver program(QStringLiteral("instance_lock_linked_to_a_users_file"), options);
    ASSERT_TRUE(to_launch(program));
    EXPECT_EQ(program.quit(), 0);
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), held);
}

} // namespace
} // namespace zov3_app
