#include "qml_cpp/first_run/qapp_mode_selection_screen.h"

#include <QDebug>

namespace zov3_qml_cpp {

qapp_mode_selection_screen::qapp_mode_selection_screen(back_end_base& owner,
                                                       zov::app_settings_controller& settings)
    : qscreen_base(owner, APP_STATE::APP_MODE_SELECTION), settings_(settings) {}

void qapp_mode_selection_screen::on_app_mode_selected(bool is_wizard_mode) {
    qDebug() << "on_app_mode_selected, is wizard:" << is_wizard_mode;
    // Each write reads the file first, so a setting changed on disk meanwhile survives.
    const zov::app_mode mode = is_wizard_mode ? zov::app_mode::wizard : zov::app_mode::professional;
    settings_.load().is_professional_app_mode = mode;
    settings_.save();
    // The Preferences window, which keeps a record of its own, shows the mode chosen here, and the
    // program runs in it from now on.
    settings_.preferences.is_professional_app_mode = mode;
    settings_.in_effect.is_professional_app_mode = mode;
    settings_.load().is_first_time_launch = false;
    settings_.save();
    owner().set_current_state(APP_STATE::LAUNCH, {});
}

} // namespace zov3_qml_cpp
