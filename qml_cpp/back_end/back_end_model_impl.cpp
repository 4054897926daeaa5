/*
 * Assembles the back end from its core, two standalone screens and the controllers, which share
 * one set of screen factories, and lets go of the current screen before its owners are destroyed.
 */
#include "qml_cpp/back_end/back_end_model_impl.h"

namespace zov3_qml_cpp {

// Moving given into the core takes only its base part, so given.screens is still intact for
// screens_, which must be filled before the controllers receive it.
back_end_model_impl::back_end_model_impl(options given)
    : back_end_core(std::move(given)), screens_(std::move(given.screens)),
      app_mode_selection_(std::make_unique<qapp_mode_selection_screen>(*this, settings())),
      launch_(std::make_unique<qlaunch_screen>(*this)),
      quick_measure_(std::make_unique<qrun_quick_measure_controller>(*this, screens_)),
      run_zov_(std::make_unique<qrun_zov_controller>(*this, screens_)),
      reset_equalization_(std::make_unique<qreset_equalization_controller>(*this, screens_)),
      firmware_update_(std::make_unique<qfirmware_update_controller>(*this, screens_)),
      pairing_tool_(std::make_unique<qpairing_tool_controller>(*this, screens_)),
      data_terminal_(std::make_unique<qdata_terminal_controller>(*this, screens_)) {
    // Runs in the body because the state's screen must already exist.
    set_current_state(settings().load().is_first_time_launch ? APP_STATE::APP_MODE_SELECTION
                                                             : APP_STATE::LAUNCH);
}

// The core outlives these members, so a screen pointer kept there would dangle.
back_end_model_impl::~back_end_model_impl() {
    // The screens go with their controllers; the current one must not be reached after.
    forget_current_screen();
}

} // namespace zov3_qml_cpp
