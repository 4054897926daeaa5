/*
 * Counts down in timer ticks: start_countdown loads remaining_ from timeout_ and starts the timer,
 * a tick lowers the count and rewrites the label, and the tick that reaches zero goes to
 * invoke_action. The shown text is built from base_label_ and remaining_, and base_label_ is
 * filled by set_text alone, so set_text comes before the first count.
 */
#include "qml_cpp/controls/qtimed_button.h"

#include <utility>

namespace zov3_qml_cpp {

namespace {
constexpr int tick_ms = 1000;
}

qtimed_button::qtimed_button(QObject* parent, QString text, std::int64_t timeout)
    : qbutton(parent, std::move(text)), timeout_(timeout) {
    timer_.setInterval(tick_ms);
    connect(&timer_, &QTimer::timeout, this, &qtimed_button::update_1000_ms);
}

void qtimed_button::invoke_action() {
    timer_.stop();
    emit invoked();
}

void qtimed_button::set_text(QString label) {
    base_label_ = std::move(label);
    show_label();
}

void qtimed_button::reset() {
    timer_.stop();
    remaining_ = 0;
    qbutton::reset();
}

QString qtimed_button::format_label(QString label) {
    if (remaining_ < 1)
        return label;
    return tr("%1 (%2)").arg(label).arg(remaining_);
}

void qtimed_button::start_countdown() {
    if (timeout_ >= 1) {
        remaining_ = timeout_;
        show_label();
        timer_.start();
    } else if (timeout_ == 0) {
        invoke_action();
    }
}

void qtimed_button::stop_countdown() {
    timer_.stop();
    // Zeroed before show_label, because format_label appends the count while it is 1 or more.
    remaining_ = 0;
    show_label();
}

void qtimed_button::update_1000_ms() {
    // With a timeout of 3 the ticks leave 2, 1 and 0, and the third one presses.
    --remaining_;
    if (remaining_ >= 1)
        show_label();
    else
        invoke_action(); // the label keeps showing "(1)" until the owner resets it
}

void qtimed_button::do_invoke_action() {
    invoke_action();
}

void qtimed_button::show_label() {
    qbutton::set_text(format_label(base_label_));
}

} // namespace zov3_qml_cpp
