/*
 * Starts the program in a home folder and drives it over a local socket, with one line of JSON for
 * a request and one for its reply. The constructor prepares the settings and the environment,
 * starts the process and connects; the calls that act as a user then go through request(), often
 * after a wait in wait_until(). The program's stderr is a pipe that the waiting loops must drain
 * through log(), and faults() scans what was collected. ended_ records that the process needs no
 * further ending, which keeps the destructor from quitting it again.
 */
#include "tests/support/app/program_driver.h"

#include <utility>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "file_management/app_settings_controller.h"
#include "tests/support/qt/test_artefacts.h"

namespace zov::testing {

namespace {

// What in the program's stderr tells of a fault in a view or under a sanitizer.
bool is_fault(const QString& line) {
    // One mark anywhere in the line is enough, and case counts: "TypeError" is found, "typeerror"
    // is not. The first two marks catch messages that name a QML source, whatever they say.
    for (const char* mark :
         {"qrc:", ".qml", "Binding loop", "TypeError", "ReferenceError", "Sanitizer", "runtime error:"})
        if (line.contains(QLatin1String(mark)))
            return true;
    return false;
}

// Qt puts this before each warning, critical and fatal message it prints.
const QString warning_mark = QStringLiteral("[warning] ");

// Makes a text usable as one part of a file name: "Past 100%: ok" becomes "Past_100___ok". Letters
// of any script stay, and different texts can give the same name.
QString base_name(const QString& step) {
    QString name = step;
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return name;
}

} // namespace

const char* program_leak_suppressions() {
    // Third-party caches that live until exit by design.
    return "leak:libasound.so\n"
           "leak:libfontconfig.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libQt5Quick.so\n"
           "leak:QImageData::create\n";
}

program_driver::program_driver(QString run_name, program_options options)
    : run_(std::move(run_name)), options_(std::move(options)) {
    // A folder made here is removed along with its QTemporaryDir. A folder given in the options is
    // left in place, so a later run can start from what this one wrote.
    if (options_.home.isEmpty()) {
        home_dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zovdrv-XXXXXX"));
        home_path_ = home_dir_->path();
    } else {
        home_path_ = options_.home;
    }
    const QString config = home_path_ + QStringLiteral("/config");
    if (!options_.first_launch && options_.write_settings) {
        QDir().mkpath(settings_folder());
        zov::app_settings_controller settings(settings_folder().toStdString());
        // load() hands out a reference to the controller's own settings, so the changes below are
        // what save() writes.
        zov::app_settings& stored = settings.load();
        stored.is_first_time_launch = false;
        stored.is_demo_mode = options_.demo_mode;
        stored.language_code = zov::language(options_.language);
        stored.is_professional_app_mode =
            options_.professional ? zov::app_mode::professional : zov::app_mode::wizard;
        settings.save();
        // Written off this thread: on the disk before the program reads it.
        zov::file_writer::shared().wait_for(std::chrono::seconds(30));
    }
    QFile suppressions(home_path_ + QStringLiteral("/lsan.supp"));
    if (suppressions.open(QIODevice::WriteOnly))
        suppressions.write(program_leak_suppressions());
    suppressions.close();

    // A socket left behind by a killed run in the same folder; each run of a folder has its own,
    // so that two programs on one folder are driven side by side.
    socket_path_ = home_path_ + QStringLiteral("/driver_%1.sock").arg(base_name(run_).left(40));
    // The name is cut to 40 characters because a Unix socket path has room for only about 108
    // bytes on Linux. Two runs on one folder therefore need names that differ within those 40.
    QFile::remove(socket_path_);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("HOME"), home_path_);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_path_ + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_path_ + QStringLiteral("/cache"));
    // A runtime folder of its own, as a desktop session gives, which Qt otherwise warns of making.
    const QString runtime = home_path_ + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Turning print_suppressions off keeps the list of matched suppressions out of the stderr that
    // is collected here.
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions='%1':print_suppressions=0").arg(suppressions.fileName()));
    // A value inherited from the tester's own environment must not reach the program. The options
    // below can still set one.
    environment.remove(QStringLiteral("ZOV_DOWNLOAD_HOST"));
    // Warnings told from the program's other messages, which Qt prints alike.
    environment.insert(
        QStringLiteral("QT_MESSAGE_PATTERN"),
        QStringLiteral("%{if-warning}[warning] %{endif}%{if-critical}[warning] %{endif}"
                       "%{if-fatal}[warning] %{endif}%{if-category}%{category}: %{endif}%{message}"));
    // The options come after the defaults and can replace them. The driver's socket is set after
    // the options, so they cannot change where the program listens.
    for (const QString& name : options_.environment.keys())
        environment.insert(name, options_.environment.value(name));
    environment.insert(QStringLiteral("ZOV_UI_DRIVER"), socket_path_);
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(home_path_);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // waitForReadyRead() watches the current read channel, so log() depends on this being stderr.
    // The standard output goes to the null device and needs no draining.
    process_.setReadChannel(QProcess::StandardError);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A launcher gets the program and its arguments appended to its own: {"nice", "-n", "5"} runs
    // as nice -n 5, then the program, then options_.arguments.
    if (options_.launcher.isEmpty())
        process_.start(QStringLiteral(ZOV_PROGRAM), options_.arguments);
    else
        process_.start(options_.launcher.front(), options_.launcher.mid(1) +
                                                      QStringList{QStringLiteral(ZOV_PROGRAM)} +
                                                      options_.arguments);
    if (!process_.waitForStarted(30000)) {
        ADD_FAILURE() << "the program did not start: " << process_.errorString().toStdString();
        // Nothing is running, so the destructor must not try to quit it and judge an exit code.
        ended_ = true;
        return;
    }
    // The program listens once its application object exists.
    const bool reached = wait_until(
        QStringLiteral("the program's driver socket"),
        [this] {
            if (process_.state() != QProcess::Running)
                return false;
            socket_.connectToServer(socket_path_);
            if (socket_.waitForConnected(200))
                return true;
            // Puts the socket back to unconnected, so that the next round can call
            // connectToServer() afresh.
            socket_.abort();
            return false;
        },
        std::chrono::seconds(60));
    // With may_end_at_start, a program that has already ended is no failure; one that runs but
    // cannot be reached still is.
    if (!reached && !(options_.may_end_at_start && process_.state() != QProcess::Running))
        ADD_FAILURE() << "no connection to the program; its output:\n" << log().toStdString();
    if (reached && options_.size.isValid())
        resize(options_.size);
}

program_driver::~program_driver() {
    // Read before quit(), which would end the program and hide whether it had ended by itself.
    const bool ended_by_itself = process_.state() != QProcess::Running;
    if (!ended_ && !(options_.may_end_at_start && ended_by_itself)) {
        const int code = quit();
        if (!options_.caller_judges)
            EXPECT_EQ(code, 0) << "the program's output:\n" << stderr_.toStdString();
    }
    if (!options_.caller_judges)
        check_output();
}

QStringList program_driver::faults() {
    // Collects the newest output first. The scan then goes from scanned_ to the last newline: with
    // "a\nbc" collected, end is 2, so "a" is judged and "bc" waits for its newline. Cutting there
    // also keeps a multi-byte character from being split. Without a newline end is 0 and nothing
    // is scanned.
    log();
    // Only the lines added since the last look, each once complete (or once the program has ended).
    const int end = process_.state() == QProcess::Running ? stderr_.lastIndexOf('\n') + 1 : stderr_.size();
    if (end > scanned_) {
        for (const QString& line :
             QString::fromUtf8(stderr_.mid(scanned_, end - scanned_)).split(QLatin1Char('\n'))) {
            if (is_fault(line))
                faults_.push_back(line);
            // A line is tested for both lists, so a warning that names a QML source appears in
            // each.
            if (line.startsWith(warning_mark))
                warnings_.push_back(line.mid(warning_mark.size()));
        }
        scanned_ = end;
    }
    return faults_;
}

QStringList program_driver::warnings() {
    // The scan in faults() also fills warnings_, so it has to run before the list is returned.
    faults();
    return warnings_;
}

int program_driver::wait_for_end(std::chrono::milliseconds limit) {
    if (!ended_) {
        QElapsedTimer timer;
        timer.start();
        // Waits in slices of 100 ms with a read after each, because a program blocked on a full
        // stderr pipe would never end. When the limit passes the program keeps running and the
        // result is -1.
        while (process_.state() == QProcess::Running && timer.elapsed() < limit.count()) {
            process_.waitForFinished(100);
            log();
        }
        if (process_.state() != QProcess::Running) {
            process_.waitForFinished(30000);
            log();
            socket_.abort();
            ended_ = true;
        }
    }
    return exit_code();
}

// Gives -1 both while the program runs and when a signal or crash ended it, so 0 can only mean a
// normal exit.
int program_driver::exit_code() const {
    if (process_.state() != QProcess::NotRunning || process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
}

void program_driver::check_output() {
    const QStringList found = faults();
    EXPECT_TRUE(found.isEmpty()) << "faults in the program's output (" << run_.toStdString() << "):\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

QString program_driver::log() {
    // Without an event loop the pipe is read only inside a wait; a full pipe would stop the program.
    while (process_.state() == QProcess::Running && process_.waitForReadyRead(0))
        stderr_ += process_.readAllStandardError();
    // The loop above stops once the process has ended, while QProcess may still hold bytes it has
    // buffered; this read takes them.
    stderr_ += process_.readAllStandardError();
    return QString::fromUtf8(stderr_);
}

// Sends one message and blocks until its reply line is there. Its own failures have the same form
// as a refusal by the program, "ok" false and an "error" text, so callers need to test only "ok".
QJsonObject program_driver::request(const QJsonObject& message, std::chrono::milliseconds limit) {
    if (socket_.state() != QLocalSocket::ConnectedState)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("not connected")}};
    // Compact JSON escapes newlines inside strings, so the one added here is the only one and
    // marks the end of the message.
    socket_.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket_.flush();
    QElapsedTimer timer;
    timer.start();
    while (!socket_.canReadLine()) {
        if (timer.elapsed() > limit.count() || socket_.state() != QLocalSocket::ConnectedState)
            return {{QStringLiteral("ok"), false},
                    {QStringLiteral("error"), QStringLiteral("the program did not answer")}};
        socket_.waitForReadyRead(50);
        log(); // keeps the program's stderr pipe from filling up
    }
    const QJsonObject reply = QJsonDocument::fromJson(socket_.readLine()).object();
    // Text that is not a JSON object parses to an empty one, so broken replies and a bare {} both
    // end here.
    if (reply.isEmpty())
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("error"), QStringLiteral("an unreadable reply")}};
    return reply;
}

bool program_driver::wait_until(const QString& what, const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the limit and the process, so it is tried at least once even
    // with a limit of 0, and it can still succeed after the program has ended. The limit is
    // checked only between tries, so a slow condition can overrun it.
    while (!done()) {
        if (timer.elapsed() > limit.count() || process_.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
        log();
    }
    Q_UNUSED(what);
    return true;
}

void program_driver::fail(const QString& what) {
    // Taken before the log is read, so it shows the window as near to the failure as possible. If
    // the program no longer answers, the screenshot adds a failure of its own and the path is
    // empty.
    const QString shot = screenshot(base_name(what) + QStringLiteral("_failed"));
    // The program's last words, where the cause usually shows.
    const QStringList lines = log().split(QLatin1Char('\n'));
    // Only the last 30 lines are shown: of 100 lines, those from index 70 on.
    ADD_FAILURE() << run_.toStdString() << ": " << what.toStdString()
                  << (process_.state() == QProcess::Running ? "" : " (the program has ended)")
                  << "\nscreenshot: " << shot.toStdString() << "\nthe program's last output:\n"
                  << lines.mid(std::max(0, int(lines.size()) - 30)).join(QLatin1Char('\n')).toStdString();
}

QJsonObject program_driver::find(const QString& name) {
    return request({{QStringLiteral("op"), QStringLiteral("find")}, {QStringLiteral("name"), name}});
}

bool program_driver::wait_for(const QString& name, std::chrono::milliseconds limit) {
    if (wait_until(
            name, [&] { return find(name).value(QStringLiteral("found")).toBool(); }, limit))
        return true;
    fail(QStringLiteral("no visible control named ") + name);
    return false;
}

bool program_driver::wait_gone(const QString& name, std::chrono::milliseconds limit) {
    if (wait_until(
            name,
            [&] {
                // A request that failed has no "found" either, so "ok" must be true as well;
                // otherwise a program that stopped answering would count as a control that went
                // away.
                const QJsonObject reply = find(name);
                return reply.value(QStringLiteral("ok")).toBool() &&
                       !reply.value(QStringLiteral("found")).toBool();
            },
            limit))
        return true;
    fail(QStringLiteral("the control named ") + name + QStringLiteral(" stays visible"));
    return false;
}

bool program_driver::click(const QString& name, std::chrono::milliseconds limit) {
    const bool ready = wait_until(
        name,
        [&] {
            // A control that is visible but disabled is waited for too, since it may become
            // enabled within the limit.
            const QJsonObject reply = find(name);
            return reply.value(QStringLiteral("found")).toBool() &&
                   reply.value(QStringLiteral("enabled")).toBool();
        },
        limit);
    if (!ready) {
        fail(QStringLiteral("no visible, enabled control named ") + name);
        return false;
    }
    // The search and the click are separate requests, so the control can change in between and the
    // click can still be refused.
    const QJsonObject reply =
        request({{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), name}});
    if (reply.value(QStringLiteral("ok")).toBool())
        return true;
    fail(QStringLiteral("cannot click ") + name + QStringLiteral(": ") +
         reply.value(QStringLiteral("error")).toString());
    return false;
}

bool program_driver::type(const QString& name, const QString& text) {
    if (!wait_for(name))
        return false;
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("type")},
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("text"), text}});
    if (reply.value(QStringLiteral("ok")).toBool())
        return true;
    fail(QStringLiteral("cannot type into ") + name + QStringLiteral(": ") +
         reply.value(QStringLiteral("error")).toString());
    return false;
}

bool program_driver::type_over(const QString& name, const QString& text) {
    // Ctrl+A goes to whatever has the focus, so the click comes first; the typed text then
    // replaces the selection. A step that fails stops the rest and has already reported itself.
    return click(name) && key(Qt::Key_A, Qt::ControlModifier) && type(name, text);
}

bool program_driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("key")},
                                       {QStringLiteral("key"), int(key)},
                                       {QStringLiteral("modifiers"), int(modifiers)}});
    if (reply.value(QStringLiteral("ok")).toBool())
        return true;
    fail(QStringLiteral("key %1: ").arg(int(key), 0, 16) + reply.value(QStringLiteral("error")).toString());
    return false;
}

bool program_driver::tab_to(const QString& name, int presses, bool backwards) {
    const auto focused = [&] { return property(name, QStringLiteral("activeFocus")).toBool(); };
    // The focus is tested before each press and once more after the last, so 3 presses allow 4
    // tests, and 0 presses only ask whether the control has the focus now.
    for (int i = 0; i < presses; ++i) {
        if (focused())
            return true;
        if (!key(backwards ? Qt::Key_Backtab : Qt::Key_Tab))
            return false;
    }
    if (focused())
        return true;
    fail(QStringLiteral("the focus never reaches ") + name);
    return false;
}

QVariant program_driver::property(const QString& name, const QString& property) {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("property")},
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("property"), property}});
    // A failed request gives an invalid QVariant, which reads as false or as an empty text;
    // wait_property() tells the two cases apart with isValid().
    if (!reply.value(QStringLiteral("ok")).toBool())
        return {};
    return reply.value(QStringLiteral("value")).toVariant();
}

bool program_driver::wait_property(const QString& name, const QString& property, const QVariant& value,
                                   std::chrono::milliseconds limit) {
    QVariant last;
    const bool reached = wait_until(
        name,
        [&] {
            last = this->property(name, property);
            // A value can change its type on the way through JSON, so equal texts count as well:
            // the text "3" matches the number 3. The isValid() test keeps a failed read, whose
            // text is empty, from matching an expected empty text in this way.
            return last == value || (last.isValid() && last.toString() == value.toString());
        },
        limit);
    if (reached)
        return true;
    fail(QStringLiteral("%1.%2 stays %3, not %4").arg(name, property, last.toString(), value.toString()));
    return false;
}

QString program_driver::screenshot(const QString& step) {
    // The running number, padded to two digits, keeps the pictures in order and stops a repeated
    // step from overwriting an earlier one: a third picture "launch" ends in 03_launch.png.
    const QString name = QStringLiteral("driver/%1/%2_%3.png")
                             .arg(base_name(run_))
                             .arg(++shots_, 2, 10, QLatin1Char('0'))
                             .arg(base_name(step));
    const QString path = screenshot_path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QJsonObject reply =
        request({{QStringLiteral("op"), QStringLiteral("screenshot")}, {QStringLiteral("path"), path}});
    if (!reply.value(QStringLiteral("ok")).toBool()) {
        // Reported directly and not through fail(), which takes a screenshot itself and would call
        // back here without end.
        ADD_FAILURE() << "no screenshot " << name.toStdString() << ": "
                      << reply.value(QStringLiteral("error")).toString().toStdString();
        return {};
    }
    return path;
}

bool program_driver::resize(QSize size) {
    // Only returns whether the program agreed, without adding a test failure; close_window() does
    // the same, so the caller has to check.
    return request({{QStringLiteral("op"), QStringLiteral("resize")},
                    {QStringLiteral("width"), size.width()},
                    {QStringLiteral("height"), size.height()}})
        .value(QStringLiteral("ok"))
        .toBool();
}

bool program_driver::close_window(const QString& name) {
    return request({{QStringLiteral("op"), QStringLiteral("close")}, {QStringLiteral("name"), name}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QJsonObject program_driver::windows() {
    return request({{QStringLiteral("op"), QStringLiteral("windows")}});
}

void program_driver::kill() {
    socket_.abort();
    process_.kill();
    process_.waitForFinished(30000);
    log();
    // The destructor then skips quit() and does not expect exit code 0 from a program that was
    // killed.
    ended_ = true;
}

void program_driver::request_end() {
    if (ended_ || end_requested_ || process_.state() != QProcess::Running)
        return;
    // Sends the signal without waiting, so a test can watch the program close. The flag tells
    // quit() that the signal is already out.
    end_requested_ = true;
    process_.terminate();
}

int program_driver::quit() {
    if (ended_)
        return process_.exitCode();
    socket_.disconnectFromServer();
    ended_ = true;
    if (process_.state() == QProcess::Running) {
        // Sends SIGTERM only if request_end() has not done so, so the program gets it once.
        if (!std::exchange(end_requested_, true))
            process_.terminate();
        QElapsedTimer timer;
        timer.start();
        while (process_.state() == QProcess::Running && timer.elapsed() < 60000) {
            process_.waitForFinished(100);
            log();
        }
        if (process_.state() == QProcess::Running) {
            ADD_FAILURE() << run_.toStdString() << ": the program did not end within a minute of SIGTERM";
            process_.kill();
            process_.waitForFinished(30000);
            // The program had to be killed, so there is no exit code of its own to return.
            return -1;
        }
    }
    // Picks up what the program wrote while ending, such as a sanitizer's report at exit, for
    // check_output() to scan.
    log();
    if (process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
}

} // namespace zov::testing
