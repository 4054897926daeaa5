/*
 * Connects most of the start page's buttons to the core, three straight to its slots and two
 * through a check first. Activation resets the workspace before the recent list is read again, and
 * a flag lets only the first one start the update check.
 */
#include "qml_cpp/back_end/qlaunch_screen.h"

#include <QDebug>

#include "qml_cpp/back_end/back_end_core.h"
#include "qml_cpp/data/qt_recent_file_entry.h"

namespace zov3_qml_cpp {

// The list model is built on entries_, which is declared before it and so already exists.
qlaunch_screen::qlaunch_screen(back_end_core& owner)
    : qscreen_base(owner, APP_STATE::LAUNCH), core_(owner),
      recent_file_list_(entries_, &qt_recent_file_entry::make_row_value, this) {
    connect(&start_button_, &qbutton::invoked, &owner, &back_end_core::new_file_clicked);
    connect(&quick_measure_button_, &qbutton::invoked, &owner, &back_end_core::quick_measure_clicked);
    connect(&reset_equalization_button_, &qbutton::invoked, &owner, &back_end_core::erase_eq_clicked);
    // The owner is also the connection's context, so the lambda cannot run after the captured
    // reference has died.
    connect(&pairing_tool_button_, &qbutton::invoked, &owner, [&owner] {
        if (!owner.refuse_while_ending())
            owner.set_current_pairing_tool_state(PAIRING_TOOL_STATE::DISCOVERY);
    });
    connect(&firmware_update_button_, &qbutton::invoked, &owner, [&owner] {
        if (!owner.refuse_while_ending())
            owner.set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::DISCOVERY);
    });
}

void qlaunch_screen::activate() {
    core_.reset_workspace();
    refresh_recent_files();
    // Returning to the page finds the flag set and starts no second check.
    if (!version_check_started_) {
        version_check_started_ = true;
        core_.updates().check_silently();
    }
}

void qlaunch_screen::refresh_recent_files() {
    std::vector<recent_file_entry> fresh = core_.files().recent_files();
    recent_file_list_.update(entries_, std::move(fresh));
}

void qlaunch_screen::go_to_developer_state() {
    qDebug() << "ZOV_INTERNAL_BUILD not set: Developer mode not available";
}

} // namespace zov3_qml_cpp
