/*
 * Hands the native classes to QML in two separate passes, enumerations in one and everything else
 * in the other. Each pass sits behind its own once flag, so running one neither triggers nor
 * blocks the other, and the caller has to invoke both in the right order. The second pass is one
 * fixed sequence that mixes single registrations with two grouped calls, one in the middle and one
 * at the end.
 */
#include "qml_cpp/back_end/qml_registration.h"

#include <mutex>

#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/back_end/back_end_model_impl.h"
#include "qml_cpp/back_end/qdiscovery_screen.h"
#include "qml_cpp/back_end/qlaunch_screen.h"
#include "qml_cpp/back_end/qopen_file_screen.h"
#include "qml_cpp/module/qml_types.h"
#include "qml_cpp/screens/qcalculate_screen.h"
#include "qml_cpp/screens/qconfiguration_screen.h"
#include "qml_cpp/screens/qdata_terminal_screen.h"
#include "qml_cpp/screens/qlevels_screen.h"
#include "qml_cpp/screens/qmeasurement_review_screen.h"
#include "qml_cpp/screens/qmeasurement_screen.h"
#include "qml_cpp/screens/qmicrophone_selection_screen.h"
#include "qml_cpp/screens/qpairing_tool_screen.h"
#include "qml_cpp/screens/qphase_adjust_screen.h"
#include "qml_cpp/screens/qquick_measure_screen.h"
#include "qml_cpp/screens/qreset_equalization_screen.h"
#include "qml_cpp/screens/qreview_screen.h"
#include "qml_cpp/screens/qspeaker_enables_screen.h"
#include "qml_cpp/screens/qspeaker_profiles_screen.h"
#include "qml_cpp/screens/qtargets_screen.h"
#include "qml_cpp/screens/qupdate_firmware_screen.h"
#include "qml_cpp/screens/qupload_screen.h"
#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"
#include "qml_cpp/windows/qwindow_supported_devices.h"

namespace zov3_qml_cpp {

// Callers may repeat this freely: later calls return without registering again, and a call made
// from another thread during the first one waits until that has finished.
void register_qml_enums_once() {
    static std::once_flag once;
    // If the registration throws, call_once leaves the flag unset and passes the exception on, so
    // the next call runs it again from the start.
    std::call_once(once, [] { register_enum_types(); });
}

// Does not call register_qml_enums_once() itself, so running this alone leaves the enumerations
// unregistered.
void register_qml_types_once() {
    static std::once_flag once;
    // The whole sequence shares one flag. An exception part of the way through makes a later call
    // repeat the entries that had already gone in, not just the remaining ones. Nothing inside may
    // call this function again, since re-entering call_once on the same flag from its own callable
    // can deadlock.
    std::call_once(once, [] {
        // Each entry pairs a class with two strings: an upper-case name and the class name
        // followed by an asterisk. The compiler checks only the template argument, so renaming a
        // class means editing its second string by hand.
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
        // This class and the next have no header named after them in the include list; their
        // declarations arrive through one of the other headers.
        register_singleton_type<qreconnecting_to_screen>("QRECONNECTING_TO_SCREEN",
                                                         "qreconnecting_to_screen*");
        register_singleton_type<qapp_mode_selection_screen>("QAPP_MODE_SELECTION_SCREEN",
                                                            "qapp_mode_selection_screen*");
        // A grouped call in the middle of the sequence: the controllers and three screens go in
        // before it, the remaining screens and the windows after it.
        register_back_end_types();
        register_singleton_type<qcalculate_screen>("QCALCULATE_SCREEN", "qcalculate_screen*");
        register_singleton_type<qlaunch_screen>("QLAUNCH_SCREEN", "qlaunch_screen*");
        register_singleton_type<qopen_file_screen>("QOPEN_FILE_SCREEN", "qopen_file_screen*");
        register_singleton_type<window_controller>("QWINDOW_CONTROLLER", "window_controller*");
        register_singleton_type<qupload_screen>("QUPLOAD_SCREEN", "qupload_screen*");
        register_singleton_type<qupdate_firmware_screen>("QUPDATE_FIRMWARE_SCREEN",
                                                         "qupdate_firmware_screen*");
        register_singleton_type<qpairing_tool_screen>("QPAIRING_TOOL_SCREEN", "qpairing_tool_screen*");
        register_singleton_type<qquick_measure_screen>("QQUICK_MEASURE_SCREEN", "qquick_measure_screen*");
        register_singleton_type<qreset_equalization_screen>("QRESET_EQUALIZATION_SCREEN",
                                                            "qreset_equalization_screen*");
        register_singleton_type<qdata_terminal_screen>("QDATA_TERMINAL_SCREEN", "qdata_terminal_screen*");
        register_singleton_type<qreview_screen>("QREVIEW_SCREEN", "qreview_screen*");
        register_singleton_type<qphase_adjust_screen>("QPHASE_ADJUST_SCREEN", "qphase_adjust_screen*");
        // The first string need not mirror the class: qmeasurement_screen goes in as
        // QMEASURE_SCREEN, without the "MENT". Deriving the name from the class would change it.
        register_singleton_type<qmeasurement_screen>("QMEASURE_SCREEN", "qmeasurement_screen*");
        register_singleton_type<qmeasurement_review_screen>("QMEASUREMENT_REVIEW_SCREEN",
                                                            "qmeasurement_review_screen*");
        register_singleton_type<qconfiguration_screen>("QCONFIGURATION_SCREEN", "qconfiguration_screen*");
        // Singular PROFILE here, although the class name has the plural.
        register_singleton_type<qspeaker_profiles_screen>("QSPEAKER_PROFILE_SCREEN",
                                                          "qspeaker_profiles_screen*");
        register_singleton_type<qspeaker_enables_screen>("QSPEAKER_ENABLES_SCREEN",
                                                         "qspeaker_enables_screen*");
        register_singleton_type<qlevels_screen>("QLEVELS_SCREEN", "qlevels_screen*");
        register_singleton_type<qtargets_screen>("QTARGETS_SCREEN", "qtargets_screen*");
        register_singleton_type<qmicrophone_selection_screen>("QMICROPHONE_SELECTION_SCREEN",
                                                              "qmicrophone_selection_screen*");
        // The three window classes put WINDOW at the end of the registered name, while the class
        // names have it in front.
        register_singleton_type<qwindow_curve_viewer>("QCURVE_VIEWER_WINDOW", "qwindow_curve_viewer*");
        register_singleton_type<qwindow_export_pdf>("QEXPORT_PDF_WINDOW", "qwindow_export_pdf*");
        register_singleton_type<qwindow_supported_devices>("QSUPPORTED_DEVICES_WINDOW",
                                                           "qwindow_supported_devices*");
        // Still inside the once callable, so the controls share the flag with everything above and
        // are registered last.
        register_control_types();
    });
}

} // namespace zov3_qml_cpp
