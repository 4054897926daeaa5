#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/file_writer.h"
#include "core/kept_copy_records.h"
#include "core/progress_stage.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/json_file.h"
#include "file_management/own_files.h"
#include "profiles/registry_blocks.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/tests/back_end_fixture.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/data/qsettings_graph.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qcustomization_screen.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/ui/save_gate.h"

namespace zov3_qml_cpp {
namespace {

// Posted actions run on the GUI thread after the prompt's button returns.
void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

back_end::options options_in(const QTemporaryDir& folder) {
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    return options;
}

// The start has set aside, on the writer, what an earlier run left, and taken the outcome.
void started(back_end& b) {
    ASSERT_TRUE(b.files().wait_for_auto_save(std::chrono::seconds(30)));
    settle();
}

// Wizard work past discovery on a registered model, measured far enough to be auto-saved.
void open_work(back_end& b) {
    zov::install_profile_blocks();
    b.document().info = {"Living room", "A", "VELTRANE", "S1"};
    b.document().measurement_metadata = zov::measurement_metadata(
        "HUX pb", zov::target_profile_manager::lookup("HUX pb")->load_measurement_context(
                      nlohmann::json{{"version", 0}, {"type", 3}}));
    b.document().profile_progress.insert_or_assign(zov::basic_speaker_profile::profile_1(),
                                                   zov::progress_stage::customizing_levels);
    b.document().current_profile = zov::basic_speaker_profile::profile_1();
    b.apply_current_state(APP_STATE::RUN_ZOV);
    // A step that shows nothing of a document without curves, quietly.
    b.set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT_REVIEW);
}

std::string auto_save_of(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("auto_save.zov3")).toStdString();
}

void write_auto_save(back_end& b) {
    b.files().update_auto_save(b.document());
    b.files().wait_for_auto_save();
}

// Turns the event loop until `done` holds, for at most a minute.
template <class F> bool wait_until(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A save written on the pool has ended, as the window's saving state shows.
bool save_ended(back_end& b) {
    return wait_until([&] { return !b.saving(); });
}

// The offer of recovered work, once the work has been read.
bool offered(back_end& b) {
    return wait_until([&] {
        return b.prompt_object()->active() && b.prompt_object()->title() == QStringLiteral("Autosave exists");
    });
}

// Save on the offer shown: its Save As dialog opens.
::testing::AssertionResult save_as_of_offer(back_end& b) {
    b.prompt_object()->primary_button()->invoke_action(); // Save
    settle();
    return b.show_save_as() ? ::testing::AssertionSuccess()
                            : ::testing::AssertionFailure() << "no Save As dialog after Save on the offer";
}

// Discard on the offer shown, its removal ended on the writer.
void discard_offered(back_end& b) {
    b.prompt_object()->secondary_button()->invoke_action();
    settle();
    ASSERT_TRUE(b.files().writer.wait_for(std::chrono::seconds(30)));
}

// An auto-save left by an earlier run, as after a crash.
void leave_auto_save(const QTemporaryDir& folder, const char* friendly_name) {
    back_end earlier(options_in(folder));
    open_work(earlier);
    earlier.document().info.friendly_name = friendly_name;
    write_auto_save(earlier);
}

zov::file read_document(const QString& path) {
    auto read = zov::read<zov::file>(path.toStdString());
    EXPECT_TRUE(read.has_value()) << path.toStdString();
    return read ? std::move(*read) : zov::file{};
}

TEST(file_commands, a_failed_save_keeps_the_auto_save_and_a_good_one_removes_it) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    write_auto_save(b);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));

    b.go_to_save();
    ASSERT_TRUE(save_ended(b));
    EXPECT_TRUE(b.show_save_as()); // never saved: asks where
    b.go_to_save_as(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing/room.zov3"))));
    ASSERT_TRUE(save_ended(b));
    EXPECT_FALSE(b.show_save_as());
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Unable to save"));
    // The prompt's own words, then why.
    EXPECT_EQ(b.prompt_object()->message(),
              QStringLiteral("Error: Unable to save file\n\nThe folder does not exist."));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    b.prompt_object()->primary_button()->invoke_action();

    const QString target = folder.filePath(QStringLiteral("room.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    ASSERT_TRUE(save_ended(b));
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_TRUE(QFile::exists(target));
    // The auto-save goes on its own lane once the save is written.
    ASSERT_TRUE(b.files().wait_for_auto_save());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    EXPECT_EQ(b.file_path(), target.toStdString());
    ASSERT_FALSE(b.files().recent_files().empty());
    EXPECT_EQ(b.files().recent_files().front().file_path, target.toStdString());
}

TEST(file_commands, a_read_only_document_is_not_replaced_and_save_as_is_offered) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    // Saved through a link: the file it names gets the work, the link stays.
    const QString real = folder.filePath(QStringLiteral("room_real.zov3"));
    const QString link = folder.filePath(QStringLiteral("room.zov3"));
    ASSERT_TRUE(QFile::link(real, link));
    b.go_to_save_as(QUrl::fromLocalFile(link));
    ASSERT_TRUE(save_ended(b));
    ASSERT_FALSE(b.prompt_object()->active()) << b.prompt_object()->message().toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read_document(real).info.friendly_name, "Living room");

    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    b.document().info.friendly_name = "Changed";
    qprompt& prompt = *b.prompt_object();
    for (const bool save_elsewhere : {false, true}) {
        b.go_to_save();
        ASSERT_TRUE(save_ended(b));
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(), QStringLiteral("Unable to save"));
        EXPECT_EQ(prompt.message(), QStringLiteral("Error: Unable to save file\n\nThe file is read-only.\n\n"
                                                   "Choose Save As to save your work under another name."));
        EXPECT_EQ(read_document(real).info.friendly_name, "Living room");
        EXPECT_EQ(QFile::permissions(real) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        if (!save_elsewhere) {
            prompt.secondary_button()->invoke_action(); // Cancel
            settle();
            EXPECT_FALSE(b.show_save_as());
            continue;
        }
        prompt.primary_button()->invoke_action(); // Save As
        settle();
        ASSERT_TRUE(b.show_save_as());
        const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.zov3"));
        b.go_to_save_as(QUrl::fromLocalFile(elsewhere));
        ASSERT_TRUE(save_ended(b));
        EXPECT_FALSE(prompt.active());
        EXPECT_EQ(read_document(elsewhere).info.friendly_name, "Changed");
        EXPECT_EQ(b.file_path(), elsewhere.toStdString());
    }
    EXPECT_EQ(
        QDir(folder.path())
            .entryList({QStringLiteral("room*"), QStringLiteral("elsewhere*")}, QDir::Files | QDir::System),
        (QStringList{QStringLiteral("elsewhere.zov3"), QStringLiteral("room.zov3"),
                     QStringLiteral("room_real.zov3")}));
}

// The program's own auto-save named on the command line is set aside and offered as recovered work
// at start; the open asked for is then answered as any open of the program's own files is, where it
// was looked for: not as a missing or corrupted document. Recovered work in the settings folder is
// never opened as a document either.
TEST(file_commands, the_programs_own_files_asked_for_at_start_are_said_to_be_in_use) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    back_end b(options_in(folder));
    started(b);
    ASSERT_TRUE(offered(b));
    const APP_STATE before = b.current_state();
    const QString auto_save = QString::fromStdString(auto_save_of(folder));
    b.go_to_open_path(auto_save.toStdString());
    const QString recovered = QString::fromStdString(b.files().recovered_files().front());
    b.prompt_object()->secondary_button()->invoke_action(); // Discard
    ASSERT_TRUE(wait_until([&] { return b.prompt_object()->title() == QStringLiteral("File in use"); }));
    EXPECT_TRUE(b.prompt_object()->message().endsWith(auto_save))
        << b.prompt_object()->message().toStdString();
    b.prompt_object()->primary_button()->invoke_action(); // OK
    settle();
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_EQ(b.current_state(), before);

    // Recovered work in the settings folder, as a start sets it aside.
    QFile again(recovered);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.close();
    b.go_to_open_file(recovered);
    settle();
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("File in use"));
    EXPECT_EQ(b.current_state(), before);
}

// The auto-save file is the program's own: opening it as a document is refused, so that closing or
// saving other work never deletes what the user opened.
TEST(file_commands, the_auto_save_file_is_not_opened_as_a_document) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    write_auto_save(b);
    const QString auto_save = QString::fromStdString(auto_save_of(folder));
    ASSERT_TRUE(QFile::exists(auto_save));

    b.go_to_open_file(QUrl::fromLocalFile(auto_save));
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("File in use"));
    EXPECT_TRUE(b.prompt_object()->message().contains(auto_save));
    b.prompt_object()->primary_button()->invoke_action();
    settle();
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::MEASUREMENT_REVIEW);
    EXPECT_TRUE(QFile::exists(auto_save));
}

// Save As onto a file the program deletes or offers back later (the auto-save, present or not,
// also through a link; recovered work in the settings folder) is refused, saying where, and another name is
// asked for; nothing is written there. "recovered_1.zov3" in the user's own folder is a document like any
// other.
TEST(file_commands, save_as_onto_the_programs_own_files_is_refused_and_asks_for_another_name) {
    QTemporaryDir folder;
    QTemporaryDir user;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    const QString auto_save = QString::fromStdString(auto_save_of(folder));
    const QString link = user.filePath(QStringLiteral("link.zov3"));
    ASSERT_TRUE(QFile::link(auto_save, link));
    const QString recovered = folder.filePath(QStringLiteral("recovered_2.zov3"));
    // The step's own auto-save lands first, so that what is there before each refusal is known.
    b.files().wait_for_auto_save();
    ASSERT_TRUE(QFile::exists(auto_save));
    const auto held = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // What follows a save: only the one that succeeds.
    bool followed = false;
    // The auto-save present, through a link, then gone; recovered work.
    const QString targets[] = {auto_save, link, auto_save, recovered};
    for (const QString& target : targets) {
        if (&target == &targets[2]) {
            b.files().drop_auto_save();
            ASSERT_TRUE(b.files().wait_for_auto_save());
        }
        const QByteArray before = held(target);
        SCOPED_TRACE(target.toStdString());
        b.go_to_save_as_window([&] { followed = true; });
        b.go_to_save_as(QUrl::fromLocalFile(target));
        settle();
        EXPECT_FALSE(b.saving());
        ASSERT_TRUE(b.prompt_object()->active());
        EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("File in use"));
        EXPECT_TRUE(b.prompt_object()->message().endsWith(QStringLiteral("\n\n") + target))
            << b.prompt_object()->message().toStdString();
        b.prompt_object()->primary_button()->invoke_action(); // OK
        settle();
        EXPECT_TRUE(b.show_save_as());
        b.save_as_dismissed();
        EXPECT_FALSE(followed);
        EXPECT_EQ(held(target), before);
        EXPECT_TRUE(b.file_path().empty());
    }

    const QString own_name = user.filePath(QStringLiteral("recovered_1.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(own_name));
    ASSERT_TRUE(save_ended(b));
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_EQ(read_document(own_name).info.friendly_name, "Living room");
    EXPECT_EQ(b.file_path(), own_name.toStdString());
    EXPECT_TRUE(followed);
}

// Save As, through a link in the user's folder, onto each file the program keeps in its settings
// folder, present or not (its settings, recent list, lock and socket, the record of kept copies, and
// the names of their temporaries and kept copies) is refused and leaves the file as it was.
TEST(file_commands, save_as_through_a_link_onto_the_settings_folders_own_files_is_refused) {
    QTemporaryDir folder;
    QTemporaryDir user;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    b.files().wait_for_auto_save();
    const auto held = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QFile lock(folder.filePath(QStringLiteral("instance.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    for (const char* name :
         {"app_settings.json", "recent_files.json", "instance.lock", "instance.sock", "kept_copies",
          "auto_save.before-save-1.zov3", "app_settings.before-save-2.json", "recent_files.json.~abcde"}) {
        SCOPED_TRACE(name);
        const QString target = folder.filePath(QString::fromUtf8(name));
        const QString link = user.filePath(QStringLiteral("%1 link.zov3").arg(QString::fromUtf8(name)));
        ASSERT_TRUE(QFile::link(target, link));
        const QByteArray before = held(target);
        const bool existed = QFileInfo::exists(target);
        b.go_to_save_as_window([] {});
        b.go_to_save_as(QUrl::fromLocalFile(link));
        settle();
        EXPECT_FALSE(b.saving());
        ASSERT_TRUE(b.prompt_object()->active());
        EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("File in use"));
        EXPECT_EQ(b.prompt_object()->message(),
                  QStringLiteral("This file is one the program keeps for itself, and cannot be replaced by a "
                                 "document. Save your work under another name.\n\n") +
                      link);
        b.prompt_object()->primary_button()->invoke_action(); // OK
        settle();
        b.save_as_dismissed();
        EXPECT_EQ(held(target), before);
        EXPECT_EQ(QFileInfo::exists(target), existed);
        EXPECT_TRUE(b.file_path().empty());
    }
}

// Recovered work saved from its offer over its own recovered file would be offered again at the
// next start, and Discard would delete the user's file: refused, and the offer comes again.
TEST(file_commands, the_offered_work_is_not_saved_over_its_recovered_file) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    back_end b(options_in(folder));
    started(b);
    ASSERT_TRUE(offered(b));
    const std::vector<std::string> recovered = b.files().recovered_files();
    ASSERT_EQ(recovered.size(), 1u);
    const QString own = QString::fromStdString(recovered.front());
    ASSERT_TRUE(save_as_of_offer(b));
    b.go_to_save_as(QUrl::fromLocalFile(own));
    settle();
    ASSERT_EQ(b.prompt_object()->title(), QStringLiteral("File in use"));
    b.prompt_object()->primary_button()->invoke_action(); // OK
    ASSERT_TRUE(offered(b));
    discard_offered(b);
    EXPECT_TRUE(b.files().recovered_files().empty());
    EXPECT_TRUE(b.files().recent_files().empty());
}

// An auto-save that cannot be written is said once, with the reason; the work stays open.
TEST(file_commands, a_failed_auto_save_is_said_once_with_its_reason) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    // A folder where the file should be: no write can replace it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("auto_save.zov3")));
    write_auto_save(b);
    ASSERT_TRUE(wait_until([&] { return b.prompt_object()->active(); }));
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Unable to auto-save"));
    EXPECT_TRUE(b.prompt_object()->message().contains(QStringLiteral("\n\n"))) << "a reason follows";
    b.prompt_object()->primary_button()->invoke_action();
    write_auto_save(b);
    settle();
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_EQ(b.document().info.friendly_name, "Living room");
}

TEST(file_commands, save_as_takes_every_legal_name_length_and_says_why_a_longer_one_is_refused) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    for (const int length : {249, 255}) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 5, QLatin1Char('n')) + QStringLiteral(".zov3");
        const QString target = folder.filePath(name);
        b.go_to_save_as(QUrl::fromLocalFile(target));
        ASSERT_TRUE(save_ended(b));
        ASSERT_FALSE(b.prompt_object()->active()) << b.prompt_object()->message().toStdString();
        EXPECT_TRUE(QFile::exists(target));
        EXPECT_EQ(b.file_path(), target.toStdString());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("nnnn")),
                  QStringList{name});
        QFile::remove(target);
    }
    // One byte more is no legal name: refused, with the system's reason.
    b.go_to_save_as(QUrl::fromLocalFile(folder.filePath(QString(251, QLatin1Char('n')) + ".zov3")));
    ASSERT_TRUE(save_ended(b));
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Unable to save"));
    EXPECT_EQ(b.prompt_object()->message(),
              QStringLiteral("Error: Unable to save file\n\nThe name is too long."));
    b.prompt_object()->primary_button()->invoke_action();
}

TEST(file_commands, the_auto_save_of_an_earlier_run_is_offered_then_saved_or_discarded) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "Save" : "Discard");
        QTemporaryDir folder;
        {
            back_end earlier(options_in(folder));
            open_work(earlier);
            write_auto_save(earlier);
        }
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(offered(b));
        const APP_STATE before = b.current_state();
        if (keep) {
            b.prompt_object()->primary_button()->invoke_action();
            settle();
            ASSERT_TRUE(b.show_save_as());
            const QString target = folder.filePath(QStringLiteral("kept.zov3"));
            b.go_to_save_as(QUrl::fromLocalFile(target));
            ASSERT_TRUE(save_ended(b));
            // The recovered file goes on its own lane once the save is written.
            ASSERT_TRUE(b.files().writer.wait_for(std::chrono::seconds(30)));
            EXPECT_TRUE(QFile::exists(target));
            EXPECT_EQ(b.files().recent_files().front().file_path, target.toStdString());
            EXPECT_EQ(b.current_state(), before); // the offer changes no state
        } else {
            discard_offered(b);
        }
        EXPECT_FALSE(b.prompt_object()->active());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
        EXPECT_TRUE(b.files().recovered_files().empty());
    }
}

// A dismissed save dialog ends the offer for this run only: nothing this run auto-saves, saves or
// closes reaches the recovered work, and the next start offers it again, before what this run left.
TEST(file_commands, recovered_work_dismissed_outlives_the_run_and_is_offered_until_saved_or_discarded) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    const QString later = folder.filePath(QStringLiteral("later.zov3"));
    {
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(offered(b));
        ASSERT_TRUE(save_as_of_offer(b));
        b.save_as_dismissed();
        EXPECT_FALSE(b.show_save_as());
        settle();
        EXPECT_FALSE(b.prompt_object()->active());

        // New work auto-saves, is saved as itself (not as the recovered document), is closed,
        // and auto-saves again before the run ends as a crash would.
        open_work(b);
        b.document().info.friendly_name = "Kitchen";
        write_auto_save(b);
        b.go_to_save_as(QUrl::fromLocalFile(later));
        ASSERT_TRUE(save_ended(b));
        EXPECT_EQ(read_document(later).info.friendly_name, "Kitchen");
        b.go_to_close_zov_file();
        ASSERT_EQ(b.prompt_object()->title(), QStringLiteral("Closing File"));
        b.prompt_object()->secondary_button()->invoke_action(); // No
        settle();
        ASSERT_EQ(b.current_state(), APP_STATE::LAUNCH);
        open_work(b);
        b.document().info.friendly_name = "Attic";
        write_auto_save(b);
    }

    const QString kept = folder.filePath(QStringLiteral("kept.zov3"));
    {
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(offered(b));
        ASSERT_TRUE(save_as_of_offer(b));
        b.go_to_save_as(QUrl::fromLocalFile(kept));
        ASSERT_TRUE(save_ended(b));
        ASSERT_TRUE(b.files().writer.wait_for(std::chrono::seconds(30)));
        EXPECT_EQ(read_document(kept).info.friendly_name, "Recovered");
        // Then what the run before left.
        ASSERT_TRUE(offered(b));
        EXPECT_EQ(b.files().open_recovered(b.files().recovered_files().front()).get().info.friendly_name,
                  "Attic");
        discard_offered(b);
        EXPECT_FALSE(b.prompt_object()->active());
        EXPECT_TRUE(b.files().recovered_files().empty());
    }
    back_end b(options_in(folder));
    started(b);
    EXPECT_TRUE(b.files().recovered_files().empty());
    settle();
    EXPECT_FALSE(b.prompt_object()->active());
    EXPECT_EQ(read_document(kept).info.friendly_name, "Recovered");
    EXPECT_EQ(read_document(later).info.friendly_name, "Kitchen");
}

// The recovered document goes to the file chosen and stays there: nothing the launch page does not
// show is held under that name, and work opened meanwhile keeps its own document and path.
TEST(file_commands, a_saved_recovery_goes_to_its_file_and_the_title_names_only_what_is_open) {
    for (bool work_meanwhile : {false, true}) {
        SCOPED_TRACE(work_meanwhile ? "work opened meanwhile" : "at the launch page");
        QTemporaryDir folder;
        leave_auto_save(folder, "Recovered");
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(offered(b));
        ASSERT_TRUE(save_as_of_offer(b));
        if (work_meanwhile)
            open_work(b);
        const APP_STATE before = b.current_state();
        const QString recovered = folder.filePath(QStringLiteral("recovered.zov3"));
        b.go_to_save_as(QUrl::fromLocalFile(recovered));
        ASSERT_TRUE(save_ended(b));

        EXPECT_EQ(read_document(recovered).info.friendly_name, "Recovered");
        EXPECT_EQ(b.files().recent_files().front().file_path, recovered.toStdString());
        EXPECT_EQ(b.current_state(), before);
        EXPECT_TRUE(b.file_path().empty());
        EXPECT_TRUE(b.formatted_file_path().isEmpty());
        EXPECT_NE(b.document().info.friendly_name, "Recovered");
    }
}

// The Save As of recovered work offered at the start hangs, and the user quits: the question says
// the recovered work comes again at the next start, not that something is lost, and so it does.
TEST(file_commands, quitting_during_a_hung_save_of_recovered_work_says_it_is_offered_again) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    {
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(offered(b));
        ASSERT_TRUE(save_as_of_offer(b));
        b.set_hung_save_question_delay(std::chrono::milliseconds(0));
        testing::save_gate gate(b);
        b.go_to_save_as(QUrl::fromLocalFile(folder.filePath(QStringLiteral("recovered.zov3"))));
        ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));

        EXPECT_FALSE(b.go_to_quit());
        qprompt& asked = *b.prompt_object();
        ASSERT_TRUE(wait_until(
            [&] { return asked.active() && asked.message().contains(QStringLiteral("still being saved")); }));
        EXPECT_TRUE(
            asked.message().contains(QStringLiteral("the recovered work is offered again at the next start")))
            << asked.message().toStdString();
        EXPECT_FALSE(asked.message().contains(QStringLiteral("lost"))) << asked.message().toStdString();
        asked.secondary_button()->invoke_action(); // Quit Without Saving
        EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
    }
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    back_end next(options_in(folder));
    started(next);
    ASSERT_TRUE(offered(next));
    EXPECT_TRUE(next.prompt_object()->message().contains(QStringLiteral("Positions measured")));
}

// The settings file's write hangs at Quit: the end asks about it, naming its folder, and Wait
// keeps the program; the system's request to end then takes the question away, asks nothing, and
// ends the program at the end's deadline though the write still hangs.
TEST(file_commands,
     a_hanging_write_of_the_settings_at_quit_is_asked_about_until_the_system_ends_the_program) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    b.set_hung_save_question_delay(std::chrono::milliseconds(0));
    b.set_write_bound(std::chrono::seconds(2));
    auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    const QString held_folder = folder.filePath(QStringLiteral("held"));
    zov::file_writer::shared().replace((held_folder + QStringLiteral("/app_settings.json")).toStdString(),
                                       zov::write_kind::settings, [released](std::error_code&) {
                                           released.wait();
                                           return true;
                                       });
    qprompt& asked = *b.prompt_object();
    const auto asks = [&] {
        return asked.active() && asked.title() == QStringLiteral("Closing Application") &&
               asked.message().contains(QStringLiteral("settings are still being written in the folder ") +
                                        held_folder);
    };

    EXPECT_FALSE(b.go_to_quit());
    ASSERT_TRUE(wait_until(asks)) << asked.message().toStdString();
    asked.primary_button()->invoke_action(); // Wait
    EXPECT_FALSE(asked.active());
    EXPECT_FALSE(b.go_to_quit()); // asked again at once
    ASSERT_TRUE(asks());
    b.quit_on_request();
    EXPECT_FALSE(asked.active());
    EXPECT_TRUE(
        zov::file_writer::shared().busy((held_folder + QStringLiteral("/app_settings.json")).toStdString()));
    // Ended (Quit is then taken at once) at the deadline, nobody asked meanwhile.
    EXPECT_TRUE(wait_until([&] { return asked.active() || b.go_to_quit(); }));
    EXPECT_FALSE(asked.active());
    release->set_value();
    EXPECT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
}

TEST(file_commands, quitting_asks_only_with_work_open) {
    {
        QTemporaryDir folder;
        back_end b(options_in(folder));
        started(b);
        // The program's own files written at the start: the end would wait for them.
        ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
        EXPECT_TRUE(b.go_to_quit());
        EXPECT_EQ(b.current_state(), APP_STATE::CLOSING);
    }
    {
        // A device chosen, its model not yet known: nothing that could be written, so nothing asked
        // (a Yes used to lead to a Save As that failed).
        QTemporaryDir folder;
        back_end b(options_in(folder));
        started(b);
        open_work(b);
        b.document().measurement_metadata = {};
        b.go_to_close_zov_file();
        EXPECT_FALSE(b.prompt_object()->active());
        settle();
        EXPECT_EQ(b.current_state(), APP_STATE::LAUNCH);
    }
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    write_auto_save(b);

    EXPECT_FALSE(b.go_to_quit());
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Closing Application"));
    b.prompt_object()->tertiary_button()->invoke_action(); // Cancel
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));

    EXPECT_FALSE(b.go_to_quit());
    b.prompt_object()->secondary_button()->invoke_action(); // No
    // Deleted off the GUI thread.
    EXPECT_TRUE(b.files().wait_for_auto_save());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    EXPECT_FALSE(b.prompt_object()->active());
}

// A step that is busy (a sweep, a flash) refuses Close, Open and Quit; each
// refusal is told, also when the step got busy while the question was open,
// and the document, its path and the auto-save stay.
// Work open on the Levels step, whose screen is a probe that the test makes busy.
struct work_on_a_probe {
    work_on_a_probe() {
        back_end::options options = options_in(folder);
        options.screens["run_zov_controller.levels_screen"] = [this](back_end_core& owner,
                                                                     workflow_controller&) {
            auto made = std::make_unique<testing::probe>(owner, RUN_ZOV_STATE::LEVELS, "levels", log);
            levels = made.get();
            return made;
        };
        b = std::make_unique<back_end>(std::move(options));
        open_work(*b);
        b->set_current_run_zov_state(RUN_ZOV_STATE::LEVELS);
    }
    QTemporaryDir folder;
    QStringList log;
    testing::probe* levels = nullptr;
    std::unique_ptr<back_end> b;
};

TEST(file_commands, a_busy_step_refuses_close_open_and_quit_and_says_so) {
    work_on_a_probe work;
    back_end& b = *work.b;
    const QTemporaryDir& folder = work.folder;
    testing::probe* levels = work.levels;
    write_auto_save(b);
    b.set_file_path(folder.filePath(QStringLiteral("room.zov3")).toStdString());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);
    qprompt& prompt = *b.prompt_object();
    const auto expect_refused = [&] {
        settle();
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(), QStringLiteral("Step in progress"));
        prompt.primary_button()->invoke_action();
        EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);
        EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
        EXPECT_FALSE(b.file_path().empty());
        EXPECT_TRUE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    };

    levels->set_busy(true);
    b.go_to_close_zov_file();
    expect_refused();
    b.go_to_open_file(folder.filePath(QStringLiteral("other.zov3")));
    expect_refused();
    EXPECT_FALSE(b.go_to_quit());
    expect_refused();

    // Busy only once the question is answered: "No" is refused and told too.
    levels->set_busy(false);
    b.go_to_close_zov_file();
    ASSERT_EQ(prompt.title(), QStringLiteral("Closing File"));
    levels->set_busy(true);
    prompt.secondary_button()->invoke_action(); // No
    expect_refused();
    levels->set_busy(false);
}

// A step busy only because the user's cancel is on its way refuses nothing:
// Home and Quit are asked again once it has stopped, the later one winning.
TEST(file_commands, a_stopping_step_lets_close_and_quit_wait_for_the_stop) {
    work_on_a_probe work;
    back_end& b = *work.b;
    testing::probe* levels = work.levels;
    ASSERT_NE(levels, nullptr);
    qprompt& prompt = *b.prompt_object();

    for (const bool quit_last : {false, true}) {
        SCOPED_TRACE(quit_last ? "Home, then Quit" : "Home");
        levels->set_busy(true);
        levels->set_stopping(true);
        b.go_to_close_zov_file();
        if (quit_last)
            EXPECT_FALSE(b.go_to_quit());
        settle();
        EXPECT_FALSE(prompt.active()) << prompt.title().toStdString();
        EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);

        levels->set_stopping(false);
        levels->set_busy(false);
        settle();
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(),
                  quit_last ? QStringLiteral("Closing Application") : QStringLiteral("Closing File"));
        prompt.tertiary_button()->invoke_action(); // Cancel: the work stays open
        settle();
        EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);
    }
}

// "Yes" to Close, Open or Quit saves while the step still runs, and leaves it
// only after a save: a dismissed dialog or a failed save (a folder that has
// become a file: refused even to root) leaves the program open on the step as
// it was, never left nor given up, and the program can still save elsewhere.
TEST(file_commands, yes_then_a_dismissed_or_failed_save_leaves_the_step_as_it_was) {
    struct command {
        const char* name;
        std::function<void(back_end&)> ask;
        QString question;
    };
    const command commands[] = {
        {"close", [](back_end& b) { b.go_to_close_zov_file(); }, QStringLiteral("Closing File")},
        {"quit", [](back_end& b) { EXPECT_FALSE(b.go_to_quit()); }, QStringLiteral("Closing Application")},
        {"open", [](back_end& b) { b.go_to_open_file(QStringLiteral("/nonexistent/other.zov3")); },
         QStringLiteral("Opening a new file")},
    };
    for (const command& c : commands)
        for (const bool dismissed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (dismissed ? ", dialog dismissed" : ", save failed"));
            QTemporaryDir folder;
            QStringList log;
            back_end::options options = options_in(folder);
            options.screens["run_zov_controller.levels_screen"] = [&](back_end_core& owner,
                                                                      workflow_controller&) {
                return std::make_unique<testing::probe>(owner, RUN_ZOV_STATE::LEVELS, "levels", log);
            };
            back_end b(std::move(options));
            started(b);
            open_work(b);
            b.set_current_run_zov_state(RUN_ZOV_STATE::LEVELS);
            std::string path;
            if (!dismissed) {
                const QString gone = folder.filePath(QStringLiteral("gone"));
                QFile file(gone);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                path = (gone + QStringLiteral("/room.zov3")).toStdString();
                b.set_file_path(path);
            }
            log.clear();
            qprompt& prompt = *b.prompt_object();

            c.ask(b);
            ASSERT_TRUE(prompt.active());
            ASSERT_EQ(prompt.title(), c.question);
            prompt.primary_button()->invoke_action(); // Yes
            settle();
            ASSERT_TRUE(save_ended(b));
            if (dismissed) {
                ASSERT_TRUE(b.show_save_as());
                b.save_as_dismissed();
            } else {
                ASSERT_TRUE(prompt.active());
                EXPECT_EQ(prompt.title(), QStringLiteral("Unable to save"));
                prompt.primary_button()->invoke_action(); // OK
            }
            settle();
            EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
            EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
            EXPECT_EQ(b.run_zov_state(), RUN_ZOV_STATE::LEVELS);
            EXPECT_EQ(b.file_path(), path);
            EXPECT_FALSE(prompt.active());

            // The work is still there to be saved elsewhere, with File > Save As.
            const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.zov3"));
            b.go_to_save_as_window();
            b.go_to_save_as(QUrl::fromLocalFile(elsewhere));
            ASSERT_TRUE(save_ended(b));
            EXPECT_EQ(read_document(elsewhere).info.friendly_name, "Living room");
            EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
        }
}

TEST(file_commands, removing_a_recent_entry_deletes_only_a_listed_zov_file) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    const QString listed = folder.filePath(QStringLiteral("listed.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(listed));
    ASSERT_TRUE(save_ended(b));
    ASSERT_TRUE(QFile::exists(listed));
    const QString other = folder.filePath(QStringLiteral("other.txt"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int refreshed = 0;
    QObject::connect(&b, &back_end::recent_files_changed, [&] { ++refreshed; });

    b.go_remove_recent_file(other);
    b.prompt_object()->primary_button()->invoke_action(); // Yes
    settle();
    EXPECT_TRUE(QFile::exists(other));

    b.go_remove_recent_file(listed);
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Removing File"));
    b.prompt_object()->primary_button()->invoke_action();
    settle();
    EXPECT_FALSE(QFile::exists(listed));
    EXPECT_TRUE(b.files().recent_files().empty());
    EXPECT_EQ(refreshed, 2);
}

TEST(file_commands, the_path_and_the_title_go_with_their_document) {
    // Every way the open document is replaced or forgotten.
    struct way {
        const char* name;
        std::function<void(back_end&)> replace;
    };
    const way ways[] = {
        {"new file", [](back_end& b) { b.new_file_clicked(); }},
        {"quick measure", [](back_end& b) { b.quick_measure_clicked(); }},
        {"reset equalization", [](back_end& b) { b.erase_eq_clicked(); }},
        {"data terminal", [](back_end& b) { b.go_to_data_terminal(); }},
        {"close",
         [](back_end& b) {
             b.go_to_close_zov_file();
             b.prompt_object()->secondary_button()->invoke_action(); // No
             settle();
         }},
        {"a file that does not open",
         [](back_end& b) {
             b.go_to_open_file(QStringLiteral("/nonexistent/room.zov3"));
             b.prompt_object()->secondary_button()->invoke_action(); // No
             ASSERT_TRUE(wait_until([&] { return b.prompt_object()->title() == "File Corrupted"; }));
             b.prompt_object()->primary_button()->invoke_action();
             ASSERT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::LAUNCH; }));
         }},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.name);
        QTemporaryDir folder;
        back_end b(options_in(folder));
        started(b);
        open_work(b);
        const QString saved = folder.filePath(QStringLiteral("recovered.zov3"));
        b.go_to_save_as(QUrl::fromLocalFile(saved));
        ASSERT_TRUE(save_ended(b));
        ASSERT_EQ(b.formatted_file_path(), QStringLiteral(" (recovered.zov3)"));
        ASSERT_NO_FATAL_FAILURE(w.replace(b));
        EXPECT_TRUE(b.file_path().empty());
        EXPECT_TRUE(b.formatted_file_path().isEmpty());

        // New work saved with Ctrl+S asks for a name instead of replacing the earlier file.
        open_work(b);
        b.document().info.friendly_name = "Kitchen";
        b.go_to_save();
        ASSERT_TRUE(save_ended(b));
        EXPECT_TRUE(b.show_save_as());
        EXPECT_EQ(read_document(saved).info.friendly_name, "Living room");
    }
}

TEST(file_commands, a_name_without_the_extension_gets_it_and_a_relative_path_is_kept_absolute) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    const struct {
        const char* typed;
        const char* written;
    } names[] = {{"living", "living.zov3"}, {"den.zov3", "den.zov3"}, {"HALL.ZOV3", "HALL.ZOV3"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.typed);
        b.go_to_save_as(QUrl::fromLocalFile(folder.filePath(QString::fromUtf8(n.typed))));
        ASSERT_TRUE(save_ended(b));
        const QString written = folder.filePath(QString::fromUtf8(n.written));
        EXPECT_TRUE(QFile::exists(written));
        EXPECT_EQ(b.file_path(), written.toStdString());
        EXPECT_EQ(b.files().recent_files().front().file_path, written.toStdString());
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("living"))));

    // A file named relative to the folder the program runs in (as on the command line).
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    b.go_to_open_file(QStringLiteral("./living.zov3"));
    b.prompt_object()->secondary_button()->invoke_action(); // No: not saved first
    QDir::setCurrent(before);
    const std::string absolute = folder.filePath(QStringLiteral("living.zov3")).toStdString();
    EXPECT_EQ(b.opening_path(), absolute);
    ASSERT_TRUE(wait_until([&] { return b.file_path() == absolute || b.prompt_object()->active(); }));
    // Listed once, where it is.
    EXPECT_EQ(b.files().recent_files().size(), 3u);
    for (const auto& entry : b.files().recent_files())
        EXPECT_TRUE(QDir::isAbsolutePath(QString::fromStdString(entry.file_path))) << entry.file_path;
}

TEST(file_commands, the_dialogs_open_in_the_folder_used_before_the_restart) {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("rooms"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    {
        back_end b(options_in(folder));
        started(b);
        EXPECT_TRUE(b.last_used_file_path().isLocalFile()); // the Documents folder
        b.set_last_used_file_path(QUrl::fromLocalFile(chosen));
    }
    back_end b(options_in(folder));
    started(b);
    EXPECT_TRUE(b.last_used_file_path().isLocalFile());
    EXPECT_EQ(b.last_used_file_path().toLocalFile(), chosen);

    // A folder stored as an address by an earlier version opens too.
    b.settings().load().last_used_file_path = QUrl::fromLocalFile(chosen).toString().toStdString();
    b.settings().save();
    back_end again(options_in(folder));
    EXPECT_EQ(again.last_used_file_path().toLocalFile(), chosen);
}

// A file asked for while recovered work is offered opens once the offer is answered, never under it.
TEST(file_commands, a_file_asked_for_during_the_offer_opens_once_it_is_answered) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    back_end b(options_in(folder));
    started(b);
    ASSERT_TRUE(offered(b));
    EXPECT_TRUE(b.prompt_object()->message().startsWith(QStringLiteral("Save or discard progress?\n\n")));
    EXPECT_TRUE(b.prompt_object()->message().contains(QStringLiteral("Recovered")));
    const APP_STATE before = b.current_state();
    // The file named on the command line (it does not open) waits.
    b.go_to_open_file(folder.filePath(QStringLiteral("missing.zov3")));
    settle();
    EXPECT_EQ(b.prompt_object()->waiting(), 0);
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Autosave exists"));
    EXPECT_EQ(b.current_state(), before);

    ASSERT_TRUE(save_as_of_offer(b));
    const QString recovered = folder.filePath(QStringLiteral("recovered.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(recovered));
    ASSERT_TRUE(save_ended(b));
    EXPECT_EQ(read_document(recovered).info.friendly_name, "Recovered");
    ASSERT_TRUE(wait_until([&] { return b.prompt_object()->title() == QStringLiteral("File Corrupted"); }));
    b.prompt_object()->primary_button()->invoke_action(); // OK
    ASSERT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::LAUNCH; }));

    // The offer is over: later work is saved as itself.
    open_work(b);
    b.document().info.friendly_name = "Kitchen";
    const QString later = folder.filePath(QStringLiteral("later.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(later));
    ASSERT_TRUE(save_ended(b));
    EXPECT_EQ(read_document(later).info.friendly_name, "Kitchen");
    EXPECT_EQ(b.document().info.friendly_name, "Kitchen");
}

// The prompt says that `path` cannot be opened; its OK is pressed.
bool refused_as_corrupted(back_end& b, const QString& path) {
    const bool said = wait_until([&] {
        return b.prompt_object()->active() &&
               b.prompt_object()->title() == QStringLiteral("File Corrupted") &&
               b.prompt_object()->message().contains(path);
    });
    if (said)
        b.prompt_object()->primary_button()->invoke_action();
    return said;
}

// Files handed to the program (the start's own, then those later starts handed over) each open, in
// the order handed: one at a time, the next once the one before is shown, and all of them after the
// recovered work is answered.
TEST(file_commands, every_file_handed_opens_in_order_with_or_without_recovered_work_offered) {
    for (const bool offering : {false, true}) {
        SCOPED_TRACE(offering ? "recovered work offered" : "nothing offered");
        QTemporaryDir folder;
        if (offering)
            leave_auto_save(folder, "Recovered");
        back_end b(options_in(folder));
        started(b);
        if (offering)
            ASSERT_TRUE(offered(b));
        const QStringList files{folder.filePath(QStringLiteral("own.zov3")),
                                folder.filePath(QStringLiteral("first handed.zov3")),
                                folder.filePath(QStringLiteral("second handed.zov3"))};
        // Each start is told as its file begins to open, and only then.
        QStringList told;
        for (const QString& file : files)
            b.open_handed(QFile::encodeName(file).toStdString(), [&told, file](bool opened) {
                told << (opened ? QStringLiteral("opened ") : QStringLiteral("given back ")) + file;
                return true;
            });
        settle();
        if (offering) {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Autosave exists"));
            EXPECT_EQ(b.handed_waiting(), 3U);
            b.prompt_object()->secondary_button()->invoke_action(); // Discard
        }
        // None of them exists: each is said to be unreadable, in turn.
        for (const QString& file : files) {
            ASSERT_TRUE(refused_as_corrupted(b, file)) << file.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("opened ") + file)) << file.toStdString();
        }
        EXPECT_EQ(told.size(), files.size());
        ASSERT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::LAUNCH; }));
        settle();
        EXPECT_FALSE(b.prompt_object()->active()) << b.prompt_object()->title().toStdString();
        EXPECT_EQ(b.handed_waiting(), 0U);
    }
}

// A Quit while the recovered work of an earlier run is still being set aside on a disk that hangs
// goes on, though a file handed meanwhile waits behind the offer: the Quit waited for the file, the
// file for the offer, the offer for the disk, for ever and with nothing asked. The file goes back to
// the start that handed it, which opens it once this program has gone; one whose start has gone
// stays, never opened, and the log names it; so does one handed with nobody to tell. A file handed
// once the end began goes back at once.
TEST(file_commands, a_quit_while_recovered_work_is_set_aside_on_a_hung_disk_goes_on) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Recovered");
    // The auto-save's lane, where the setting aside runs, held as a disk that stops answering.
    std::promise<void> started_hold;
    auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    zov::file_writer::shared().replace(auto_save_of(folder), zov::write_kind::auto_save,
                                       [&started_hold, released](std::error_code&) {
                                           started_hold.set_value();
                                           released.wait();
                                           return true;
                                       });
    started_hold.get_future().wait();
    {
        back_end b(options_in(folder));
        settle();
        QStringList told;
        const auto start = [&told](const char* name, bool there) {
            return [&told, name, there](bool opened) {
                told << QStringLiteral("%1 %2").arg(QLatin1String(name), opened ? "opened" : "given back");
                return there;
            };
        };
        b.open_handed(QFile::encodeName(folder.filePath(QStringLiteral("handed.zov3"))).toStdString(),
                      start("waiting", true));
        b.open_handed(QFile::encodeName(folder.filePath(QStringLiteral("gone.zov3"))).toStdString(),
                      start("gone", false));
        b.open_handed(QFile::encodeName(folder.filePath(QStringLiteral("own.zov3"))).toStdString());
        settle();
        EXPECT_EQ(b.handed_waiting(), 3U);
        EXPECT_TRUE(told.isEmpty());
        EXPECT_FALSE(b.prompt_object()->active());
        const zov::testing::qt_message_log log;
        b.go_to_quit();
        EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
        EXPECT_EQ(told,
                  (QStringList{QStringLiteral("waiting given back"), QStringLiteral("gone given back")}));
        EXPECT_EQ(b.handed_waiting(), 2U);
        const QStringList not_opened = log.messages().filter(QStringLiteral("not opened"));
        ASSERT_EQ(not_opened.size(), 1) << log.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(not_opened.first().startsWith(QLatin1String("warning:")));
        EXPECT_TRUE(not_opened.first().contains(QLatin1String("gone.zov3")));
        b.open_handed(QFile::encodeName(folder.filePath(QStringLiteral("late.zov3"))).toStdString(),
                      start("late", true));
        EXPECT_EQ(told.last(), QStringLiteral("late given back"));
        EXPECT_EQ(b.handed_waiting(), 2U);
        release->set_value();
        EXPECT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    }
}

// A file handed while the launch page showed opens even when the user has left it before the file
// arrives: after a question on the screen is answered, and with the question whether to save the
// work shown first.
TEST(file_commands, a_file_handed_after_the_user_left_the_launch_page_still_opens) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    b.prompt_object()->show_ok(QStringLiteral("Something else"), QStringLiteral("Asked first."));
    const QString handed = folder.filePath(QStringLiteral("handed.zov3"));
    b.open_handed(QFile::encodeName(handed).toStdString());
    settle();
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Something else"));
    EXPECT_EQ(b.handed_waiting(), 1U);
    b.prompt_object()->primary_button()->invoke_action();

    ASSERT_TRUE(
        wait_until([&] { return b.prompt_object()->title() == QStringLiteral("Opening a new file"); }));
    EXPECT_EQ(b.handed_waiting(), 0U);
    b.prompt_object()->secondary_button()->invoke_action(); // No: not saved
    ASSERT_TRUE(refused_as_corrupted(b, handed));
    EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::LAUNCH; }));
}

// Each offer names its work; one cut short is said to be unreadable and set aside, and the rest
// are still offered, in order. Nothing comes back at the next start.
TEST(file_commands, each_recovered_work_is_named_and_an_unreadable_one_is_set_aside) {
    QTemporaryDir folder;
    // Each run sets aside what the one before left.
    for (const char* name : {"Attic", "Cellar", "Den", "Hall"})
        leave_auto_save(folder, name);
    const QString cut = folder.filePath(QStringLiteral("recovered_2.zov3"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    {
        back_end b(options_in(folder));
        started(b);
        for (const char* name : {"Attic", "Cellar", "Den", "Hall"}) {
            SCOPED_TRACE(name);
            if (QByteArray(name) == "Cellar") {
                ASSERT_TRUE(wait_until([&] {
                    return b.prompt_object()->title() == QStringLiteral("Recovered work unreadable");
                }));
                EXPECT_TRUE(b.prompt_object()->message().contains(cut + QStringLiteral(".unreadable")));
                b.prompt_object()->primary_button()->invoke_action(); // OK
                continue;
            }
            ASSERT_TRUE(offered(b));
            EXPECT_TRUE(b.prompt_object()->message().contains(QLatin1String(name)));
            EXPECT_TRUE(b.prompt_object()->message().contains(QStringLiteral("Positions measured: 0")));
            discard_offered(b);
        }
        EXPECT_TRUE(b.files().recovered_files().empty());
        EXPECT_TRUE(QFile::exists(cut + QStringLiteral(".unreadable")));
    }
    back_end b(options_in(folder));
    started(b);
    EXPECT_TRUE(b.files().recovered_files().empty());
    settle();
    EXPECT_FALSE(b.prompt_object()->active());
}

// A run killed while its auto-save was copied into the file in place left the file torn and its
// earlier content whole beside it: that is offered, and goes only with the offer's answer.
TEST(file_commands, a_torn_auto_save_is_offered_from_the_copy_its_write_kept) {
    QTemporaryDir folder;
    leave_auto_save(folder, "Attic");
    const QString auto_save = QString::fromStdString(auto_save_of(folder));
    const QString copy = folder.filePath(QStringLiteral("auto_save.before-save-1.zov3"));
    ASSERT_TRUE(QFile::copy(auto_save, copy));
    // Recorded, as the write that made it recorded it.
    const zov::own_files own(folder.path().toStdString());
    ASSERT_TRUE(zov::record_kept_copy(copy.toStdString(), auto_save.toStdString()));
    {
        QFile file(auto_save);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    back_end b(options_in(folder));
    started(b);
    ASSERT_TRUE(offered(b));
    EXPECT_TRUE(b.prompt_object()->message().contains(QStringLiteral("Attic")));
    const QString recovered = folder.filePath(QStringLiteral("recovered_1.zov3"));
    const QString kept = folder.filePath(QStringLiteral("recovered_1.before-save-1.zov3"));
    EXPECT_TRUE(QFile::exists(recovered));
    EXPECT_TRUE(QFile::exists(kept));
    discard_offered(b);
    EXPECT_FALSE(QFile::exists(recovered));
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(b.files().recovered_files().empty());
}

TEST(file_commands, a_changed_preference_survives_step_changes_and_quitting) {
    enum class road { closed, quit, signal };
    for (const road r : {road::closed, road::quit, road::signal}) {
        SCOPED_TRACE(r == road::closed ? "Preferences closed"
                     : r == road::quit ? "quit with Preferences open"
                                       : "the system's request to end with Preferences open");
        QTemporaryDir folder;
        back_end b(options_in(folder));
        started(b);
        b.windows()->set_show_preferences(true);
        auto* rows = static_cast<qt_vector<QPropertyInterfaceBase>*>(b.application_settings());
        auto* demo = qobject_cast<QPIBoolBase*>(rows->items().at(1).get());
        ASSERT_NE(demo, nullptr);
        ASSERT_EQ(demo->label(), QStringLiteral("Demo Mode"));
        ASSERT_FALSE(demo->value());
        demo->set_value(true);
        // Steps change while the window is open; each reads the settings again.
        open_work(b);
        b.set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT_REVIEW);
        EXPECT_TRUE(b.is_wizard_mode());
        EXPECT_TRUE(demo->value());
        if (r == road::quit)
            b.go_to_quit();
        else if (r == road::signal)
            b.quit_on_request();
        else
            b.submit_application_settings();
        if (r != road::closed)
            EXPECT_FALSE(b.windows()->show_preferences());
        EXPECT_TRUE(zov::read(b.settings().path, zov::app_settings{}).is_demo_mode);
    }
}

TEST(file_commands, save_and_save_as_write_the_steps_changes_and_leave_the_step_as_it_is) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    b.document() = zov::integration::calculated_demo_document();
    const zov::speaker_profile* profile = b.document().profile_progress.items.front().first;
    const double before = b.document().levels.at(profile).reference_level.db_offset;
    b.apply_current_state(APP_STATE::RUN_ZOV);
    b.set_current_run_zov_state(RUN_ZOV_STATE::LEVELS, profile);
    auto* screen = qobject_cast<qcustomization_screen*>(b.current_screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(wait_until([&] { return screen->settings() != nullptr; }));
    auto* pages = static_cast<qt_vector<QSettingsGraph>*>(screen->settings());
    auto* level = qobject_cast<QPISlider*>(pages->items().front()->settings_list().items().front().get());
    ASSERT_NE(level, nullptr);

    level->set_value(before + 5.0);
    const QString target = folder.filePath(QStringLiteral("levels.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    ASSERT_TRUE(save_ended(b));
    ASSERT_TRUE(wait_until([&] { return b.file_path() == target.toStdString(); }));
    EXPECT_EQ(read_document(target).levels.at(profile).reference_level.db_offset, before + 5.0);
    // The step still shows its pages over the open document, which takes the change on Continue.
    EXPECT_EQ(b.current_screen(), screen);
    EXPECT_EQ(b.document().levels.at(profile).reference_level.db_offset, before);

    level->set_value(before + 3.0);
    b.go_to_save();
    ASSERT_TRUE(save_ended(b));
    ASSERT_TRUE(wait_until(
        [&] { return read_document(target).levels.at(profile).reference_level.db_offset == before + 3.0; }));
    EXPECT_FALSE(b.prompt_object()->active());
}

// A Save or Save As that comes after the system's request to end (a click already on its way) starts
// no write the end would not wait for: the file stays as it was, and the work is in the auto-save.
TEST(file_commands, a_save_asked_for_after_the_request_to_end_writes_nothing) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    const QString target = folder.filePath(QStringLiteral("room.zov3"));
    b.quit_on_request();
    b.go_to_save_as(QUrl::fromLocalFile(target));
    b.go_to_save();
    EXPECT_FALSE(b.saving());
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(read_document(QString::fromStdString(auto_save_of(folder))).info.friendly_name, "Living room");
}

// The write runs on the pool from a copy of the work as it was shown: the GUI thread goes on, a
// second Save is written once the first has ended, with the work as shown then, and Close waits
// for both saves, then asks as ever.
TEST(file_commands, a_save_is_written_off_the_gui_thread_from_a_copy_and_close_waits_for_it) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    write_auto_save(b);
    testing::save_gate gate(b);
    const QString target = folder.filePath(QStringLiteral("room.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    EXPECT_TRUE(b.saving());
    ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));

    bool ran = false;
    b.gui().post([&] { ran = true; });
    ASSERT_TRUE(wait_until([&] { return ran; }));
    b.document().info.friendly_name = "Changed meanwhile";
    b.go_to_save();
    b.go_to_save_as_window();
    EXPECT_FALSE(b.show_save_as());
    b.go_to_close_zov_file();
    settle();
    EXPECT_FALSE(b.prompt_object()->active()) << b.prompt_object()->title().toStdString();
    EXPECT_TRUE(b.formatted_file_path().isEmpty());

    gate.open();
    ASSERT_TRUE(save_ended(b));
    EXPECT_EQ(b.formatted_file_path(), QStringLiteral(" (room.zov3)"));
    EXPECT_EQ(b.files().recent_files().front().file_path, target.toStdString());
    EXPECT_EQ(read_document(target).info.friendly_name, "Changed meanwhile");
    ASSERT_TRUE(b.files().wait_for_auto_save());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(auto_save_of(folder))));
    EXPECT_EQ(gate.writes(), 2);
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Closing File"));
    b.prompt_object()->tertiary_button()->invoke_action(); // Cancel
    settle();
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
}

// Home answered Yes, then Close, Quit or Open asked again while that save is written and a step's
// own notice shows: the command waits for the save, its question then waits behind the notice, and
// the first Close closes the work meanwhile. The question that stands no more saves nothing: a Close
// is done by the first, a Quit, made once the work has closed, ends the program without asking, an
// Open opens the file, and no Save As is offered for a document no longer there (it failed as a disk
// error).
TEST(file_commands, a_question_that_waited_while_its_work_closed_saves_nothing) {
    struct command {
        const char* name;
        std::function<void(back_end&, const QString& other)> ask;
        QString question; // empty: none shows once the work has closed
        APP_STATE closed_on;
    };
    const command commands[] = {
        {"close", [](back_end& b, const QString&) { b.go_to_close_zov_file(); }, QString(),
         APP_STATE::LAUNCH},
        {"quit", [](back_end& b, const QString&) { EXPECT_FALSE(b.go_to_quit()); }, QString(),
         APP_STATE::CLOSING},
        {"open", [](back_end& b, const QString& other) { b.go_to_open_file(other); },
         QStringLiteral("Opening a new file"), APP_STATE::LAUNCH},
    };
    for (const command& c : commands) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        back_end b(options_in(folder));
        started(b);
        ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
        open_work(b);
        const QString room = folder.filePath(QStringLiteral("room.zov3"));
        const QString other = folder.filePath(QStringLiteral("other.zov3"));
        b.set_file_path(room.toStdString());
        qprompt& prompt = *b.prompt_object();
        {
            testing::save_gate gate(b);
            b.go_to_close_zov_file();
            ASSERT_EQ(prompt.title(), QStringLiteral("Closing File"));
            prompt.primary_button()->invoke_action(); // Yes: the save is held
            ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));
            prompt.show_ok(QStringLiteral("Upload Completed"), QStringLiteral("The upload has completed."));
            c.ask(b, other);
            gate.open();
            ASSERT_TRUE(save_ended(b));
            settle();
        }
        ASSERT_TRUE(QFile::exists(room));
        ASSERT_TRUE(QFile::copy(room, other));
        EXPECT_TRUE(wait_until([&] { return b.current_state() == c.closed_on; }));
        if (c.question.isEmpty()) {
            EXPECT_FALSE(prompt.active()) << prompt.title().toStdString();
            EXPECT_FALSE(b.show_save_as());
            continue;
        }
        ASSERT_TRUE(prompt.active());
        ASSERT_EQ(prompt.title(), c.question);
        prompt.primary_button()->invoke_action(); // Yes
        settle();
        EXPECT_FALSE(b.show_save_as());
        EXPECT_FALSE(prompt.active() && prompt.title() == QStringLiteral("Unable to save"));
        EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::RUN_ZOV; }));
    }
}

// Work open with its document at `room`, the start's own writes ended: a save is the only write.
void open_work_at(back_end& b, const QString& room) {
    started(b);
    ASSERT_TRUE(zov::file_writer::shared().wait_for(std::chrono::seconds(30)));
    open_work(b);
    b.set_file_path(room.toStdString());
}

// Quit while Close asks waits behind its question. Close answered No, or Yes with the work
// saved, closes the work, and the Quit goes on: answered while Close's save is still written, it
// waits for that save; afterwards, with no work left, it has nothing to save.
TEST(file_commands, a_quit_asked_while_close_asks_goes_on_once_the_work_is_closed) {
    struct answers {
        const char* name;
        int close;            // the button pressed on Close's question
        int quit_during_save; // the one pressed on the Quit's while Close's save is held; -1: none
    };
    const answers table[] = {
        {"close No", 1, -1},
        {"close Yes", 0, -1},
        {"close Yes, quit Yes during the save", 0, 0},
        {"close Yes, quit No during the save", 0, 1},
    };
    for (const answers& a : table) {
        SCOPED_TRACE(a.name);
        QTemporaryDir folder;
        back_end b(options_in(folder));
        const QString room = folder.filePath(QStringLiteral("room.zov3"));
        ASSERT_NO_FATAL_FAILURE(open_work_at(b, room));
        qprompt& prompt = *b.prompt_object();
        qbutton* const buttons[] = {prompt.primary_button(), prompt.secondary_button()};
        {
            testing::save_gate gate(b);
            b.go_to_close_zov_file();
            EXPECT_FALSE(b.go_to_quit());
            ASSERT_EQ(prompt.title(), QStringLiteral("Closing File"));
            EXPECT_EQ(prompt.waiting(), 1);
            buttons[a.close]->invoke_action();
            if (a.quit_during_save >= 0) {
                ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));
                ASSERT_TRUE(prompt.active());
                ASSERT_EQ(prompt.title(), QStringLiteral("Closing Application"));
                buttons[a.quit_during_save]->invoke_action();
                EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
            }
            gate.open();
            ASSERT_TRUE(save_ended(b));
            settle();
        }
        EXPECT_EQ(QFile::exists(room), a.close == 0);
        // Asked about work no longer open, the Quit has nothing to save.
        if (prompt.active() && prompt.title() == QStringLiteral("Closing Application"))
            prompt.primary_button()->invoke_action(); // Yes
        EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
        EXPECT_FALSE(b.show_save_as());
        EXPECT_FALSE(prompt.active()) << prompt.title().toStdString();
    }
}

// Quit and Close made while a save is written, in either order, both wait for it: once it has
// ended the work closes first, as asked, and then the program ends, neither dropped for the other.
TEST(file_commands, a_quit_and_a_close_made_during_a_save_are_both_done_once_it_ends) {
    struct order {
        const char* name;
        bool quit_first;
    };
    for (const order o : {order{"quit, then close", true}, order{"close, then quit", false}}) {
        SCOPED_TRACE(o.name);
        QTemporaryDir folder;
        back_end b(options_in(folder));
        const QString room = folder.filePath(QStringLiteral("room.zov3"));
        ASSERT_NO_FATAL_FAILURE(open_work_at(b, room));
        qprompt& prompt = *b.prompt_object();
        {
            testing::save_gate gate(b);
            b.go_to_save();
            ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));
            if (o.quit_first) {
                EXPECT_FALSE(b.go_to_quit());
                b.go_to_close_zov_file();
            } else {
                b.go_to_close_zov_file();
                EXPECT_FALSE(b.go_to_quit());
            }
            EXPECT_FALSE(prompt.active()) << prompt.title().toStdString();
            gate.open();
            ASSERT_TRUE(save_ended(b));
            settle();
        }
        EXPECT_TRUE(QFile::exists(room));
        ASSERT_TRUE(prompt.active());
        EXPECT_EQ(prompt.title(), QStringLiteral("Closing File"));
        prompt.secondary_button()->invoke_action(); // No
        settle();
        // Asked about the work no longer open, the Quit has nothing to save.
        if (prompt.active() && prompt.title() == QStringLiteral("Closing Application"))
            prompt.secondary_button()->invoke_action(); // No
        EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
    }
}

// A Save As chosen and then a Quit made while a save is written: once it ends, the Save As writes
// its file, and the Quit, which still comes last, waits for that save as a Quit does: asked about it
// while it hangs, then asking about the work once it has ended.
TEST(file_commands, a_quit_after_a_save_as_made_during_a_save_waits_for_both_saves) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    const QString room = folder.filePath(QStringLiteral("room.zov3"));
    const QString other = folder.filePath(QStringLiteral("other.zov3"));
    ASSERT_NO_FATAL_FAILURE(open_work_at(b, room));
    b.set_hung_save_question_delay(std::chrono::milliseconds(0));
    qprompt& prompt = *b.prompt_object();
    const auto asks_to_wait = [&] {
        return prompt.active() && prompt.message().contains(QStringLiteral("still being saved"));
    };
    {
        testing::save_gate first(b);
        b.go_to_save();
        ASSERT_TRUE(wait_until([&] { return first.writes() == 1; }));
        b.go_to_save_as(QUrl::fromLocalFile(other));
        EXPECT_FALSE(b.go_to_quit());
        testing::save_gate second(b);
        first.open();
        ASSERT_TRUE(wait_until([&] { return second.writes() == 1; }));
        EXPECT_TRUE(QFile::exists(room));
        EXPECT_TRUE(wait_until(asks_to_wait)) << prompt.title().toStdString();
        EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
        second.open();
        ASSERT_TRUE(save_ended(b));
        settle();
    }
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_TRUE(wait_until([&] {
        return prompt.active() && prompt.message() == QStringLiteral("Would you like to save your changes?");
    })) << prompt.message().toStdString();
    prompt.secondary_button()->invoke_action(); // No
    EXPECT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
}

// A save hangs and the user quits without it: the end keeps the work in the auto-save, whose write
// hangs too, and Wait on the question naming it keeps the windows. A command from the launch page or
// the menus that would show another page, open, close or save work is refused meanwhile, and the
// question comes again at once rather than the command being lost in silence; the work stays kept.
TEST(file_commands, while_the_end_waits_for_its_writes_a_page_command_asks_about_them_again) {
    struct command {
        const char* name;
        std::function<void(back_end&)> make;
    };
    QTemporaryDir folder;
    const QString other = folder.filePath(QStringLiteral("other.zov3"));
    const command commands[] = {
        {"start", [](back_end& b) { b.new_file_clicked(); }},
        {"quick measure", [](back_end& b) { b.quick_measure_clicked(); }},
        {"reset equalization", [](back_end& b) { b.erase_eq_clicked(); }},
        {"data terminal", [](back_end& b) { b.go_to_data_terminal(); }},
        {"open", [&other](back_end& b) { b.go_to_open_file(other); }},
        {"close", [](back_end& b) { b.go_to_close_zov_file(); }},
        {"save", [](back_end& b) { b.go_to_save(); }},
        {"save as", [](back_end& b) { b.go_to_save_as_window(); }},
        {"save as chosen", [&other](back_end& b) { b.go_to_save_as(QUrl::fromLocalFile(other)); }},
    };
    auto release = std::make_shared<std::promise<void>>();
    {
        back_end b(options_in(folder));
        ASSERT_NO_FATAL_FAILURE(open_work_at(b, folder.filePath(QStringLiteral("room.zov3"))));
        b.set_hung_save_question_delay(std::chrono::milliseconds(0));
        qprompt& prompt = *b.prompt_object();
        testing::save_gate gate(b);
        b.go_to_save();
        ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));
        b.files().run_before_auto_save_writes(
            [released = release->get_future().share()] { released.wait(); });
        EXPECT_FALSE(b.go_to_quit());
        ASSERT_TRUE(wait_until([&] {
            return prompt.active() && prompt.message().contains(QStringLiteral("still being saved"));
        }));
        prompt.secondary_button()->invoke_action(); // Quit Without Saving
        const auto asks = [&] {
            return prompt.active() && prompt.title() == QStringLiteral("Closing Application") &&
                   prompt.message().contains(QStringLiteral("The copy of your work kept for the next start"));
        };
        ASSERT_TRUE(wait_until(asks)) << prompt.message().toStdString();
        ASSERT_EQ(b.current_state(), APP_STATE::CLOSING);
        for (const command& c : commands) {
            SCOPED_TRACE(c.name);
            prompt.primary_button()->invoke_action(); // Wait
            ASSERT_FALSE(prompt.active());
            c.make(b);
            settle();
            EXPECT_TRUE(asks()) << prompt.title().toStdString() << ": " << prompt.message().toStdString();
            EXPECT_EQ(b.current_state(), APP_STATE::CLOSING);
            EXPECT_FALSE(b.show_save_as());
            EXPECT_TRUE(b.files().auto_save_holds_unsaved_work());
        }
        // The disk answers: the end goes on, the work kept.
        release->set_value();
        EXPECT_TRUE(wait_until([&] { return b.go_to_quit(); }));
    }
    EXPECT_EQ(read_document(QString::fromStdString(auto_save_of(folder))).info.friendly_name, "Living room");
}

// A later start is told the program ends (and waits to open its file itself) only once the end
// cannot turn back: not while the user's Quit waits for its save, which a dismissed dialog undoes.
TEST(file_commands, only_an_end_that_cannot_turn_back_is_told_to_a_later_start) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    EXPECT_FALSE(b.go_to_quit());
    ASSERT_EQ(b.prompt_object()->title(), QStringLiteral("Closing Application"));
    b.prompt_object()->primary_button()->invoke_action(); // Yes
    settle();
    ASSERT_TRUE(b.show_save_as());
    EXPECT_FALSE(b.ending());
    b.save_as_dismissed();
    settle();
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_FALSE(b.ending());
    b.quit_on_request();
    EXPECT_TRUE(b.ending());
}

// The system's request to end while a save is written: the program says that it saves, lets the
// write end, then quits; the file is whole and nothing half written is left beside it.
TEST(file_commands, a_request_to_end_during_a_save_lets_the_whole_file_be_written_first) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    b.document() = zov::integration::calculated_demo_document();
    b.document().info.friendly_name = "Full room";
    b.apply_current_state(APP_STATE::RUN_ZOV);
    b.set_current_run_zov_state(RUN_ZOV_STATE::MEASUREMENT_REVIEW);
    const std::string expected = zov::document_text(b.document());
    testing::save_gate gate(b);
    const QString target = folder.filePath(QStringLiteral("full.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));

    b.quit_on_request();
    b.quit_on_request(); // a second signal
    settle();
    ASSERT_TRUE(b.prompt_object()->active());
    EXPECT_EQ(b.prompt_object()->title(), QStringLiteral("Closing Application"));
    EXPECT_EQ(b.prompt_object()->message(),
              QStringLiteral("Your work is being saved. The program ends as soon as that is finished."));
    EXPECT_EQ(b.current_state(), APP_STATE::RUN_ZOV);
    EXPECT_FALSE(QFile::exists(target));

    gate.open();
    ASSERT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), expected);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("full*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("full.zov3")});
    EXPECT_EQ(gate.writes(), 1);
}

// A save whose write hangs (a disk that stopped answering) does not hold the system's request to end
// past the write bound: the program's loop ends, the work as shown is kept in the auto-save for the
// next start, and the back end tells the start-up that a write still hangs, so it is not joined.
TEST(file_commands, a_request_to_end_during_a_hung_save_ends_at_the_bound_with_the_work_auto_saved) {
    QTemporaryDir folder;
    back_end b(options_in(folder));
    started(b);
    open_work(b);
    b.set_write_bound(std::chrono::milliseconds(200));
    testing::save_gate gate(b);
    const QString target = folder.filePath(QStringLiteral("hung.zov3"));
    b.go_to_save_as(QUrl::fromLocalFile(target));
    ASSERT_TRUE(wait_until([&] { return gate.writes() == 1; }));
    b.document().info.friendly_name = "Changed meanwhile";

    b.quit_on_request();
    ASSERT_TRUE(wait_until([&] { return b.current_state() == APP_STATE::CLOSING; }));
    EXPECT_TRUE(b.save_hangs());
    ASSERT_TRUE(b.wait_for_kept_work(std::chrono::steady_clock::now() + std::chrono::seconds(30)));
    EXPECT_EQ(read_document(QString::fromStdString(auto_save_of(folder))).info.friendly_name,
              "Changed meanwhile");
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace zov3_qml_cpp
