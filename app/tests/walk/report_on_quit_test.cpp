// A report being written when the program is told to end, in the real program
// under the sanitizers: by the system (SIGTERM) at several moments of the
// export, and by the window's close button answered "No". The program ends
// cleanly, and the report's path holds the earlier report or the whole new
// one, with nothing beside it.

#include <chrono>

#include <QThread>
#include <gtest/gtest.h>

#include "tests/support/app/program_driver.h"
#include "tests/support/app/report_steps.h"

namespace zov3_app {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;
using zov::testing::program_options;

using report_steps::started_on_a_document;

class report_on_quit : public ::testing::TestWithParam<int> {};

TEST_P(report_on_quit, a_signal_while_a_report_is_written_ends_the_program_with_a_whole_report) {
    started_on_a_document run(QStringLiteral("report_on_signal_%1ms").arg(GetParam()));
    ASSERT_FALSE(run.earlier.isEmpty());
    ASSERT_TRUE(run.to_the_review());
    ASSERT_TRUE(run.start_export());
    QThread::msleep(static_cast<unsigned long>(GetParam()));
    EXPECT_EQ(run.program->quit(), 0);
    run.program.reset(); // its faults (sanitizer reports, QML warnings) are checked here
    run.expect_a_whole_report();
}

INSTANTIATE_TEST_SUITE_P(at, report_on_quit, ::testing::Values(0, 1200, 2500));

TEST(report_on_close, the_close_button_answered_no_while_a_report_is_written_ends_with_a_whole_report) {
    started_on_a_document run(QStringLiteral("report_on_close"));
    ASSERT_TRUE(run.to_the_review());
    ASSERT_TRUE(run.start_export());
    QThread::msleep(1200);
    program_driver& p = *run.program;
    ASSERT_TRUE(p.close_window(QStringLiteral("mainWindow")));
    ASSERT_TRUE(p.wait_property(QStringLiteral("promptTitle"), QStringLiteral("text"),
                                QStringLiteral("Closing Application")));
    ASSERT_TRUE(p.click(QStringLiteral("promptSecondary")));
    EXPECT_TRUE(p.wait_until(
        QStringLiteral("the program's end"), [&p] { return !p.running(); }, 60s));
    EXPECT_EQ(p.exit_code(), 0);
    run.program.reset();
    run.expect_a_whole_report();
}

} // namespace
} // namespace zov3_app
