// Whole-file replacement through a temporary file and a rename, written where
// and as the user's file is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "core/kept_copy_records.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/test_data_folder.h"

namespace zov {
namespace {

namespace fs = std::filesystem;
using testing::read_text;

struct atomic_writer : ::testing::Test {
    fs::path folder = fs::path(testing::test_data_folder()) / "atomic";
    // Where the writes record their kept copies, as the program keeps it beside its settings.
    fs::path records = fs::path(testing::test_data_folder()) / "atomic records";
    void SetUp() override {
        fs::remove_all(folder);
        fs::remove_all(records);
        fs::create_directories(folder);
        set_kept_copy_record_folder(records.string());
    }
    void TearDown() override {
        set_kept_copy_record_folder({});
        fs::remove_all(folder);
        fs::remove_all(records);
    }
    // Only the named files are in the folder: no temporary file was left.
    size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})); }
};

TEST_F(atomic_writer, creates_and_replaces_keeping_the_permissions) {
    const fs::path file = folder / "state.json";
    ASSERT_TRUE(write_file_atomically(file.string(), "first"));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(write_file_atomically(file.string(), "second, longer"));
    EXPECT_EQ(read_text(file), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(atomic_writer, a_new_file_gets_the_usual_mode_under_each_umask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}}) {
        const fs::path file = folder / "saved.json";
        fs::remove(file);
        const mode_t previous = ::umask(mask);
        const bool written = write_file_atomically(file.string(), "x");
        ::umask(previous);
        ASSERT_TRUE(written);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask) << std::oct << mask;
    }
}

TEST_F(atomic_writer, failures_leave_what_was_there) {
    EXPECT_FALSE(write_file_atomically((folder / "missing" / "state.json").string(), "x"));
    EXPECT_FALSE(write_file_atomically("", "x"));
    EXPECT_FALSE(write_file_atomically((folder / "bad\xC0\x80.json").string(), "x"));
    fs::create_directory(folder / "a folder");
    EXPECT_FALSE(write_file_atomically((folder / "a folder").string(), "x"));
    EXPECT_TRUE(fs::is_directory(folder / "a folder"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(atomic_writer, a_link_at_the_path_is_followed_and_stays) {
    const fs::path real = folder / "nas" / "room_real.zov3";
    fs::create_directories(real.parent_path());
    std::ofstream(real) << "old bytes";
    // A relative link, and a link to that link.
    fs::create_symlink("nas/room_real.zov3", folder / "room.zov3");
    fs::create_symlink(folder / "room.zov3", folder / "again.zov3");
    ASSERT_TRUE(write_file_atomically((folder / "room.zov3").string(), "first"));
    EXPECT_EQ(read_text(real), "first");
    ASSERT_TRUE(write_file_atomically((folder / "again.zov3").string(), "second"));
    EXPECT_EQ(read_text(real), "second");
    EXPECT_TRUE(fs::is_symlink(folder / "room.zov3"));
    EXPECT_TRUE(fs::is_symlink(folder / "again.zov3"));
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), {}), 1);

    // A link to nothing yet makes the file it names.
    fs::create_symlink("nas/new.zov3", folder / "new.zov3");
    ASSERT_TRUE(write_file_atomically((folder / "new.zov3").string(), "made"));
    EXPECT_TRUE(fs::is_symlink(folder / "new.zov3"));
    EXPECT_EQ(read_text(folder / "nas" / "new.zov3"), "made");

    // A loop of links is refused, and stays as it was.
    fs::create_symlink("loop_b", folder / "loop_a");
    fs::create_symlink("loop_a", folder / "loop_b");
    std::error_code error;
    EXPECT_FALSE(write_file_atomically((folder / "loop_a").string(), "x", error));
    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(entries(), 6u);
}

TEST_F(atomic_writer, a_read_only_file_is_refused_as_it_is) {
    const fs::path file = folder / "room.zov3";
    std::ofstream(file) << "kept";
    ::chmod(file.c_str(), 0444);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::error_code error;
    EXPECT_FALSE(write_file_atomically(file.string(), "new", error));
    EXPECT_EQ(error, write_error::read_only_file) << error.message();
    EXPECT_EQ(read_text(file), "kept");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(atomic_writer, a_replaced_file_keeps_its_owner_group_and_mode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const fs::path file = folder / "report.pdf";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chown(file.c_str(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(write_file_atomically(file.string(), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 2345u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_text(file), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(atomic_writer, a_file_with_other_names_is_written_in_place_and_stays_shared) {
    const fs::path file = folder / "room.zov3";
    const fs::path other = folder / "copy.zov3";
    std::ofstream(file) << "a rather longer old content";
    fs::create_hard_link(file, other);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_TRUE(write_file_atomically(file.string(), "new"));
    EXPECT_EQ(read_text(file), "new");
    EXPECT_EQ(read_text(other), "new");
    struct stat after {};
    ASSERT_EQ(::stat(other.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(), 2u);
}

// Runs `body` in a child process as an ordinary user (nobody, when this one is
// root, whom permissions do not stop); its exit code, or -1.
int as_ordinary_user(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(atomic_writer_folders, a_file_that_cannot_be_replaced_as_it_is_is_written_in_place_or_not_at_all) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        mode_t folder_mode;
        bool writers_file; // else root's, which the writer may write but cannot give away
        bool hard_linked;
        bool written; // else refused: no copy of the old content can be kept beside it
    } cases[] = {
        {"a folder that takes no new file", 0555, true, false, false},
        {"a linked file in a folder that takes no new file", 0555, true, true, false},
        {"a file of another owner", 0755, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.writers_file && !root)
            continue; // only root can make a file of another owner
        std::string made = (fs::temp_directory_path() / "zov-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(made.data()), nullptr);
        const fs::path folder = made;
        // Where the system's temporary files go for the writer: nothing may land there.
        const fs::path elsewhere = folder.string() + "-tmp";
        fs::create_directories(elsewhere);
        ::chmod(elsewhere.c_str(), 0777);
        const fs::path file = folder / "room.zov3";
        std::ofstream(file) << "the old content, longer than the new";
        if (c.hard_linked)
            fs::create_hard_link(file, folder / "room link.zov3");
        if (root) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            if (c.writers_file)
                ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        ::chmod(file.c_str(), c.writers_file ? 0644 : 0666);
        ::chmod(folder.c_str(), c.folder_mode);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const auto listed = std::distance(fs::directory_iterator(folder), {});

        const int result = as_ordinary_user([&] {
            ::setenv("TMPDIR", elsewhere.c_str(), 1);
            std::error_code error;
            // The folder refuses a new file, or takes it.
            const bool made_new = write_file_atomically((folder / "new.zov3").string(), "x", error);
            if (made_new != (c.folder_mode != 0555) || (!made_new && error != std::errc::permission_denied))
                return 1;
            ::unlink((folder / "new.zov3").c_str());
            const bool written = write_file_atomically(file.string(), "new content", error);
            if (!written && error != std::errc::permission_denied)
                return 3;
            return written ? 0 : 2;
        });
        EXPECT_EQ(result, c.written ? 0 : 2);
        EXPECT_EQ(read_text(file), c.written ? "new content" : "the old content, longer than the new");
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), listed);
        EXPECT_TRUE(fs::is_empty(elsewhere));
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
        fs::remove_all(elsewhere);
    }
}

TEST_F(atomic_writer, temporary_files_left_by_a_killed_write_go_at_the_next_write) {
    const fs::path file = folder / "report.pdf";
    std::ofstream(file) << "an earlier report";
    const pid_t child = ::fork();
    if (child == 0) {
        atomic_file out(file.string());
        (void)out.write("%PDF-1.4\nhalf a rep");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(entries(), 2u);
    // Names the writer never makes, and a write still going on, stay.
    const char* others[] = {"report.pdf.backup", "report.pdf.~ab", "other.pdf.~abcde", "report.pdf.~ab_de"};
    for (const char* name : others)
        std::ofstream(folder / name) << "the user's";
    atomic_file running(file.string());
    ASSERT_TRUE(running.is_open());

    ASSERT_TRUE(write_file_atomically(file.string(), "the next report"));
    EXPECT_EQ(read_text(file), "the next report");
    EXPECT_TRUE(fs::exists(running.temporary_path()));
    for (const char* name : others)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(entries(), 2u + std::size(others));
}

TEST(atomic_writer_names, the_temporary_name_is_cut_to_the_limit_and_the_users_never) {
    const std::string e_acute = "\xC3\xA9"; // two bytes
    const struct {
        std::string path;
        std::size_t name_max;
        std::string stem;
    } cases[] = {
        {"/f/report.pdf", 255, "/f/report.pdf."},
        {"report.pdf", 255, "report.pdf."},
        {"/f/" + std::string(248, 'a'), 255, "/f/" + std::string(248, 'a') + "."},
        {"/f/" + std::string(249, 'a'), 255, "/f/" + std::string(248, 'a') + "."},
        {"/f/" + std::string(255, 'a'), 255, "/f/" + std::string(248, 'a') + "."},
        // Never inside a character: one byte short rather than half an "é".
        {"/f/" + std::string(247, 'a') + e_acute + "b", 255, "/f/" + std::string(247, 'a') + "."},
        // Bytes that are not text are cut where the room ends.
        {"/f/" + std::string(247, 'a') + "\xE9\xE9", 255, "/f/" + std::string(247, 'a') + "\xE9."},
        // A folder whose names are shorter (143 on some encrypted homes).
        {"/f/" + std::string(200, 'a'), 143, "/f/" + std::string(136, 'a') + "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(temporary_name_stem(c.path, c.name_max), c.stem) << c.path.size() << " bytes";
}

TEST_F(atomic_writer, a_name_of_the_longest_legal_length_is_written_and_replaced) {
    for (const std::size_t length : {249u, 255u}) {
        const fs::path file = folder / std::string(length - 5, 'n').append(".zov3");
        std::error_code error;
        ASSERT_TRUE(write_file_atomically(file.string(), "first", error))
            << length << ": " << error.message();
        ASSERT_TRUE(write_file_atomically(file.string(), "second", error))
            << length << ": " << error.message();
        EXPECT_EQ(read_text(file), "second");
        fs::remove(file);
    }
    EXPECT_EQ(entries(), 0u);
}

TEST_F(atomic_writer, a_file_written_in_parts_appears_only_when_committed) {
    const fs::path file = folder / "report.pdf";
    write_file_atomically(file.string(), "old report");
    {
        atomic_file out(file.string());
        ASSERT_TRUE(out.is_open());
        ASSERT_TRUE(out.write("%PDF-1.4\n"));
        ASSERT_TRUE(out.write("body\n%%EOF\n"));
        EXPECT_EQ(out.size(), 20u);
        EXPECT_EQ(read_text(file), "old report");
        ASSERT_TRUE(out.finish());
        EXPECT_EQ(out.tail(6), "%%EOF\n");
        EXPECT_EQ(out.tail(100), "%PDF-1.4\nbody\n%%EOF\n");
        ASSERT_TRUE(out.commit());
        EXPECT_FALSE(out.error());
    }
    EXPECT_EQ(read_text(file), "%PDF-1.4\nbody\n%%EOF\n");
    {
        // Never committed: the temporary file goes, the file stays.
        atomic_file out(file.string());
        ASSERT_TRUE(out.write("half a rep"));
        EXPECT_EQ(entries(), 2u);
    }
    EXPECT_EQ(read_text(file), "%PDF-1.4\nbody\n%%EOF\n");
    EXPECT_EQ(entries(), 1u);
}

// A process that ends without waiting for its writes removes what they made: the temporary files of
// writes not ended go; the files, the written ones and those written in place keep what they hold.
TEST_F(atomic_writer, the_temporaries_of_writes_not_ended_go_when_the_process_ends_without_them) {
    const fs::path report = folder / "report.pdf";
    const fs::path shared = folder / "shared.zov3";
    write_file_atomically(report.string(), "old report");
    write_file_atomically(shared.string(), "old shared");
    fs::create_hard_link(shared, folder / "other name.zov3");
    atomic_file unfinished(report.string());
    ASSERT_TRUE(unfinished.write("half a rep"));
    atomic_file in_place(shared.string()); // no temporary: its new content waits in a file without a name
    ASSERT_TRUE(in_place.write("new shared"));
    {
        atomic_file written((folder / "settings.json").string());
        ASSERT_TRUE(written.write("{}"));
        ASSERT_TRUE(written.commit());
    }
    EXPECT_EQ(entries(), 5u);
    remove_unfinished_temporaries();
    EXPECT_EQ(entries(), 4u);
    EXPECT_FALSE(fs::exists(unfinished.temporary_path()));
    EXPECT_EQ(read_text(report), "old report");
    EXPECT_EQ(read_text(shared), "old shared");
    EXPECT_EQ(read_text(folder / "settings.json"), "{}");
    // A write that goes on after all fails rather than put a half file in place.
    EXPECT_FALSE(unfinished.commit());
    EXPECT_EQ(read_text(report), "old report");
    ASSERT_TRUE(in_place.commit());
    EXPECT_EQ(read_text(folder / "other name.zov3"), "new shared");
}

TEST_F(atomic_writer, a_write_the_disk_refuses_fails_with_its_reason_and_keeps_the_old_file) {
    const fs::path file = folder / "state.json";
    ASSERT_TRUE(write_file_atomically(file.string(), "the earlier file"));
    const std::string big(64 * 1024, 'x');
    std::error_code error;
    bool written = true;
    {
        testing::file_size_limit limit(4096);
        written = write_file_atomically(file.string(), big, error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::errc::file_too_large) << error.message();
    EXPECT_EQ(read_text(file), "the earlier file");
    EXPECT_EQ(entries(), 1u);

    // The first failure is kept, and nothing after it succeeds.
    {
        testing::file_size_limit limit(4096);
        atomic_file out(file.string());
        EXPECT_FALSE(out.write(big));
        EXPECT_FALSE(out.write("x"));
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(out.error(), std::errc::file_too_large);
    }
    EXPECT_EQ(read_text(file), "the earlier file");
    EXPECT_EQ(entries(), 1u);

    EXPECT_FALSE(write_file_atomically((folder / "missing" / "state.json").string(), "x", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Holds the first write of `target` at `step` until released, as a kill there
// would leave it; the write runs on a thread of its own.
class held_write {
public:
    held_write(const fs::path& target, write_step step, std::string contents)
        : target_(target.string()), step_(step) {
        set_write_step_observer([this](write_step reached, const std::string& written) {
            if (written != target_ || reached != step_)
                return;
            std::unique_lock lock(lock_);
            if (held_)
                return;
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        });
        writer_ = std::thread([this, contents = std::move(contents)] {
            std::error_code error;
            const bool written = write_file_atomically(target_, contents, error);
            const std::lock_guard lock(lock_);
            error_ = error;
            written_ = written;
            ended_ = true;
            changed_.notify_all();
        });
    }
    ~held_write() {
        release();
        writer_.join();
        set_write_step_observer({});
    }
    // Whether the write got to the step (else it ended before).
    bool reached() {
        std::unique_lock lock(lock_);
        changed_.wait(lock, [this] { return held_ || ended_; });
        return held_;
    }
    std::error_code error() {
        const std::lock_guard lock(lock_);
        return error_;
    }
    // Lets the write go on; whether it succeeded.
    bool finish() {
        release();
        std::unique_lock lock(lock_);
        changed_.wait(lock, [this] { return ended_; });
        return written_;
    }

private:
    void release() {
        const std::lock_guard lock(lock_);
        released_ = true;
        changed_.notify_all();
    }
    const std::string target_;
    const write_step step_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool ended_ = false;
    bool written_ = false;
    std::error_code error_;
    std::thread writer_;
};

// More than one part of the copy into the file, so that a write in place can
// be seen half done.
const std::string old_content = std::string(100 * 1024, 'o');
const std::string new_content = std::string(150 * 1024, 'n');

enum class holds { old_content, new_content, torn };

holds what_is_in(const fs::path& file) {
    const std::string text = read_text(file);
    return text == old_content ? holds::old_content : text == new_content ? holds::new_content : holds::torn;
}

TEST_F(atomic_writer, a_write_held_at_each_step_leaves_the_file_or_its_kept_copy_whole) {
    const fs::path file = folder / "room.zov3";
    const fs::path link = folder / "room link.zov3";
    const fs::path copy = folder / "room.before-save-1.zov3";
    const struct {
        bool in_place;
        write_step step;
        holds file;
        bool copy_kept;
        std::size_t entries; // the file, its link, its temporary and its copy
    } cases[] = {
        {false, write_step::temporary_created, holds::old_content, false, 2},
        {false, write_step::synced, holds::old_content, false, 2},
        {false, write_step::renamed, holds::new_content, false, 1},
        {false, write_step::done, holds::new_content, false, 1},
        {true, write_step::temporary_created, holds::old_content, false, 2},
        {true, write_step::synced, holds::old_content, false, 2},
        {true, write_step::copy_made, holds::old_content, true, 3},
        {true, write_step::copying_in, holds::torn, true, 3},
        {true, write_step::copied_in, holds::new_content, true, 3},
        {true, write_step::done, holds::new_content, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.in_place ? "in place, step " : "by rename, step ") << static_cast<int>(c.step));
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file) << old_content;
        if (c.in_place)
            fs::create_hard_link(file, link);
        {
            held_write write(file, c.step, new_content);
            ASSERT_TRUE(write.reached());
            EXPECT_EQ(what_is_in(file), c.file);
            if (c.in_place)
                EXPECT_EQ(what_is_in(link), c.file);
            EXPECT_EQ(fs::exists(copy), c.copy_kept);
            if (c.copy_kept) {
                EXPECT_EQ(what_is_in(copy), holds::old_content);
                EXPECT_EQ(kept_copies(file), std::vector<std::string>{copy.string()});
                EXPECT_EQ(kept_copies(link), std::vector<std::string>{copy.string()});
                // A clean-up meanwhile takes the copy for nobody's temporary.
                remove_leftover_temporaries(file.string());
                EXPECT_TRUE(fs::exists(copy));
            } else {
                EXPECT_TRUE(kept_copies(file).empty());
            }
            EXPECT_EQ(entries(), c.entries);
            EXPECT_TRUE(write.finish());
        }
        EXPECT_EQ(what_is_in(file), holds::new_content);
        EXPECT_FALSE(fs::exists(copy));
        if (c.in_place) {
            // Both names still share one file.
            EXPECT_EQ(what_is_in(link), holds::new_content);
            EXPECT_TRUE(fs::equivalent(file, link));
        }
        EXPECT_EQ(entries(), c.in_place ? 2u : 1u);
    }
}

TEST_F(atomic_writer, the_kept_copy_is_read_by_whom_the_file_is_read) {
    const struct {
        mode_t mode;
        uid_t owner;
        gid_t group;
    } cases[] = {{0600, 0, 0}, {0640, 0, 0}, {0664, 0, 0}, {0640, 1234, 2345}, {0600, 1234, 2345}};
    const mode_t previous = ::umask(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::oct << c.mode << std::dec << " " << c.owner << ":" << c.group);
        const bool root = ::geteuid() == 0;
        if (c.owner != 0 && !root)
            continue; // only root can make a file of another owner
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "private.zov3";
        std::ofstream(file) << old_content;
        fs::create_hard_link(file, folder / "private link.zov3");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const uid_t owner = root ? c.owner : ::geteuid();
        const gid_t group = root ? c.group : ::getegid();
        ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
        held_write write(file, write_step::copy_made, new_content);
        ASSERT_TRUE(write.reached());
        const fs::path copy = folder / "private.before-save-1.zov3";
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
        EXPECT_TRUE(write.finish());
    }
    ::umask(previous);
}

// A write of `path` killed while its new content goes into the file, as by a crash or a power cut.
void killed_write(const fs::path& path, const std::string& contents) {
    const pid_t child = ::fork();
    if (child == 0) {
        set_write_step_observer([](write_step step, const std::string&) {
            if (step == write_step::copying_in)
                ::kill(::getpid(), SIGKILL);
        });
        (void)write_file_atomically(path.string(), contents);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(atomic_writer, the_copy_a_killed_write_kept_stays_through_later_writes_and_is_found) {
    const fs::path file = folder / "room.zov3";
    const fs::path link = folder / "room link.zov3";
    std::ofstream(file) << old_content;
    fs::create_hard_link(file, link);
    ASSERT_NO_FATAL_FAILURE(killed_write(file, new_content));
    ASSERT_EQ(what_is_in(file), holds::torn);
    const fs::path copy = folder / "room.before-save-1.zov3";
    ASSERT_EQ(kept_copies(link), std::vector<std::string>{copy.string()});
    EXPECT_EQ(what_is_in(copy), holds::old_content);

    // Another file's write, a clean-up, and writes of the file itself, which make and drop a
    // copy of their own.
    ASSERT_TRUE(write_file_atomically((folder / "other.zov3").string(), "other"));
    remove_leftover_temporaries(file.string());
    ASSERT_TRUE(write_file_atomically(link.string(), "mended"));
    ASSERT_TRUE(write_file_atomically(file.string(), new_content));
    EXPECT_EQ(what_is_in(link), holds::new_content);
    EXPECT_EQ(what_is_in(copy), holds::old_content);
    EXPECT_EQ(kept_copies(file), std::vector<std::string>{copy.string()});
    EXPECT_EQ(entries(), 4u);
    // Made an hour before the next.
    fs::last_write_time(copy, fs::last_write_time(copy) - std::chrono::hours(1));

    // A second torn write keeps its own copy beside the first; the newest is found first.
    const fs::path second = folder / "room.before-save-2.zov3";
    ASSERT_NO_FATAL_FAILURE(killed_write(file, old_content));
    EXPECT_EQ(kept_copies(file), (std::vector<std::string>{second.string(), copy.string()}));
    EXPECT_EQ(what_is_in(second), holds::new_content);
    EXPECT_EQ(what_is_in(copy), holds::old_content);
}

// Another program's write of the file, held as a slow disk holds it while part of its content is in.
class other_program_write {
public:
    other_program_write(const fs::path& file, const std::string& contents) {
        if (::pipe(held_) != 0 || ::pipe(release_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            set_write_step_observer([this, held = false](write_step step, const std::string&) mutable {
                // Held once, at the first part's end.
                if (step != write_step::copying_in || held)
                    return;
                held = true;
                char c = 'h';
                (void)!::write(held_[1], &c, 1);
                (void)!::read(release_[0], &c, 1);
            });
            ::_exit(write_file_atomically(file.string(), contents) ? 0 : 1);
        }
        // A write that ends before its copy-in closes its end: held() then reads nothing.
        ::close(held_[1]);
        ::close(release_[0]);
        held_[1] = release_[0] = -1;
    }
    ~other_program_write() {
        release();
        (void)ended_whole();
        for (const int fd : {held_[0], release_[1]})
            ::close(fd);
    }
    // Whether its write got to the copy-in.
    bool held() {
        char c = 0;
        return child_ > 0 && ::read(held_[0], &c, 1) == 1;
    }
    void release() {
        char c = 'r';
        if (!released_)
            released_ = ::write(release_[1], &c, 1) == 1;
    }
    // Whether it ended and said its write succeeded.
    bool ended_whole() {
        if (child_ <= 0)
            return false;
        int status = 0;
        const bool ended = ::waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int held_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool released_ = false;
};

TEST_F(atomic_writer, two_programs_writing_one_shared_file_leave_one_whole_content_or_say_it_failed) {
    const fs::path file = folder / "room.zov3";
    const fs::path link = folder / "room link.zov3";
    const std::string theirs = std::string(300 * 1024, 't');
    const std::string ours = std::string(280 * 1024, 'u');
    // Whether the other program's write ends while this one waits for it.
    for (const bool ends_meanwhile : {true, false}) {
        SCOPED_TRACE(ends_meanwhile ? "the other write ends meanwhile" : "the other write outlasts the wait");
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file) << old_content;
        fs::create_hard_link(file, link);
        other_program_write other(link, theirs);
        ASSERT_TRUE(other.held());
        bool locked_out = false;
        set_write_step_observer([&](write_step step, const std::string&) {
            if (step != write_step::locked_out)
                return;
            locked_out = true;
            if (ends_meanwhile)
                other.release();
        });
        std::error_code error;
        const bool written = write_file_atomically(file.string(), ours, error);
        set_write_step_observer({});
        other.release();
        EXPECT_TRUE(other.ended_whole());
        EXPECT_TRUE(locked_out);
        EXPECT_EQ(written, ends_meanwhile);
        if (ends_meanwhile) {
            EXPECT_FALSE(error);
            EXPECT_EQ(read_text(file), ours);
        } else {
            EXPECT_EQ(error, write_error::in_use);
            EXPECT_EQ(read_text(file), theirs);
        }
        EXPECT_TRUE(fs::equivalent(file, link));
        EXPECT_TRUE(kept_copies(file.string()).empty());
        EXPECT_EQ(entries(), 2u);
    }
}

// A program that takes no lock (an editor, a copy tool) writes the file while this one copies its
// content in: the save is said to have failed, and what the file held before stays in its kept copy.
TEST_F(atomic_writer, a_write_in_place_that_another_kind_of_program_changes_meanwhile_fails) {
    const fs::path file = folder / "room.zov3";
    std::ofstream(file) << old_content;
    fs::create_hard_link(file, folder / "room link.zov3");
    std::error_code error;
    {
        held_write write(file, write_step::copying_in, new_content);
        ASSERT_TRUE(write.reached());
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(10) << "the editor's";
        EXPECT_FALSE(write.finish());
        error = write.error();
    }
    EXPECT_EQ(error, write_error::changed_meanwhile);
    const std::vector<std::string> copies = kept_copies(file.string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(what_is_in(copies.front()), holds::old_content);
}

TEST_F(atomic_writer, a_read_waits_for_a_write_in_place_and_is_refused_while_it_lasts) {
    const fs::path file = folder / "room.zov3";
    std::ofstream(file) << old_content;
    fs::create_hard_link(file, folder / "room link.zov3");
    const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    {
        other_program_write other(file, new_content);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(read_lock(reader));
        other.release();
        EXPECT_TRUE(other.ended_whole());
    }
    EXPECT_TRUE(read_lock(reader));
    // A write waits for no reader that has finished: the descriptor's close lets it go.
    ::close(reader);
    EXPECT_TRUE(write_file_atomically(file.string(), old_content));
    EXPECT_EQ(what_is_in(file), holds::old_content);
}

TEST(atomic_writer_names, the_kept_copy_has_a_name_of_its_own_beside_the_file) {
    const struct {
        std::string path;
        unsigned number;
        std::string copy;
    } cases[] = {
        {"/f/room.zov3", 1, "/f/room.before-save-1.zov3"},
        {"/f/auto_save.zov3", 12, "/f/auto_save.before-save-12.zov3"},
        {"/f/app_settings.json", 1, "/f/app_settings.before-save-1.json"},
        {"/f/notes", 2, "/f/notes.before-save-2"},
        {"/f/.hidden", 1, "/f/.hidden.before-save-1"},
        {"/f/a.b.c.zov3", 1, "/f/a.b.c.before-save-1.zov3"},
        {"room.zov3", 1, "room.before-save-1.zov3"},
        // Cut so that any number still fits the longest name: 255 - 13 - 10 - 5 bytes are left.
        {"/f/" + std::string(250, 'a') + ".zov3", 3, "/f/" + std::string(227, 'a') + ".before-save-3.zov3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept_copy_path(c.path, c.number), c.copy) << c.path;
}

TEST_F(atomic_writer, only_the_copies_the_writes_recorded_are_found_under_any_name_of_the_file) {
    const fs::path file = folder / "room.zov3";
    const fs::path other_name = folder / "den.zov3";
    std::ofstream(file) << old_content;
    fs::create_hard_link(file, other_name);
    // The user's own files that only look like kept copies: another room's, an old one.
    for (const char* name : {"room.before-save-1.zov3", "den.before-save-1.zov3", "room.zov3.~abcde"})
        std::ofstream(folder / name) << "the user's";
    ASSERT_NO_FATAL_FAILURE(killed_write(file, new_content));
    ASSERT_NO_FATAL_FAILURE(killed_write(other_name, new_content));
    const fs::path first = folder / "room.before-save-2.zov3";
    const fs::path second = folder / "den.before-save-2.zov3";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    // The last changed first.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(first, now - std::chrono::hours(1));
    fs::last_write_time(second, now);
    const std::vector<std::string> expected{second.string(), first.string()};
    EXPECT_EQ(kept_copies(file.string()), expected);
    EXPECT_EQ(kept_copies(other_name.string()), expected);
    EXPECT_TRUE(kept_copies((folder / "room.before-save-1.zov3").string()).empty());
    EXPECT_TRUE(kept_copies((folder / "missing" / "room.zov3").string()).empty());
    // A copy the user removed is no longer found, and its record goes.
    fs::remove(first);
    EXPECT_EQ(kept_copies(file.string()), std::vector<std::string>{second.string()});
    EXPECT_EQ(kept_copy_records().size(), 1u);
    // Without a record nothing is a kept copy.
    set_kept_copy_record_folder((folder / "none").string());
    EXPECT_TRUE(kept_copies(file.string()).empty());
}

} // namespace
} // namespace zov
