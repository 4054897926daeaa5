// Before Qt, whose "slots" keyword this header uses as a name.
#include "tests/support/pals/loopback_transports.h"

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/handed_files.h"
#include "app/start_up.h"

namespace zov3_app {
namespace {

// A start's own file and those handed over before its back end serves them (during the release
// notes, the first-start windows) are all opened, the own one first; one handed later follows them.
TEST(handed_files, files_handed_before_the_back_end_serves_open_after_the_starts_own_in_order) {
    QTemporaryDir folder;
    zov::app_settings_controller settings(folder.path().toStdString());
    settings.load().is_first_time_launch = false;
    settings.save();
    const auto path = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };

    handed_files files;
    files.hand(QFile::encodeName(path("first handed.zov3")).toStdString());
    files.hand(QFile::encodeName(path("second handed.zov3")).toStdString());
    EXPECT_EQ(files.waiting(), 2U);
    const std::unique_ptr<zov3_qml_cpp::back_end> back_end =
        make_back_end(settings, zov::testing::loopback_transports());
    files.serve(back_end.get(), QFile::encodeName(path("own.zov3")).toStdString());
    EXPECT_EQ(files.waiting(), 0U);
    files.hand(QFile::encodeName(path("handed later.zov3")).toStdString());
    EXPECT_EQ(files.waiting(), 0U);

    // None of them exists: each is said to be unreadable, in turn.
    zov3_qml_cpp::qprompt& prompt = *back_end->prompt_object();
    for (const char* name : {"own.zov3", "first handed.zov3", "second handed.zov3", "handed later.zov3"}) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return prompt.active() && prompt.title() == QStringLiteral("File Corrupted") &&
                       prompt.message().contains(path(name));
            },
            60000))
            << name << ": " << prompt.title().toStdString() << " " << prompt.message().toStdString();
        prompt.primary_button()->invoke_action();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return back_end->handed_waiting() == 0 && !prompt.active(); }, 60000));
    files.serve(nullptr, {});
}

} // namespace
} // namespace zov3_app
