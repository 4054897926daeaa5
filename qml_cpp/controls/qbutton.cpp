/*
 * Keeps a button's text and state flags for the views. reset() goes through the setters, so it
 * signals just the properties that really change.
 */
#include "qml_cpp/controls/qbutton.h"

#include <utility>

namespace zov3_qml_cpp {

// The text is copied first and moved second, which relies on text_ being declared before
// default_text_.
qbutton::qbutton(QObject* parent, QString text)
    : qaction(parent), text_(text), default_text_(std::move(text)) {}

void qbutton::set_text(QString text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    emit text_changed();
}

void qbutton::reset() {
    set_text(default_text_);
    set_enabled(true);
    set_visible(true);
    set_loading(false);
}

void qbutton::set_enabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit enabled_changed();
}

void qbutton::set_visible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    emit visible_changed();
}

void qbutton::set_loading(bool loading) {
    if (loading == loading_)
        return;
    loading_ = loading;
    emit loading_changed();
}

} // namespace zov3_qml_cpp
