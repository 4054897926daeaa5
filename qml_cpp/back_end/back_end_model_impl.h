#pragma once
// The back end with its workflows: the six controllers, built in a fixed
// order after the state part and destroyed in the reverse order, each
// building its screens into the back end's tables; then the first state is
// entered (the mode selection on a first launch, else the launch screen).
//
//   back_end_model_impl::options options;
//   options.configuration_folder = folder;                           // settings, recent files, auto-save
//   options.screens["run_zov_controller.levels_screen"] = my_levels; // a screen class of the step
//   back_end_model_impl back_end(std::move(options));
//
// GUI thread only.

#include <memory>

#include "qml_cpp/back_end/back_end_core.h"
#include "qml_cpp/back_end/qlaunch_screen.h"
#include "qml_cpp/back_end/workflow_controllers.h"
#include "qml_cpp/first_run/qapp_mode_selection_screen.h"

namespace zov3_qml_cpp {

class back_end_model_impl : public back_end_core {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qapp_mode_selection_screen* app_mode_selection_screen READ
                   app_mode_selection_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qlaunch_screen* launch_screen READ launch_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qrun_quick_measure_controller* run_quick_measure_controller READ
                   run_quick_measure_controller CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qrun_zov_controller* run_zov_controller READ run_zov_controller CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qreset_equalization_controller* reset_equalization_controller READ
                   reset_equalization_controller CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qfirmware_update_controller* firmware_update_controller READ
                   firmware_update_controller CONSTANT)
    Q_PROPERTY(
        zov3_qml_cpp::qpairing_tool_controller* pairing_tool_controller READ pairing_tool_controller CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qdata_terminal_controller* data_terminal_controller READ data_terminal_controller
                   CONSTANT)

public:
    struct options : back_end_core::options {
        screen_factories screens = default_screen_factories();
    };

    explicit back_end_model_impl(options given);
    ~back_end_model_impl() override;

    qapp_mode_selection_screen* app_mode_selection_screen() const { return app_mode_selection_.get(); }
    qlaunch_screen* launch_screen() const { return launch_.get(); }
    qrun_quick_measure_controller* run_quick_measure_controller() const { return quick_measure_.get(); }
    qrun_zov_controller* run_zov_controller() const { return run_zov_.get(); }
    qreset_equalization_controller* reset_equalization_controller() const {
        return reset_equalization_.get();
    }
    qfirmware_update_controller* firmware_update_controller() const { return firmware_update_.get(); }
    qpairing_tool_controller* pairing_tool_controller() const { return pairing_tool_.get(); }
    qdata_terminal_controller* data_terminal_controller() const { return data_terminal_.get(); }

private:
    // Declared in the order of construction; destroyed last built first.
    screen_factories screens_;
    std::unique_ptr<qapp_mode_selection_screen> app_mode_selection_;
    std::unique_ptr<qlaunch_screen> launch_;
    std::unique_ptr<qrun_quick_measure_controller> quick_measure_;
    std::unique_ptr<qrun_zov_controller> run_zov_;
    std::unique_ptr<qreset_equalization_controller> reset_equalization_;
    std::unique_ptr<qfirmware_update_controller> firmware_update_;
    std::unique_ptr<qpairing_tool_controller> pairing_tool_;
    std::unique_ptr<qdata_terminal_controller> data_terminal_;
};

} // namespace zov3_qml_cpp
