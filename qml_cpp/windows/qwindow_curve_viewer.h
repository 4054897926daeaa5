#pragma once
// The model of the curve viewer window: whether the window is shown, and the
// prompt through which it reports. GUI thread only.

#include <QObject>

namespace zov3_qml_cpp {

class qprompt;

class qwindow_curve_viewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE set_shown NOTIFY shown_changed)

public:
    explicit qwindow_curve_viewer(qprompt* prompt) : prompt_(prompt) {}

    bool shown() const { return shown_; }
    void set_shown(bool shown);

signals:
    void shown_changed();

private:
    qprompt* prompt_;
    bool shown_ = false;
};

} // namespace zov3_qml_cpp
