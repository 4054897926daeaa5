#include "qml_cpp/back_end/qml_registration.h"

#include <mutex>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/qlaunch_screen.h"
#include "qml_cpp/back_end/qopen_file_screen.h"
#include "qml_cpp/module/qml_types.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "qml_cpp/screens/qupload_screen.h"
#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"
#include "qml_cpp/windows/qwindow_supported_devices.h"

namespace zov3_qml_cpp {

void register_qml_enums_once() {
    static std::once_flag once;
    std::call_once(once, [] { register_enum_types(); });
}

void register_qml_types_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        register_singleton_type<back_end>("QBACK_END", "back_end*");
        register_singleton_type<qrun_quick_measure_controller>("QRUN_QUICK_MEASURE_CONTROLLER",
                                                               "qrun_quick_measure_controller*");
        register_singleton_type<qrun_zov_controller>("QRUN_ZOV_CONTROLLER", "qrun_zov_controller*");
        register_singleton_type<qreset_equalization_controller>("QRESET_EQUALIZATION_CONTROLLER",
                                                                "qreset_equalization_controller*");
        register_singleton_type<qfirmware_update_controller>("QFIRMWARE_UPDATE_CONTROLLER",
                                                             "qfirmware_update_controller*");
        register_singleton_type<qpairing_tool_controller>("QPAIRING_TOOL_CONTROLLER",
                                                          "qpairing_tool_controller*");
        register_singleton_type<qdata_terminal_controller>("QDATA_TERMINAL_CONTROLLER",
                                                           "qdata_terminal_controller*");
        register_singleton_type<qdiscovery_screen>("QDISCOVERY_SCREEN", "qdiscovery_screen*");
        register_singleton_type<qreconnecting_to_screen>("QRECONNECTING_TO_SCREEN",
                                                         "qreconnecting_to_screen*");
        register_singleton_type<qapp_mode_selection_screen>("QAPP_MODE_SELECTION_SCREEN",
                                                            "qapp_mode_selection_screen*");
        register_back_end_types();
        register_singleton_type<qcalculate_screen>("QCALCULATE_SCREEN", "qcalculate_screen*");
        register_singleton_type<qlaunch_screen>("QLAUNCH_SCREEN", "qlaunch_screen*");
        register_singleton_type<qopen_file_screen>("QOPEN_FILE_SCREEN", "qopen_file_screen*");
        register_singleton_type<window_controller>("QWINDOW_CONTROLLER", "window_controller*");
        register_singleton_type<qupload_screen>("QUPLOAD_SCREEN", "qupload_screen*");
        register_singleton_type<qwindow_curve_viewer>("QCURVE_VIEWER_WINDOW", "qwindow_curve_viewer*");
        register_singleton_type<qwindow_export_pdf>("QEXPORT_PDF_WINDOW", "qwindow_export_pdf*");
        register_singleton_type<qwindow_supported_devices>("QSUPPORTED_DEVICES_WINDOW",
                                                           "qwindow_supported_devices*");
        register_control_types();
    });
}

} // namespace zov3_qml_cpp
