#pragma once
// The model of the PDF export window: whether it is shown and the folder it
// offers, taken from the settings' last export folder when it is built.
// GUI thread only.

#include "qml_cpp/windows/qwindow_base.h"
#include <QString>

namespace zov {
class app_settings_controller;
class zov_lib;
} // namespace zov

namespace zov3_qml_cpp {

class qprompt;

class qwindow_export_pdf : public qwindow_base {
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    qwindow_export_pdf(qprompt* prompt, zov::app_settings_controller* settings, zov::zov_lib* library);

    QString folder() const { return folder_; }

private:
    qprompt* prompt_;
    zov::app_settings_controller* settings_;
    zov::zov_lib* library_;
    QString folder_;
};

} // namespace zov3_qml_cpp
