#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Names the file system gives that are not valid UTF-8 (Latin-1 "é" is the
// byte 0xE9) are used as they are; the program makes no such name itself.
TEST_F(FilePaths, NamesTheSystemGivesAreUsedAsBytesAndNoneIsMade) {
    const std::string folder = dir_ + "/caf\xE9";
    const std::string file = folder + "/salle \xE9t\xE9.zov3";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    {
        // Inside a folder whose name is not text, a new file with a name that is text.
        auto out = zov::open_ofstream_utf8(folder + "/notes.txt");
        EXPECT_TRUE(out.is_open());
    }
    // A new name that is not text is refused; an existing one opens like any other.
    EXPECT_FALSE(zov::open_ofstream_utf8(file).is_open());
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "room", 4), 4);
        ::close(fd);
    }
    EXPECT_TRUE(zov::mini_pals::file_exists(file));
    {
        auto in = zov::open_ifstream_utf8(file);
        ASSERT_TRUE(in.is_open());
        std::string word;
        in >> word;
        EXPECT_EQ(word, "room");
    }
    EXPECT_TRUE(zov::mini_pals::remove_file(file));
    EXPECT_THROW((void)zov::mini_pals::file_exists(file), std::system_error);
}

TEST(ShownPath, EveryByteThatIsNotTextShowsAsTheReplacementCharacter) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"/home/ann/salle \xE9t\xE9.zov3", "/home/ann/salle \uFFFDt\uFFFD.zov3"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},         // already text
        {"\xE9\x80.x", "\uFFFD\uFFFD.x"},       // a cut sequence: one per byte
        {"\xC0\xAF", "\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zov::shown_path(c.bytes), c.shown) << c.bytes;
        EXPECT_TRUE(zov::is_valid_utf8(zov::shown_path(c.bytes)));
    }
}

TEST_F(FilePaths, AShownPathLeadsBackToTheNameOnDisk) {
    const auto make = [](const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    };
    const std::string folder = dir_ + "/caf\xE9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    make(folder + "/salle \xE9t\xE9.zov3");
    make(dir_ + "/twin\xE9.zov3");
    make(dir_ + "/twin\xE8.zov3");
    make(dir_ + "/plain \uFFFD.zov3"); // a name that holds the character itself

    const std::string shown_file = zov::shown_path(folder + "/salle \xE9t\xE9.zov3");
    EXPECT_EQ(zov::resolve_shown_path(shown_file), folder + "/salle \xE9t\xE9.zov3");
    // Nothing or more than one entry shows that way: the shown path as it is.
    for (const std::string& unresolved :
         {dir_ + "/twin\uFFFD.zov3", dir_ + "/gone\uFFFD.zov3", dir_ + "/missing/caf\uFFFD"})
        EXPECT_EQ(zov::resolve_shown_path(unresolved), unresolved);
    // What is there is taken as it is.
    EXPECT_EQ(zov::resolve_shown_path(dir_ + "/plain \uFFFD.zov3"), dir_ + "/plain \uFFFD.zov3");
    EXPECT_EQ(zov::resolve_shown_path(dir_), dir_);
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
