// What the end of the program waits for among the writes still running: a report the user asked
// for, within the end's bound; not a download, which is fetched again when next needed.

#include <chrono>
#include <string>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/piecewise_file.h"
#include "qml_cpp/back_end/back_end.h"
#include "tests/support/core/held_write.h"

namespace zov3_qml_cpp {
namespace {

using namespace std::chrono_literals;

TEST(kept_writes, the_end_waits_for_a_report_within_its_bound_and_never_for_a_download) {
    QTemporaryDir folder;
    back_end::options options;
    options.configuration_folder = folder.path().toStdString();
    back_end b(options);
    struct written_case {
        const char* name;
        zov::write_kind kind;
        bool kept;
    };
    for (const written_case c : {written_case{"report.pdf", zov::write_kind::report, true},
                                 written_case{"version.json", zov::write_kind::download, false}}) {
        SCOPED_TRACE(c.name);
        const std::string path =
            QFile::encodeName(folder.filePath(QString::fromLatin1(c.name))).toStdString();
        {
            zov::testing::held_write hold(zov::write_step::synced, c.name);
            zov::piecewise_file file(path, c.kind);
            file.write("written whole");
            file.commit({});
            ASSERT_TRUE(hold.wait_held());
            // Held: a kept write is waited for only until the deadline, and named as still running.
            EXPECT_EQ(b.wait_for_kept_work(std::chrono::steady_clock::now() + 200ms), !c.kept);
            EXPECT_TRUE(b.writes_in_flight());
        }
        // The disk answers: the report is written within the end's wait.
        ASSERT_TRUE(b.wait_for_kept_work(std::chrono::steady_clock::now() + 60s));
        ASSERT_TRUE(zov::file_writer::shared().wait_for(60s));
        QFile written(QFile::decodeName(path.c_str()));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), "written whole");
    }
}

} // namespace
} // namespace zov3_qml_cpp
