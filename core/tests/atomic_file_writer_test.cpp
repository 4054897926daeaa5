// Whole-file replacement through a temporary file and a rename, written where
// and as the user's file is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <csignal>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/atomic_file_writer.h"
#include "tests/support/core/file_size_limit.h"
#include "tests/support/core/test_data_folder.h"

namespace zov {
namespace {

namespace fs = std::filesystem;
using testing::read_text;

struct atomic_writer : ::testing::Test {
    fs::path folder = fs::path(testing::test_data_folder()) / "atomic";
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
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

TEST(atomic_writer_folders, a_file_that_cannot_be_replaced_as_it_is_is_written_in_place) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        mode_t folder_mode;
        bool writers_file; // else root's, which the writer may write but cannot give away
    } cases[] = {
        {"a folder that takes no new file", 0555, true},
        {"a file of another owner", 0755, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.writers_file && !root)
            continue; // only root can make a file of another owner
        std::string made = (fs::temp_directory_path() / "zov-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(made.data()), nullptr);
        const fs::path folder = made;
        const fs::path file = folder / "room.zov3";
        std::ofstream(file) << "the old content, longer than the new";
        if (root) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            if (c.writers_file)
                ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        ::chmod(file.c_str(), c.writers_file ? 0644 : 0666);
        ::chmod(folder.c_str(), c.folder_mode);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        const int result = as_ordinary_user([&] {
            std::error_code error;
            // The folder refuses a new file, or takes it.
            const bool made_new = write_file_atomically((folder / "new.zov3").string(), "x", error);
            if (made_new != (c.folder_mode != 0555) || (!made_new && error != std::errc::permission_denied))
                return 1;
            ::unlink((folder / "new.zov3").c_str());
            return write_file_atomically(file.string(), "new content", error) ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(read_text(file), "new content");
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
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

} // namespace
} // namespace zov
