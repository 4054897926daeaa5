#pragma once
// What every auxiliary window model has: the flag its window's visibility is
// bound to, false at start; writing it signals only a change. GUI thread only.

#include <functional>
#include <initializer_list>
#include <utility>

#include <QObject>

#include "qml_cpp/controls/property_interface_base.h"
#include "qml_cpp/data/qt_vector.h"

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

// Appends one check box per (label, flag), the label translated in
// `context`; `changed` (when given) runs after every change of a box.
void append_check_boxes(qt_vector<QPropertyInterfaceBase>& list, const char* context,
                        std::initializer_list<std::pair<const char*, bool*>> boxes,
                        const std::function<void()>& changed = {});

} // namespace zov3_qml_cpp
