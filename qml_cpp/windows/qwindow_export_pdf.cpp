#include "qml_cpp/windows/qwindow_export_pdf.h"

#include "file_management/app_settings_controller.h"

namespace zov3_qml_cpp {

qwindow_export_pdf::qwindow_export_pdf(qprompt* prompt, zov::app_settings_controller* settings,
                                       zov::zov_lib* library)
    : prompt_(prompt), settings_(settings), library_(library),
      folder_(QString::fromStdString(settings->load().last_used_export_pdf_file_path)) {}

} // namespace zov3_qml_cpp
