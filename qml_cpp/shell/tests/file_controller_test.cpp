#include "qml_cpp/shell/file_controller.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zov3_qml_cpp {
namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct file_controller_fixture : ::testing::Test {
    QTemporaryDir config;
    file_controller files{nullptr, config.path()};
};

TEST_F(file_controller_fixture, CreatesTheCalibrationAndTemporaryFoldersInTheConfigurationFolder) {
    EXPECT_EQ(files.directory, config.path() + "/calibration_files");
    EXPECT_EQ(files.temporary_directory, config.path() + "/temp");
    EXPECT_TRUE(QDir(files.directory).exists());
    EXPECT_TRUE(QDir(files.temporary_directory).exists());
}

TEST_F(file_controller_fixture, ListsNonEmptyCalFilesByTheirNamesWithEveryCalRemoved) {
    write(files.directory + "/123.cal", "x");
    write(files.directory + "/456.cal", "");
    write(files.directory + "/789.CAL", "x");
    write(files.directory + "/notes.txt", "x");
    write(files.directory + "/1.cal.cal", "x");
    auto names = files.list_files();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{"1", "123"}));
}

TEST_F(file_controller_fixture, NamesTheFileOfASerialNumberInsideTheFolderOnly) {
    EXPECT_EQ(files.file_path("123"), config.path() + "/calibration_files/123.cal");
    for (const char* name : {"../123", "../../etc/x", "a/b", "/tmp/x", ""})
        EXPECT_TRUE(files.file_path(name).isEmpty()) << name;
}

TEST_F(file_controller_fixture, ReadsATextFileWithItsLinesJoined) {
    const QString path = files.temporary_directory + "/version.json";
    write(path, "1.11\n3\n");
    EXPECT_EQ(file_controller::read_file(path), "1.113");
    EXPECT_EQ(file_controller::read_file(path + ".missing"), "");
}

} // namespace
} // namespace zov3_qml_cpp
