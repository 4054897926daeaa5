#include "qml_cpp/windows/qwindow_curve_viewer.h"

namespace zov3_qml_cpp {

qwindow_curve_viewer::qwindow_curve_viewer(qprompt* prompt) : prompt_(prompt) {}

} // namespace zov3_qml_cpp
