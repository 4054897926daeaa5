#pragma once
// The base of every settings row the views show: a QObject that mirrors one
// observable value (and its label) to QML and writes the user's edits back.
//
// Thread contract: a control lives on the GUI thread and is read, written
// and destroyed there. A bound property announced on another thread reaches
// the control as a queued call on the GUI thread, dropped if the control is
// gone by then. Every handler a control leaves on a property is removed when
// the control is destroyed, so properties may outlive their controls.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>

#include "core/basic_property.h"
#include "qml_cpp/controls/pi_type.h"

namespace zov3_qml_cpp {

// The number text a slider shows when its binding brings no formatter: the
// shortest decimal that reads back as the same double ("0.5", "3").
std::string default_value_format(double value);

class QPropertyInterfaceBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(PI_TYPE_WRAPPER::PI_TYPE type READ type CONSTANT)
    Q_PROPERTY(QString label READ label NOTIFY label_changed)
    Q_PROPERTY(QString tool_tip READ tool_tip CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabled_changed)
    Q_PROPERTY(bool visible READ visible NOTIFY visible_changed)

public:
    // The label property must outlive the control (binders make the control
    // hold the storage that owns it). No QObject parent: the list model owns it.
    QPropertyInterfaceBase(PI_TYPE_WRAPPER::PI_TYPE type, zov::basic_property<QString>& label,
                           QString tool_tip);
    ~QPropertyInterfaceBase() override;

    PI_TYPE_WRAPPER::PI_TYPE type() const { return type_; }
    QString label() const { return label_; }
    QString tool_tip() const { return tool_tip_; }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }

    // Emit their signal only when the flag changes.
    void set_enabled(bool enabled);
    void set_visible(bool visible);

    // Keeps `storage` alive as long as the control, releasing what was held before.
    void hold(std::shared_ptr<void> storage);

    // Adds a handler to `property` for the control's lifetime: it runs on the
    // control's thread and is removed when the control is destroyed.
    template <class T, class F> void follow(zov::basic_property<T>& property, F handler) {
        handlers_.emplace_back(property, [this, handler = std::move(handler)](T value) mutable {
            if (QThread::currentThread() == thread()) {
                handler(std::move(value));
                return;
            }
            QMetaObject::invokeMethod(
                this, [handler, value = std::move(value)]() mutable { handler(std::move(value)); },
                Qt::QueuedConnection);
        });
    }

signals:
    void label_changed();
    void enabled_changed();
    void visible_changed();

protected:
    // The label as the bound property holds it now.
    const QString& current_label() const { return label_property_.get(); }
    // Calls `callback` after every change of `property`, after the control's
    // own handler. An empty callback is a programming error and throws.
    template <class T> void add_monitor(zov::basic_property<T>& property, std::function<void()> callback) {
        require_callback(callback);
        follow(property, [callback = std::move(callback)](const T&) { callback(); });
    }

private:
    static void require_callback(const std::function<void()>& callback);

    const PI_TYPE_WRAPPER::PI_TYPE type_;
    zov::basic_property<QString>& label_property_;
    QString label_;
    const QString tool_tip_;
    bool enabled_ = true;
    bool visible_ = true;
    // Released after the handlers are gone, so the storage outlives them.
    std::shared_ptr<void> held_;
    std::vector<zov::scoped_handler> handlers_;
};

} // namespace zov3_qml_cpp
