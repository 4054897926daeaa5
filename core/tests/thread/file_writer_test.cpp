/*
 * Checks how file_writer orders, replaces and abandons writes that run in the background, one lane
 * for each file. Most tests hold the first write of a path inside its job with a held_disk, so
 * that later requests for the same path must queue behind it. They then look at in_flight() and
 * the outcomes told so far, let the disk go, wait, and read the file back. The fixture lets go of
 * every held write at the end of a test.
 */
#include "core/file_writer.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

// Holds a write inside its job, as a disk that stops answering would, until opened.
struct held_disk {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    // Waiting gives up the lock, so release() can get in. Once open, the disk stays open, and a
    // job that arrives later passes straight through.
    void hold() {
        std::unique_lock guard(lock);
        entered = true;
        changed.notify_all();
        changed.wait(guard, [this] { return open; });
    }
    // After this the write has begun, and a later request can no longer replace it. Without the
    // wait, the first write might still be queued and be replaced itself.
    void wait_entered() {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return entered; });
    }
    // May be called more than once: a test lets its disk go and TearDown() does so again.
    void release() {
        const std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

// The outcomes told, in order, and what the jobs did.
struct record {
    std::mutex lock;
    std::vector<std::string> ran;
    std::vector<std::pair<bool, std::error_code>> told;

    file_writer::outcome outcome() {
        // Captures the record by pointer, so the record has to live until the last outcome has
        // been told. The lock is needed because outcomes come from the writer's side while the
        // test may be reading.
        return [this](bool written, std::error_code error) {
            const std::lock_guard guard(lock);
            told.emplace_back(written, error);
        };
    }
    void add(std::string what) {
        const std::lock_guard guard(lock);
        ran.push_back(std::move(what));
    }
};

// Gives an empty string for a file that cannot be opened as well as for an empty one, so it cannot
// show that a file is absent.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriter : public ::testing::Test {
protected:
    // A job for `path` that the disk holds first.
    file_writer::job held_job(const std::shared_ptr<held_disk>& disk) {
        // The job shares ownership of the disk, which keeps the disk valid for a lane that still
        // hangs after the writer has gone. It writes nothing to the path and reports success.
        return [disk](std::error_code&) {
            disk->hold();
            return true;
        };
    }
    // Every test's held writes end before the writer goes, so no lane outlives the test.
    void TearDown() override {
        for (auto& disk : disks)
            disk->release();
        // The predicate accepts every entry, abandoned ones too, which a wait without a predicate
        // leaves out.
        EXPECT_TRUE(writer.wait_for(30s, [](const write_entry&) { return true; }));
    }
    // Every disk made here is remembered, so TearDown() can open it even when an assertion ended
    // the test early.
    std::shared_ptr<held_disk> disk() { return disks.emplace_back(std::make_shared<held_disk>()); }

    // Declared before the writer and so destroyed after it: the folder is still there while the
    // writer shuts down.
    testing::temp_folder folder{"writer"};
    std::vector<std::shared_ptr<held_disk>> disks;
    file_writer writer;
};

TEST_F(FileWriter, OnlyTheNewestContentNotYetBegunIsWrittenWhileTheDiskHangs) {
    const std::string path = folder.prefix() + "settings.json";
    auto held = disk();
    record seen;
    writer.replace(path, write_kind::settings, held_job(held), seen.outcome());
    held->wait_entered();
    for (const char* content : {"one", "two", "three"})
        writer.replace_content(path, write_kind::settings, content, seen.outcome());

    // While the first write hangs, a read sees the newest content asked for, and only one write waits.
    EXPECT_EQ(writer.newest_content(path), "three");
    const auto waiting = writer.in_flight();
    // One write held and one waiting: "two" took the place of "one", and "three" that of "two".
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(waiting[0].begun);
    EXPECT_FALSE(waiting[1].begun);

    held->release();
    ASSERT_TRUE(writer.wait_for(30s));
    EXPECT_EQ(slurp(path), "three");
    // Nothing is queued or running any more, so the writer has no content to offer and the file
    // itself is the newest.
    EXPECT_FALSE(writer.newest_content(path));
    const std::lock_guard guard(seen.lock);
    // One outcome for the held write and one for each of the three contents. The two that were
    // replaced are told success as well, because "three" was written in their place.
    ASSERT_EQ(seen.told.size(), 4u);
    for (const auto& [written, error] : seen.told)
        EXPECT_TRUE(written);
}

TEST_F(FileWriter, AReplacedWriteTakesTheOutcomeOfTheOneThatReplacedIt) {
    struct outcome_case {
        const char* name;
        bool newest_fails;
    };
    for (const auto& c : {outcome_case{"newest written", false}, outcome_case{"newest failed", true}}) {
        const std::string path = folder.prefix() + c.name + ".zov3";
        auto held = disk();
        record seen;
        writer.replace(path, write_kind::document, held_job(held), seen.outcome());
        held->wait_entered();
        // The older save would succeed; the newer one fails when asked to.
        writer.replace(
            path, write_kind::document,
            [&seen](std::error_code&) {
                seen.add("older");
                return true;
            },
            seen.outcome());
        writer.replace(
            path, write_kind::document,
            [&seen, fails = c.newest_fails](std::error_code& error) {
                // Noted in both rounds; the older job never adds its name, which shows that a
                // replaced job is not run.
                seen.add("newer");
                if (fails)
                    error = std::make_error_code(std::errc::no_space_on_device);
                // A job reports failure by returning false and puts the reason in error.
                return !fails;
            },
            seen.outcome());
        held->release();
        ASSERT_TRUE(writer.wait_for(30s)) << c.name;
        const std::lock_guard guard(seen.lock);
        EXPECT_EQ(seen.ran, std::vector<std::string>{"newer"}) << c.name;
        ASSERT_EQ(seen.told.size(), 3u) << c.name;
        EXPECT_TRUE(seen.told[0].first) << c.name; // the save already begun keeps its own
        // Entries 1 and 2 belong to the older and the newer save. When the newer one fails, both
        // get false with no_space_on_device, although the older job would have succeeded.
        for (std::size_t i : {1u, 2u}) {
            EXPECT_EQ(seen.told[i].first, !c.newest_fails) << c.name << i;
            EXPECT_EQ(seen.told[i].second, c.newest_fails
                                               ? std::make_error_code(std::errc::no_space_on_device)
                                               : std::error_code())
                << c.name << i;
        }
    }
}

TEST_F(FileWriter, AHungFileNeverDelaysAnotherFilesWrite) {
    const std::string document = folder.prefix() + "network.zov3";
    const std::string auto_save = folder.prefix() + "auto_save.zov3";
    auto held = disk();
    writer.replace(document, write_kind::document, held_job(held));
    held->wait_entered();
    writer.replace_content(auto_save, write_kind::auto_save, "work");
    // Waits for this path alone; waiting for everything would run into the held document.
    EXPECT_TRUE(writer.wait_for(30s, [&](const write_entry& e) { return e.path == auto_save; }));
    EXPECT_EQ(slurp(auto_save), "work");
    EXPECT_TRUE(writer.busy(document));
}

TEST_F(FileWriter, PiecesOfAFileAreAllWrittenInOrder) {
    const std::string path = folder.prefix() + "download.bin";
    auto held = disk();
    writer.append(path, write_kind::download, held_job(held));
    held->wait_entered();
    for (const char* piece : {"a", "b", "c", "d"})
        writer.append(path, write_kind::download, [path, piece](std::error_code&) {
            // Opens the file in append mode for each piece, so a lost, doubled or misplaced piece
            // would show in the final "abcd".
            std::ofstream(path, std::ios::binary | std::ios::app) << piece;
            return true;
        });
    // The held job and four pieces: appended jobs queue up and never replace each other.
    EXPECT_EQ(writer.in_flight().size(), 5u);
    held->release();
    ASSERT_TRUE(writer.wait_for(30s));
    EXPECT_EQ(slurp(path), "abcd");
}

TEST_F(FileWriter, AbandonedWritesAreDroppedOrNoLongerWaitedFor) {
    const std::string path = folder.prefix() + "auto_save.zov3";
    const std::string other = folder.prefix() + "room.zov3";
    auto held = disk();
    record seen;
    writer.replace(path, write_kind::auto_save, held_job(held), seen.outcome());
    held->wait_entered();
    writer.replace_content(path, write_kind::auto_save, "dropped work", seen.outcome());
    auto held_other = disk();
    writer.replace(other, write_kind::document, held_job(held_other));
    held_other->wait_entered();

    // Counts both writes of the path, the one that hangs and the one still waiting.
    EXPECT_EQ(writer.abandon([&](const write_entry& e) { return e.path == path; }), 2u);
    {
        const std::lock_guard guard(seen.lock);
        // Only the waiting write is dropped and told at once. The one already begun cannot be
        // stopped, so its outcome is still to come.
        ASSERT_EQ(seen.told.size(), 1u);
        EXPECT_FALSE(seen.told[0].first);
        EXPECT_EQ(seen.told[0].second, std::make_error_code(std::errc::operation_canceled));
    }
    const auto left = writer.in_flight();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].path, path);
    EXPECT_TRUE(left[0].abandoned);
    EXPECT_EQ(left[0].kind, write_kind::auto_save);
    EXPECT_FALSE(left[1].abandoned);

    // The save still needed is waited for; the abandoned write is not.
    EXPECT_FALSE(writer.wait_for(50ms));
    held_other->release();
    // Succeeds although the abandoned write still hangs, as busy() shows on the next line.
    EXPECT_TRUE(writer.wait_for(30s));
    EXPECT_TRUE(writer.busy(path));
    // The held job writes nothing and the queued content was dropped, so the file was never made.
    EXPECT_FALSE(std::ifstream(path).is_open());
    // Let go, the abandoned write still ends and tells its outcome.
    held->release();
    ASSERT_TRUE(writer.wait_for(30s, [](const write_entry&) { return true; }));
    const std::lock_guard guard(seen.lock);
    // The cancellation and, now that the disk has answered, the outcome of the write that had
    // begun.
    EXPECT_EQ(seen.told.size(), 2u);
}

TEST_F(FileWriter, AClosedWriterLeavesAHungWriteAndTellsNobodyMore) {
    const std::string path = folder.prefix() + "recent_files.json";
    auto held = disk();
    record seen;
    auto closing = std::make_unique<file_writer>(0ms);
    closing->replace(path, write_kind::recent_list, held_job(held), seen.outcome());
    held->wait_entered();
    closing->replace_content(path, write_kind::recent_list, "never", seen.outcome());
    // False, because the held write is still running when the deadline passes.
    EXPECT_FALSE(closing->close(std::chrono::steady_clock::now() + 20ms));
    // A closed writer takes no more work and answers 0.
    EXPECT_EQ(closing->replace_content(path, write_kind::recent_list, "refused"), 0u);
    // The writer goes while its lane still hangs; the lane ends later on its own.
    closing.reset();
    held->release();
    ASSERT_TRUE(writer.wait_for(30s));
    const std::lock_guard guard(seen.lock);
    // Neither the write that hung nor the one waiting behind it may be told once the writer is
    // closed.
    EXPECT_TRUE(seen.told.empty());
}

} // namespace
} // namespace zov
