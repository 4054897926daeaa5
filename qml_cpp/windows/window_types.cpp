/*
 * Registers the two window models by pointer with Qt's meta-type system and then as QML types that
 * QML can name but not create.
 */
#include "qml_cpp/windows/window_types.h"

#include <QQmlEngine>

#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"

namespace zov3_qml_cpp {

void register_window_types() {
    qRegisterMetaType<qwindow_export_pdf*>("qwindow_export_pdf*");
    qRegisterMetaType<qwindow_curve_viewer*>("qwindow_curve_viewer*");
    // An attempt to create one from QML fails with the reason given last.
    qmlRegisterUncreatableType<qwindow_export_pdf>("com.back_end_uri", 1, 0, "QEXPORT_PDF_WINDOW",
                                                   "Singleton");
    qmlRegisterUncreatableType<qwindow_curve_viewer>("com.back_end_uri", 1, 0, "QCURVE_VIEWER_WINDOW",
                                                     "Singleton");
}

} // namespace zov3_qml_cpp
