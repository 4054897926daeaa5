// The installed program as its own process: offscreen, with empty user
// folders of its own, it shows its first window and, asked by the system to
// end (SIGTERM), ends in order with exit code 0 and no sanitizer report.
// Without a renderer asked for and without a display, where no OpenGL context
// can be made, it falls back to the software renderer instead of aborting.
// A second start on the same folders while the first runs says that the
// program is already running, touches none of the first one's files and ends
// the same way; so it does for an ordinary user whose settings folder holds
// the lock that a run as root left. A data folder that cannot be written (a
// file in its place, which stops root too) is told once, and the program runs.
// No download service named is no error at start.

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "tests/support/app/program_driver.h"

namespace zov3_app {
namespace {

struct launch_case {
    const char* name;
    bool first_launch;
    const char* shown;          // the line that tells the first window is up
    bool software_asked = true; // QT_QUICK_BACKEND=software; else no renderer is named and no display is set
    bool second_start = false;  // a second start on the same folders while the first shows its window
    // Both starts as an ordinary user, whose settings folder holds the lock a run as root left.
    bool ordinary_user = false;
};

// Gives the folder and everything in it to `uid`.
bool give_to(const QString& folder, uid_t uid) {
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    bool all = ::lchown(QFile::encodeName(folder).constData(), uid, uid) == 0;
    while (it.hasNext())
        all = ::lchown(QFile::encodeName(it.next()).constData(), uid, uid) == 0 && all;
    return all;
}

// Waits until the program's stderr, gathered in `output`, holds `expected`.
bool wait_output(QProcess& program, QByteArray& output, const QByteArray& expected) {
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(expected) && program.state() == QProcess::Running && waited.elapsed() < 60000) {
        program.waitForReadyRead(1000);
        output += program.readAllStandardError();
    }
    return output.contains(expected);
}

// Asks the program to end (SIGTERM) and checks that it ends in order.
void expect_orderly_end(QProcess& program, QByteArray& output) {
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    output += program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains("Sanitizer")) << output.toStdString();
}

class program_process : public ::testing::TestWithParam<launch_case> {};

TEST_P(program_process, ends_with_exit_code_0_when_the_system_asks) {
    const launch_case& c = GetParam();
    if (c.ordinary_user && ::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a lock of another user and start the program as one";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral("config"));
    if (!c.first_launch) {
        // A later launch in demonstration mode.
        const QString folder = config + QStringLiteral("/ZOV Solvane");
        ASSERT_TRUE(QDir().mkpath(folder));
        zov::app_settings_controller settings(folder.toStdString());
        zov::app_settings& stored = settings.load();
        stored.is_first_time_launch = false;
        stored.is_demo_mode = true;
        settings.save();
        // Written off this thread: on the disk before the program reads it.
        zov::file_writer::shared().wait_for(std::chrono::seconds(30));
    }
    QFile suppressions(home.filePath(QStringLiteral("lsan.supp")));
    ASSERT_TRUE(suppressions.open(QIODevice::WriteOnly));
    suppressions.write(zov::testing::program_leak_suppressions());
    suppressions.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (c.software_asked) {
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    } else {
        for (const char* name : {"QT_QUICK_BACKEND", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions='%1':print_suppressions=0").arg(suppressions.fileName()));
    environment.remove(QStringLiteral("ZOV_DOWNLOAD_HOST"));
    QString command = QStringLiteral(ZOV_PROGRAM);
    QStringList arguments;
    if (c.ordinary_user) {
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), home.path());
        ASSERT_TRUE(give_to(home.path(), 65534));
        QFile lock(config + QStringLiteral("/ZOV Solvane/instance.lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_TRUE(lock.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), command};
        command = QStringLiteral("setpriv");
    }
    program.setProcessEnvironment(environment);
    program.start(command, arguments);
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();

    QByteArray output;
    ASSERT_TRUE(wait_output(program, output, QByteArray("Showing ") + c.shown)) << output.toStdString();

    if (c.second_start) {
        const QString folder = config + QStringLiteral("/ZOV Solvane");
        const auto listing = [&] {
            QStringList files;
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
                files << file.fileName() + QString::number(file.size()) +
                             file.lastModified().toString(Qt::ISODateWithMs);
            return files;
        };
        const QStringList before = listing();
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(command, arguments);
        ASSERT_TRUE(second.waitForStarted(30000)) << second.errorString().toStdString();
        QByteArray told;
        ASSERT_TRUE(wait_output(second, told, "Showing that the program is already running"))
            << told.toStdString();
        ASSERT_NO_FATAL_FAILURE(expect_orderly_end(second, told));
        EXPECT_EQ(listing(), before);
        ASSERT_TRUE(wait_output(program, output, "Another start of the program on the same settings"))
            << output.toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(expect_orderly_end(program, output));
    EXPECT_TRUE(output.contains("Quit requested by signal 15")) << output.toStdString();
    EXPECT_TRUE(QFile::exists(config + QStringLiteral("/ZOV Solvane/app_settings.json")));
    EXPECT_EQ(output.contains("drawn by the software renderer"), !c.software_asked) << output.toStdString();
    // No download service is named: the update check at start has nowhere to look, which is no error.
    QStringList errors;
    for (const QByteArray& line : output.split('\n'))
        if (line.contains("ERROR") || line.contains("download address"))
            errors << QString::fromUtf8(line);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Launches, program_process,
                         ::testing::Values(launch_case{"first", true, "the language selection"},
                                           launch_case{"later", false, "the release notes"},
                                           launch_case{"without_opengl", false, "the release notes", false},
                                           launch_case{"second_start", false, "the release notes", true,
                                                       true},
                                           launch_case{"second_start_of_an_ordinary_user_with_roots_lock",
                                                       false, "the release notes", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(program_folders, a_data_folder_that_cannot_be_written_is_told_once_and_the_program_runs) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("data"))));
    const QString data = home.filePath(QStringLiteral("data/ZOV Solvane"));
    QFile in_its_place(data);
    ASSERT_TRUE(in_its_place.open(QIODevice::WriteOnly));
    in_its_place.close();
    zov::testing::program_options options;
    options.home = home.path();
    zov::testing::program_driver program(QStringLiteral("unwritable_data"), options);
    ASSERT_TRUE(program.connected());
    ASSERT_TRUE(program.click(QStringLiteral("releaseNotesClose")));
    ASSERT_TRUE(program.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                      QStringLiteral("Log not written")));
    const QString message =
        program.property(QStringLiteral("promptMessage"), QStringLiteral("text")).toString();
    EXPECT_TRUE(message.contains(data)) << message.toStdString();
    ASSERT_TRUE(program.click(QStringLiteral("promptPrimary")));
    ASSERT_TRUE(program.wait_for(QStringLiteral("startButton")));
    EXPECT_FALSE(program.property(QStringLiteral("prompt"), QStringLiteral("visible")).toBool());
    EXPECT_EQ(program.quit(), 0);
    EXPECT_EQ(program.log().count("told the user"), 1);
    EXPECT_TRUE(QFileInfo(data).isFile());
}

} // namespace
} // namespace zov3_app
