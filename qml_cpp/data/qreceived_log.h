#pragma once
// What a device sent, kept as rows for a list view: only the newest rows are
// held, and each piece of text that arrives touches only the rows it adds or
// extends, so a view lays out only what changed and a burst of any size
// costs the same per piece.
//
// Rows end at a line feed or at `max_row_length` characters; the text is kept
// exactly as it came, so `text()` gives back what arrived (since the oldest
// row held).

#include <deque>

#include <QAbstractListModel>
#include <QString>
#include <QStringView>

namespace zov3_qml_cpp {

class qreceived_log : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString tail READ tail NOTIFY tail_changed)

public:
    static constexpr int max_rows = 2000;
    static constexpr int max_row_length = 256;
    // The most text `tail` returns.
    static constexpr int tail_length = 1024;

    enum role { text_role = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(QStringView text);
    void clear();

    // Everything held, as it arrived.
    QString text() const;
    // The newest text, at most `tail_length` characters of it.
    QString tail() const;

signals:
    void tail_changed();

private:
    struct row {
        QString text;
        // Ended by a line feed (kept out of `text`).
        bool line_end = false;
        bool open() const { return !line_end && text.size() < max_row_length; }
    };

    std::deque<row> rows_;
};

} // namespace zov3_qml_cpp
