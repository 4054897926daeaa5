#pragma once
// An action a view can invoke (a menu entry, a button): invoking it emits
// `invoked`, which its owner handles. GUI thread only.

#include <QObject>

namespace zov3_qml_cpp {

class qaction : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Views call this on a click or a key; native code presses a button with it.
    Q_INVOKABLE virtual void invoke_action() { emit invoked(); }

signals:
    void invoked();
};

} // namespace zov3_qml_cpp
