#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "core/speaker_profile.h"
#include "device/profile/target_profile_manager.h"
#include "file_management/file_manager.h"
#include "file_management/tests/file_test_helpers.h"
#include "profiles/registry_blocks.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/log_capture.h"
#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using testing::exists;
using testing::kill_write_in_place;
using testing::slurp;

const speaker_profile* profile_1() {
    return basic_speaker_profile::lookup("Profile 1");
}
const speaker_profile* profile_2() {
    return basic_speaker_profile::lookup("Profile 2");
}

// A small document of the registered test device; `friendly` tells copies apart.
persisted_file document(const std::string& model_label, const std::string& friendly = "Living room") {
    persisted_file d;
    d.info = {friendly, model_label, "VELTRANE", "S1"};
    d.measurement_metadata =
        measurement_metadata("HUX pb", target_profile_manager::lookup("HUX pb")->load_measurement_context(
                                           nlohmann::json{{"version", 0}, {"type", 3}}));
    return d;
}

using namespace std::chrono_literals;

class FileManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        install_profile_blocks();
        testing_hooks::reset_singleton();
    }

    testing::temp_folder folder{"files"};
    worker_threadpool pool{2, std::chrono::milliseconds(50)};
    file_manager files{folder.path(), pool};

    std::vector<std::string> listed_paths() const {
        std::vector<std::string> paths;
        for (const auto& e : files.recent_files())
            paths.push_back(e.file_path);
        return paths;
    }
    std::string doc_path(const std::string& name) const { return folder.prefix() + name; }
    // Discards recovered work on its lane; whether it went, as the lane tells it.
    static bool discarded(file_manager& files, const std::string& recovered) {
        auto went = std::make_shared<std::promise<bool>>();
        auto told = went->get_future();
        files.discard_recovered(recovered, [went](bool removed) { went->set_value(removed); });
        return told.wait_for(30s) == std::future_status::ready && told.get();
    }
    void make_auto_save(const std::string& friendly = "Living room") {
        persisted_file d = document("M", friendly);
        d.profile_progress[profile_1()] = profile_stage::customizing_mappings;
        ASSERT_TRUE(files.auto_save_on_step(d));
        files.wait_for_auto_save();
        ASSERT_TRUE(exists(files.auto_save_path));
    }
};

TEST_F(FileManager, SavingToANewPathPutsItFirstAndSavingAgainUpdatesItInPlace) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    ASSERT_TRUE(files.save_file(document("B"), doc_path("b.zov3")));
    EXPECT_EQ(listed_paths(), (std::vector{doc_path("b.zov3"), doc_path("a.zov3")}));

    const auto before = files.recent_files()[1].last_access;
    ASSERT_TRUE(files.save_file(document("A2"), doc_path("a.zov3")));
    EXPECT_EQ(listed_paths(), (std::vector{doc_path("b.zov3"), doc_path("a.zov3")}));
    EXPECT_EQ(files.recent_files()[1].info.model_name, "A2");
    EXPECT_EQ(files.recent_files()[1].file_name, "a");
    EXPECT_GE(files.recent_files()[1].last_access, before);
}

TEST_F(FileManager, OpeningAListedFileTouchesOnlyItsLastAccess) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    ASSERT_TRUE(files.save_file(document("B"), doc_path("b.zov3")));
    // The file now says another model; the entry keeps what it knew.
    ASSERT_TRUE(write_document(document("changed", "new text"), doc_path("a.zov3")));
    auto entry = files.recent_files()[1];
    entry.last_access -= 10'000'000;
    files.entries[1] = entry;

    const auto opened = files.open_file(doc_path("a.zov3"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->info.friendly_name, "new text");
    EXPECT_EQ(listed_paths(), (std::vector{doc_path("b.zov3"), doc_path("a.zov3")}));
    const auto& now = files.recent_files()[1];
    EXPECT_EQ(now.info, entry.info);
    EXPECT_EQ(now.file_name, entry.file_name);
    EXPECT_GT(now.last_access, entry.last_access);
}

TEST_F(FileManager, OpeningAnUnlistedFileListsItFirstAndAFailedOpenChangesNothing) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    ASSERT_TRUE(write_document(document("C"), doc_path("c.zov3")));
    folder.write("broken.zov3", R"({"info":{})");

    EXPECT_FALSE(files.open_file(doc_path("broken.zov3")));
    EXPECT_FALSE(files.open_file(doc_path("missing.zov3")));
    EXPECT_EQ(listed_paths(), (std::vector{doc_path("a.zov3")}));

    ASSERT_TRUE(files.open_file(doc_path("c.zov3")));
    EXPECT_EQ(listed_paths(), (std::vector{doc_path("c.zov3"), doc_path("a.zov3")}));
    EXPECT_EQ(files.recent_files()[0].info.model_name, "C");
}

TEST_F(FileManager, TheListFileRoundTripsCompactlyWithSortedKeysAndWholeMilliseconds) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    ASSERT_TRUE(files.save_file(document("B"), doc_path("b.zov3")));
    files.entries[0].last_access = 123'456'789'012'345;

    files.write_recent_files();
    ASSERT_TRUE(files.wait_for_writes());
    const std::string text = slurp(files.recent_files_path);
    EXPECT_EQ(text, nlohmann::json::parse(text).dump()); // compact, keys sorted
    EXPECT_EQ(text.rfind(R"([{"file_name":"b","file_path":)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("info":{"brand_name":"VELTRANE","friendly_name":"Living room","model_name":"B",)"
                        R"("serial_number":"S1"},"last_access":12345678901})"),
              std::string::npos)
        << text;

    file_manager again(folder.path(), pool);
    auto expected = files.recent_files();
    expected[0].last_access = 123'456'789'010'000;
    expected[1].last_access -= expected[1].last_access % 10000;
    EXPECT_EQ(again.recent_files(), expected);
}

TEST_F(FileManager, ABrokenListFileLeavesTheListEmptyAndLogsTheJsonError) {
    testing::log_capture log{"FILE_MANAGER"};
    const std::string cases[] = {
        R"({"file_name":"a"})",
        R"([{"file_name":"a","file_path":"/a","info":{},"last_access":1}])",
        R"([{"file_name":"a","file_path":"/a","info":{"brand_name":"","friendly_name":"","model_name":"",)"
        R"("serial_number":""},"last_access":1e300}])",
        "[",
    };
    for (const auto& text : cases) {
        folder.write("recent_files.json", text);
        file_manager reader(folder.path(), pool);
        EXPECT_TRUE(reader.recent_files().empty()) << text;
    }
    EXPECT_EQ(log.count("json exception on read of path " + files.recent_files_path + ": "),
              std::size(cases));
    EXPECT_TRUE(log.contains("type must be array, but is object"));
}

// A second name makes the list's write go in place; killed as it copies in, the list is torn, and the
// next start reads what the list held before from the copy the write kept.
TEST_F(FileManager, AListTornByAKilledWriteIsReadFromTheCopyItKept) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    ASSERT_TRUE(files.save_file(document("B"), doc_path("b.zov3")));
    ASSERT_TRUE(files.wait_for_writes());
    ASSERT_EQ(::link(files.recent_files_path.c_str(), doc_path("list_link.json").c_str()), 0);
    kill_write_in_place(files.recent_files_path, "[]");
    ASSERT_EQ(slurp(files.recent_files_path).substr(0, 6), "{\"torn");

    testing::log_capture log{"FILE_MANAGER"};
    file_manager next_start(folder.path(), pool);
    ASSERT_EQ(next_start.recent_files().size(), 2u);
    EXPECT_EQ(next_start.recent_files()[0].file_path, doc_path("b.zov3"));
    EXPECT_EQ(next_start.recent_files()[1].file_path, doc_path("a.zov3"));
    EXPECT_TRUE(log.contains("kept by a write that never ended"));
}

TEST_F(FileManager, DuplicatesFromAListFileStayAndRemovalDropsOnlyTheFirst) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    files.entries.push_back(files.entries[0]);
    files.entries[1].info.model_name = "second";
    files.write_recent_files();
    ASSERT_TRUE(files.wait_for_writes());
    file_manager reader(folder.path(), pool);
    ASSERT_EQ(reader.recent_files().size(), 2u);

    EXPECT_TRUE(reader.remove_recent_file(doc_path("a.zov3"), false));
    ASSERT_EQ(reader.recent_files().size(), 1u);
    EXPECT_EQ(reader.recent_files()[0].info.model_name, "second");
    EXPECT_TRUE(exists(doc_path("a.zov3")));
}

TEST_F(FileManager, RemovalWithDeletionDeletesListedOrNotAndReportsAFailedDeletion) {
    const std::string unlisted = folder.write("unlisted.zov3", "x");
    EXPECT_TRUE(files.remove_recent_file(unlisted, true));
    EXPECT_FALSE(exists(unlisted));
    EXPECT_FALSE(files.remove_recent_file(unlisted, true));

    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    EXPECT_TRUE(files.remove_recent_file(doc_path("a.zov3"), true));
    EXPECT_TRUE(files.recent_files().empty());
    EXPECT_FALSE(exists(doc_path("a.zov3")));
    file_manager reader(folder.path(), pool);
    EXPECT_TRUE(reader.recent_files().empty());
}

// A name the file system gives that is not text (Latin-1 "été") is listed as
// shown, with U+FFFD, so the list file stays JSON; the entry is found again by
// the bytes and by the shown name, and deleting it deletes the file itself.
TEST_F(FileManager, APathThatIsNotTextIsListedAsShownAndLeadsBackToItsFile) {
    ASSERT_TRUE(files.save_file(document("A"), doc_path("plain.zov3")));
    const std::string bytes = doc_path("salle \xE9t\xE9.zov3");
    ASSERT_EQ(::rename(doc_path("plain.zov3").c_str(), bytes.c_str()), 0);
    files.remove_recent_file(doc_path("plain.zov3"), false);

    ASSERT_TRUE(files.open_file(bytes));
    const std::string shown = doc_path("salle \uFFFDt\uFFFD.zov3");
    EXPECT_EQ(listed_paths(), std::vector<std::string>{shown});
    EXPECT_EQ(files.recent_files().front().file_name, "salle \uFFFDt\uFFFD");
    ASSERT_TRUE(files.open_file(bytes));
    EXPECT_EQ(listed_paths(), std::vector<std::string>{shown});
    ASSERT_TRUE(files.save_file(document("A", "saved again"), bytes));
    EXPECT_EQ(listed_paths(), std::vector<std::string>{shown});

    file_manager reread(folder.path(), pool);
    EXPECT_EQ(reread.recent_files().size(), 1u);
    EXPECT_TRUE(reread.remove_recent_file(shown, true));
    EXPECT_FALSE(exists(bytes));
    EXPECT_TRUE(reread.recent_files().empty());
}

TEST(RecentFileName, IsTheLastPathPartUpToZov3) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/Living room.zov3", "Living room"},
        {"/home/u/notes.txt", "notes.txt"},
        {"room.zov3", "room"},
        {"/a/b.zov3.bak", "b"},
        {"/a.zov3/b", "b"},
        {"/a/", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(recent_file_name(path), name) << path;
}

TEST_F(FileManager, AStepWritesTheAutoSaveOnlyWhenEveryProfileHasLeftItsFirstStage) {
    persisted_file d = document("M");
    EXPECT_FALSE(files.auto_save_on_step(d)); // no progress yet
    d.profile_progress[profile_1()] = profile_stage::measuring;
    d.profile_progress[profile_2()] = profile_stage::customizing_context;
    EXPECT_FALSE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_FALSE(exists(files.auto_save_path));

    d.profile_progress[profile_2()] = profile_stage::customizing_enables;
    EXPECT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    ASSERT_TRUE(exists(files.auto_save_path));
    auto reopened = files.open_auto_save();
    EXPECT_EQ(reopened.get().info.model_name, "M");
}

TEST_F(FileManager, ASuccessfulSaveDeletesTheAutoSave) {
    make_auto_save();
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    // Deleted on the auto-save's own lane once the save's file is written.
    ASSERT_TRUE(files.wait_for_auto_save());
    EXPECT_FALSE(exists(files.auto_save_path));
}

// Saved over the very file a save would then delete, the document stays.
TEST_F(FileManager, ADocumentSavedOverTheAutoSaveOrItsRecoveredFileStays) {
    make_auto_save();
    ASSERT_TRUE(files.save_file(document("A", "over the auto-save"), files.auto_save_path));
    EXPECT_EQ(files.open_auto_save().get().info.friendly_name, "over the auto-save");

    const std::string recovered = files.set_aside_auto_save().front();
    ASSERT_TRUE(files.save_recovered(document("A", "over itself"), recovered, recovered));
    EXPECT_EQ(files.open_recovered(recovered).get().info.friendly_name, "over itself");
}

// A save written on the pool lets go only the auto-saves of the work as it was when the save began,
// or of just the saved work (queued by the save key's own release while the write ran): later work
// auto-saved while the write ran stays for recovery, and its next auto-save compares with what was
// saved.
TEST_F(FileManager, ASaveWrittenOnThePoolKeepsAnAutoSaveOfLaterWork) {
    enum class meanwhile { nothing, later_work, the_saved_work };
    for (const meanwhile m : {meanwhile::nothing, meanwhile::later_work, meanwhile::the_saved_work}) {
        const std::string name = m == meanwhile::nothing      ? "nothing auto-saved meanwhile"
                                 : m == meanwhile::later_work ? "later work auto-saved meanwhile"
                                                              : "the saved work auto-saved meanwhile";
        SCOPED_TRACE(name);
        make_auto_save("Before");
        persisted_file saved = document("M", name);
        saved.profile_progress[profile_1()] = profile_stage::customizing_mappings;
        auto write = files.save_writer(std::make_shared<const persisted_file>(saved), doc_path("a.zov3"));
        if (m == meanwhile::later_work)
            make_auto_save("Later");
        if (m == meanwhile::the_saved_work)
            make_auto_save(name);
        std::error_code error;
        ASSERT_TRUE(pool.emplace_rt([&] { return write(error); }).get()) << error.message();
        files.record_saved(doc_path("a.zov3"), saved.info);
        ASSERT_TRUE(files.wait_for_auto_save());
        EXPECT_EQ(exists(files.auto_save_path), m == meanwhile::later_work);
        EXPECT_EQ(listed_paths(), std::vector<std::string>{doc_path("a.zov3")});
        // The work back as it was saved holds nothing unsaved: its auto-save goes.
        ASSERT_TRUE(files.auto_save_on_step(saved));
        files.wait_for_auto_save();
        EXPECT_FALSE(exists(files.auto_save_path));
    }
}

// Stops each auto-save write before it starts until the test lets it go.
class write_gate {
public:
    void hold() {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void wait_until_held() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_ > 0; });
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
};

class HeldAutoSave : public FileManager {
protected:
    void SetUp() override {
        files.run_before_auto_save_writes([gate = gate] { gate->hold(); });
    }
    void TearDown() override {
        gate->release();
        files.wait_for_auto_save();
    }
    // Queues an auto-save of unsaved work and waits until its write is held.
    void hold_auto_save(const std::string& friendly) {
        persisted_file d = document("M", friendly);
        d.profile_progress[profile_1()] = profile_stage::measuring;
        ASSERT_TRUE(files.auto_save_on_step(d));
        gate->wait_until_held();
    }

    std::shared_ptr<write_gate> gate = std::make_shared<write_gate>();
};

// What the GUI thread does on open, close, new work and discard returns while an auto-save is being
// written (a slow disk), and the write running then does not bring the dropped auto-save back.
TEST_F(HeldAutoSave, DroppingOrReplacingTheSavedDocumentNeverWaitsForAWriteAndTheDropWins) {
    // An auto-save of earlier work is on the disk.
    folder.write("auto_save.zov3", "earlier work");
    hold_auto_save("held");

    files.set_saved_document(std::make_shared<const std::string>("opened"));
    files.set_saved_document(nullptr);
    // The drop returns while the write hangs; the file goes on the auto-save's lane once the disk
    // answers, and the held write finds its work dropped.
    files.drop_auto_save();
    EXPECT_TRUE(files.writer.in_flight().front().abandoned);

    // Nor does the dropped work ever take the path, where a program ending before the file could be
    // deleted again would leave it for the next start to offer.
    std::atomic<int> renamed{0};
    set_write_step_observer([&renamed](write_step step, const std::string& target) {
        if (step == write_step::renamed && target.ends_with("auto_save.zov3"))
            ++renamed;
    });
    gate->release();
    ASSERT_TRUE(files.wait_for_auto_save());
    set_write_step_observer({});
    EXPECT_FALSE(exists(files.auto_save_path));
    EXPECT_EQ(renamed, 0);

    // Work after the drop is auto-saved again.
    persisted_file d = document("M", "after the drop");
    d.profile_progress[profile_1()] = profile_stage::measuring;
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_EQ(files.open_auto_save().get().info.friendly_name, "after the drop");
}

// Input that asks for auto-save after auto-save while one hangs keeps only the newest copy waiting:
// nothing piles up, and the newest is what lands once the disk answers.
TEST_F(HeldAutoSave, ManyAutoSavesWhileOneHangsKeepOnlyTheNewestWaiting) {
    hold_auto_save("held");
    for (int input = 1; input <= 40; ++input) {
        persisted_file d = document("M", "input " + std::to_string(input));
        d.profile_progress[profile_1()] = profile_stage::measuring;
        ASSERT_TRUE(files.auto_save_on_step(d));
    }
    const auto waiting = files.writer.in_flight();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(waiting[0].begun);
    EXPECT_FALSE(waiting[1].begun);
    gate->release();
    ASSERT_TRUE(files.wait_for_auto_save());
    EXPECT_EQ(files.open_auto_save().get().info.friendly_name, "input 40");
}

// A save of exactly the work whose auto-save is being written leaves no auto-save, whichever ends
// first; the save's document is whole.
TEST_F(HeldAutoSave, ASaveOfTheWorkBeingAutoSavedLeavesNoAutoSave) {
    persisted_file saved = document("M", "saved");
    saved.profile_progress[profile_1()] = profile_stage::measuring;
    auto write = files.save_writer(std::make_shared<const persisted_file>(saved), doc_path("a.zov3"));
    hold_auto_save("saved");
    std::error_code error;
    auto save = pool.emplace_rt([&] { return write(error); });
    gate->release();
    ASSERT_TRUE(save.get()) << error.message();
    files.wait_for_auto_save();
    EXPECT_FALSE(exists(files.auto_save_path));
    EXPECT_EQ(read<persisted_file>(doc_path("a.zov3"))->info.friendly_name, "saved");
}

// While an auto-save write hangs, it holds work not saved until a save of that work ends, and
// again once later work is queued: the end names it as such.
TEST_F(HeldAutoSave, TheHungWriteHoldsUnsavedWorkOnlyUntilASaveOfIt) {
    EXPECT_FALSE(files.auto_save_holds_unsaved_work());
    hold_auto_save("held");
    EXPECT_TRUE(files.auto_save_holds_unsaved_work());
    persisted_file saved = document("M", "held");
    saved.profile_progress[profile_1()] = profile_stage::measuring;
    std::error_code error;
    ASSERT_TRUE(files.save_writer(std::make_shared<const persisted_file>(saved), doc_path("a.zov3"))(error))
        << error.message();
    EXPECT_FALSE(files.auto_save_holds_unsaved_work());
    persisted_file later = document("M", "later");
    later.profile_progress[profile_1()] = profile_stage::measuring;
    ASSERT_TRUE(files.auto_save_on_step(later));
    EXPECT_TRUE(files.auto_save_holds_unsaved_work());
}

TEST_F(FileManager, ASaveIntoAMissingFolderFailsAndKeepsTheAutoSaveAndTheList) {
    make_auto_save();
    EXPECT_FALSE(files.save_file(document("A"), doc_path("no/such/folder/a.zov3")));
    EXPECT_TRUE(exists(files.auto_save_path));
    EXPECT_TRUE(files.recent_files().empty());
    EXPECT_FALSE(exists(files.recent_files_path));
}

TEST_F(FileManager, AWriteThatRunsOutOfSpaceLeavesTheOldFileByteIdentical) {
    ASSERT_TRUE(files.save_file(document("A", "old"), doc_path("a.zov3")));
    make_auto_save();
    const std::string before = slurp(doc_path("a.zov3"));

    // A file-size limit makes the disk look full part-way through the write.
    std::error_code error;
    bool saved_ok = true;
    {
        testing::file_size_limit full(64);
        saved_ok = files.save_file(document("A", std::string(4096, 'n')), doc_path("a.zov3"), error);
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(error, std::errc::file_too_large) << error.message();
    EXPECT_EQ(slurp(doc_path("a.zov3")), before);
    EXPECT_TRUE(exists(files.auto_save_path));
}

TEST_F(FileManager, AnUnreadableAutoSaveFailsItsFuture) {
    auto missing = files.open_auto_save();
    EXPECT_THROW(
        {
            try {
                missing.get();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "failure to read auto save");
                throw;
            }
        },
        std::runtime_error);
    folder.write("auto_save.zov3", "{}");
    auto broken = files.open_auto_save();
    EXPECT_THROW(broken.get(), std::runtime_error);
}

TEST_F(FileManager, AFailingAutoSaveWriteIsCollectedWithoutEndingTheProgram) {
    // A document of no registered model cannot be converted.
    persisted_file bad = document("M");
    bad.measurement_metadata.model_name = "NO SUCH";
    bad.profile_progress[profile_1()] = profile_stage::measuring;
    EXPECT_TRUE(files.auto_save_on_step(bad));
    ASSERT_TRUE(files.wait_for_auto_save());
    EXPECT_FALSE(exists(files.auto_save_path));
}

// What an earlier run left is moved aside at start, so that nothing this run writes or deletes
// through the auto-save reaches it; each start adds what the run before it left, oldest first.
TEST_F(FileManager, RecoveredWorkIsSetAsideAndOutlivesTheAutoSavesAndSavesOfThisRun) {
    EXPECT_TRUE(files.set_aside_auto_save().empty());

    make_auto_save("first run");
    const auto first = files.set_aside_auto_save();
    ASSERT_EQ(first, std::vector{doc_path("recovered_1.zov3")});
    EXPECT_FALSE(exists(files.auto_save_path));

    // This run's work: auto-saved, then saved (which deletes its auto-save), then auto-saved again.
    make_auto_save("second run");
    ASSERT_TRUE(files.save_file(document("A"), doc_path("a.zov3")));
    make_auto_save("second run");
    EXPECT_EQ(files.open_recovered(first.front()).get().info.friendly_name, "first run");

    // The next start: the second run's auto-save joins the first run's work, behind it.
    file_manager next_start(folder.path(), pool);
    const auto both = next_start.set_aside_auto_save();
    ASSERT_EQ(both, (std::vector{doc_path("recovered_1.zov3"), doc_path("recovered_2.zov3")}));
    EXPECT_EQ(next_start.recovered_files(), both);
    EXPECT_EQ(next_start.open_recovered(both[1]).get().info.friendly_name, "second run");
}

TEST_F(FileManager, AnAutoSaveTornByAKilledWriteIsRecoveredFromTheCopyItKept) {
    make_auto_save("before the kill");
    // Another name for the auto-save makes its writes go in place.
    const std::string link = doc_path("auto_save link.zov3");
    ASSERT_EQ(::link(files.auto_save_path.c_str(), link.c_str()), 0);
    kill_write_in_place(files.auto_save_path, slurp(files.auto_save_path));
    ASSERT_FALSE(read<file>(files.auto_save_path));
    const std::string copy = doc_path("auto_save.before-save-1.zov3");
    ASSERT_TRUE(exists(copy));

    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "discarded");
        file_manager next_start(folder.path(), pool);
        const auto recovered = next_start.set_aside_auto_save();
        ASSERT_EQ(recovered, std::vector{doc_path("recovered_1.zov3")});
        // The copy went with it, out of reach of this run's auto-saves.
        const std::string kept = doc_path("recovered_1.before-save-1.zov3");
        EXPECT_TRUE(exists(kept));
        EXPECT_FALSE(exists(copy));
        const file read = next_start.open_recovered(recovered.front()).get();
        EXPECT_EQ(read.info.friendly_name, "before the kill");
        persisted_file d = document("M", "this run");
        d.profile_progress[profile_1()] = profile_stage::customizing_mappings;
        ASSERT_TRUE(next_start.auto_save_on_step(d));
        next_start.wait_for_auto_save();
        EXPECT_TRUE(exists(kept));
        if (saved) {
            ASSERT_TRUE(next_start.save_recovered(read, recovered.front(), doc_path("kept.zov3")));
            ASSERT_TRUE(next_start.writer.wait_for(30s));
            EXPECT_EQ(next_start.open_recovered(doc_path("kept.zov3")).get().info.friendly_name,
                      "before the kill");
        } else {
            EXPECT_TRUE(discarded(next_start, recovered.front()));
        }
        EXPECT_FALSE(exists(recovered.front()));
        EXPECT_FALSE(exists(kept));
        // Torn again for the second round.
        if (!saved) {
            next_start.drop_auto_save();
            make_auto_save("before the kill");
            ASSERT_EQ(::unlink(link.c_str()), 0);
            ASSERT_EQ(::link(files.auto_save_path.c_str(), link.c_str()), 0);
            kill_write_in_place(files.auto_save_path, slurp(files.auto_save_path));
            ASSERT_TRUE(exists(copy));
        }
    }
}

// A document the user keeps in the settings folder under the name a kept copy of the auto-save would
// have is no copy of the program's: it stays where it is through the setting aside of recovered work,
// its reads and its discarding, whether the auto-save is whole or torn.
TEST_F(FileManager, ADocumentNamedLikeAKeptCopyInTheSettingsFolderSurvivesDiscard) {
    const std::string named_like_a_copy = doc_path("auto_save.before-save-1.zov3");
    for (const bool torn : {false, true}) {
        SCOPED_TRACE(torn ? "the auto-save torn" : "the auto-save whole");
        ASSERT_TRUE(files.save_file(document("A", "the user's document"), named_like_a_copy));
        const std::string users = slurp(named_like_a_copy);
        make_auto_save("left by a crash");
        if (torn)
            ASSERT_EQ(::truncate(files.auto_save_path.c_str(), 10), 0);
        file_manager next_start(folder.path(), pool);
        const auto recovered = next_start.set_aside_auto_save();
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_EQ(slurp(named_like_a_copy), users);
        // A torn auto-save has no copy of its own to read from.
        EXPECT_EQ(next_start.read_recovered(recovered.front()).has_value(), !torn);
        EXPECT_TRUE(discarded(next_start, recovered.front()));
        EXPECT_FALSE(exists(recovered.front()));
        EXPECT_EQ(slurp(named_like_a_copy), users);
        EXPECT_TRUE(next_start.recovered_files().empty());
    }
}

// The start sets the earlier run's auto-save aside on the auto-save's lane: while that hangs, this
// run's auto-saves and their drop wait behind it and never replace the earlier work; the discard of
// recovered work returns at once and the work goes once the disk answers.
TEST_F(FileManager, RecoveredWorkIsMovedAndDiscardedOnTheWriterBeforeThisRunsAutoSaves) {
    make_auto_save("earlier run");
    file_manager next_start(folder.path(), pool);
    auto disk = std::make_shared<std::promise<void>>();
    next_start.run_before_recovered_work(
        [answers = disk->get_future().share()] { (void)answers.wait_for(30s); });
    auto set_aside = std::make_shared<std::promise<std::vector<std::string>>>();
    next_start.set_aside_auto_save(
        [set_aside](std::vector<std::string> recovered) { set_aside->set_value(std::move(recovered)); });
    persisted_file d = document("M", "this run");
    d.profile_progress[profile_1()] = profile_stage::customizing_mappings;
    ASSERT_TRUE(next_start.auto_save_on_step(d));
    next_start.drop_auto_save();
    ASSERT_TRUE(next_start.auto_save_on_step(d));
    EXPECT_EQ(next_start.open_auto_save().get().info.friendly_name, "earlier run");

    disk->set_value();
    auto recovered = set_aside->get_future();
    ASSERT_EQ(recovered.wait_for(30s), std::future_status::ready);
    const auto paths = recovered.get();
    ASSERT_EQ(paths, std::vector{doc_path("recovered_1.zov3")});
    ASSERT_TRUE(next_start.wait_for_auto_save());
    EXPECT_EQ(next_start.open_recovered(paths.front()).get().info.friendly_name, "earlier run");
    EXPECT_EQ(next_start.open_auto_save().get().info.friendly_name, "this run");

    // Discarded while the disk hangs: nothing waits for it, and the work stays until it answers.
    disk = std::make_shared<std::promise<void>>();
    next_start.run_before_recovered_work(
        [answers = disk->get_future().share()] { (void)answers.wait_for(30s); });
    auto went = std::make_shared<std::promise<bool>>();
    next_start.discard_recovered(paths.front(), [went](bool removed) { went->set_value(removed); });
    EXPECT_TRUE(exists(paths.front()));
    disk->set_value();
    auto told = went->get_future();
    ASSERT_EQ(told.wait_for(30s), std::future_status::ready);
    EXPECT_TRUE(told.get());
    EXPECT_FALSE(exists(paths.front()));
    EXPECT_TRUE(next_start.recovered_files().empty());
}

TEST_F(FileManager, RecoveredFilesGoInTheOrderOfTheirNumbersAndOtherNamesAreNotTheirs) {
    for (const char* name : {"recovered_10.zov3", "recovered_2.zov3", "recovered_.zov3", "recovered_x.zov3",
                             "recovered_3.zov3.bak", "recovered_-4.zov3", "Recovered_5.zov3"})
        folder.write(name, "{}");
    make_auto_save();
    EXPECT_EQ(files.set_aside_auto_save(),
              (std::vector{doc_path("recovered_2.zov3"), doc_path("recovered_10.zov3"),
                           doc_path("recovered_11.zov3")}));
}

TEST_F(FileManager, RecoveredWorkGoesOnlyOnceSavedToAFileOrDiscarded) {
    make_auto_save("recovered");
    const std::string recovered = files.set_aside_auto_save().front();
    const file read = files.open_recovered(recovered).get();
    make_auto_save("open work");

    EXPECT_FALSE(files.save_recovered(read, recovered, doc_path("no/such/folder/r.zov3")));
    EXPECT_TRUE(exists(recovered));
    EXPECT_TRUE(files.recent_files().empty());

    ASSERT_TRUE(files.save_recovered(read, recovered, doc_path("r.zov3")));
    ASSERT_TRUE(files.writer.wait_for(30s));
    EXPECT_FALSE(exists(recovered));
    EXPECT_EQ(listed_paths(), std::vector{doc_path("r.zov3")});
    EXPECT_EQ(files.open_recovered(doc_path("r.zov3")).get().info.friendly_name, "recovered");
    // The open work keeps its auto-save.
    EXPECT_EQ(files.open_auto_save().get().info.friendly_name, "open work");

    const std::string other = folder.write("recovered_7.zov3", "{}");
    EXPECT_TRUE(discarded(files, other));
    EXPECT_FALSE(exists(other));
    EXPECT_TRUE(files.recovered_files().empty());
    EXPECT_TRUE(exists(files.auto_save_path));
}

// Work that holds just what was saved (or opened) leaves nothing to recover; changed afterwards it is
// auto-saved again. Writes queued before the auto-save is dropped never bring it back.
TEST_F(FileManager, AnAutoSaveOfWorkJustAsSavedDeletesItAndADropOutlivesQueuedWrites) {
    persisted_file d = document("M", "saved");
    d.profile_progress[profile_1()] = profile_stage::customizing_mappings;
    make_auto_save("before the save");
    ASSERT_TRUE(files.save_file(d, doc_path("a.zov3")));
    make_auto_save("changed after the save");

    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_FALSE(exists(files.auto_save_path));
    // The same configuration applied again later is stamped with a later time: nothing is unsaved.
    d.measurement_metadata.measurement_date += 10'000'000;
    make_auto_save("changed after the save");
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_FALSE(exists(files.auto_save_path));

    d.info.friendly_name = "changed again";
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_EQ(files.open_auto_save().get().info.friendly_name, "changed again");

    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(files.auto_save_on_step(d));
    files.drop_auto_save();
    files.wait_for_auto_save();
    EXPECT_FALSE(exists(files.auto_save_path));

    // New work has no saved form: it is always auto-saved.
    files.set_saved_document(nullptr);
    d.info.friendly_name = "saved";
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_TRUE(exists(files.auto_save_path));
}

// A write that fails is told once, with the reason, until one succeeds again.
TEST_F(FileManager, AFailedAutoSaveIsToldOnceUntilAWriteSucceeds) {
    std::vector<std::error_code> told;
    files.on_auto_save_failure([&told](std::error_code error) { told.push_back(error); });
    persisted_file d = document("M");
    d.profile_progress[profile_1()] = profile_stage::measuring;
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directory(files.auto_save_path);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(files.auto_save_on_step(d));
        files.wait_for_auto_save();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0]) << "a reason is given";

    std::filesystem::remove(files.auto_save_path);
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_TRUE(exists(files.auto_save_path));
    std::filesystem::remove(files.auto_save_path);
    std::filesystem::create_directory(files.auto_save_path);
    ASSERT_TRUE(files.auto_save_on_step(d));
    files.wait_for_auto_save();
    EXPECT_EQ(told.size(), 2u);
    files.on_auto_save_failure(nullptr);
}

} // namespace
} // namespace zov
