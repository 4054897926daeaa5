#include <string>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/data/qreceived_log.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

QString row_at(const qreceived_log& log, int row) {
    return log.data(log.index(row), qreceived_log::text_role).toString();
}

TEST(ReceivedLog, SplitsRowsAtLineFeedsAndAtTheRowLengthAndGivesBackTheTextAsItCame) {
    zov::testing::qt_message_log messages;
    qreceived_log log;
    QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::Warning);
    log.append(u"Z1VOL-30;");
    log.append(u"Z1MUT0;\nPW");
    log.append(u"ON;\n\nX");
    EXPECT_EQ(log.rowCount(), 4);
    EXPECT_EQ(row_at(log, 0), QStringLiteral("Z1VOL-30;Z1MUT0;"));
    EXPECT_EQ(row_at(log, 1), QStringLiteral("PWON;"));
    EXPECT_EQ(row_at(log, 2), QString());
    EXPECT_EQ(row_at(log, 3), QStringLiteral("X"));
    EXPECT_EQ(log.text(), QStringLiteral("Z1VOL-30;Z1MUT0;\nPWON;\n\nX"));
    EXPECT_EQ(log.tail(), log.text());

    // Text without line feeds still comes in rows a view can lay out one at a time.
    log.clear();
    const QString unbroken =
        QString(qreceived_log::max_row_length * 4, QLatin1Char('a')) + QStringLiteral("end");
    log.append(unbroken);
    EXPECT_EQ(log.rowCount(), 5);
    EXPECT_EQ(log.text(), unbroken);
    EXPECT_EQ(log.tail(), unbroken.right(qreceived_log::tail_length));
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('\n').toStdString();
}

// A burst far larger than the log: each piece changes only the rows it
// touches (no reset, no relayout of the whole), the log stays bounded and
// holds the newest text, the last reply included.
TEST(ReceivedLog, ABurstTouchesOnlyTheRowsEachPieceAddsAndKeepsTheNewest) {
    qreceived_log log;
    QSignalSpy resets(&log, &QAbstractItemModel::modelReset);
    int layouts = 0;
    QObject::connect(&log, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
    int touched = 0;
    auto count = [&](const QModelIndex&, int first, int last) { touched += last - first + 1; };
    QObject::connect(&log, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(&log, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(&log, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { touched += b.row() - a.row() + 1; });

    constexpr int piece_size = 1024;
    int line = 0;
    QString piece;
    for (int total = 0; total < 512 * 1024; total += piece_size) {
        piece.clear();
        while (piece.size() < piece_size)
            piece += QStringLiteral("line %1;\n").arg(line++, 6, 10, QLatin1Char('0'));
        touched = 0;
        log.append(piece);
        const int rows = piece.count(QLatin1Char('\n'));
        // Rows added, as many dropped from the front, and the open row extended.
        EXPECT_LE(touched, 2 * rows + 1) << "piece at " << total;
        EXPECT_LE(log.rowCount(), qreceived_log::max_rows);
    }
    log.append(u"Z1MUT0;");
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(log.rowCount(), qreceived_log::max_rows);
    EXPECT_TRUE(log.tail().endsWith(QStringLiteral("Z1MUT0;")));
    EXPECT_EQ(row_at(log, log.rowCount() - 1), QStringLiteral("Z1MUT0;"));
    EXPECT_EQ(row_at(log, log.rowCount() - 2),
              QStringLiteral("line %1;").arg(line - 1, 6, 10, QLatin1Char('0')));

    // One piece longer than the whole log keeps its end only.
    const QString flood = QString(qreceived_log::max_rows * 3, QLatin1Char('\n')) + QStringLiteral("END;");
    log.append(flood);
    EXPECT_EQ(log.rowCount(), qreceived_log::max_rows);
    EXPECT_EQ(row_at(log, log.rowCount() - 1), QStringLiteral("END;"));
}

} // namespace
} // namespace zov3_qml_cpp
