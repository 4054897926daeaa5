// Whole-file replacement through a temporary file and a rename.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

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

TEST_F(atomic_writer, a_link_at_the_path_is_replaced_not_followed) {
    const fs::path elsewhere = folder / "elsewhere.txt";
    std::ofstream(elsewhere) << "keep me";
    fs::create_symlink(elsewhere, folder / "state.json");
    ASSERT_TRUE(write_file_atomically((folder / "state.json").string(), "new"));
    EXPECT_EQ(read_text(elsewhere), "keep me");
    EXPECT_FALSE(fs::is_symlink(folder / "state.json"));
    EXPECT_EQ(read_text(folder / "state.json"), "new");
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
