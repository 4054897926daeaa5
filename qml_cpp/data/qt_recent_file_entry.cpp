/*
 * Wraps a copy of a recent-file record for QML, with its device information as a sub-object.
 */
#include "qml_cpp/data/qt_recent_file_entry.h"

#include <utility>

#include <QQmlEngine>

namespace zov3_qml_cpp {

// Reads entry_.info, not the moved-from parameter; this relies on entry_ being declared before
// info_.
qt_recent_file_entry::qt_recent_file_entry(recent_file_entry entry)
    : entry_(std::move(entry)), info_(entry_.info) {}

QDateTime qt_recent_file_entry::date_time() const {
    constexpr std::int64_t ticks_per_millisecond = 10000;
    return QDateTime::fromMSecsSinceEpoch(entry_.last_access / ticks_per_millisecond, Qt::LocalTime);
}

QVariant qt_recent_file_entry::make_row_value(const recent_file_entry& entry) {
    auto* wrapper = new qt_recent_file_entry(entry);
    // The wrapper has no parent, so the engine's garbage collector is what deletes it.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return QVariant::fromValue(wrapper);
}

} // namespace zov3_qml_cpp
