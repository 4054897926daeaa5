/*
 * Stores the page's title and signals after the assignment, so a handler that reads it back gets
 * the new text.
 */
#include "qml_cpp/data/qsettings_room_3d.h"

namespace zov3_qml_cpp {

qsettings_room_3d::qsettings_room_3d(QObject* parent, const QString& title)
    : QObject(parent), title_(title) {}

void qsettings_room_3d::set_title(const QString& title) {
    title_ = title;
    emit title_changed();
}

} // namespace zov3_qml_cpp
