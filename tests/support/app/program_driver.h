#pragma once
// Starts the real program in a process of its own (offscreen, software
// renderer, temporary user folders, demonstration mode by default) and works
// its views the way a user does, through the program's test hook
// (app/ui_driver.h): controls are found by objectName, else Accessible.name,
// clicked and typed into.
//
//   program_driver program("wizard");
//   ASSERT_TRUE(program.wait_for("launchRunZov"));
//   program.screenshot("launch");            // <build>/screenshots/driver/wizard/01_launch.png
//   ASSERT_TRUE(program.click("launchRunZov"));
//   ASSERT_EQ(program.quit(), 0);
//
// Every wait has a deadline; a failed wait adds a test failure naming the
// control and leaves a screenshot "<step>_failed". At its end the driver
// asks the program to quit (SIGTERM) unless it was killed, and fails the test
// on an exit code other than 0, on sanitizer output and on QML warnings in the
// program's stderr. Qt marks each warning it prints (see warnings()).

#include <chrono>
#include <functional>
#include <memory>

#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QtGlobal>

namespace zov::testing {

// LeakSanitizer suppressions for the program in its own process: the sanitizer
// build's list and the caches Qt's offscreen platform and software renderer keep.
const char* program_leak_suppressions();

struct program_options {
    bool demo_mode = true;      // the settings file written before start: not first launch, demo on/off
    bool first_launch = false;  // true: no settings file (language window, then mode window)
    bool write_settings = true; // false: the folder's settings stay as they are (a start on a folder in use)
    int language = 0;           // zov::language value written into the settings
    bool professional = false;  // the settings' app mode: professional rather than the wizard
    QSize size{1280, 720};
    QStringList arguments;           // e.g. a file to open
    QProcessEnvironment environment; // extra variables (network ports, ZOV_DOWNLOAD_HOST…)
    QString home;                    // reuse a folder (restart after a kill); empty: a fresh temporary folder
    // The program may end by itself before it answers (a second copy that refuses to run): no
    // failure then, and its exit code is for the caller to judge.
    bool may_end_at_start = false;
    // The caller judges the exit code and the faults in the output itself (and may expect some): the
    // driver leaves them to it.
    bool caller_judges = false;
    // Started through this command, followed by the program's path and the arguments; e.g. a
    // shell that hands the program an argument's bytes that are not text.
    QStringList launcher;
};

class program_driver {
public:
    program_driver(QString run_name, program_options options = {}); // starts the program, connects
    ~program_driver();
    program_driver(const program_driver&) = delete;
    program_driver& operator=(const program_driver&) = delete;

    // True once the program answers through its hook.
    bool connected() const { return socket_.state() == QLocalSocket::ConnectedState; }

    bool wait_for(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(30));
    bool wait_gone(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits until the control is visible and enabled, then clicks its centre.
    bool click(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(30));
    bool type(const QString& name, const QString& text);
    // Replaces what the field named `name` holds (a name a dialog proposes) as a user does: a click
    // into it, Ctrl+A, and `text` typed over the selection.
    bool type_over(const QString& name, const QString& text);
    bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses Tab (Backtab with `backwards`) until the control named `name` has the
    // active focus, at most `presses` times; a failure names the control.
    bool tab_to(const QString& name, int presses = 40, bool backwards = false);
    // The program's reply: found, visible, enabled, text, checked, x, y, width, height, window.
    QJsonObject find(const QString& name);
    QVariant property(const QString& name, const QString& property);
    bool wait_property(const QString& name, const QString& property, const QVariant& value,
                       std::chrono::milliseconds limit = std::chrono::seconds(30));
    // <build>/screenshots/driver/<run>/<NN>_<step>.png, NN counting up; the path, or empty.
    QString screenshot(const QString& step);
    bool resize(QSize size);
    // The visible windows' titles and objectNames, topmost first.
    QJsonObject windows();
    // Asks the window named `name` to close, as its close button does.
    bool close_window(const QString& name);

    void kill(); // SIGKILL, as a crash
    int quit();  // SIGTERM (unless request_end() sent it) and wait; the exit code
    // SIGTERM, as the system sends it at log-out, without waiting for the end.
    void request_end();

    QString home() const { return home_path_; } // config in home()+"/config"
    // The folder of its settings, recent list and auto-save.
    QString settings_folder() const { return home_path_ + QStringLiteral("/config/ZOV Solvane"); }
    QString log(); // stderr so far
    // The lines of its stderr so far that tell of a fault: a view's warning, a sanitizer's report.
    QStringList faults();
    // The warnings (Qt's and the program's own, qWarning and worse) it printed so far, each line
    // without the mark the driver has Qt put before it.
    QStringList warnings();
    bool running() const { return process_.state() == QProcess::Running; }
    // The started process's id (the launcher's, when one starts the program), 0 when none runs.
    qint64 process_id() const { return process_.processId(); }
    // Once it has ended by itself: a normal exit with its code, else -1.
    int exit_code() const;
    // Waits for the program to end by itself: its exit code as exit_code() gives it, -1 when it
    // still runs after `limit`.
    int wait_for_end(std::chrono::milliseconds limit = std::chrono::seconds(60));

    // Polls `done` until it holds, the limit passes or the program ends; for state the program
    // keeps outside the hook (its files, its title).
    bool wait_until(const QString& what, const std::function<bool()>& done, std::chrono::milliseconds limit);
    // One request and its reply; {"ok":false,"error":...} when the program does not answer.
    QJsonObject request(const QJsonObject& message,
                        std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    void fail(const QString& what);
    void check_output();

    QString run_;
    program_options options_;
    std::unique_ptr<QTemporaryDir> home_dir_;
    QString home_path_;
    QString socket_path_;
    QProcess process_;
    QLocalSocket socket_;
    QByteArray stderr_;
    int scanned_ = 0; // how much of stderr_ faults() has looked through
    QStringList faults_;
    QStringList warnings_;
    int shots_ = 0;
    bool ended_ = false;
    bool end_requested_ = false;
};

} // namespace zov::testing
