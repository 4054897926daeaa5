#pragma once
// Resources, style and QML types the window views need, registered once per test program.

#include "qml_cpp/module/qml_types.h"
#include "qml_cpp/windows/window_types.h"

namespace zov3_qml_cpp {

inline void prepare_window_views() {
    static const bool prepared = [] {
        init_qml_resources();
        set_controls_style();
        register_enum_types();
        register_back_end_types();
        register_control_types();
        register_window_types();
        return true;
    }();
    (void)prepared;
}

} // namespace zov3_qml_cpp
