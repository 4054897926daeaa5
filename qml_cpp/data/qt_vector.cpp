/*
 * Holds the list models' shared parts that need no item type: role names, the unsupported-role
 * message, and reading and refreshing the read-only list.
 */
#include "qml_cpp/data/qt_vector.h"

#include <QDebug>

namespace zov3_qml_cpp {

QHash<int, QByteArray> qt_vector_base::value_role_names() {
    static const QHash<int, QByteArray> names{{value_role, QByteArrayLiteral("value")}};
    return names;
}

void qt_vector_base::log_unsupported_role(int role) {
    qDebug().noquote() << "data access on qt_vector with unsupported role: " + QString::number(role);
}

QVariant qt_readonly_vector::data(const QModelIndex& index, int role) const {
    // The row is not checked here: the holder's at() answers an empty value for one out of range,
    // including the -1 of an invalid index.
    if (!is_value_role(role) || !holder_ || !at_fn_)
        return {};
    return at_fn_(holder_.get(), index.row());
}

QVariant qt_readonly_vector::at(int index) const {
    return at_fn_ && holder_ ? at_fn_(holder_.get(), index) : QVariant();
}

void qt_readonly_vector::refresh_rows(int n) {
    if (n == -1)
        n = rowCount();
    // An empty list has no last row to name, so nothing is signalled.
    if (n < 1)
        return;
    emit dataChanged(index(0), index(n - 1), {value_role});
}

} // namespace zov3_qml_cpp
