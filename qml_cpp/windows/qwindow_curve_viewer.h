#pragma once
// The model of the curve viewer window: whether the window is shown, and the
// prompt through which it reports. GUI thread only.

#include "qml_cpp/windows/qwindow_base.h"

namespace zov3_qml_cpp {

class qprompt;

class qwindow_curve_viewer : public qwindow_base {
    Q_OBJECT

public:
    explicit qwindow_curve_viewer(qprompt* prompt);

private:
    qprompt* prompt_;
};

} // namespace zov3_qml_cpp
