/*
 * Cuts incoming text into rows and keeps the newest 2000. append first fills the open last row,
 * then cuts the remainder into new rows, drops the oldest rows to make room and inserts the new
 * ones, announcing each step to the views. text and tail rebuild the stream by putting back the
 * line feeds that line_end stands for.
 */
#include "qml_cpp/data/qreceived_log.h"

#include <algorithm>
#include <vector>

namespace zov3_qml_cpp {

int qreceived_log::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant qreceived_log::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != text_role && role != Qt::DisplayRole))
        return {};
    return rows_[static_cast<size_t>(index.row())].text;
}

QHash<int, QByteArray> qreceived_log::roleNames() const {
    return {{text_role, "text"}};
}

void qreceived_log::append(QStringView text) {
    if (text.isEmpty())
        return;
    // The open last row takes what fits into it.
    if (!rows_.empty() && rows_.back().open()) {
        row& last = rows_.back();
        const qsizetype room = max_row_length - last.text.size();
        // The feed is searched only within the room left. With 250 characters held, room is 6:
        // "ab\ncd" adds "ab", ends the row and leaves "cd" for a new one.
        const qsizetype feed = text.left(room).indexOf(QLatin1Char('\n'));
        const qsizetype taken = feed >= 0 ? feed : std::min<qsizetype>(room, text.size());
        last.text.append(text.left(taken));
        last.line_end = feed >= 0;
        text = text.mid(taken + (feed >= 0 ? 1 : 0));
        const QModelIndex changed = index(rowCount() - 1);
        emit dataChanged(changed, changed, {text_role});
    }
    // Only the rows that will be held are made: a piece longer than the whole
    // log keeps its end.
    std::vector<row> added;
    // A line of exactly 256 characters fills a row without line_end, and its feed then makes an
    // empty row with line_end set; text() joins the two back into the same line.
    while (!text.isEmpty()) {
        const qsizetype feed = text.left(max_row_length).indexOf(QLatin1Char('\n'));
        const qsizetype taken = feed >= 0 ? feed : std::min<qsizetype>(max_row_length, text.size());
        added.push_back({text.left(taken).toString(), feed >= 0});
        text = text.mid(taken + (feed >= 0 ? 1 : 0));
    }
    if (added.size() > static_cast<size_t>(max_rows))
        added.erase(added.begin(), added.end() - max_rows);
    // At most 2000 rows are in added by now, so excess cannot pass rows_.size(): 1990 held and 30
    // new give 20.
    const size_t excess = rows_.size() + added.size() > static_cast<size_t>(max_rows)
                              ? rows_.size() + added.size() - max_rows
                              : 0;
    if (excess > 0) {
        // Removal comes before insertion, so the row count never exceeds max_rows and the insert
        // position below is counted without the dropped rows.
        beginRemoveRows({}, 0, static_cast<int>(excess) - 1);
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(excess));
        endRemoveRows();
    }
    if (!added.empty()) {
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        std::move(added.begin(), added.end(), std::back_inserter(rows_));
        endInsertRows();
    }
    emit tail_changed();
}

void qreceived_log::clear() {
    if (rows_.empty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
    emit tail_changed();
}

QString qreceived_log::text() const {
    QString all;
    for (const row& r : rows_) {
        all += r.text;
        if (r.line_end)
            all += QLatin1Char('\n');
    }
    return all;
}

QString qreceived_log::tail() const {
    QString newest;
    // Whole rows are taken until 1024 characters are reached; right() then cuts the surplus off
    // the oldest of them.
    for (auto it = rows_.rbegin(); it != rows_.rend() && newest.size() < tail_length; ++it)
        newest.prepend(it->line_end ? it->text + QLatin1Char('\n') : it->text);
    return newest.right(tail_length);
}

} // namespace zov3_qml_cpp
