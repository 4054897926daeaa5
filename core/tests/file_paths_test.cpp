#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/file_paths.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder whose name holds Cyrillic and CJK characters.
class FilePaths : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = (fs::temp_directory_path() / (std::string("zov_Пользователь_用户_") + info->name())).string();
        fs::remove_all(fs::path(dir_));
        fs::create_directories(fs::path(dir_));
    }
    void TearDown() override { fs::remove_all(fs::path(dir_)); }

    std::string dir_;
};

TEST_F(FilePaths, CreateReopenTruncateRemoveUnderNonLatinFolder) {
    const std::string file = dir_ + "/файл_文件.zov3";
    {
        auto out = zov::open_ofstream_utf8(file);
        ASSERT_TRUE(out.is_open());
        out << "first contents";
    }
    EXPECT_TRUE(zov::mini_pals::file_exists(file));
    EXPECT_TRUE(zov::mini_pals::file_exists(dir_));
    {
        auto in = zov::open_ifstream_utf8(file);
        ASSERT_TRUE(in.is_open());
        std::string word;
        in >> word;
        EXPECT_EQ(word, "first");
    }
    {
        auto out = zov::open_ofstream_utf8(file); // truncates
        ASSERT_TRUE(out.is_open());
    }
    EXPECT_EQ(fs::file_size(zov::mini_pals::utf8_to_path(file)), 0u);
    {
        auto in = zov::open_ifstream_utf8_mode(file, std::ios::binary | std::ios::ate);
        ASSERT_TRUE(in.is_open());
        EXPECT_EQ(in.tellg(), std::streampos(0));
    }
    EXPECT_TRUE(zov::mini_pals::remove_file(file));
    EXPECT_FALSE(zov::mini_pals::file_exists(file));
    EXPECT_FALSE(zov::mini_pals::remove_file(file));
    EXPECT_FALSE(zov::mini_pals::remove_file(dir_)); // a folder is not a file
    EXPECT_TRUE(zov::mini_pals::file_exists(dir_));
}

TEST_F(FilePaths, MissingFileGivesFailedStream) {
    auto in = zov::open_ifstream_utf8(dir_ + "/нет.txt");
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
}

TEST_F(FilePaths, StreamsAreCloseOnExec) {
    const std::string file = dir_ + "/cloexec.txt";
    auto out = zov::open_ofstream_utf8(file);
    ASSERT_TRUE(out.is_open());
    // The newest descriptor belongs to the stream; check every open one above stderr.
    bool found = false;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = fs::read_symlink(entry.path(), ec);
        if (!ec && target == fs::path(file)) {
            const int fd = std::stoi(entry.path().filename().string());
            EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FilePaths, MalformedUtf8IsRefused) {
    for (const std::string& bad :
         {std::string("\xC3\x28"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
          std::string("\xF4\x90\x80\x80"), std::string("\xE2\x82"), std::string("\x80")}) {
        const std::string path = dir_ + "/" + bad;
        EXPECT_FALSE(zov::open_ofstream_utf8(path).is_open());
        EXPECT_FALSE(zov::open_ifstream_utf8(path).is_open());
        EXPECT_FALSE(zov::open_ifstream_utf8_mode(path, std::ios::binary).is_open());
        for (auto* fn : {+[](const std::string& p) { (void)zov::mini_pals::utf8_to_path(p); },
                         +[](const std::string& p) { (void)zov::mini_pals::file_exists(p); },
                         +[](const std::string& p) { (void)zov::mini_pals::remove_file(p); }}) {
            try {
                fn(path);
                ADD_FAILURE() << "accepted a malformed path";
            } catch (const std::system_error& e) {
                EXPECT_EQ(e.code(), std::errc::illegal_byte_sequence);
            }
        }
        std::wstring wide = L"left over";
        EXPECT_FALSE(zov::utf8_to_wide(bad.data(), bad.size(), wide));
    }
    EXPECT_TRUE(fs::is_empty(fs::path(dir_))); // nothing was created
}

TEST(Utf8ToWide, CodePointsWithTerminator) {
    const std::string text = "aЖ用😀";
    std::wstring wide;
    ASSERT_TRUE(zov::utf8_to_wide(text.data(), text.size(), wide));
    EXPECT_EQ(wide, (std::wstring{L'a', wchar_t(0x416), wchar_t(0x7528), wchar_t(0x1F600), L'\0'}));
    ASSERT_TRUE(zov::utf8_to_wide("", 0, wide));
    EXPECT_TRUE(wide.empty());
}

} // namespace
