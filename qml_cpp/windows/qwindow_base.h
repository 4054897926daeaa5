#pragma once
// What every auxiliary window model has: the flag its window's visibility is
// bound to, false at start; writing it signals only a change. GUI thread only.

#include <QObject>

namespace zov3_qml_cpp {

class qwindow_base : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE set_shown NOTIFY shown_changed)

public:
    using QObject::QObject;

    bool shown() const { return shown_; }
    void set_shown(bool shown);

signals:
    void shown_changed();

private:
    bool shown_ = false;
};

} // namespace zov3_qml_cpp
