/*
 * Checks that piecewise_file gathers its pieces in a temporary file beside the target and puts it
 * in place only on a successful commit. Opening, writing and committing are handed to a
 * file_writer, so the calls return before the disk work is done and the tests wait on the writer
 * before looking. Each test then compares the target's content, the outcomes told, and the names
 * in the folder, where a temporary file left behind would show.
 */
#include "core/piecewise_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/atomic_file_writer.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/held_write.h"
#include "tests/support/core/temp_folder.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in `folder`, temporary files included.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to compare with a written
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// The outcomes told, in order.
struct told {
    std::mutex lock;
    std::vector<std::pair<bool, std::error_code>> outcomes;
    file_writer::outcome record() {
        // Holds a plain pointer to this object, which therefore has to outlive every write that
        // reports to it.
        return [this](bool written, std::error_code error) {
            const std::lock_guard guard(lock);
            outcomes.emplace_back(written, error);
        };
    }
    // Copies under the lock, so a test can look while other writes are still reporting.
    std::vector<std::pair<bool, std::error_code>> seen() {
        const std::lock_guard guard(lock);
        return outcomes;
    }
};

class PiecewiseFile : public ::testing::Test {
protected:
    void TearDown() override {
        // Accepts every entry, so a write left over from a failed test ends before the fixture
        // goes.
        EXPECT_TRUE(writer.wait_for(30s, [](const write_entry&) { return true; }));
    }

    // Comes before the writer, so it is destroyed after it and no running write loses its folder.
    testing::temp_folder folder{"pieces"};
    file_writer writer;
};

TEST_F(PiecewiseFile, EveryPieceLandsInOrderAndOnlyTheWholeFileReplacesTheEarlierOne) {
    const std::string path = folder.write("report.pdf", "earlier");
    told seen;
    {
        piecewise_file file(path, write_kind::report, writer);
        for (const char* piece : {"one ", "two ", "three"})
            file.write(piece, seen.record());
        ASSERT_TRUE(writer.wait_for(30s));
        // Until the commit the path keeps what it held; the pieces wait in a file beside it.
        EXPECT_EQ(slurp(path), "earlier");
        // The target and the temporary file that holds the three pieces.
        EXPECT_EQ(names_in(folder.path()).size(), 2u);
        // The file object may go right after this: the commit is queued, and the wait below sees
        // it through.
        file.commit(seen.record());
    }
    ASSERT_TRUE(writer.wait_for(30s));
    EXPECT_EQ(slurp(path), "one two three");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"report.pdf"});
    const auto outcomes = seen.seen();
    // Three pieces and the commit, each with its own outcome.
    ASSERT_EQ(outcomes.size(), 4u);
    for (const auto& [written, error] : outcomes)
        EXPECT_TRUE(written) << error.message();
}

TEST_F(PiecewiseFile, TheFirstFailureIsKeptToTheCommitAndTheEarlierFileStays) {
    struct failure_case {
        const char* name;
        bool disk_full;    // a piece does not fit
        bool check_passes; // the whole file's check
        std::error_code expected;
    };
    // In the first row a piece fails and the check would pass; in the second every piece fits and
    // the check refuses the whole.
    const failure_case cases[] = {
        {"full", true, true, std::make_error_code(std::errc::file_too_large)},
        {"refused", false, false, std::make_error_code(std::errc::illegal_byte_sequence)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(std::string(c.name) + ".bin", "earlier");
        told pieces, whole;
        {
            // Limits file size only in the first round. It ends with the inner scope, after the
            // wait, so the limit covers all the writes of the round.
            std::optional<testing::file_size_limit> full;
            if (c.disk_full)
                full.emplace(64);
            piecewise_file file(path, write_kind::download, writer);
            file.write(std::string(32, 'a'), pieces.record());
            // With the limit of 64 the first 32 bytes fit, but 32 + 64 = 96 do not. The single
            // byte after it would fit at 33, yet it has to fail too, since the first failure is
            // kept.
            file.write(std::string(64, 'b'), pieces.record());
            file.write("c", pieces.record());
            // The check sees the whole temporary file before it replaces the target, and can
            // refuse it by returning false with a reason. In the first round it must not run at
            // all: the last piece was never written, so the tail would not be "c".
            file.commit(whole.record(), [&c](atomic_file& written, std::error_code& error) {
                EXPECT_EQ(written.tail(1), "c");
                if (!c.check_passes)
                    error = std::make_error_code(std::errc::illegal_byte_sequence);
                return c.check_passes;
            });
            ASSERT_TRUE(writer.wait_for(30s));
        }
        EXPECT_EQ(slurp(path), "earlier");
        const auto outcomes = whole.seen();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_FALSE(outcomes[0].first);
        // The commit tells the first reason, not a general failure: the piece that was too large,
        // or the error set by the check.
        EXPECT_EQ(outcomes[0].second, c.expected) << outcomes[0].second.message();
        // The piece that did not fit is told so, and so is every one after it.
        const auto piece_outcomes = pieces.seen();
        ASSERT_EQ(piece_outcomes.size(), 3u);
        EXPECT_TRUE(piece_outcomes[0].first);
        EXPECT_EQ(piece_outcomes[1].first, !c.disk_full);
        EXPECT_EQ(piece_outcomes[2].first, !c.disk_full);
    }
    // Both targets are still there and no temporary file is left from either failure.
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"full.bin", "refused.bin"}));
}

// The caller never waits on the disk: a hung file holds its own lane, and another file is written
// meanwhile; a file dropped while held leaves the path as it was once the disk answers.
TEST_F(PiecewiseFile, AHungFileHoldsNeitherTheCallerNorAnotherFile) {
    const std::string hung_path = folder.write("hung.pdf", "earlier");
    const std::string other_path = folder.prefix() + "other.pdf";
    // Stops the write of hung.pdf once its temporary file has been created, before the open has
    // told an outcome.
    testing::held_write hold(write_step::temporary_created, "hung.pdf");
    told opened, other;
    {
        piecewise_file hung(hung_path, write_kind::report, writer);
        hung.open(opened.record());
        hung.write("never");
        // The file must really be stuck before the second one starts, or the test would show
        // nothing about a hung lane.
        ASSERT_TRUE(hold.wait_held());

        piecewise_file next(other_path, write_kind::report, writer);
        next.write("whole");
        next.commit(other.record());
        // Waits for the other path only, as the hung one cannot finish before the hold is
        // released.
        ASSERT_TRUE(writer.wait_for(30s, [&](const write_entry& e) { return e.path == other_path; }));
        EXPECT_EQ(slurp(other_path), "whole");
        ASSERT_EQ(other.seen().size(), 1u);
        EXPECT_TRUE(other.seen()[0].first);
        // The hung file is still being written, as a report.
        const auto waiting = writer.in_flight();
        ASSERT_FALSE(waiting.empty());
        EXPECT_EQ(waiting.front().path, hung_path);
        EXPECT_EQ(waiting.front().kind, write_kind::report);
        // The open is the step that hangs, so its outcome has not been told.
        EXPECT_TRUE(opened.seen().empty());
    }
    hold.release();
    ASSERT_TRUE(writer.wait_for(30s));
    ASSERT_EQ(opened.seen().size(), 1u);
    EXPECT_TRUE(opened.seen()[0].first);
    // The file object went away without a commit, so its pieces are thrown away and the temporary
    // file is removed.
    EXPECT_EQ(slurp(hung_path), "earlier");
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"hung.pdf", "other.pdf"}));
}

TEST_F(PiecewiseFile, AReadOnlyFileIsNotReplacedAndTheReasonIsTold) {
    const std::string path = folder.write("locked.cal", "earlier");
    // Leaves the owner no right to write. The file is refused for its mode, although the folder
    // would allow a new file to be put in its place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    told opened, whole;
    piecewise_file file(path, write_kind::download, writer);
    file.open(opened.record());
    file.write("new");
    file.commit(whole.record());
    ASSERT_TRUE(writer.wait_for(30s));
    ASSERT_EQ(opened.seen().size(), 1u);
    EXPECT_FALSE(opened.seen()[0].first);
    ASSERT_EQ(whole.seen().size(), 1u);
    // The open failed first, and the commit repeats that reason even though a write was asked for
    // in between.
    EXPECT_EQ(whole.seen()[0].second, make_error_code(write_error::read_only_file));
    EXPECT_EQ(slurp(path), "earlier");
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"locked.cal"});
}

// Written as the user's file: a link at the path is followed and stays a link, and the file it
// names keeps its mode.
TEST_F(PiecewiseFile, ALinkIsFollowedAndTheFilesModeIsKept) {
    namespace fs = std::filesystem;
    const std::string target = folder.write("reports.pdf", "earlier");
    // A mode set by hand, so the comparison at the end can tell whether it was carried over to the
    // new content.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string link = folder.prefix() + "link.pdf";
    fs::create_symlink(target, link);
    told whole;
    {
        piecewise_file file(link, write_kind::report, writer);
        file.write("new");
        file.commit(whole.record());
    }
    ASSERT_TRUE(writer.wait_for(30s));
    ASSERT_EQ(whole.seen().size(), 1u);
    EXPECT_TRUE(whole.seen()[0].first) << whole.seen()[0].second.message();
    // Putting the new file at the link's own path would have turned the link into a plain file and
    // left the target with "earlier".
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(target), "new");
    // The content comes from a newly made file, so the mode has to be copied to it from the file
    // it replaces.
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"link.pdf", "reports.pdf"}));
}

} // namespace
} // namespace zov
