// Whole-file replacement through a temporary file and a rename.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "core/atomic_file_writer.h"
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

} // namespace
} // namespace zov
