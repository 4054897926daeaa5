#include "qml_cpp/shell/file_controller.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qml_cpp/shell/tests/wait_until.h"
#include "tests/support/core/held_read.h"

namespace zov3_qml_cpp {
namespace {

using zov::testing::held_read;
using zov::testing::wait_until;

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Whether the window's thread answers: a timer set now fires while the caller waits.
bool window_answers() {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    return wait_until([&] { return fired; });
}

// A named pipe at `path`: a read of it waits in open() until a writer comes, as a disk that stops
// answering. give() is the writer: once the read waits, it hands `text` over and ends the file.
class pipe_file {
public:
    explicit pipe_file(const QString& path) : path_(QFile::encodeName(path)) {
        EXPECT_EQ(::mkfifo(path_.constData(), 0600), 0);
    }
    // False when no read came to the pipe.
    bool give(const QByteArray& text) {
        int fd = -1;
        // Opens once a reader waits in open(); before then there is none (ENXIO).
        if (!wait_until([&] {
                if (fd < 0)
                    fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                return fd >= 0;
            }))
            return false;
        const bool whole = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
        ::close(fd);
        return whole;
    }

private:
    QByteArray path_;
};

// How many threads of the program's reads are alive.
int readers_alive() {
    int alive = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "zov-reader")
            ++alive;
    }
    return alive;
}

struct file_controller_fixture : ::testing::Test {
    QTemporaryDir config;
    file_controller files{nullptr, config.path()};

    file_controller::listing listed() {
        std::optional<file_controller::listing> told;
        files.list_files([&told](file_controller::listing names) { told = std::move(names); });
        EXPECT_TRUE(wait_until([&] { return told.has_value(); }));
        return told.value_or(std::nullopt);
    }

    std::optional<bool> removed(const QString& name) {
        std::optional<bool> told;
        files.remove_file(name, [&told](bool gone) { told = gone; });
        EXPECT_TRUE(wait_until([&] { return told.has_value(); }));
        return told;
    }
};

// The folders are made by the first download into them (the download controller's tests), never on
// the window's thread as the program starts.
TEST_F(file_controller_fixture, NamesTheFoldersInTheConfigurationFolderWithoutTouchingTheDisk) {
    EXPECT_EQ(files.directory, config.path() + "/calibration_files");
    EXPECT_EQ(files.temporary_directory, config.path() + "/temp");
    EXPECT_FALSE(QFileInfo::exists(files.directory));
    EXPECT_FALSE(QFileInfo::exists(files.temporary_directory));
}

TEST_F(file_controller_fixture, ListsNonEmptyCalFilesByTheirNamesWithEveryCalRemoved) {
    write(files.directory + "/123.cal", "x");
    write(files.directory + "/456.cal", "");
    write(files.directory + "/789.CAL", "x");
    write(files.directory + "/notes.txt", "x");
    write(files.directory + "/1.cal.cal", "x");
    auto names = listed();
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<QString>{"1", "123"}));
}

// A folder not made yet holds no file; one that cannot be read is not said to be empty.
TEST_F(file_controller_fixture, AMissingFolderListsNothingAndAnUnreadableOneFails) {
    EXPECT_EQ(listed(), std::vector<QString>{});
    write(files.directory, "not a folder");
    EXPECT_EQ(listed(), std::nullopt);
}

TEST_F(file_controller_fixture, NamesTheFileOfASerialNumberInsideTheFolderOnly) {
    EXPECT_EQ(files.file_path("123"), config.path() + "/calibration_files/123.cal");
    for (const char* name : {"../123", "../../etc/x", "a/b", "/tmp/x", ""})
        EXPECT_TRUE(files.file_path(name).isEmpty()) << name;
}

TEST_F(file_controller_fixture, RemovesOnlyTheFileOfASerialNumberAndSaysWhenItCannot) {
    write(files.directory + "/123.cal", "x");
    write(files.directory + "/456.cal", "x");
    write(config.path() + "/123.cal", "x");
    EXPECT_EQ(removed("123"), true);
    EXPECT_FALSE(QFile::exists(files.directory + "/123.cal"));
    EXPECT_TRUE(QFile::exists(files.directory + "/456.cal"));
    EXPECT_TRUE(QFile::exists(config.path() + "/123.cal"));
    // Gone already: gone.
    EXPECT_EQ(removed("123"), true);
    EXPECT_EQ(removed("../123"), false);
    EXPECT_TRUE(QFile::exists(config.path() + "/123.cal"));
    // A folder in the file's place is not removed.
    write(files.directory + "/789.cal/inside", "x");
    EXPECT_EQ(removed("789"), false);
    EXPECT_TRUE(QFile::exists(files.directory + "/789.cal/inside"));
}

TEST_F(file_controller_fixture, ReadsATextFileWithItsLinesJoined) {
    const QString path = files.temporary_directory + "/version.json";
    write(path, "1.11\n3\n");
    EXPECT_EQ(file_controller::read_file(path), "1.113");
    EXPECT_EQ(file_controller::read_file(path + ".missing"), "");
    std::optional<QString> told;
    files.read_text(path, [&told](QString text) { told = text; });
    ASSERT_TRUE(wait_until([&] { return told.has_value(); }));
    EXPECT_EQ(*told, "1.113");
}

// A read that waits on its disk holds neither the window nor another read nor the folder's listing,
// and its text is told once the disk answers.
TEST_F(file_controller_fixture, AReadThatHangsHoldsNothingElseAndIsToldWhenItEnds) {
    QDir().mkpath(files.temporary_directory);
    const QString stuck = files.temporary_directory + "/version.json";
    pipe_file pipe(stuck);
    write(files.temporary_directory + "/other.json", "1.12");
    write(files.directory + "/123.cal", "x");

    std::optional<QString> stuck_text;
    files.read_text(stuck, [&stuck_text](QString text) { stuck_text = text; });
    std::optional<QString> other_text;
    files.read_text(files.temporary_directory + "/other.json",
                    [&other_text](QString text) { other_text = text; });
    ASSERT_TRUE(wait_until([&] { return other_text.has_value(); }));
    EXPECT_EQ(*other_text, "1.12");
    EXPECT_EQ(listed(), std::vector<QString>{"123"});
    EXPECT_TRUE(window_answers());
    EXPECT_FALSE(stuck_text.has_value());

    ASSERT_TRUE(pipe.give("1.13\n"));
    ASSERT_TRUE(wait_until([&] { return stuck_text.has_value(); }));
    EXPECT_EQ(*stuck_text, "1.13");
}

// The listing and the removal held where they touch the disk: nothing is told meanwhile, the
// window answers, and each is told as it ends.
TEST_F(file_controller_fixture, AHeldListingOrRemovalIsToldOnlyOnceItEnds) {
    write(files.directory + "/123.cal", "x");
    {
        held_read hold("calibration_files");
        std::optional<file_controller::listing> told;
        files.list_files([&told](file_controller::listing names) { told = std::move(names); });
        ASSERT_TRUE(hold.wait_held());
        EXPECT_TRUE(window_answers());
        EXPECT_FALSE(told.has_value());
        hold.release();
        ASSERT_TRUE(wait_until([&] { return told.has_value(); }));
        EXPECT_EQ(*told, std::vector<QString>{"123"});
    }
    held_read hold("123.cal");
    std::optional<bool> told;
    files.remove_file("123", [&told](bool gone) { told = gone; });
    ASSERT_TRUE(hold.wait_held());
    EXPECT_TRUE(window_answers());
    EXPECT_FALSE(told.has_value());
    EXPECT_TRUE(QFile::exists(files.directory + "/123.cal"));
    hold.release();
    ASSERT_TRUE(wait_until([&] { return told.has_value(); }));
    EXPECT_EQ(told, true);
    EXPECT_FALSE(QFile::exists(files.directory + "/123.cal"));
}

// The controller goes while its read still waits on the disk: it does not wait for the read, and the
// read, once the disk answers, tells nobody.
TEST_F(file_controller_fixture, TheControllerGoesWithoutWaitingForAReadThatHangs) {
    QDir().mkpath(files.temporary_directory);
    const QString stuck = files.temporary_directory + "/version.json";
    pipe_file pipe(stuck);
    bool told = false;
    auto going = std::make_unique<file_controller>(nullptr, config.path());
    going->read_text(stuck, [&told](QString) { told = true; });
    going.reset();
    ASSERT_TRUE(pipe.give("1.13\n"));
    // The read's thread ends, having posted to the closed gate.
    ASSERT_TRUE(wait_until([] { return readers_alive() == 0; }));
    EXPECT_TRUE(window_answers());
    EXPECT_FALSE(told);
}

} // namespace
} // namespace zov3_qml_cpp
