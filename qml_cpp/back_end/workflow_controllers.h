#pragma once
// The six workflows' controllers. Each builds its workflow's screens once, for
// the back end's lifetime, in a fixed order; every screen registers itself in
// the back end's table for its state, with its Continue and Cancel targets
// and options. A controller also holds the device the user picked in its
// workflow and publishes the screens and the device to QML. Navigation is the
// back end's and the screens'; controllers have none of their own.
//
// Screen factories: a screen is built by the factory registered under
// "<controller property>.<screen property>" (for example
// "run_zov_controller.levels_screen") when there is one, else as the step's
// generic screen (workflow_screens.h). A screen class adds its factory to
// default_screen_factories(); a test may pass its own map.
//
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/device_picture.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

class back_end_core;
class workflow_controller;

using screen_factory = std::function<std::unique_ptr<qscreen_base>(back_end_core&, workflow_controller&)>;
using screen_factories = std::map<std::string, screen_factory>;

// The factories of the screen classes that exist; the rest are generic.
screen_factories default_screen_factories();

// The discovery intro text of each workflow, translated in the discovery screen's context.
QString run_zov_intro_text();
QString quick_measure_intro_text();
QString reset_equalization_intro_text();
QString firmware_update_intro_text();
QString pairing_tool_intro_text();
QString data_terminal_intro_text();

class workflow_controller : public QObject {
    Q_OBJECT

public:
    ~workflow_controller() override;

    qprompt* prompt() const { return prompt_; }
    qt_device_information& device_information() { return device_; }
    back_end_core& back_end() const { return back_end_; }
    // The picture of the workflow's device, for its views.
    Q_INVOKABLE QUrl device_picture() const { return device_picture_url(device_.model_name()); }

protected:
    workflow_controller(back_end_core& back_end, const screen_factories& factories, std::string name);

    // Builds the screen published as `property`: the registered factory's, else `fallback`'s.
    void add(const char* property, const screen_factory& fallback);
    qscreen_base* screen(std::size_t index) const { return screens_.at(index).get(); }

private:
    back_end_core& back_end_;
    const screen_factories& factories_;
    std::string name_;
    qprompt* prompt_;
    std::vector<std::unique_ptr<qscreen_base>> screens_;
    qt_device_information device_;
};

class qrun_zov_controller : public workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* discovery_screen READ discovery_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* connecting_screen READ connecting_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* open_file_screen READ open_file_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* reconnecting_to_screen READ reconnecting_to_screen CONSTANT)
    Q_PROPERTY(
        zov3_qml_cpp::qscreen_base* microphone_selection_screen READ microphone_selection_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* configuration_screen READ configuration_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* measurement_screen READ measurement_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* measurement_review_screen READ measurement_review_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* speaker_profiles_screen READ speaker_profiles_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* speaker_enables_screen READ speaker_enables_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* levels_screen READ levels_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* targets_screen READ targets_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* calculate_screen READ calculate_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* review_screen READ review_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* upload_screen READ upload_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* phase_adjust_screen READ phase_adjust_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)

public:
    qrun_zov_controller(back_end_core& back_end, const screen_factories& factories);

    qscreen_base* discovery_screen() const { return screen(0); }
    qscreen_base* connecting_screen() const { return screen(1); }
    qscreen_base* open_file_screen() const { return screen(2); }
    qscreen_base* reconnecting_to_screen() const { return screen(3); }
    qscreen_base* microphone_selection_screen() const { return screen(4); }
    qscreen_base* configuration_screen() const { return screen(5); }
    qscreen_base* measurement_screen() const { return screen(6); }
    qscreen_base* measurement_review_screen() const { return screen(7); }
    qscreen_base* speaker_profiles_screen() const { return screen(8); }
    qscreen_base* speaker_enables_screen() const { return screen(9); }
    qscreen_base* levels_screen() const { return screen(10); }
    qscreen_base* targets_screen() const { return screen(11); }
    qscreen_base* calculate_screen() const { return screen(12); }
    qscreen_base* review_screen() const { return screen(13); }
    qscreen_base* upload_screen() const { return screen(14); }
    qscreen_base* phase_adjust_screen() const { return screen(15); }
    qt_device_information* device() { return &device_information(); }

    // Forgets the picked device (a file is being opened), signalled once.
    void reset_device();
};

// The tool workflows share their start: discovery, then connecting, then the tool's own screens.
class tool_workflow_controller : public workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* discovery_screen READ discovery_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* connecting_screen READ connecting_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)

public:
    qscreen_base* discovery_screen() const { return screen(0); }
    qscreen_base* connecting_screen() const { return screen(1); }
    qt_device_information* device() { return &device_information(); }

protected:
    using workflow_controller::workflow_controller;
};

class qrun_quick_measure_controller : public tool_workflow_controller {
    Q_OBJECT
    Q_PROPERTY(
        zov3_qml_cpp::qscreen_base* microphone_selection_screen READ microphone_selection_screen CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* quick_measure_screen READ quick_measure_screen CONSTANT)

public:
    qrun_quick_measure_controller(back_end_core& back_end, const screen_factories& factories);
    qscreen_base* microphone_selection_screen() const { return screen(2); }
    qscreen_base* quick_measure_screen() const { return screen(3); }
};

class qreset_equalization_controller : public tool_workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* reset_equalization_screen READ reset_equalization_screen CONSTANT)

public:
    qreset_equalization_controller(back_end_core& back_end, const screen_factories& factories);
    qscreen_base* reset_equalization_screen() const { return screen(2); }
};

class qfirmware_update_controller : public tool_workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* update_firmware_screen READ update_firmware_screen CONSTANT)

public:
    qfirmware_update_controller(back_end_core& back_end, const screen_factories& factories);
    qscreen_base* update_firmware_screen() const { return screen(2); }
};

class qpairing_tool_controller : public tool_workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* pairing_tool_screen READ pairing_tool_screen CONSTANT)

public:
    qpairing_tool_controller(back_end_core& back_end, const screen_factories& factories);
    qscreen_base* pairing_tool_screen() const { return screen(2); }
};

class qdata_terminal_controller : public tool_workflow_controller {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qscreen_base* data_terminal_screen READ data_terminal_screen CONSTANT)

public:
    qdata_terminal_controller(back_end_core& back_end, const screen_factories& factories);
    qscreen_base* data_terminal_screen() const { return screen(2); }
};

} // namespace zov3_qml_cpp
