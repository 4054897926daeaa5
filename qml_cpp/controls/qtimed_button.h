#pragma once
// A button that can count down in whole seconds, showing what is left in its
// label ("Continue (3)"), and press itself when the count runs out. The work
// screens' Continue and Cancel. GUI thread only.

#include <cstdint>

#include <QString>
#include <QTimer>

#include "qml_cpp/controls/qbutton.h"

namespace zov3_qml_cpp {

class qtimed_button : public qbutton {
    Q_OBJECT

public:
    // `timeout` in seconds: negative, no countdown; 0, press at once; N, after N seconds.
    qtimed_button(QObject* parent, QString text, std::int64_t timeout);

    // Stops a running count, then emits `invoked`; the label keeps its count.
    void invoke_action() override;
    // Sets the label without the count; a running count stays in the shown text.
    void set_text(QString label) override;
    void reset() override;
    virtual QString format_label(QString label);

    void start_countdown();
    // Stops the count and shows the plain label.
    void stop_countdown();

    std::int64_t timeout() const { return timeout_; }
    std::int64_t remaining() const { return remaining_; }
    QString base_label() const { return base_label_; }
    // The once-a-second tick; tests look at it and fire its slot themselves.
    const QTimer& timer() const { return timer_; }

protected slots:
    void update_1000_ms();
    void do_invoke_action();

private:
    void show_label();

    QTimer timer_;
    QString base_label_;
    std::int64_t timeout_;
    std::int64_t remaining_ = 0;
};

} // namespace zov3_qml_cpp
