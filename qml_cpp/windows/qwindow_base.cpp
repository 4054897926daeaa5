#include "qml_cpp/windows/qwindow_base.h"

namespace zov3_qml_cpp {

void qwindow_base::set_shown(bool shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    emit shown_changed();
}

} // namespace zov3_qml_cpp
