#pragma once
// The start page: the six ways into the workflows, the recently used ZOV
// files, and, the first time it is shown in a run, the quiet check for a
// newer version of the program. Never busy. Each showing starts afresh: the
// open document, device, connection and microphone are let go and the recent
// list is read again. GUI thread only.

#include <vector>

#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/data/recent_file_entry.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

class back_end_core;

class qlaunch_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_readonly_vector* recent_file_list READ recent_file_list NOTIFY
                   recent_file_list_changed)
    Q_PROPERTY(zov3_qml_cpp::qbutton* start_button READ start_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* open_button READ open_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* quick_measure_button READ quick_measure_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* reset_equalization_button READ reset_equalization_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* pairing_tool_button READ pairing_tool_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* firmware_update_button READ firmware_update_button CONSTANT)

public:
    explicit qlaunch_screen(back_end_core& owner);

    qt_readonly_vector* recent_file_list() { return &recent_file_list_; }
    qbutton* start_button() { return &start_button_; }
    qbutton* open_button() { return &open_button_; }
    qbutton* quick_measure_button() { return &quick_measure_button_; }
    qbutton* reset_equalization_button() { return &reset_equalization_button_; }
    qbutton* pairing_tool_button() { return &pairing_tool_button_; }
    qbutton* firmware_update_button() { return &firmware_update_button_; }

    void activate() override;
    void deactivate() override {}

    // Shows the owner's recent list as it stands now.
    void refresh_recent_files();
    bool version_check_started() const { return version_check_started_; }

public slots:
    void go_to_developer_state();

signals:
    void recent_file_list_changed();

private:
    back_end_core& core_;
    std::vector<recent_file_entry> entries_;
    qt_readonly_vector recent_file_list_;
    qbutton start_button_{this, tr("Start a new ZOV File")};
    qbutton open_button_{this, tr("Open an existing ZOV File")};
    qbutton quick_measure_button_{this, tr("Quick Measure")};
    qbutton reset_equalization_button_{this, tr("Reset Equalization")};
    qbutton pairing_tool_button_{this, tr("Pairing Tool")};
    qbutton firmware_update_button_{this, tr("Firmware Update")};
    bool version_check_started_ = false;
};

} // namespace zov3_qml_cpp
