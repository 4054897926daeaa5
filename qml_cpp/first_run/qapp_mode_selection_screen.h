#pragma once
// The first launch's last question: the guided Wizard mode or the
// Professional mode. The choice is stored, the first launch ends and the
// launch page opens. The view calls on_app_mode_selected in place of the
// buttons' actions. GUI thread only.

#include "file_management/app_settings_controller.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

class qapp_mode_selection_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qbutton* wizard_button READ wizard_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* professional_button READ professional_button CONSTANT)

public:
    qapp_mode_selection_screen(back_end_base& owner, zov::app_settings_controller& settings);

    qbutton* wizard_button() { return &wizard_button_; }
    qbutton* professional_button() { return &professional_button_; }

    void activate() override {}
    void deactivate() override {}

public slots:
    void on_app_mode_selected(bool is_wizard_mode);

private:
    zov::app_settings_controller& settings_;
    qbutton wizard_button_{this, tr("Wizard")};
    qbutton professional_button_{this, tr("Professional")};
};

} // namespace zov3_qml_cpp
