/*
 * Keeps a settings row in step with its label property and holds the state shared by the row
 * kinds. The constructor copies the label and then follows the property, so later changes arrive
 * through a handler that refreshes the copy before it signals.
 */
#include "qml_cpp/controls/property_interface_base.h"

#include <stdexcept>

#include <QQmlEngine>
#include <fmt/format.h>

namespace zov3_qml_cpp {

std::string default_value_format(double value) {
    return fmt::format("{}", value);
}

QPropertyInterfaceBase::QPropertyInterfaceBase(PI_TYPE_WRAPPER::PI_TYPE type,
                                               zov::basic_property<QString>& label, QString tool_tip)
    : QObject(nullptr), type_(type), label_property_(label), label_(label.get()),
      tool_tip_(std::move(tool_tip)) {
    // Views reach controls through list models; the engine must never collect one.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    follow(label_property_, [this](const QString& text) {
        label_ = text;
        emit label_changed();
    });
}

// Members are destroyed after this body, so the handlers leave the properties while held_ still
// keeps the storage alive.
QPropertyInterfaceBase::~QPropertyInterfaceBase() {
    handlers_.clear();
}

void QPropertyInterfaceBase::set_enabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    emit enabled_changed();
}

void QPropertyInterfaceBase::set_visible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    emit visible_changed();
}

// Storage that owns label_property_ or another followed property must not be replaced during the
// control's life: the references to them are not rebound.
void QPropertyInterfaceBase::hold(std::shared_ptr<void> storage) {
    held_ = std::move(storage);
}

// add_monitor() calls this before follow(), so a throw leaves no handler behind.
void QPropertyInterfaceBase::require_callback(const std::function<void()>& callback) {
    if (!callback)
        throw std::invalid_argument("a control monitor needs a callback");
}

} // namespace zov3_qml_cpp
