#pragma once
// Owns the models of the auxiliary windows (supported devices, PDF export,
// curve viewer), holds the flags that show the About, Licence and
// Preferences windows, gives the Licence window its list of libraries from
// the notices file (read off the GUI thread as the window first shows) and the
// menus the text of their shortcuts. It also tells
// whether a modal window (one of these, or the prompt) is in front of the
// main window, so that no menu command acts behind it. GUI thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QString>
#include <QVariant>

#include "qml_cpp/windows/qwindow_curve_viewer.h"
#include "qml_cpp/windows/qwindow_export_pdf.h"
#include "qml_cpp/windows/qwindow_supported_devices.h"

namespace zov3_qml_cpp {

class posting_gate;

class window_controller : public QObject {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qwindow_supported_devices* window_supported_devices READ window_supported_devices
                   CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qwindow_export_pdf* window_export_pdf READ window_export_pdf CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qwindow_curve_viewer* window_curve_viewer READ window_curve_viewer CONSTANT)
    Q_PROPERTY(bool show_about_window READ show_about_window WRITE set_show_about_window NOTIFY
                   show_about_window_changed)
    Q_PROPERTY(bool show_license_window READ show_license_window WRITE set_show_license_window NOTIFY
                   show_license_window_changed)
    Q_PROPERTY(bool show_preferences READ show_preferences WRITE set_show_preferences NOTIFY
                   show_preferences_changed)
    Q_PROPERTY(QString license_text READ license_text NOTIFY license_text_changed)
    Q_PROPERTY(bool license_read READ license_read NOTIFY license_text_changed)
    Q_PROPERTY(bool license_unreadable READ license_unreadable NOTIFY license_text_changed)
    Q_PROPERTY(bool modal_window_shown READ modal_window_shown NOTIFY modal_window_shown_changed)

public:
    window_controller(QObject* parent, qprompt* prompt, qwindow_supported_devices::catalogue models_by_brand,
                      zov::app_settings_controller* settings, zov::zov_lib* library);
    ~window_controller() override;

    qwindow_supported_devices* window_supported_devices() const { return supported_devices_; }
    qwindow_export_pdf* window_export_pdf() const { return export_pdf_; }
    qwindow_curve_viewer* window_curve_viewer() const { return curve_viewer_; }
    bool show_about_window() const { return show_about_window_; }
    bool show_license_window() const { return show_license_window_; }
    bool show_preferences() const { return show_preferences_; }
    // A single line break until the notices file is read, and when it cannot be.
    QString license_text() const { return license_text_; }
    // The list is read (true), or the notices file could not be read (unreadable); neither while
    // its read runs, which a disk that stops answering makes last.
    bool license_read() const { return license_state_ == license_state::read; }
    bool license_unreadable() const { return license_state_ == license_state::unreadable; }
    // True while the prompt or any of the windows above is shown.
    bool modal_window_shown() const { return modal_window_shown_; }

    // Closes the windows that show the open document (the curve viewer and
    // the PDF export): they end with the step that opened them and with the
    // document when it is closed or replaced.
    void close_document_windows();

    // Each setter signals even when the value does not change, so a window
    // closed by its own controls opens again from the menu. The Licence
    // window's first showing starts the read of the notices file.
    void set_show_about_window(bool show);
    void set_show_license_window(bool show);
    void set_show_preferences(bool show);

    // The "-" lines among lines 6 to 82 of the notices file, each ended by a
    // line break, after one leading line break; none when the file cannot be
    // read. Touches the disk: off the GUI thread.
    static std::optional<QString> read_license_text(const QString& notices_path);

    // A menu entry's shortcut as the platform writes it ("Ctrl+O"): a standard
    // key (its first binding) or a key sequence's text; empty for none or a
    // standard key the platform does not bind.
    Q_INVOKABLE QString shortcut_text(const QVariant& shortcut) const;

    // Closes the menus, lists and tool tips open over `window` (a QQuickWindow), as a
    // question does that opens over them; how many it closed.
    Q_INVOKABLE int close_pop_ups(QObject* window) const;

signals:
    void show_about_window_changed();
    void show_license_window_changed();
    void show_preferences_changed();
    void modal_window_shown_changed();
    void license_text_changed();

private:
    enum class license_state { not_asked, reading, read, unreadable };

    void update_modal_window_shown();
    void read_license();

    qprompt* prompt_;
    qwindow_supported_devices* supported_devices_;
    qwindow_export_pdf* export_pdf_;
    qwindow_curve_viewer* curve_viewer_;
    bool show_about_window_ = false;
    bool show_license_window_ = false;
    bool show_preferences_ = false;
    QString license_text_ = QStringLiteral("\n");
    license_state license_state_ = license_state::not_asked;
    bool modal_window_shown_ = false;
    std::shared_ptr<posting_gate> gate_;
};

} // namespace zov3_qml_cpp
