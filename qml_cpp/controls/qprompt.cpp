#include "qml_cpp/controls/qprompt.h"

#include <utility>

#include <QDebug>

namespace zov3_qml_cpp {

qprompt::qprompt() = default;

void qprompt::show(QString title, QString message, QString primary_text, QString secondary_text,
                   QString tertiary_text, std::function<void()> on_primary,
                   std::function<void()> on_secondary, std::function<void()> on_tertiary) {
    ++shown_;
    title_ = std::move(title);
    message_ = std::move(message);
    wire(0, primary_text, std::move(on_primary), "qprompt: primary click");
    wire(1, secondary_text, std::move(on_secondary), "qprompt: secondary click");
    wire(2, tertiary_text, std::move(on_tertiary), "qprompt: tertiary click");
    emit content_changed();
    if (!active_) {
        active_ = true;
        emit active_changed();
    }
}

void qprompt::show_ok(QString title, QString message, std::function<void()> on_ok) {
    show(
        std::move(title), std::move(message), tr("OK"), QString(), QString(), std::move(on_ok), [] {}, [] {});
}

void qprompt::close() {
    if (!active_)
        return;
    active_ = false;
    emit active_changed();
}

void qprompt::wire(int index, const QString& text, std::function<void()> action, const char* click_log) {
    qbutton& button = *buttons_[index];
    // Drops the previous prompt's callable; the views' own connections stay.
    QObject::disconnect(clicks_[index]);
    button.set_visible(!text.isEmpty());
    button.set_text(text);
    clicks_[index] = connect(
        &button, &qaction::invoked, &button,
        [this, action = std::move(action), click_log] {
            qDebug() << click_log;
            const unsigned shown_before = shown_;
            if (action)
                action();
            // A prompt the callable showed stays up.
            if (shown_ == shown_before)
                close();
        },
        Qt::DirectConnection);
}

} // namespace zov3_qml_cpp
