#pragma once
// The program's start and end. `program` prepares what every launch needs
// (names, folders, the log, icon, font, settings, translations, the engine)
// and runs one of two flows: the first launch (the language window, then the
// back end with the mode window) or a later launch (the release notes, then
// the back end with the main window). Its end releases the engine, the back
// end, the translations and the settings, in that order; the application
// object outlives it.
//
//   prepare_process();
//   zov_application application(argc, argv);
//   return run(application);
//
// GUI thread only.

#include <memory>
#include <string>

#include <QQmlApplicationEngine>
#include <QString>

#include "app/back_end_first_time_launch.h"
#include "app/engine_library.h"
#include "app/zov_application.h"
#include "file_management/app_settings_controller.h"
#include "qml_cpp/back_end/back_end.h"
#include "qml_cpp/shell/translation_controller.h"

namespace zov3_app {

// Qt's settings that must precede the application object.
void prepare_process();

// Where no OpenGL context can be made (no display driver, a remote session),
// Qt Quick's software renderer draws the windows instead of the program
// aborting at its first one; said in the log. A renderer chosen in the
// environment (QT_QUICK_BACKEND) is left alone. True when it fell back.
bool fall_back_without_opengl();

// The views' font family, with Inter standing in for it, as the application's font.
void install_font(QApplication& application);

class program {
public:
    // The file to open comes from the first argument after the program's name;
    // it is kept by the program's own application object (tests run under a plain one).
    explicit program(QApplication& application);
    ~program();
    program(const program&) = delete;
    program& operator=(const program&) = delete;

    bool first_launch() { return settings_->load().is_first_time_launch; }
    // Each loads its windows; false when the engine has no window to show.
    bool start_first_launch();
    bool show_release_notes();
    bool show_main_windows();

    QQmlApplicationEngine& engine() { return *engine_; }
    zov::app_settings_controller& settings() { return *settings_; }
    zov3_qml_cpp::back_end_first_time_launch* first_time() const { return first_time_.get(); }
    // The back end of either flow; null before there is one.
    zov3_qml_cpp::back_end* current_back_end() const;

private:
    zov_application* shell_;
    std::unique_ptr<zov::app_settings_controller> settings_;
    std::unique_ptr<zov3_qml_cpp::translation_controller> translations_;
    std::unique_ptr<zov3_qml_cpp::back_end> back_end_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    std::unique_ptr<zov3_qml_cpp::back_end_first_time_launch> first_time_;
};

// Both flows with their event loops; the exit code of the last loop, -1 when
// a window failed to load.
int run(zov_application& application);

// The back end over the settings' folder, with the engine library: its
// firmware folder in the program's data folder, its log in the user's data
// folder, discovering over the platform's transports unless `transports` is given.
std::unique_ptr<zov3_qml_cpp::back_end> make_back_end(zov::app_settings_controller& settings,
                                                      transports_factory transports = {});
// The main window, then the mode window, bound to `back_end`.
void load_main_windows(QQmlApplicationEngine& engine, zov3_qml_cpp::back_end& back_end);
// A first launch's back end: the file named on the command line and those handed
// over meanwhile open once the back end first stands at the launch page (the
// language and the mode chosen), and file-open events are served from then on.
void open_once_at_launch(zov3_qml_cpp::back_end* back_end);
// Opens the file at `path` (bytes, as the system names it) when the back end
// exists and stands at the launch page.
void open_when_at_launch(zov3_qml_cpp::back_end* back_end, const std::string& path);
// From now on `back_end` serves the application's files (handed_files.h): the
// start's own file first (when it stands at the launch page), then those handed
// over meanwhile.
void serve_files(zov_application& application, zov3_qml_cpp::back_end* back_end);

} // namespace zov3_app
