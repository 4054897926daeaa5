#include "app/start_up.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QOpenGLContext>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>
#include <spdlog/spdlog.h>

#include <poll.h>

#include "app/single_instance.h"
#include "core/atomic_file_writer.h"
#include "core/disk_reads.h"
#include "core/file_writer.h"
#include "core/log_helper.h"
#include "device/demo/demo_device.h"
#include "file_management/json_file.h"
#include "pals/common/termination_signals.h"
#include "qml_cpp/back_end/behaviour_seams.h"
#include "qml_cpp/base/accessible_state.h"
#include "qml_cpp/module/qml_types.h"
#include "qml_cpp/shell/data_directory.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_font_resources() {
    Q_INIT_RESOURCE(fonts);
}

namespace zov3_app {
namespace {

// Views and the PDF name this family; Inter stands in for it.
constexpr const char* font_family = "SF UI Display";

void make_folder(QStandardPaths::StandardLocation location, const char* failure) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        qWarning().noquote() << failure;
}

// The names the user's folders are found by.
void name_application() {
    QCoreApplication::setOrganizationDomain(QStringLiteral("zovsolvane.example"));
    QCoreApplication::setApplicationName(QStringLiteral("ZOV Solvane"));
}

// The configuration folder's absolute path, made when missing.
QString configuration_folder() {
    name_application();
    make_folder(QStandardPaths::AppConfigLocation, "Error: Could not create the AppConfigLocation path");
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absoluteFilePath();
}

// The views' resources and style, once a process.
void prepare_views() {
    static std::once_flag resources;
    std::call_once(resources, [] {
        zov3_qml_cpp::init_qml_resources();
        zov3_qml_cpp::set_controls_style();
    });
}

bool has_window(QQmlApplicationEngine& engine, const char* shown) {
    if (!engine.rootObjects().isEmpty()) {
        qInfo() << "Showing" << shown;
        return true;
    }
    qCritical() << "Fatal error";
    return false;
}

// Where the system's requests to end the program arrive; -1 when nobody watches.
int termination_fd = -1;

// Ends the running event loop when the system asks the program to end; the
// program then stops before its next window. With the main windows up, the
// back end takes the road of the menu's Quit: Preferences kept, the device
// put back.
class termination_watch {
public:
    // `arrived` is told of each request first.
    termination_watch(const program& start, std::function<void()> arrived) {
        if (termination_fd < 0)
            return;
        notifier_ = std::make_unique<QSocketNotifier>(termination_fd, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, &start, arrived] {
            const int signal = zov::mini_pals::read_termination_signal(termination_fd);
            if (signal == 0)
                return;
            arrived();
            qInfo() << "Quit requested by signal" << signal;
            requested_ = true;
            if (zov3_qml_cpp::back_end* back_end = start.current_back_end())
                back_end->quit_on_request();
            else
                QCoreApplication::quit();
        });
    }
    bool requested() const { return requested_; }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    bool requested_ = false;
};

// A later start on the same settings asked for the program: its windows come to the front.
void bring_windows_forward() {
    QWindow* last = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        last = window;
    }
    QWindow* target = QGuiApplication::modalWindow();
    if (!target)
        target = QGuiApplication::focusWindow();
    if (!target)
        target = last;
    if (target) {
        target->raise();
        target->requestActivate();
    }
}

// How long a later start waits for a program on its way out to let its lock go: the longest
// end (a write given its bound, then the clean-up) and a margin.
constexpr std::chrono::seconds ending_program_wait{45};

// Waits until `done` holds, looking every 100 ms; false when the system asked this start to end first.
bool wait_unless_ended(const std::function<bool()>& done) {
    while (!done()) {
        pollfd request{termination_fd, POLLIN, 0};
        if (::poll(&request, termination_fd >= 0 ? 1 : 0, 100) > 0 &&
            zov::mini_pals::read_termination_signal(termination_fd) != 0)
            return false;
    }
    return true;
}

// A later start that cannot reach the running program: waits at most `limit` for its lock. Whether
// it now runs; none when the system asked it to end meanwhile.
std::optional<bool> run_once_unlocked(single_instance& instance, std::chrono::milliseconds limit) {
    QElapsedTimer waited;
    waited.start();
    if (!wait_unless_ended([&] {
            return instance.wait_to_run(std::chrono::milliseconds(0)) || waited.elapsed() >= limit.count();
        }))
        return std::nullopt;
    return instance.runs();
}

// The running program asked to take `file` (none when empty) on a thread of its own, so that the
// asking start's thread stays free for its window and the system's requests.
std::future<single_instance::handed> ask(single_instance& instance, const QString& file,
                                         std::chrono::milliseconds limit) {
    return std::async(std::launch::async,
                      [&instance, file, limit] { return instance.hand_over(file, limit); });
}

[[noreturn]] void end_now(single_instance& instance, int code, std::chrono::milliseconds flush_bound);

// What the window of a start that finds another copy says (AlreadyRunning.qml).
enum class told_outcome { no_file = 0, handed = 1, not_opened = 2, opens_after = 3, runs_after = 4 };

// A start that finds another copy of the program on its settings: it hands its file over and says
// so in a window of its own, in the user's language, reading the settings and writing nothing.
// Exit code 1 when a file was given and not opened. A program on its way out takes no file, or
// gives back one it took before its end came: this start then waits for it to end and runs itself
// with that file (none returned), saying meanwhile that it waits. Its window closed before the
// running program said what became of a file it took, this start stays without it until then: it
// ends once the file opens, and shows the window again to run with the file given back.
std::optional<int> tell_already_running(zov_application& application, single_instance& instance,
                                        const QString& configuration) {
    const QStringList arguments = QCoreApplication::arguments();
    const QString file = arguments.size() > 1 && !arguments[1].isEmpty()
                             ? QFileInfo(arguments[1]).absoluteFilePath()
                             : QString();
    qInfo() << "ZOV Solvane is already running on these settings; this start ends";
    // Without a file too: the running program brings its windows forward.
    std::future<single_instance::handed> first_ask = ask(instance, file, std::chrono::seconds(10));
    if (!wait_unless_ended(
            [&] { return first_ask.wait_for(std::chrono::seconds(0)) == std::future_status::ready; })) {
        // The ask is left to the process's end: it may wait for its answer a while yet.
        const bool taken = instance.stop_handing_over();
        if (!file.isEmpty() && taken)
            qInfo() << "Ended on the system's request as the running program took the file: that program "
                       "keeps it"
                    << file;
        else if (!file.isEmpty())
            qInfo() << "Ended on the system's request before the running program answered: the file is not "
                       "opened"
                    << file;
        end_now(instance, file.isEmpty() || taken ? 0 : 1, std::chrono::milliseconds(500));
    }
    const auto handed = first_ask.get();
    // Nobody listens: a program past its loop, or one that could not listen at all, which this start
    // cannot tell apart; it says nothing it cannot know meanwhile.
    if (handed == single_instance::handed::unreachable) {
        qInfo() << "The running program cannot be reached: this start waits for it to end, then runs";
        const std::optional<bool> runs = run_once_unlocked(instance, ending_program_wait);
        if (!runs) {
            if (!file.isEmpty())
                qInfo() << "Ended on the system's request before the running program ended: the file is not "
                           "opened"
                        << file;
            return file.isEmpty() ? 0 : 1;
        }
        if (*runs)
            return std::nullopt;
    }
    const bool ending = handed == single_instance::handed::ending;
    told_outcome outcome = file.isEmpty()                             ? told_outcome::no_file
                           : handed == single_instance::handed::taken ? told_outcome::handed
                                                                      : told_outcome::not_opened;
    if (ending) {
        qInfo() << "The running program is ending: this start waits for it, then runs";
        outcome = file.isEmpty() ? told_outcome::runs_after : told_outcome::opens_after;
    }

    zov3_qml_cpp::translation_controller translations(&application, nullptr);
    translations.load(
        zov::read(zov::app_settings_path(configuration.toStdString()), zov::app_settings{}).language_code);
    fall_back_without_opengl();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/imgs/launcher.png")));
    install_font(application);
    prepare_views();
    zov3_qml_cpp::install_accessible_state();
    QQmlApplicationEngine engine;
    engine.setInitialProperties({{QStringLiteral("file"), file}, {QStringLiteral("outcome"), int(outcome)}});
    engine.load(QUrl(QStringLiteral("qrc:/views/windows/AlreadyRunning.qml")));
    if (!has_window(engine, "that the program is already running"))
        return -1;
    auto* window = qobject_cast<QWindow*>(engine.rootObjects().first());
    const auto tell = [&](told_outcome now) {
        outcome = now;
        window->setProperty("outcome", int(now));
        window->show();
    };

    // Once the running program has gone, this start runs in its place; the window says so meanwhile.
    // While it is owed a word (what became of a file taken, or the lock of a program that ends), a
    // closed window only hides: this start goes on without it, and ends once nothing is owed. The
    // word of a file taken comes at the latest with the running program's end, which closes the
    // connection: that program's life bounds the wait.
    bool runs = false;
    bool ended = false;
    bool owed = false;
    QElapsedTimer waited;
    QElapsedTimer asked;
    QTimer lock_wait;
    lock_wait.setInterval(100);
    std::function<void(bool)> heard;
    const auto settled = [&] {
        const bool waits = owed || lock_wait.isActive();
        QGuiApplication::setQuitOnLastWindowClosed(!waits);
        if (!waits && !window->isVisible())
            QCoreApplication::quit();
    };
    const auto listen = [&] {
        if (!instance.final_word_owed())
            return;
        owed = true;
        settled();
        instance.on_final_word(heard);
    };
    const auto stop_waiting = [&](told_outcome now) {
        lock_wait.stop();
        tell(now);
        settled();
    };
    // Another start may have taken the lock as the program went: that one is asked in turn, off the
    // window's thread. Only a program that has not answered yet is asked, so that the log of one that
    // ends is not filled. An ask still running as this start ends is waited for, within its bound.
    std::future<single_instance::handed> asking;
    QObject::connect(&lock_wait, &QTimer::timeout, [&] {
        // The answer first: the program asked may have taken the file.
        if (asking.valid()) {
            if (asking.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            const auto again = asking.get();
            if (again == single_instance::handed::taken) {
                qInfo() << "Another program runs on these settings now and took the file";
                stop_waiting(file.isEmpty() ? told_outcome::no_file : told_outcome::handed);
                listen();
                return;
            }
            if (again == single_instance::handed::refused) {
                stop_waiting(told_outcome::not_opened);
                return;
            }
        }
        // The give-up counts from when the ending program stopped answering: while it is there its end
        // may wait for its user, and its life bounds this wait.
        if (instance.ending_program_there())
            waited.start();
        if (instance.wait_to_run(std::chrono::milliseconds(0))) {
            runs = true;
            lock_wait.stop();
            QCoreApplication::quit();
        } else if (waited.elapsed() >= std::chrono::milliseconds(ending_program_wait).count()) {
            qWarning() << "The running program did not end in time: this start ends";
            stop_waiting(file.isEmpty() ? told_outcome::no_file : told_outcome::not_opened);
        } else if (asked.elapsed() >= 1000 && instance.unasked_listener()) {
            asked.start();
            asking = ask(instance, file, std::chrono::seconds(2));
        }
    });
    const auto wait_for_lock = [&] {
        waited.start();
        asked.start();
        lock_wait.start();
        settled();
    };
    heard = [&](bool opened) {
        owed = false;
        if (opened) {
            settled();
            return;
        }
        qInfo() << "The running program ends before it opened the file: this start opens it once it has "
                   "ended";
        tell(told_outcome::opens_after);
        wait_for_lock();
    };
    if (ending)
        wait_for_lock();
    else
        listen();

    // The system's request to end ends this start at once.
    std::unique_ptr<QSocketNotifier> request;
    if (termination_fd >= 0) {
        request = std::make_unique<QSocketNotifier>(termination_fd, QSocketNotifier::Read);
        QObject::connect(request.get(), &QSocketNotifier::activated, [&ended] {
            if (zov::mini_pals::read_termination_signal(termination_fd) != 0) {
                ended = true;
                QCoreApplication::quit();
            }
        });
    }
    application.exec();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (runs)
        return std::nullopt;
    if (ended && !file.isEmpty()) {
        if (owed)
            qInfo() << "Ended on the system's request before the running program said what became of the "
                       "file: that program keeps it"
                    << file;
        else if (lock_wait.isActive())
            qInfo() << "Ended on the system's request while the running program ends: the file is not opened"
                    << file;
    }
    return !file.isEmpty() && outcome != told_outcome::handed ? 1 : 0;
}

// Runs `work` on a thread nothing joins, its disk may hang: what tells when it has ended.
std::future<void> off_thread(std::function<void()> work) {
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> told = ended->get_future();
    std::thread([ended, work = std::move(work)] {
        work();
        ended->set_value();
    }).detach();
    return told;
}

// The temporary files of writes the process ends without go first, within `bound`: beside the
// user's files they would be junk. A removal that a disk holds is left to the system.
void leave_no_temporaries(std::chrono::steady_clock::time_point until) {
    (void)off_thread([] { zov::remove_unfinished_temporaries(); }).wait_until(until);
}

// Ends the process at once: the lock and the hand-over socket let go, what the writes left
// unfinished removed and the log flushed within `flush_bound` (their disks may hang too), no
// destructor run and no worker joined: a worker stuck in a write is left to the system.
[[noreturn]] void end_now(single_instance& instance, int code, std::chrono::milliseconds flush_bound) {
    instance.release();
    const auto until = std::chrono::steady_clock::now() + flush_bound;
    // Side by side: a removal that hangs does not keep the log from its flush.
    std::future<void> removed = off_thread([] { zov::remove_unfinished_temporaries(); });
    std::future<void> flushed = off_thread([] {
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
        std::fflush(stdout);
        std::fflush(stderr);
    });
    (void)removed.wait_until(until);
    (void)flushed.wait_until(until);
    std::_Exit(code);
}

// Within the clean-up bound of its start, or the process ends there (end_now).
class end_watch {
public:
    end_watch(single_instance& instance, int code, std::chrono::milliseconds bound,
              std::chrono::milliseconds flush_bound) {
        watch_ = std::thread([this, &instance, code, bound, flush_bound] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, bound, [this] { return done_; }))
                return;
            qWarning() << "The program's end did not finish within" << bound.count()
                       << "ms: it ends without waiting for it";
            end_now(instance, code, flush_bound);
        });
    }
    ~end_watch() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        watch_.join();
    }
    end_watch(const end_watch&) = delete;
    end_watch& operator=(const end_watch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};

// The system's request to end ends the process within the write bound and the clean-up bound
// whatever hangs, the window's thread included (a write of the settings on it that never
// returns): from a thread of its own, which sees the request arrive even when the window's thread
// cannot read it.
class end_on_request {
public:
    end_on_request(single_instance& instance, std::chrono::milliseconds bound,
                   std::chrono::milliseconds flush_bound) {
        if (termination_fd < 0)
            return;
        watch_ = std::thread([this, &instance, bound, flush_bound] {
            std::unique_lock lock(mutex_);
            while (!stop_ && !asked_) {
                lock.unlock();
                pollfd waiting{termination_fd, POLLIN, 0};
                const bool arrived = ::poll(&waiting, 1, 250) > 0 && (waiting.revents & POLLIN);
                lock.lock();
                if (arrived && !asked_)
                    asked_ = std::chrono::steady_clock::now();
            }
            if (stop_ || changed_.wait_until(lock, *asked_ + bound - flush_bound, [this] { return stop_; }))
                return;
            qWarning() << "The program did not end within" << bound.count()
                       << "ms of the system's request: it ends without waiting any longer";
            end_now(instance, 0, flush_bound);
        });
    }
    ~end_on_request() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (watch_.joinable())
            watch_.join();
    }
    end_on_request(const end_on_request&) = delete;
    end_on_request& operator=(const end_on_request&) = delete;

    // The window's thread read the request: from now on the bound runs.
    void asked() {
        {
            const std::lock_guard lock(mutex_);
            if (!asked_)
                asked_ = std::chrono::steady_clock::now();
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    std::optional<std::chrono::steady_clock::time_point> asked_;
    std::thread watch_;
};

// The end after the program's last loop. Writes the work needs (the auto-save of work kept) have
// until the end's deadline (the write bound from the end's request); a write still running then,
// or one of work not kept, is not waited for: the process ends with the windows still up. Else the
// windows and the rest go, within the clean-up bound.
int end_program(std::unique_ptr<program>& start, single_instance& instance, int code) {
    instance.stop_serving();
    std::chrono::milliseconds clean_up{3000};
    if (zov3_qml_cpp::back_end* back_end = start->current_back_end()) {
        clean_up = back_end->clean_up_bound();
        if (!back_end->wait_for_kept_work(back_end->end_deadline()))
            qWarning() << "The writes the end keeps did not end in time";
        if (back_end->writes_in_flight()) {
            qWarning() << "A write still hangs: the program ends without waiting for it";
            end_now(instance, code, clean_up / 6);
        }
    }
    const end_watch watch(instance, code, clean_up - clean_up / 6, clean_up / 6);
    start.reset();
    // What the windows' end queued (the settings, the recent list) has what is left of the bound;
    // a write still running then is left to the system.
    zov::file_writer::shared().close(std::chrono::steady_clock::now() + clean_up / 6);
    leave_no_temporaries(std::chrono::steady_clock::now() + clean_up / 6);
    // A read left to the system (a document still parsed, a disk that does not answer) may use what
    // the process's static objects hold: the process ends without destroying them.
    if (zov::reads_running()) {
        qInfo() << "A file read still runs: the program ends without waiting for it";
        end_now(instance, code, clean_up / 6);
    }
    return code;
}

} // namespace

bool fall_back_without_opengl() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !QQuickWindow::sceneGraphBackend().isEmpty())
        return false;
    QOpenGLContext probe;
    if (probe.create())
        return false;
    qWarning() << "No OpenGL context can be created: the windows are drawn by the software renderer";
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    return true;
}

void install_font(QApplication& application) {
    init_font_resources();
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Inter-Regular.otf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Inter-Bold.otf"));
    if (regular < 0) {
        qWarning() << "Error: font could not be loaded";
        return;
    }
    QFont::insertSubstitution(QString::fromLatin1(font_family), QStringLiteral("Inter"));
    application.setFont(QFont(QString::fromLatin1(font_family)));
}

void prepare_process() {
    // Before any thread starts, so that every thread leaves these signals to the watch.
    if (termination_fd < 0)
        termination_fd = zov::mini_pals::watch_termination_signals();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

program::program(QApplication& application) : shell_(dynamic_cast<zov_application*>(&application)) {
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 0; i < arguments.size(); ++i)
        qDebug().noquote() << QStringLiteral("Arg%1:").arg(i) << arguments[i];
    if (arguments.size() > 1 && shell_)
        shell_->file_to_open = arguments[1];

    name_application();
    make_folder(QStandardPaths::AppDataLocation, "Error: Could not create the AppDataLocation path");
    make_folder(QStandardPaths::AppConfigLocation, "Error: Could not create the AppConfigLocation path");
    zov::logging_early_initialize(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    // What the simulated devices hold is written off the window's thread, and the end waits for it
    // as for the program's own files.
    zov::device_shim::device_shim::set_state_writer(
        [](const std::string& path, std::string text, std::function<void(bool)> told) {
            zov::file_writer::shared().replace_content(
                path, zov::write_kind::device_state, std::move(text),
                [path, told = std::move(told)](bool written, std::error_code error) {
                    // The simulation's own file: told in the log, not to the user.
                    if (!written)
                        qInfo().noquote()
                            << "The state of a simulated device could not be written to"
                            << QString::fromStdString(path) << ":" << QString::fromStdString(error.message());
                    if (told)
                        told(written);
                });
        });

    fall_back_without_opengl();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/imgs/launcher.png")));
    install_font(application);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.11.2"));

    const QString configuration =
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absoluteFilePath();
    settings_ = std::make_unique<zov::app_settings_controller>(configuration.toStdString());
    translations_ = std::make_unique<zov3_qml_cpp::translation_controller>(&application, settings_.get());

    prepare_views();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    zov3_qml_cpp::install_accessible_state();
}

program::~program() {
    // Windows first, while what they show still exists; the application last.
    engine_.reset();
    if (shell_)
        serve_files(*shell_, nullptr);
    first_time_.reset();
    back_end_.reset();
    translations_.reset();
    settings_.reset();
}

zov3_qml_cpp::back_end* program::current_back_end() const {
    if (back_end_)
        return back_end_.get();
    return first_time_ ? first_time_->current_back_end() : nullptr;
}

bool program::start_first_launch() {
    qInfo() << "First time launch";
    first_time_ = std::make_unique<zov3_qml_cpp::back_end_first_time_launch>(nullptr, settings_.get(),
                                                                             translations_.get());
    zov3_qml_cpp::back_end_first_time_launch::register_types();
    engine_->rootContext()->setContextProperty(QStringLiteral("back_end_first_time"), first_time_.get());
    engine_->load(QUrl(QStringLiteral("qrc:/views/windows/LanguageSelection.qml")));
    return has_window(*engine_, "the language selection");
}

bool program::show_release_notes() {
    // In the user's language, like every window after it.
    translations_->load();
    engine_->load(QUrl(QStringLiteral("qrc:/views/windows/ReleaseNotes.qml")));
    return has_window(*engine_, "the release notes");
}

bool program::show_main_windows() {
    // Again, for a start that skipped the release notes.
    translations_->load();
    back_end_ = make_back_end(*settings_, transports_from_environment());
    load_main_windows(*engine_, *back_end_);
    if (shell_)
        serve_files(*shell_, back_end_.get());
    return has_window(*engine_, "the main window");
}

int run(zov_application& application) {
    // Before anything of the user's folders is read or written, the log included.
    const QString configuration = configuration_folder();
    single_instance instance(configuration);
    // The write bound and the clean-up bound, the log's flush within the latter. Watching from here,
    // so that a read of the settings that hangs before any window (a later start's, or this one's)
    // still ends on the system's request.
    end_on_request bounded(instance, std::chrono::seconds(33), std::chrono::milliseconds(500));
    if (!instance.runs())
        if (const auto told = tell_already_running(application, instance, configuration))
            return *told;
    auto start = std::make_unique<program>(application);
    termination_watch watch(*start, [&bounded] { bounded.asked(); });
    const program& shown = *start;
    // A program on its way out takes no file: the later start opens it once this one has ended.
    instance.answer_ending_while([&shown] {
        const zov3_qml_cpp::back_end* back_end = shown.current_back_end();
        return back_end && back_end->ending();
    });
    instance.serve(
        [&application](const QString& file) {
            // As a file-open event: opened at the launch page, now, once the release notes close, or
            // once a first launch's language and mode are chosen.
            const zov3_qml_cpp::back_end* back_end = application.back_end;
            return file.isEmpty() || !back_end ||
                   back_end->current_state() == zov3_qml_cpp::APP_STATE::LAUNCH;
        },
        [&application, ignored = std::make_shared<std::vector<zov3_qml_cpp::handed_answer>>()](
            const QString& file, zov3_qml_cpp::handed_answer told) {
            bring_windows_forward();
            if (file.isEmpty())
                return;
            // A file a test makes the program ignore is never spoken of again.
            if (zov3_qml_cpp::seams().open_handed_file && !zov3_qml_cpp::seams().open_handed_file(file)) {
                ignored->push_back(std::move(told));
                return;
            }
            // Told it was taken: it opens, whatever the user did since the answer, unless the end
            // comes first and its start takes it back.
            qInfo() << "A later start handed over" << file;
            application.handed.hand(QFile::encodeName(file).toStdString(), std::move(told));
        });
    if (start->first_launch()) {
        if (!start->start_first_launch())
            return -1;
        return end_program(start, instance, application.exec());
    }
    if (!start->show_release_notes())
        return -1;
    application.exec();
    if (watch.requested())
        return end_program(start, instance, 0);
    if (!start->show_main_windows())
        return -1;
    return end_program(start, instance, application.exec());
}

std::unique_ptr<zov3_qml_cpp::back_end> make_back_end(zov::app_settings_controller& settings,
                                                      transports_factory transports) {
    zov3_qml_cpp::back_end::options options;
    options.configuration_folder =
        QFileInfo(QString::fromStdString(settings.path)).absolutePath().toStdString();
    options.make_library = [transports = std::move(transports)](zov::dispatcher_t* dispatcher) {
        const QString firmware =
            QDir::cleanPath(zov3_qml_cpp::data_directory() + QStringLiteral("/firmware")) + QDir::separator();
        const QString log = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return make_engine_library(dispatcher, firmware.toStdString(), log.toStdString(), transports);
    };
    auto back_end = std::make_unique<zov3_qml_cpp::back_end>(std::move(options));
    // Behind any question the back end asks first.
    if (const std::error_code error = zov::mini_pals::logging::LogHelper::LogFileError())
        back_end->tell_log_not_written(
            QString::fromStdString(zov::mini_pals::logging::LogHelper::GetLogDirectory()), error);
    return back_end;
}

void load_main_windows(QQmlApplicationEngine& engine, zov3_qml_cpp::back_end& back_end) {
    zov3_qml_cpp::install_accessible_state();
    engine.rootContext()->setContextProperty(QStringLiteral("back_end_singleton"), &back_end);
    engine.load(QUrl(QStringLiteral("qrc:/views/windows/ZOV.qml")));
    engine.load(QUrl(QStringLiteral("qrc:/views/windows/AppModeSelection.qml")));
}

void open_once_at_launch(zov3_qml_cpp::back_end* back_end) {
    auto* shell = dynamic_cast<zov_application*>(QCoreApplication::instance());
    if (!shell || !back_end)
        return;
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(back_end, &zov3_qml_cpp::back_end_core::current_state_changed, back_end,
                              [back_end, shell, watch] {
                                  if (back_end->current_state() != zov3_qml_cpp::APP_STATE::LAUNCH)
                                      return;
                                  QObject::disconnect(*watch);
                                  // From now on a file-open event opens at the launch page.
                                  serve_files(*shell, back_end);
                                  shell->file_to_open_path.clear();
                              });
}

void open_when_at_launch(zov3_qml_cpp::back_end* back_end, const std::string& path) {
    if (!back_end || back_end->current_state() != zov3_qml_cpp::APP_STATE::LAUNCH || path.empty())
        return;
    qInfo() << "Open requested:" << QString::fromStdString(path);
    back_end->go_to_open_path(path);
}

void serve_files(zov_application& application, zov3_qml_cpp::back_end* back_end) {
    application.back_end = back_end;
    const bool at_launch = back_end && back_end->current_state() == zov3_qml_cpp::APP_STATE::LAUNCH;
    application.handed.serve(back_end, at_launch ? application.file_to_open_path : std::string());
}

} // namespace zov3_app
