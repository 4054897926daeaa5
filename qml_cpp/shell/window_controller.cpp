#include "qml_cpp/shell/window_controller.h"

#include <utility>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QTextStream>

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
    : QObject(parent), supported_devices_(new qwindow_supported_devices(nullptr, std::move(models_by_brand))),
      export_pdf_(new qwindow_export_pdf(prompt, settings, library)),
      curve_viewer_(new qwindow_curve_viewer(prompt)),
      license_text_(read_license_text(
          QDir::cleanPath(data_directory() + QStringLiteral("/third_party_licenses.txt")))) {}

window_controller::~window_controller() {
    delete curve_viewer_;
    delete export_pdf_;
    delete supported_devices_;
}

void window_controller::set_show_about_window(bool show) {
    show_about_window_ = show;
    emit show_about_window_changed();
}

void window_controller::set_show_license_window(bool show) {
    show_license_window_ = show;
    emit show_license_window_changed();
}

void window_controller::set_show_preferences(bool show) {
    show_preferences_ = show;
    emit show_preferences_changed();
}

QString window_controller::shortcut_text(const QVariant& shortcut) const {
    QKeySequence sequence;
    if (shortcut.userType() == QMetaType::QString)
        sequence = QKeySequence(shortcut.toString());
    else if (shortcut.canConvert<int>() && shortcut.toInt() > 0)
        sequence = QKeySequence(QKeySequence::StandardKey(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}

QString window_controller::read_license_text(const QString& notices_path) {
    QString text = QStringLiteral("\n");
    QFile file(notices_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Error: unable to read license info: " << notices_path;
        return text;
    }
    QTextStream in(&file);
    for (int line = 1; line <= lines_read && !in.atEnd(); ++line) {
        const QString entry = in.readLine();
        if (line > heading_lines && entry.startsWith(QLatin1Char('-')))
            text += entry + QLatin1Char('\n');
    }
    return text;
}

} // namespace zov3_qml_cpp
