#pragma once
// The update check: downloads the version file of the current (or, with the
// "Beta Update" setting the program started with, the beta) release,
// compares it with the program's own version and reports through the prompt.
// The menu's check reports every outcome; the launch screen's silent check
// speaks only of a newer version.
// GUI thread only; lives as long as the back end.

#include <functional>

#include <QObject>
#include <QString>

namespace zov {
class app_settings_controller;
}

namespace zov3_qml_cpp {

class download_controller;
class qprompt;

// The program's own version text, "1.11.2".
QString application_version_text();

class update_check : public QObject {
    Q_OBJECT

public:
    update_check(QObject* parent, qprompt* prompt, download_controller* downloads,
                 zov::app_settings_controller* settings,
                 QString current_version = application_version_text());

    // "Check for Updates": up to date, newer, or unable to check.
    void check_for_updates();
    // The launch screen's check: the offer only, failures logged.
    void check_silently();
    // Offers the download page of a newer version, unless a prompt is showing.
    void prompt_updates_available(const QString& current, const QString& newer);

private:
    // Reads the version file that arrived at `path`; `then` is given its text (empty: unreadable).
    void read_version_file(const QString& path, std::function<void(const QString&)> then);
    void on_version_file(const QString& newer, bool beta);
    void show_unable_to_check();

    qprompt* prompt_;
    download_controller* downloads_;
    zov::app_settings_controller* settings_;
    const QString current_version_;
};

} // namespace zov3_qml_cpp
