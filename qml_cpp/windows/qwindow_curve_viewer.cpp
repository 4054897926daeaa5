#include "qml_cpp/windows/qwindow_curve_viewer.h"

namespace zov3_qml_cpp {

void qwindow_curve_viewer::set_shown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    emit shown_changed();
}

} // namespace zov3_qml_cpp
