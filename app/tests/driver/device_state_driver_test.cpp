// What an upload leaves on a simulated device outlives the program's end, on a disk as fast as it
// comes and on a slow one (each step of a write into the data folder takes 400 ms): the device holds
// it at the next start whichever way the program ended (Quit, the system's request to end, either
// with the receiver still connected or after Home let it go), and no temporary file is left beside
// its state file.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "tests/support/app/driver_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;

QJsonObject receiver_state(const QString& data) {
    QFile file(data + QStringLiteral("/VLT_jc_demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList leftovers(const QString& data) {
    QStringList found;
    for (const QString& name : QDir(data).entryList(QDir::Files | QDir::Hidden))
        if (name.contains(QStringLiteral("VLT_jc_demo")) && name != QLatin1String("VLT_jc_demo.json"))
            found << name;
    return found;
}

// What the program's writer logged about its writes.
QString writer_lines(const QString& data) {
    QFile file(data + QStringLiteral("/ZovLog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("[FILE_WRITER]")) || line.contains(QStringLiteral("VLT_jc_demo")))
            found << line;
    return found.join(QLatin1Char('\n'));
}

struct end_case {
    const char* name;
    bool by_signal;
    int slow_ms; // each step of a write into the data folder; 0: a disk as fast as it comes
    // Home first, which lets the receiver go (its state handed to the writer) while the windows stay.
    bool home_first = false;
};

class device_state_driver : public ::testing::TestWithParam<end_case> {};

TEST_P(device_state_driver, an_upload_to_a_simulated_device_outlives_the_end) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.path() + QStringLiteral("/data/ZOV Solvane");
    ASSERT_TRUE(QDir().mkpath(data));
    program_options options;
    options.home = home.path();
    if (GetParam().slow_ms > 0)
        options.environment.insert(QStringLiteral("ZOV_SLOW_WRITES"),
                                   QString::number(GetParam().slow_ms) + QStringLiteral(":") + data);
    program_driver program(QStringLiteral("device_state_") + QString::fromLatin1(GetParam().name), options);
    ASSERT_TRUE(to_launch(program));
    ASSERT_NO_FATAL_FAILURE(driver_steps::measure_with_the_demo_receiver(program));
    ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Upload Available"), 240s));
    ASSERT_TRUE(program.click(QStringLiteral("Review")));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    ASSERT_NO_FATAL_FAILURE(driver_steps::upload_from_the_review(program));
    ASSERT_TRUE(answer_prompt(program));
    ASSERT_TRUE(program.wait_gone(QStringLiteral("promptTitle")));
    program.screenshot(QStringLiteral("uploaded"));
    // The receiver's connection is still open: the upload reaches its file as the program ends.
    EXPECT_EQ(receiver_state(data).value(QStringLiteral("ZOVUPL")).toString().toStdString(), "");

    if (GetParam().home_first) {
        ASSERT_TRUE(choose_from_menu(program, QStringLiteral("ZOV"), 4)); // About, Preferences, Updates, Home
        ASSERT_TRUE(wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing File")));
        ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        ASSERT_TRUE(program.wait_for(QStringLiteral("startButton"), 60s));
    }
    QElapsedTimer ending;
    ending.start();
    if (GetParam().by_signal) {
        program.request_end();
    } else {
        ASSERT_TRUE(program.key(Qt::Key_Q, Qt::ControlModifier));
        if (!GetParam().home_first) {
            ASSERT_TRUE(
                wait_text(program, QStringLiteral("promptTitle"), QStringLiteral("Closing Application")));
            ASSERT_TRUE(program.click(QStringLiteral("promptSecondary"))); // No
        }
    }
    EXPECT_EQ(program.wait_for_end(48s), 0);
    EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(48s).count());

    const QJsonObject state = receiver_state(data);
    EXPECT_NE(state.value(QStringLiteral("ZOVUPL")).toString().toStdString(), "")
        << "the receiver lost the upload; the writer said:\n"
        << writer_lines(data).toStdString();
    EXPECT_TRUE(leftovers(data).isEmpty()) << leftovers(data).join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ends, device_state_driver,
                         ::testing::Values(end_case{"quit", false, 400}, end_case{"signal", true, 400},
                                           end_case{"quit_fast_disk", false, 0},
                                           end_case{"signal_fast_disk", true, 0},
                                           end_case{"quit_after_home", false, 400, true},
                                           end_case{"signal_after_home", true, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zov3_app
