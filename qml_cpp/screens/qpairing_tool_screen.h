#pragma once
// The pairing tool's own step: reads the connected unit's pairing records,
// shows each as a room page with its settings, plays the identification tone
// and applies the edited name and role, then sums up every setting in a
// prompt. Two buttons of its own: "Play ID Tone" and "Apply Changes".
//
// GUI thread only: the procedure's callbacks are posted here.

#include <functional>
#include <memory>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include "device/connection/connection_holder.h"
#include "procs/pairing_tool_proc.h"
#include "qml_cpp/binders/pairing_room_binder.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qsettings_room_3d.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

using make_pairing_tool_proc = std::function<std::unique_ptr<zov::pairing_tool_proc>(
    std::shared_ptr<zov::connection_holder>, std::function<void(zov::pairing_tool_proc::err_t)>,
    std::function<void()>)>;

// What the screen uses of the back end and its workflow; all of it outlives the screen.
struct pairing_tool_links {
    // The current device connection.
    const std::shared_ptr<zov::connection_holder>* connection = nullptr;
    // The device chosen on the discovery screen.
    qt_device_information* device = nullptr;
    make_pairing_tool_proc make_pairing;
};

// One line per setting of every record, in order, as the summary shows them.
QStringList summary_lines(te_speaker_rooms& rooms);

class qpairing_tool_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QString status_message READ status_message NOTIFY status_message_changed)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* play_tone_button READ play_tone_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* apply_changes_button READ apply_changes_button CONSTANT)
    Q_PROPERTY(QAbstractListModel* settings READ settings NOTIFY settings_changed)

public:
    qpairing_tool_screen(back_end_base& owner, pairing_tool_links links);
    ~qpairing_tool_screen() override;

    QString status_message() const { return status_message_; }
    qt_device_information* device() const { return links_.device; }
    qbutton* play_tone_button() { return &play_tone_button_; }
    qbutton* apply_changes_button() { return &apply_changes_button_; }
    // Null before the first records and after deactivation.
    QAbstractListModel* settings() const { return settings_.get(); }
    int rooms_reported() const { return rooms_reported_; }

    void activate() override;
    void deactivate() override;
    // With a procedure: its cancel decides, and the change is dropped when it
    // stopped something; without one the owner proceeds.
    bool intercept_leave(std::function<void()> proceed) override;
    void show_help() override;

    Q_INVOKABLE void play_tone();
    Q_INVOKABLE void apply_changes();

signals:
    void status_message_changed();
    void settings_changed();

private:
    void rooms_read(te_speaker_rooms rooms);
    void bind(te_speaker_rooms rooms);
    void room_view_ready();
    void tone_complete();
    void changes_complete(te_speaker_rooms rooms);
    void error_callback(zov::pairing_tool_proc::err_t error);
    void on_cancel();
    void set_status_message(const QString& text);
    // Both buttons enabled and not loading.
    void release_buttons();

    pairing_tool_links links_;
    qbutton play_tone_button_{this, tr("Play ID Tone")};
    qbutton apply_changes_button_{this, tr("Apply Changes")};
    std::unique_ptr<zov::pairing_tool_proc> proc_;
    // Counts the procedures made and released; a callback of another run is dropped.
    unsigned run_ = 0;
    std::unique_ptr<qt_vector<qsettings_room_3d>> settings_;
    std::function<void()> replot_;
    // The records the pages are bound to.
    std::shared_ptr<void> keep_alive_;
    int rooms_reported_ = 0;
    QString status_message_;
};

} // namespace zov3_qml_cpp
