// A PDF report whose write hangs (the disk held at its flush, as the program's held writes hold
// it): the window goes on answering and shows that it exports; the system's request to end then
// ends the process within the write bound and the clean-up bound, the report's path keeps the
// earlier report whole, and the unfinished report's temporary file is not left beside it.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "tests/support/app/report_steps.h"
#include "tests/support/app/user_steps.h"

namespace zov3_app {
namespace {

using namespace user_steps;
using report_steps::pdf_info;
using report_steps::started_on_a_document;

// The write bound (30 s) and the clean-up bound (3 s), with room for a loaded machine.
constexpr auto end_bound = 33s + 15s;

TEST(report_driver, the_window_answers_while_the_reports_write_hangs_and_a_signal_ends_within_the_bound) {
    program_options options;
    options.environment.insert(QStringLiteral("ZOV_HOLD_WRITE"), QStringLiteral("synced:report.pdf"));
    started_on_a_document run(QStringLiteral("report_write_held"), options);
    ASSERT_FALSE(run.earlier.isEmpty());
    ASSERT_TRUE(run.to_the_review());
    ASSERT_TRUE(run.start_export());
    program_driver& program = *run.program;
    ASSERT_TRUE(program.wait_until(
        "the report's write held",
        [&] { return program.log().contains(QStringLiteral("report.pdf' held at synced")); }, 180s));

    // Every request below is answered by the window's thread while the write hangs.
    EXPECT_TRUE(shown(program, QStringLiteral("exportBusy")));
    EXPECT_FALSE(program.property(QStringLiteral("exportPdf"), QStringLiteral("enabled")).toBool());
    program.screenshot(QStringLiteral("report_write_held"));
    // The review behind the export window still reads as it did.
    EXPECT_TRUE(shown(program, QStringLiteral("summaryHeading")));
    EXPECT_EQ(pdf_info(run.report()), run.earlier);

    QElapsedTimer ending;
    ending.start();
    program.request_end();
    EXPECT_EQ(program.wait_for_end(end_bound), 0) << program.log().toStdString();
    EXPECT_LT(ending.elapsed(), std::chrono::milliseconds(end_bound).count());
    run.program.reset();
    // The write that never ended left the earlier report as it was, and nothing of its own beside it.
    EXPECT_EQ(pdf_info(run.report()), run.earlier);
    const QFileInfo report(run.report());
    const QStringList left = report.dir().entryList({report.fileName() + QStringLiteral(".~*")},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace zov3_app
