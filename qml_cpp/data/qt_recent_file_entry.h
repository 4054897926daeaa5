#pragma once
// One recent file of the launch screen. The wrapper keeps its own copy of the
// entry: the list it came from may be replaced while a view still holds it.
// Made per access by the launch screen's read-only list and owned by the QML
// engine. GUI thread only.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/data/recent_file_entry.h"

namespace zov3_qml_cpp {

class qt_recent_file_entry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString file_name READ file_name CONSTANT)
    Q_PROPERTY(QString file_path READ file_path CONSTANT)
    Q_PROPERTY(QDateTime date_time READ date_time CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* info READ info CONSTANT)

public:
    explicit qt_recent_file_entry(recent_file_entry entry);

    QString file_name() const { return QString::fromStdString(entry_.file_name); }
    QString file_path() const { return QString::fromStdString(entry_.file_path); }
    // The stored 100-ns ticks, truncated to milliseconds, in local time.
    QDateTime date_time() const;
    qt_device_information* info() { return &info_; }

    // A new wrapper for `entry` as a list row's value, owned by the QML engine.
    static QVariant make_row_value(const recent_file_entry& entry);

private:
    recent_file_entry entry_;
    qt_device_information info_;
};

} // namespace zov3_qml_cpp
