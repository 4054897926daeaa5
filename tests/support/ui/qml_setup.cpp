/*
 * Makes QML ready for the tests' views with the UI module's own set-up calls; call_once turns
 * every later call into a no-op.
 */
#include "tests/support/ui/qml_setup.h"

#include <mutex>

#include "qml_cpp/module/qml_types.h"

namespace zov::testing {

void prepare_views() {
    static std::once_flag once;
    std::call_once(once, [] {
        zov3_qml_cpp::init_qml_resources();
        zov3_qml_cpp::set_controls_style();
        zov3_qml_cpp::register_enum_types();
        zov3_qml_cpp::register_back_end_types();
        zov3_qml_cpp::register_first_time_types();
        zov3_qml_cpp::register_control_types();
    });
}

} // namespace zov::testing
