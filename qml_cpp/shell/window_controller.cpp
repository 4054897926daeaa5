/*
 * Keeps one answer, whether a modal window is in front, in step with several sources, and reads
 * the list of third-party libraries in the background. The three flags set here, the three window
 * models and the prompt all lead to update_modal_window_shown, which works the answer out afresh
 * and signals a change. The Licence window's first showing starts read_license; its file work goes
 * through the posting gate, and the result comes back to this object to set the text and the state
 * together.
 */
#include "qml_cpp/shell/window_controller.h"

#include <initializer_list>
#include <utility>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QTextStream>

#include "core/disk_reads.h"
#include "qml_cpp/base/pop_ups.h"
#include "qml_cpp/base/posting_gate.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/shell/data_directory.h"

namespace zov3_qml_cpp {
namespace {

// The notices file opens with a heading; its list of libraries follows.
constexpr int heading_lines = 5;
constexpr int lines_read = 82;

} // namespace

window_controller::window_controller(QObject* parent, qprompt* prompt,
                                     qwindow_supported_devices::catalogue models_by_brand,
                                     zov::app_settings_controller* settings, zov::zov_lib* library)
    : QObject(parent), prompt_(prompt),
      supported_devices_(new qwindow_supported_devices(nullptr, std::move(models_by_brand))),
      export_pdf_(new qwindow_export_pdf(prompt, settings, library)),
      curve_viewer_(new qwindow_curve_viewer(prompt)), gate_(std::make_shared<posting_gate>(this)) {
    // The list names the base type because the three pointers differ in type and could not share
    // one loop otherwise.
    for (qwindow_base* window :
         std::initializer_list<qwindow_base*>{supported_devices_, export_pdf_, curve_viewer_})
        connect(window, &qwindow_base::shown_changed, this, &window_controller::update_modal_window_shown);
    if (prompt_)
        connect(prompt_, &qprompt::active_changed, this, &window_controller::update_modal_window_shown);
}

// A read of the notices file still running tells nobody.
window_controller::~window_controller() {
    // Comes first because the second step of a read writes to members of this object. The three
    // window models belong to this object and go afterwards, in the reverse order of their making.
    gate_->close();
    delete curve_viewer_;
    delete export_pdf_;
    delete supported_devices_;
}

void window_controller::set_show_about_window(bool show) {
    show_about_window_ = show;
    emit show_about_window_changed();
    update_modal_window_shown();
}

void window_controller::set_show_license_window(bool show) {
    // The state does not return to not_asked, so the file is read once; one found unreadable is
    // not tried again at the next showing.
    if (show && license_state_ == license_state::not_asked)
        read_license();
    show_license_window_ = show;
    emit show_license_window_changed();
    update_modal_window_shown();
}

void window_controller::set_show_preferences(bool show) {
    show_preferences_ = show;
    emit show_preferences_changed();
    update_modal_window_shown();
}

void window_controller::close_document_windows() {
    curve_viewer_->hide();
    export_pdf_->close();
}

void window_controller::update_modal_window_shown() {
    // Worked out from all sources each time, as several can be shown at once: when a prompt closes
    // over the Preferences window the answer stays true and no signal goes out.
    const bool shown = show_about_window_ || show_license_window_ || show_preferences_ ||
                       supported_devices_->shown() || export_pdf_->shown() || curve_viewer_->shown() ||
                       (prompt_ && prompt_->active());
    if (shown == modal_window_shown_)
        return;
    modal_window_shown_ = shown;
    emit modal_window_shown_changed();
}

QString window_controller::shortcut_text(const QVariant& shortcut) const {
    QKeySequence sequence;
    // Text is tested first because a QVariant holding a string also claims to convert to int.
    // Zero, negative numbers and other types leave the sequence empty.
    if (shortcut.userType() == QMetaType::QString)
        sequence = QKeySequence(shortcut.toString());
    else if (shortcut.canConvert<int>() && shortcut.toInt() > 0)
        sequence = QKeySequence(QKeySequence::StandardKey(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}

int window_controller::close_pop_ups(QObject* window) const {
    return close_open_pop_ups(window);
}

void window_controller::read_license() {
    license_state_ = license_state::reading;
    // The first lambda runs off the GUI thread and captures nothing, so it cannot touch members;
    // the second one may.
    gate_->read_then<std::optional<QString>>(
        [] {
            // Finding the program's folder touches the disk too.
            const QString path =
                QDir::cleanPath(data_directory() + QStringLiteral("/third_party_licenses.txt"));
            zov::reaching_disk(QFile::encodeName(path).toStdString());
            return read_license_text(path);
        },
        [this](std::optional<QString> text) {
            license_state_ = text ? license_state::read : license_state::unreadable;
            if (text)
                license_text_ = std::move(*text);
            // Sent after a failure too, when the text is still the single line break: license_read
            // and license_unreadable notify through this same signal.
            emit license_text_changed();
        });
}

std::optional<QString> window_controller::read_license_text(const QString& notices_path) {
    QString text = QStringLiteral("\n");
    QFile file(notices_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Error: unable to read license info: " << notices_path;
        return std::nullopt;
    }
    QTextStream in(&file);
    // Lines "-a" and "-b" after the heading give "\n-a\n-b\n". A dash within the first five lines
    // is passed over, and a short file simply ends the loop early.
    for (int line = 1; line <= lines_read && !in.atEnd(); ++line) {
        const QString entry = in.readLine();
        if (line > heading_lines && entry.startsWith(QLatin1Char('-')))
            text += entry + QLatin1Char('\n');
    }
    return text;
}

} // namespace zov3_qml_cpp
