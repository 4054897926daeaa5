// The open-file step as a user meets it: its view over the real back end,
// real ZOV files written from the demonstration document, and a clock whose
// sleeps the test holds, so the page's minimum time is seen without waiting.

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/disk_reads.h"
#include "core/kept_copy_records.h"
#include "core/time_source.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/qopen_file_screen.h"
#include "tests/support/core/pool_gate.h"
#include "tests/support/lib/demo_document.h"
#include "tests/support/qt/qt_message_log.h"
#include "tests/support/qt/view_rig.h"
#include "tests/support/ui/qml_setup.h"

namespace zov3_qml_cpp::testing {
namespace {

using zov::testing::view_rig;

// Sleeps are recorded and held until the test lets them go; no real time passes. Its time moves
// only by what was slept, so however long a loaded machine takes to read the file, the page still
// waits out its 2 s here.
class held_clock final : public zov::time_source {
public:
    clock::time_point now() override {
        std::lock_guard lock(mutex_);
        return start_ + slept_;
    }
    void sleep_for(clock::duration d) override {
        std::unique_lock lock(mutex_);
        slept_ += d;
        ++sleepers_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --sleepers_;
    }
    void sleep_until(clock::time_point t) override { sleep_for(t - now()); }

    void hold() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool sleeping() {
        std::lock_guard lock(mutex_);
        return sleepers_ > 0;
    }
    clock::duration slept() {
        std::lock_guard lock(mutex_);
        return slept_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const clock::time_point start_ = clock::now();
    bool open_ = true;
    int sleepers_ = 0;
    clock::duration slept_{0};
};

struct open_file : ::testing::Test {
    open_file() {
        zov::testing::prepare_views();
        zov::app_settings_controller settings(folder.path().toStdString());
        settings.load().is_first_time_launch = false;
        settings.save();
        // Made once per process, on the real clock: its discovery must not see held sleeps.
        demo = &zov::integration::calculated_demo_document();
        previous = zov::time_source::install(clock);
        back_end::options options;
        options.configuration_folder = folder.path().toStdString();
        b = std::make_unique<back_end>(std::move(options));
        started();
    }
    ~open_file() override {
        clock->release();
        b.reset();
        zov::time_source::install(previous);
    }

    // The demonstration document with every profile at `stage`, written
    // under `name`; the recent list stays as it was. A stage before the
    // mappings also loses the first speaker's measurements.
    QString write_document(const char* name, zov::progress_stage stage) {
        zov::persisted_file document = *demo;
        for (auto& [profile, at] : document.profile_progress)
            at = stage;
        if (static_cast<int>(stage) < static_cast<int>(zov::progress_stage::customizing_mappings))
            for (auto& [profile, speakers] : document.measurements)
                speakers.begin()->second = {};
        const QString path = folder.filePath(name);
        EXPECT_TRUE(b->files().save_file(document, path.toStdString()));
        b->files().remove_recent_file(path.toStdString(), false);
        return path;
    }
    // The start has set aside, on the writer, what an earlier run left, and taken the outcome.
    void started() {
        ASSERT_TRUE(b->files().wait_for_auto_save(std::chrono::seconds(30)));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // The program started again on the same settings folder.
    void restart() {
        b.reset();
        back_end::options options;
        options.configuration_folder = folder.path().toStdString();
        b = std::make_unique<back_end>(std::move(options));
        started();
    }
    qopen_file_screen& screen() {
        return *qobject_cast<qopen_file_screen*>(b->run_zov_controller()->open_file_screen());
    }
    bool ended_at(APP_STATE state) {
        return view_rig::wait_until([&] { return b->current_state() == state && !screen().busy(); },
                                    std::chrono::seconds(60));
    }

    QTemporaryDir folder;
    const zov::persisted_file* demo = nullptr;
    std::shared_ptr<held_clock> clock = std::make_shared<held_clock>();
    std::shared_ptr<zov::time_source> previous;
    std::unique_ptr<back_end> b;
};

TEST_F(open_file, a_valid_file_shows_for_two_seconds_then_continues_at_its_stored_step) {
    const QString path = write_document("living room.zov3", zov::progress_stage::customizing_targets);
    clock->hold();
    b->go_to_open_file(path);
    ASSERT_EQ(b->run_zov_state(), RUN_ZOV_STATE::OPENING_FILE);
    view_rig rig;
    ASSERT_TRUE(
        rig.load("qrc:/views/zov/OpenFile.qml", {{"screen", QVariant::fromValue<QObject*>(&screen())}}));
    EXPECT_EQ(rig.find("title")->property("text").toString(), "Opening File");
    EXPECT_EQ(rig.find("message")->property("text").toString(), "Please wait while opening the file");

    // Read and rebuilt in no time: the page waits out the rest of its 2 s.
    ASSERT_TRUE(view_rig::wait_until([&] { return clock->sleeping(); }, std::chrono::seconds(60)));
    view_rig::settle();
    EXPECT_TRUE(screen().busy());
    EXPECT_NE(rig.find("busyIndicator"), nullptr);
    EXPECT_EQ(screen().device()->model_name(), "HUX pb");
    // Listed first, on the GUI thread, as soon as it was read.
    ASSERT_FALSE(b->files().recent_files().empty());
    EXPECT_EQ(b->files().recent_files().front().file_path, path.toStdString());
    EXPECT_EQ(b->document().info.model_name, ""); // not handed over yet
    rig.screenshot("open_file_busy");
    EXPECT_GT(clock->slept(), std::chrono::seconds(0));
    EXPECT_LE(clock->slept(), std::chrono::seconds(2));

    clock->release();
    ASSERT_TRUE(view_rig::wait_until([&] { return b->run_zov_state() != RUN_ZOV_STATE::OPENING_FILE; }));
    EXPECT_EQ(b->run_zov_state(), RUN_ZOV_STATE::TARGETS);
    EXPECT_FALSE(b->prompt().active());
    EXPECT_EQ(b->document().info.model_name, "HUX pb");
    EXPECT_FALSE(b->document().target_curves.empty());
}

TEST_F(open_file, a_corrupt_or_missing_file_is_reported_and_the_launch_page_returns) {
    QFile corrupt(folder.filePath("corrupt.zov3"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write("{");
    corrupt.close();
    for (const QString& path : {corrupt.fileName(), folder.filePath("missing.zov3")}) {
        SCOPED_TRACE(path.toStdString());
        b->go_to_open_file(path);
        ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }));
        EXPECT_EQ(b->prompt().title(), "File Corrupted");
        EXPECT_EQ(b->prompt().message(),
                  "Unable to open the file. The file location is not found or the file is corrupt.\n\n" +
                      path);
        EXPECT_EQ(b->run_zov_state(), RUN_ZOV_STATE::OPENING_FILE);
        b->prompt().primary_button()->invoke_action();
        ASSERT_TRUE(ended_at(APP_STATE::LAUNCH));
        EXPECT_TRUE(b->files().recent_files().empty());
    }
}

TEST_F(open_file, a_torn_file_names_the_copies_its_saves_kept_and_no_file_of_the_users) {
    // What a save killed while copying into a file with another name leaves: the file torn, its old
    // content whole beside it, in copies from the first and the second such save, which the program
    // recorded as it made them. Beside them, the user's own file of another room under a name of that
    // form, which no save of this program made.
    const QString users =
        write_document("room.before-save-1.zov3", zov::progress_stage::customizing_mappings);
    const QString older =
        write_document("room.before-save-2.zov3", zov::progress_stage::customizing_mappings);
    const QString newer =
        write_document("room.before-save-3.zov3", zov::progress_stage::customizing_mappings);
    QFile torn(folder.filePath("room.zov3"));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    torn.write("{\"half of");
    torn.close();
    for (const QString& copy : {older, newer})
        ASSERT_TRUE(zov::record_kept_copy(copy.toStdString(), torn.fileName().toStdString()));
    const auto now = QDateTime::currentDateTime();
    for (const auto& [copy, age] : {std::pair{users, 3}, {older, 2}, {newer, 1}}) {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-3600 * age), QFileDevice::FileModificationTime));
    }
    b->go_to_open_file(torn.fileName());
    ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }));
    EXPECT_EQ(b->prompt().title(), "File Corrupted");
    EXPECT_EQ(b->prompt().message(),
              "Unable to open the file. The file location is not found or the file is corrupt.\n\n" +
                  torn.fileName() + "\n\nWhat the file held before a save that did not end was kept as:\n\n" +
                  newer + "\n" + older);
    b->prompt().primary_button()->invoke_action();
    ASSERT_TRUE(ended_at(APP_STATE::LAUNCH));
    for (const QString& file : {users, older, newer})
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    // Only the user's file of that form: the file is said to be corrupt, and no more.
    QFile den(folder.filePath("den.zov3"));
    ASSERT_TRUE(den.open(QIODevice::WriteOnly));
    den.write("{\"half of");
    den.close();
    ASSERT_TRUE(QFile::copy(users, folder.filePath("den.before-save-1.zov3")));
    b->go_to_open_file(den.fileName());
    ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }));
    EXPECT_EQ(b->prompt().message(),
              "Unable to open the file. The file location is not found or the file is corrupt.\n\n" +
                  den.fileName());
    b->prompt().primary_button()->invoke_action();
    ASSERT_TRUE(ended_at(APP_STATE::LAUNCH));
}

// Saves that never ended left copies beside a file that now opens whole: they are named the first time
// it opens, and removed when asked, else kept and not named again. A file of the user's that only
// carries such a name is neither named nor removed.
TEST_F(open_file, copies_left_beside_a_file_that_opens_whole_are_named_once_and_removed_when_asked) {
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "Remove" : "Keep");
        const QString path = write_document("room.zov3", zov::progress_stage::customizing_targets);
        const QString users =
            write_document("room.before-save-1.zov3", zov::progress_stage::customizing_mappings);
        const QString left =
            write_document("room.before-save-2.zov3", zov::progress_stage::customizing_mappings);
        ASSERT_TRUE(zov::record_kept_copy(left.toStdString(), path.toStdString()));
        b->go_to_open_file(path);
        ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }, std::chrono::seconds(60)));
        EXPECT_EQ(b->prompt().title(), "Copies of earlier saves");
        EXPECT_EQ(b->prompt().message(),
                  "Saves of this file that did not end kept what the file held before them in these copies. "
                  "The file itself opened whole.\n\n" +
                      left + "\n\nRemove the copies?");
        EXPECT_EQ(b->prompt().primary_button()->text(), "Remove");
        EXPECT_EQ(b->prompt().secondary_button()->text(), "Keep");
        (remove ? b->prompt().primary_button() : b->prompt().secondary_button())->invoke_action();
        ASSERT_TRUE(view_rig::wait_until([&] { return b->run_zov_state() == RUN_ZOV_STATE::TARGETS; }));
        EXPECT_EQ(b->document().info.model_name, "HUX pb");
        // Removed, or kept and noted as named.
        const auto told = [&] {
            const auto records = zov::kept_copy_records();
            return std::any_of(records.begin(), records.end(),
                               [&](const auto& r) { return r.copy == left.toStdString() && r.told; });
        };
        EXPECT_TRUE(view_rig::wait_until([&] { return remove ? !QFile::exists(left) : told(); }));
        EXPECT_TRUE(QFile::exists(users));

        // Opened again, at the next start: nothing more is said.
        restart();
        b->go_to_open_file(path);
        ASSERT_TRUE(view_rig::wait_until([&] { return b->run_zov_state() == RUN_ZOV_STATE::TARGETS; },
                                         std::chrono::seconds(60)));
        EXPECT_FALSE(b->prompt().active()) << b->prompt().title().toStdString();
        EXPECT_EQ(QFile::exists(left), !remove);
        restart();
        QFile::remove(left);
    }
}

TEST_F(open_file, unfinished_measurements_are_noticed_before_the_document_opens) {
    const QString path = write_document("unfinished.zov3", zov::progress_stage::measuring);
    b->go_to_open_file(path);
    ASSERT_TRUE(view_rig::wait_until([&] { return b->prompt().active(); }, std::chrono::seconds(60)));
    EXPECT_EQ(b->prompt().title(), "Incomplete Measurements Detected");
    EXPECT_EQ(b->prompt().message(), "The file you have opened has an incomplete measurement.\n\nClick OK to "
                                     "connect to a device and resume measurements.");
    EXPECT_EQ(b->document().info.model_name, "");
    b->prompt().primary_button()->invoke_action();
    ASSERT_TRUE(view_rig::wait_until([&] { return b->run_zov_state() != RUN_ZOV_STATE::OPENING_FILE; }));
    EXPECT_EQ(b->current_state(), APP_STATE::RUN_ZOV);
    EXPECT_EQ(b->document().info.model_name, "HUX pb");
}

// Leaving drops what the job would bring, so the step does not wait for it: while the job is held
// behind every worker of the pool, Cancel (here) and the system's request to end (below) leave the
// step at once, and the job, once it runs, changes nothing; the next file opens as usual.
TEST_F(open_file, cancel_ends_the_step_at_once_and_the_late_job_changes_nothing) {
    const QString dropped = write_document("dropped.zov3", zov::progress_stage::customizing_targets);
    const QString next = write_document("next.zov3", zov::progress_stage::customizing_targets);
    {
        const zov::testing::pool_gate gate(b->pool());
        b->go_to_open_file(dropped);
        view_rig rig;
        ASSERT_TRUE(
            rig.load("qrc:/views/zov/OpenFile.qml", {{"screen", QVariant::fromValue<QObject*>(&screen())}}));
        ASSERT_TRUE(screen().busy());
        ASSERT_TRUE(rig.click("cancelButton"));
        ASSERT_TRUE(ended_at(APP_STATE::LAUNCH));
    }
    b->go_to_open_file(next);
    ASSERT_TRUE(view_rig::wait_until([&] { return b->run_zov_state() == RUN_ZOV_STATE::TARGETS; },
                                     std::chrono::seconds(60)));
    ASSERT_EQ(b->files().recent_files().size(), 1u);
    EXPECT_EQ(b->files().recent_files().front().file_path, next.toStdString());
    EXPECT_EQ(b->file_path(), next.toStdString());
}

TEST_F(open_file, the_systems_request_to_end_is_not_kept_waiting_by_the_job) {
    const QString path = write_document("dropped.zov3", zov::progress_stage::customizing_targets);
    zov::testing::qt_message_log messages;
    b->set_clean_up_bound(std::chrono::minutes(10));
    const zov::testing::pool_gate gate(b->pool());
    b->go_to_open_file(path);
    ASSERT_TRUE(screen().busy());
    b->quit_on_request();
    ASSERT_TRUE(view_rig::wait_until([&] { return b->current_state() == APP_STATE::CLOSING; }));
    EXPECT_FALSE(messages.contains(QtWarningMsg, QStringLiteral("quitting anyway")));
}

// The file's read on a disk that stops answering (or a large file parsed on a slow machine): the
// system's request to end leaves the step, and the back end, its pool with it, goes while the read
// still hangs. The read is left to the system; were it waited for, it would only end at its hold's
// bound.
TEST_F(open_file, a_read_that_hangs_holds_neither_the_step_nor_the_back_ends_end) {
    const QString path = write_document("hanging.zov3", zov::progress_stage::customizing_targets);
    struct hold_state {
        std::mutex lock;
        std::condition_variable changed;
        bool reached = false;
        bool released = false;
        bool ran_out = false;
    };
    auto hold = std::make_shared<hold_state>();
    zov::set_read_observer([hold, held = path.toStdString()](const std::string& reached) {
        if (reached != held)
            return;
        std::unique_lock lock(hold->lock);
        hold->reached = true;
        hold->changed.notify_all();
        hold->ran_out =
            !hold->changed.wait_for(lock, std::chrono::seconds(60), [&] { return hold->released; });
    });
    b->go_to_open_file(path);
    {
        std::unique_lock lock(hold->lock);
        ASSERT_TRUE(hold->changed.wait_for(lock, std::chrono::seconds(60), [&] { return hold->reached; }));
    }
    b->quit_on_request();
    ASSERT_TRUE(view_rig::wait_until([&] { return b->current_state() == APP_STATE::CLOSING; }));
    b.reset();
    zov::set_read_observer(nullptr);
    {
        const std::lock_guard lock(hold->lock);
        EXPECT_FALSE(hold->ran_out) << "the back end's end waited for the read";
        hold->released = true;
    }
    hold->changed.notify_all();
}

// A name the file system gives that is not text (Latin-1 "salle été"): it opens like any other, from
// its bytes (the command line) and from the name as shown (the recent list), is listed and titled
// with the replacement character, and is saved back to itself.
TEST_F(open_file, a_file_whose_name_is_not_text_opens_is_listed_as_shown_and_saves_to_itself) {
    const QString written = write_document("latin.zov3", zov::progress_stage::customizing_targets);
    const std::string bytes = folder.path().toStdString() + "/salle \xE9t\xE9.zov3";
    ASSERT_EQ(::rename(written.toStdString().c_str(), bytes.c_str()), 0);
    // Qt lists no such name, so the temporary folder would keep it.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
        &bytes, [](const std::string* file) { ::unlink(file->c_str()); });
    const std::string shown = folder.path().toStdString() + "/salle \uFFFDt\uFFFD.zov3";
    // The documents in the folder, by their names as the disk holds them.
    const auto documents = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
            count += entry.path().extension() == ".zov3";
        return count;
    };

    const auto opened = [&] {
        return view_rig::wait_until([&] {
            return b->current_state() == APP_STATE::RUN_ZOV && b->run_zov_state() == RUN_ZOV_STATE::TARGETS;
        });
    };
    b->go_to_open_path(bytes);
    ASSERT_TRUE(opened()) << b->prompt().title().toStdString() << ": " << b->prompt().message().toStdString();
    EXPECT_EQ(b->file_path(), bytes);
    EXPECT_TRUE(b->formatted_file_path().contains(QStringLiteral("salle \uFFFDt\uFFFD")))
        << b->formatted_file_path().toStdString();
    ASSERT_EQ(b->files().recent_files().size(), 1u);
    EXPECT_EQ(b->files().recent_files().front().file_path, shown);
    EXPECT_EQ(b->files().recent_files().front().file_name, "salle \uFFFDt\uFFFD");

    // Saved where it came from, not beside it under another name.
    b->go_to_save();
    ASSERT_TRUE(view_rig::wait_until([&] { return !b->saving(); }));
    EXPECT_FALSE(b->prompt().active()) << b->prompt().message().toStdString();
    EXPECT_EQ(documents(), 1);
    // The list on disk holds it as shown.
    b->files().read_recent_files();
    ASSERT_EQ(b->files().recent_files().size(), 1u);
    EXPECT_EQ(b->files().recent_files().front().file_path, shown);

    // After a restart, the recent list's entry, as the launch page hands it over, opens the same file.
    b.reset();
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    b = std::make_unique<back_end>(std::move(options));
    started();
    ASSERT_EQ(b->files().recent_files().size(), 1u);
    b->go_to_open_file(QString::fromStdString(b->files().recent_files().front().file_path));
    ASSERT_TRUE(opened()) << b->prompt().title().toStdString() << ": " << b->prompt().message().toStdString();
    EXPECT_EQ(b->file_path(), bytes);
    EXPECT_EQ(b->files().recent_files().size(), 1u);
}

} // namespace
} // namespace zov3_qml_cpp::testing
