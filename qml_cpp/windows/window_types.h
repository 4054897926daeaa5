#pragma once
// The auxiliary windows' models as QML types of "com.back_end_uri"
// ("QEXPORT_PDF_WINDOW", "QCURVE_VIEWER_WINDOW", reason "Singleton").
// GUI thread, once per process, after the UI module's registrations.

namespace zov3_qml_cpp {

void register_window_types();

} // namespace zov3_qml_cpp
