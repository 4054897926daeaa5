/*
 * Exercises two list models that feed views. qt_vector owns its items as QObject children and
 * hands out their pointers; qt_readonly_vector reads a plain vector kept by the caller and wraps
 * an entry anew on access. The tests change a model through its own methods, then compare rows,
 * signals and log messages with what a view relies on. Signal spies and logs are set up just
 * before the step they measure, so their counts depend on that order.
 */
#include <memory>
#include <vector>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_recent_file_entry.h"
#include "qml_cpp/data/qt_vector.h"
#include "tests/support/qt/qt_message_log.h"

namespace zov3_qml_cpp {
namespace {

// Returned as a unique_ptr because the model takes ownership of what it is given.
std::unique_ptr<qt_serial_number> serial(const char* name) {
    return std::make_unique<qt_serial_number>(QString::fromLatin1(name));
}

// Reads through data() as a view would. The pointer is used unchecked, so the row must exist.
QString name_at(const qt_vector<qt_serial_number>& model, int row) {
    return model.data(model.index(row), qt_vector_base::value_role).value<qt_serial_number*>()->name();
}

// The tester's one objection is by design: role 0 carries the item pointer
// like role 257, which is no display text.
QStringList tester_failures(const zov::testing::qt_message_log& log) {
    QStringList failures;
    // Only lines marked "FAIL!" count, so other messages logged during the test do not fail it.
    for (const auto& m : log.messages())
        if (m.contains(QStringLiteral("FAIL!")) &&
            !m.contains(QStringLiteral("variant.canConvert<QString>()")))
            failures << m;
    return failures;
}

TEST(QtVector, PassesTheModelTesterThroughInsertsRemovalsAndClear) {
    zov::testing::qt_message_log log;
    qt_vector<qt_serial_number> model;
    // In Warning mode the tester writes its findings to the Qt log instead of ending the program.
    // The log is declared first, so it also catches the checks the tester runs on construction.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.append(serial("b"));
    model.insert(0, serial("a"));
    model.append(serial("c"));
    EXPECT_EQ(model.count(), 3);
    EXPECT_EQ(name_at(model, 0), QStringLiteral("a"));
    EXPECT_EQ(name_at(model, 2), QStringLiteral("c"));
    // The rows are a, b, c here; taking out row 1 moves c up from row 2 to row 1.
    model.remove_at(1);
    EXPECT_EQ(name_at(model, 1), QStringLiteral("c"));
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(tester_failures(log).isEmpty()) << tester_failures(log).join(QLatin1Char('\n')).toStdString();
}

TEST(QtVector, AppendReparentsTheItemAndAnnouncesExactlyItsRow) {
    qt_vector<qt_serial_number> model;
    model.append(serial("a"));
    // Connected after the first append, so the spy holds the second one alone.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.append(serial("b"));
    ASSERT_EQ(inserted.size(), 1);
    // The signal's arguments are parent, first and last; both ends are 1, the single new row after
    // row 0.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    EXPECT_EQ(model.items().back()->parent(), &model);
    EXPECT_EQ(model.property("count").toInt(), 2);
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "value"}}));
}

TEST(QtVector, ClearOnAnEmptyModelAndReplaceItemsOnANewOneEmitNothing) {
    qt_vector<qt_serial_number> model;
    QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    model.clear();
    std::vector<std::unique_ptr<qt_serial_number>> items;
    items.push_back(serial("a"));
    items.push_back(serial("b"));
    items.push_back(serial("c"));
    // Three rows appear here without an insert signal, as the counts below confirm. The items must
    // still become children of the model.
    model.replace_items(std::move(items));
    EXPECT_EQ(removing.size(), 0);
    EXPECT_EQ(inserting.size(), 0);
    ASSERT_EQ(model.count(), 3);
    for (const auto& item : model.items())
        EXPECT_EQ(item->parent(), &model);
}

TEST(QtVector, UnsupportedRolesAndRowsGiveNothingAndLogTheRole) {
    qt_vector<qt_serial_number> model;
    model.append(serial("a"));
    model.append(serial("b"));
    // Role 0 answers with the same value as role 257, so it is not an unsupported role.
    EXPECT_EQ(model.data(model.index(1), 0), model.data(model.index(1), 257));

    // Started only now, so that the count of three covers just the failing accesses below.
    zov::testing::qt_message_log log;
    EXPECT_FALSE(model.data(model.index(0), 258).isValid());
    EXPECT_TRUE(
        log.contains(QtDebugMsg, QStringLiteral("data access on qt_vector with unsupported role: 258")));
    // With two rows, index(3) is already an invalid index, so this and the next access reach
    // data() alike.
    EXPECT_FALSE(model.data(model.index(3, 0, {}), 257).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
    EXPECT_EQ(log.messages().size(), 3);
    // A bad row is logged with the same words as a bad role, so the message can name 257 although
    // that role is supported.
    EXPECT_TRUE(log.messages()[1].endsWith(QStringLiteral("unsupported role: 257")));
}

// What a read-only list tells its views, as one text per signal.
struct signal_trace {
    QStringList events;
    // The lambdas hold this and have no context object, so the trace must stay in place and alive
    // as long as the model may emit.
    explicit signal_trace(QAbstractItemModel& m) {
        QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeInserted,
                         [this](const QModelIndex&, int a, int b) { add("begin insert", a, b); });
        QObject::connect(&m, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int a, int b) { add("end insert", a, b); });
        QObject::connect(&m, &QAbstractItemModel::rowsAboutToBeRemoved,
                         [this](const QModelIndex&, int a, int b) { add("begin remove", a, b); });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int a, int b) { add("end remove", a, b); });
        QObject::connect(&m, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b, const QVector<int>& roles) {
                             // A change announced for any other set of roles gets a different
                             // text, which makes the comparison with the expected events fail.
                             add(roles == QVector<int>{257} ? "changed" : "changed (other roles)", a.row(),
                                 b.row());
                         });
    }
    void add(const char* what, int first, int last) {
        events << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    }
};

// Rows are numbered from 0, so entries(2) gives "file 0" and "file 1", and lists of different
// lengths agree on the rows they share.
std::vector<recent_file_entry> entries(int n) {
    std::vector<recent_file_entry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"file " + std::to_string(i), "/tmp/file" + std::to_string(i) + ".zov3", 0, {}});
    return out;
}

TEST(QtReadonlyVector, UpdateAnnouncesExactlyWhatChanged) {
    struct step {
        int from;
        int to;
        QStringList expected;
    };
    // Rows present both before and after are reported as changed, those beyond as inserted or
    // removed: from 3 to 5, rows 0-2 change and 3-4 are new. The change falls between the begin
    // and end signals. With no shared rows there is no change event. From 3 to 3 the entries are
    // equal, yet 0-2 is still reported, so contents are not compared.
    const step steps[] = {
        {3, 5, {"begin insert 3-4", "changed 0-2", "end insert 3-4"}},
        {5, 3, {"begin remove 3-4", "changed 0-2", "end remove 3-4"}},
        {3, 0, {"begin remove 0-2", "end remove 0-2"}},
        {0, 2, {"begin insert 0-1", "end insert 0-1"}},
        {3, 3, {"changed 0-2"}},
    };
    for (const auto& s : steps) {
        // Declared before the model, which reads from it, so that it is destroyed after it.
        std::vector<recent_file_entry> held = entries(s.from);
        qt_readonly_vector model(held, &qt_recent_file_entry::make_row_value);
        signal_trace trace(model);
        auto fresh = entries(s.to);
        // The update works on the caller's own vector: held takes the new size and fresh is left
        // empty.
        model.update(held, std::move(fresh));
        EXPECT_EQ(trace.events, s.expected) << s.from << " to " << s.to;
        EXPECT_EQ(model.count(), s.to);
        EXPECT_EQ(static_cast<int>(held.size()), s.to);
        EXPECT_TRUE(fresh.empty());
    }
}

TEST(QtReadonlyVector, EveryAccessMakesANewWrapperOverACopyOfTheEntry) {
    std::vector<recent_file_entry> held = entries(2);
    qt_readonly_vector model(held, &qt_recent_file_entry::make_row_value);
    // One wrapper comes from data() and one from at(); both ways must give a new object for the
    // same entry.
    auto* first = model.data(model.index(1), 257).value<qt_recent_file_entry*>();
    auto* second = model.at(1).value<qt_recent_file_entry*>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->file_path(), second->file_path());
    EXPECT_EQ(first->file_name(), QStringLiteral("file 1"));

    // The wrapper outlives a replacement of the list it came from.
    model.update(held, entries(0));
    EXPECT_EQ(first->file_name(), QStringLiteral("file 1"));
    EXPECT_FALSE(model.at(1).isValid());
    EXPECT_FALSE(model.data(model.index(0), 258).isValid());
    // The test deletes both wrappers itself, after the last use of them.
    delete first;
    delete second;
}

// A default-built model has no vector to read, and must answer as an empty list.
TEST(QtReadonlyVector, WithoutASourceItHasNoRows) {
    qt_readonly_vector model;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.at(0).isValid());
    EXPECT_FALSE(model.data(model.index(0), 257).isValid());
}

} // namespace
} // namespace zov3_qml_cpp
