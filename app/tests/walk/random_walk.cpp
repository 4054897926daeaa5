#include "app/tests/walk/random_walk.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "calculations/persisted_file.h"
#include "file_management/app_settings_controller.h"
#include "file_management/document_json.h"
#include "file_management/json_file.h"
#include "profiles/registry_blocks.h"
#include "tests/support/app/program_driver.h"

namespace zov3_app::walk {
namespace {

using namespace std::chrono_literals;
using zov::testing::program_driver;
using zov::testing::program_options;

const QString main_window = QStringLiteral("mainWindow");
// Recorded paths name the walk's folder by this mark, so that a replay works in a folder of its own.
const QString folder_mark = QStringLiteral("$WALK");

// No step may stay busy longer than this without a change of what it shows.
constexpr auto busy_bound = 60s;
// The program answers a look at its windows within this, or it is taken for hung.
constexpr auto answer_bound = 30s;

// The titles of the file dialogs the program shows (English, the walk's language).
const QString open_title = QStringLiteral("Please choose a file to open");
const QString save_title = QStringLiteral("Please choose a directory to save to");
const QString export_title = QStringLiteral("Please choose an export location");
const QString calibration_title = QStringLiteral("Please choose a calibration file to open");
const QString update_title_start = QStringLiteral("Select the update file");

// The keys a user presses: the menus' shortcuts and the keyboard's everyday keys.
const char* const keys[] = {"Ctrl+S", "Ctrl+W", "Ctrl+F4",      "Alt+Left",  "F1",    "Escape", "Tab",
                            "Return", "Ctrl+O", "Ctrl+Shift+S", "Shift+Tab", "Space", "Up",     "Down",
                            "Left",   "Right",  "F10",          "Alt+F",     "Ctrl+,"};
// Rarer, since each ends the run's program when nothing holds it.
const char* const quit_key = "Ctrl+Q";

// The menus by their titles, with how many entries each holds.
const std::pair<const char*, int> menus[] = {{"ZOV", 5}, {"File", 4}, {"Tools", 1}, {"Help", 5}};

// What a user types into a field.
const char* const texts[] = {
    "Z1VOL?;",     "",
    "a",           "Living room",
    "-12.5",       "0",
    "99999999999", "Ünïcødé 日本語",
    "%s%n{}",      "../../x",
    "<b>bold</b>", "a very long name that goes on and on and on and on and on and on and on"};

// Parts of the names of the controls that lead on: the walk favours them so that it gets somewhere.
const char* const forward_marks[] = {"continue", "start",  "Primary", "select",    "device_", "recent_",
                                     "next",     "Review", "upload",  "remeasure", "Close"};

struct control_ref {
    QString window;
    QString name;
    int index = 0;
    QString type;
    bool covered = false;
};

struct window_state {
    QString key;
    QString title;
    bool dialog = false;
    bool blocked = false;
    QStringList popups;
    bool modal_popup = false;
    QStringList busy;
    QStringList views;
    QString digest;
};

struct snapshot {
    std::vector<window_state> windows;
    std::vector<control_ref> controls;

    const window_state* window(const QString& key) const {
        for (const window_state& w : windows)
            if (w.key == key && !w.dialog)
                return &w;
        return nullptr;
    }
    // The view the main window shows, "loader_<workflow>/<view>", or empty.
    QString main_view() const {
        const window_state* main = window(main_window);
        return main && !main->views.isEmpty() ? main->views.front() : QString();
    }
    const window_state* file_dialog() const {
        for (const window_state& w : windows)
            if (w.dialog && !w.title.isEmpty())
                return &w;
        return nullptr;
    }
    bool popup_open(const QString& name) const {
        const window_state* main = window(main_window);
        return main && main->popups.contains(name);
    }
};

snapshot parse_snapshot(const QJsonObject& reply) {
    snapshot s;
    for (const QJsonValue& value : reply.value(QStringLiteral("windows")).toArray()) {
        const QJsonObject w = value.toObject();
        window_state state;
        state.key = w.value(QStringLiteral("key")).toString();
        state.title = w.value(QStringLiteral("title")).toString();
        state.dialog = w.value(QStringLiteral("kind")).toString() == QLatin1String("dialog");
        state.blocked = w.value(QStringLiteral("blocked")).toBool();
        for (const QJsonValue& popup : w.value(QStringLiteral("popups")).toArray()) {
            state.popups.push_back(popup.toObject().value(QStringLiteral("name")).toString());
            state.modal_popup = state.modal_popup || popup.toObject().value(QStringLiteral("modal")).toBool();
        }
        for (const QJsonValue& busy : w.value(QStringLiteral("busy")).toArray())
            state.busy.push_back(busy.toString());
        for (const QJsonValue& view : w.value(QStringLiteral("views")).toArray())
            state.views.push_back(view.toString());
        state.digest = w.value(QStringLiteral("digest")).toString();
        for (const QJsonValue& c : w.value(QStringLiteral("controls")).toArray()) {
            const QJsonObject control = c.toObject();
            s.controls.push_back({state.key, control.value(QStringLiteral("name")).toString(),
                                  control.value(QStringLiteral("index")).toInt(),
                                  control.value(QStringLiteral("type")).toString(),
                                  control.value(QStringLiteral("covered")).toBool() || state.blocked});
        }
        s.windows.push_back(state);
    }
    return s;
}

// The workflow a view belongs to, by its loader: "loader_3/Review" is the wizard's (3).
int workflow_of(const QString& view) {
    if (!view.startsWith(QLatin1String("loader_")))
        return -1;
    return view.mid(7, view.indexOf(QLatin1Char('/')) - 7).toInt();
}
constexpr int launch_workflow = 1;
constexpr int wizard_workflow = 3;

QString view_name(const QString& view) {
    return view.mid(view.indexOf(QLatin1Char('/')) + 1);
}

// The file the main window's title names: "ZOV Solvane (name)".
QString titled_file(const QString& title) {
    const int open = title.indexOf(QLatin1String(" ("));
    if (open < 0 || !title.endsWith(QLatin1Char(')')))
        return {};
    return title.mid(open + 2, title.size() - open - 3);
}

// The documents in the folder (every file but the reports, and the temporary files a write is
// made in, which a kill may leave behind) with their size and time, by path.
std::map<QString, QPair<qint64, qint64>> listing(const QString& folder) {
    static const QRegularExpression temporary(QStringLiteral("\\.(pdf|zov3)\\.[A-Za-z0-9]{6}$"));
    std::map<QString, QPair<qint64, qint64>> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        if (info.suffix() != QLatin1String("pdf") && !temporary.match(info.fileName()).hasMatch())
            files[info.absoluteFilePath()] = {info.size(), info.lastModified().toMSecsSinceEpoch()};
    return files;
}

std::string read_all(const QString& path) {
    std::string content;
    zov::read_file_capped(path.toStdString(), zov::max_document_file_size, content);
    return content;
}

// A document the program wrote reads back as itself: the reader takes it and writing what it read
// gives the same JSON. Empty when it does; else what went wrong.
QString reads_back(const QString& path) {
    const nlohmann::json written = nlohmann::json::parse(read_all(path), nullptr, false);
    if (written.is_discarded())
        return QStringLiteral("%1 is no JSON").arg(path);
    const std::optional<zov::persisted_file> document = zov::read<zov::persisted_file>(path.toStdString());
    if (!document)
        return QStringLiteral("%1 does not read back").arg(path);
    nlohmann::json again;
    try {
        zov::to_json(again, static_cast<const zov::file&>(*document));
    } catch (const std::exception& e) {
        return QStringLiteral("%1 read back cannot be written: %2").arg(path, QString::fromUtf8(e.what()));
    }
    if (again == written)
        return {};
    const nlohmann::json difference = nlohmann::json::diff(written, again);
    return QStringLiteral("%1 reads back otherwise: %2")
        .arg(path, QString::fromStdString(difference.empty() ? std::string() : difference.front().dump()));
}

// Two documents the program wrote one after the other hold the same.
QString same_documents(const QString& first, const QString& second) {
    const nlohmann::json a = nlohmann::json::parse(read_all(first), nullptr, false);
    const nlohmann::json b = nlohmann::json::parse(read_all(second), nullptr, false);
    if (a == b)
        return {};
    const nlohmann::json difference = nlohmann::json::diff(a, b);
    return QStringLiteral("saved again at once, %1 differs from %2: %3")
        .arg(second, first,
             QString::fromStdString(difference.empty() ? std::string("(not JSON)")
                                                       : difference.front().dump()));
}

class walker {
public:
    explicit walker(walk_options options) : options_(std::move(options)), rng_(options_.seed) {
        zov::install_profile_blocks();
        folder_ = home_.filePath(QStringLiteral("Documents"));
        QDir().mkpath(folder_);
        corpus_ = write_corpus(folder_);
        // The dialogs start in the walk's folder.
        const QString settings_folder = home_.filePath(QStringLiteral("config/ZOV Solvane"));
        QDir().mkpath(settings_folder);
        zov::app_settings_controller settings(settings_folder.toStdString());
        settings.load().last_used_file_path = folder_.toStdString();
        settings.save();
        files_ = listing(folder_);
        must_open_.insert(QDir(folder_).filePath(QStringLiteral("valid.zov3")));
    }

    walk_result run();

private:
    // --- the program ---
    void start(bool professional);
    void end_program(const QString& how);
    QJsonObject request(const QJsonObject& message) { return program_->request(message, answer_bound); }
    bool alive() const { return program_ && program_->running(); }
    void pause(std::chrono::milliseconds time);
    void press(const QString& sequence);

    // --- one action ---
    QJsonArray choose(const snapshot& s);
    QJsonArray choose_for_dialog(const snapshot& s, const window_state& dialog);
    QJsonArray click_one(const std::vector<const control_ref*>& candidates);
    void perform(const QJsonArray& action);
    void answer_dialog(const QString& window, const QString& path);
    void save_again(const QString& first, const QString& second);

    // --- the checks ---
    std::optional<snapshot> look();
    QString check(const snapshot& s);
    QString check_windows(const snapshot& s);
    QString check_title(const snapshot& s);
    QString check_busy(const snapshot& s);
    QString check_prompt(const snapshot& s);
    QString check_files();
    void fail(const QString& what);

    // --- randomness ---
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    QString in_folder(const QString& name) const { return folder_mark + QLatin1Char('/') + name; }
    QString expand(QString path) const { return path.replace(folder_mark, folder_); }

    walk_options options_;
    std::mt19937_64 rng_;
    QTemporaryDir home_;
    QString folder_;
    QStringList corpus_;
    std::unique_ptr<program_driver> program_;
    walk_result result_;
    QElapsedTimer clock_;

    std::map<QString, QPair<qint64, qint64>> files_;
    QSet<QString> must_open_; // files that must open again: those the program saved
    QString last_saved_;      // the last file the program wrote, for a second save
    QString expected_title_;  // the file a Save As over the wizard just wrote, which the title then names
    std::optional<snapshot> seen_; // the last look, which the action chosen answers
    QString question_;             // the title of the question last seen, until it and its dialog are gone
    int names_ = 0;                // for new file names
    QString busy_digest_;
    QElapsedTimer busy_clock_; // since the busy main window last changed
    bool busy_ = false;
};

walk_result walker::run() {
    clock_.start();
    int replayed = 0;
    while (result_.failure.isEmpty()) {
        // A round: the look, the checks, the choice and the action, as the walk's pace counts it.
        QElapsedTimer round;
        round.start();
        QJsonArray action;
        if (options_.replay) {
            if (replayed >= options_.replay->size())
                break;
            action = parse_action(options_.replay->at(replayed++)).value_or(QJsonArray());
        } else if (clock_.elapsed() > std::chrono::milliseconds(options_.duration).count()) {
            break;
        }
        if (!alive()) {
            // Ended by a quit (code 0) it starts again; any other end is a fault.
            if (program_)
                end_program(QStringLiteral("ended by itself"));
            if (!result_.failure.isEmpty())
                break;
            if (!options_.replay)
                action = QJsonArray{QStringLiteral("start"), chance(0.3)};
        } else {
            seen_ = look();
            const std::optional<snapshot>& s = seen_;
            if (!s)
                continue; // ended meanwhile (or failed)
            const QString broken = check(*s);
            if (!broken.isEmpty()) {
                fail(broken);
                break;
            }
            if (!options_.replay)
                action = choose(*s);
        }
        if (action.isEmpty())
            continue;
        result_.actions.push_back(action_line(action));
        // Waits, starts and kills take the time they are about; a busy step slows every answer.
        static const QStringList slow_kinds{QStringLiteral("wait"), QStringLiteral("start"),
                                            QStringLiteral("kill")};
        const bool quick = !slow_kinds.contains(action.at(0).toString()) && !busy_;
        perform(action);
        if (result_.failure.isEmpty()) {
            const QString broken = check_files();
            if (!broken.isEmpty())
                fail(broken);
        }
        if (quick && alive()) {
            ++result_.quick_actions;
            result_.quick_seconds += double(round.nsecsElapsed()) / 1e9;
        }
        if (result_.failure.isEmpty() && ::testing::Test::HasFailure())
            fail(QStringLiteral("the program driver reported a failure (above)"));
    }
    if (result_.failure.isEmpty() && alive()) {
        result_.actions.push_back(action_line({QStringLiteral("quit")}));
        const int code = program_->quit();
        if (code != 0)
            fail(QStringLiteral("the program ended with %1 when the system asked it to end").arg(code));
        else
            end_program(QStringLiteral("ended when asked"));
    }
    result_.seconds = double(clock_.elapsed()) / 1000;
    program_.reset();
    return result_;
}

void walker::start(bool professional) {
    program_.reset();
    program_options options;
    options.home = home_.path();
    options.professional = professional;
    program_ = std::make_unique<program_driver>(QStringLiteral("walk_%1").arg(options_.seed), options);
    ++result_.restarts;
    busy_ = false;
    expected_title_.clear();
    seen_.reset();
    question_.clear();
    if (!program_->connected())
        fail(QStringLiteral("the program did not start"));
}

void walker::end_program(const QString& how) {
    const QStringList faults = program_->faults();
    if (!faults.isEmpty())
        fail(QStringLiteral("the program printed:\n") + faults.join(QLatin1Char('\n')));
    else if (program_->exit_code() != 0 && how != QLatin1String("killed"))
        fail(QStringLiteral("the program %1 with code %2; its last words:\n%3")
                 .arg(how)
                 .arg(program_->exit_code())
                 .arg(program_->log().right(3000)));
    if (result_.failure.isEmpty())
        program_.reset();
}

void walker::pause(std::chrono::milliseconds time) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < time.count() && alive()) {
        QThread::msleep(50);
        program_->log(); // keeps the program's stderr flowing
    }
}

void walker::press(const QString& sequence) {
    const int combined = QKeySequence::fromString(sequence)[0];
    request({{QStringLiteral("op"), QStringLiteral("key")},
             {QStringLiteral("key"), combined & ~int(Qt::KeyboardModifierMask)},
             {QStringLiteral("modifiers"), combined & int(Qt::KeyboardModifierMask)}});
}

std::optional<snapshot> walker::look() {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("controls")}});
    if (reply.value(QStringLiteral("ok")).toBool())
        return parse_snapshot(reply);
    if (alive() && program_->connected()) {
        fail(QStringLiteral("the program did not answer within %1 s").arg(answer_bound.count()));
        return std::nullopt;
    }
    // Its hook closed: the program is on its way out, and the next round finds it ended.
    QElapsedTimer timer;
    timer.start();
    while (alive() && timer.elapsed() < 60000)
        pause(100ms);
    if (alive())
        fail(QStringLiteral("the program closed its test hook but did not end within 60 s"));
    return std::nullopt;
}

QString walker::check(const snapshot& s) {
    const QStringList faults = program_->faults();
    if (!faults.isEmpty())
        return QStringLiteral("the program printed:\n") + faults.join(QLatin1Char('\n'));
    for (const auto& part :
         {&walker::check_windows, &walker::check_title, &walker::check_busy, &walker::check_prompt}) {
        const QString broken = (this->*part)(s);
        if (!broken.isEmpty())
            return broken;
    }
    return {};
}

// Every window shown belongs to what the main window shows.
QString walker::check_windows(const snapshot& s) {
    const QString view = s.main_view();
    const int workflow = workflow_of(view);
    for (const window_state& w : s.windows) {
        if (!w.dialog) {
            static const QStringList known{main_window, QStringLiteral("releaseNotes"),
                                           QStringLiteral("languageSelection"),
                                           QStringLiteral("appModeSelection")};
            if (!known.contains(w.key))
                return QStringLiteral("a window nothing shows is open: \"%1\" (%2)").arg(w.title, w.key);
            continue;
        }
        bool owned = true;
        if (w.title == open_title || w.title == save_title)
            owned = workflow == launch_workflow || workflow == wizard_workflow;
        else if (w.title == export_title)
            owned = s.popup_open(QStringLiteral("exportPdfWindow"));
        else if (w.title == calibration_title)
            owned = view_name(view) == QLatin1String("MicrophoneSelection");
        else if (w.title.startsWith(update_title_start))
            owned = view_name(view) == QLatin1String("FirmwareUpdate");
        else // a message box or a completion list of a file dialog
            owned = s.file_dialog() != nullptr;
        if (!owned)
            return QStringLiteral("the dialog \"%1\" is open over %2, which has no use for it")
                .arg(w.title, view.isEmpty() ? QStringLiteral("no view") : view);
    }
    if (const window_state* main = s.window(main_window))
        for (const char* popup : {"curveViewerWindow", "exportPdfWindow"})
            if (main->popups.contains(QLatin1String(popup)) && view_name(view) != QLatin1String("Review"))
                return QStringLiteral("the review's window %1 is open over %2")
                    .arg(QLatin1String(popup), view);
    return {};
}

// The title names the open document's file, or none.
QString walker::check_title(const snapshot& s) {
    const window_state* main = s.window(main_window);
    const QString view = s.main_view();
    if (!main || view.isEmpty())
        return {};
    const QString file = titled_file(main->title);
    const int workflow = workflow_of(view);
    if (!file.isEmpty() && workflow != wizard_workflow)
        return QStringLiteral("the title \"%1\" names a file over %2, where no document is open")
            .arg(main->title, view);
    if (!file.isEmpty() && !QFile::exists(QDir(folder_).filePath(file)))
        return QStringLiteral("the title \"%1\" names a file that is not there").arg(main->title);
    // Right after a Save As, once nothing is asked: the wizard's step names the file; a close, an open
    // or a quit that followed the save has replaced the document (and is checked above).
    if (!expected_title_.isEmpty() && !main->modal_popup && !s.file_dialog()) {
        const QString expected = std::exchange(expected_title_, QString());
        if (workflow == wizard_workflow && view_name(view) != QLatin1String("OpenFile") && file != expected)
            return QStringLiteral("saved as %1, the title is \"%2\"").arg(expected, main->title);
    }
    return {};
}

// A busy step makes progress or ends within the bound.
QString walker::check_busy(const snapshot& s) {
    const window_state* main = s.window(main_window);
    QStringList busy;
    if (main)
        for (const QString& path : main->busy)
            // A discovery searches until the user picks a device.
            if (!path.contains(QLatin1String("searching")))
                busy.push_back(path);
    // While a prompt or a dialog waits for the user, the step waits too.
    const bool waiting_for_user = (main && main->modal_popup) || s.file_dialog();
    const bool was_busy = busy_;
    busy_ = !busy.isEmpty() && !waiting_for_user;
    if (!busy_)
        return {};
    if (!was_busy || main->digest != busy_digest_) {
        busy_digest_ = main->digest;
        busy_clock_.start();
        return {};
    }
    if (busy_clock_.elapsed() > std::chrono::milliseconds(busy_bound).count())
        return QStringLiteral("%1 has been busy for %2 s without a change (%3)")
            .arg(s.main_view())
            .arg(busy_clock_.elapsed() / 1000)
            .arg(busy.join(QStringLiteral(", ")));
    return {};
}

// A file the program saved opens again in the program.
QString walker::check_prompt(const snapshot& s) {
    if (!s.popup_open(QStringLiteral("prompt"))) {
        // The question is kept while the file dialog it led to is open.
        if (!s.file_dialog())
            question_.clear();
        return {};
    }
    question_ = request({{QStringLiteral("op"), QStringLiteral("property")},
                         {QStringLiteral("name"), QStringLiteral("promptTitle")},
                         {QStringLiteral("property"), QStringLiteral("text")}})
                    .value(QStringLiteral("value"))
                    .toString();
    if (question_ != QLatin1String("File Corrupted"))
        return {};
    const QString message = request({{QStringLiteral("op"), QStringLiteral("property")},
                                     {QStringLiteral("name"), QStringLiteral("promptMessage")},
                                     {QStringLiteral("property"), QStringLiteral("text")}})
                                .value(QStringLiteral("value"))
                                .toString();
    const QString path = message.section(QLatin1Char('\n'), -1).trimmed();
    if (must_open_.contains(path))
        return QStringLiteral("%1 does not open again: %2").arg(path, message);
    return {};
}

// Files the program wrote since the last look read back as written.
QString walker::check_files() {
    const auto now = listing(folder_);
    for (const auto& [path, stamp] : now) {
        const auto before = files_.find(path);
        if (before != files_.end() && before->second == stamp)
            continue;
        const QString broken = reads_back(path);
        if (!broken.isEmpty())
            return QStringLiteral("a file the program saved: ") + broken;
        must_open_.insert(path);
        // A second save of a second save proves nothing new.
        if (!QFileInfo(path).fileName().startsWith(QLatin1String("again-")))
            last_saved_ = path;
    }
    for (const auto& [path, stamp] : files_)
        if (!now.count(path))
            must_open_.remove(path);
    files_ = now;
    return {};
}

void walker::fail(const QString& what) {
    if (!result_.failure.isEmpty())
        return;
    result_.failure = what;
    if (program_ && alive()) {
        const QString shot = program_->screenshot(QStringLiteral("failed"));
        result_.failure += QStringLiteral("\nscreenshot: ") + shot;
    }
}

QJsonArray walker::choose(const snapshot& s) {
    // A file dialog over everything is answered first, mostly.
    const window_state* dialog = s.file_dialog();
    if (dialog && chance(0.85))
        return choose_for_dialog(s, *dialog);

    std::vector<const control_ref*> reachable;
    std::vector<const control_ref*> covered;
    std::vector<const control_ref*> fields;
    for (const control_ref& c : s.controls) {
        if (s.window(c.window) == nullptr) // a dialog's own controls: answered above
            continue;
        (c.covered ? covered : reachable).push_back(&c);
        if (!c.covered &&
            (c.type.contains(QLatin1String("TextInput")) || c.type.contains(QLatin1String("TextField"))))
            fields.push_back(&c);
    }
    const QString view = s.main_view();
    const window_state* main = s.window(main_window);
    // Sweeps and calculations take real time: the walk lets it pass more often there.
    const bool slow = busy_ || view.endsWith(QLatin1String("/Measure")) ||
                      view.endsWith(QLatin1String("/Calculate")) || view.endsWith(QLatin1String("/Upload")) ||
                      view.endsWith(QLatin1String("/Connecting")) ||
                      view.endsWith(QLatin1String("/OpenFile"));

    // Saved a moment ago, with the step shown and nothing asked: saved again at once, it must be the same.
    if (!last_saved_.isEmpty() && !busy_ && main && !main->modal_popup && !dialog &&
        workflow_of(view) == wizard_workflow && chance(0.5)) {
        static const QStringList steady{QStringLiteral("Configuration"),  QStringLiteral("MeasurementReview"),
                                        QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                        QStringLiteral("Levels"),         QStringLiteral("Targets"),
                                        QStringLiteral("Review"),         QStringLiteral("PhaseAdjust")};
        if (steady.contains(view_name(view))) {
            const QString first = std::exchange(last_saved_, QString());
            return {QStringLiteral("save again"), in_folder(QFileInfo(first).fileName()),
                    in_folder(QStringLiteral("again-%1.zov3").arg(++names_))};
        }
    }

    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    double at = 0;
    const auto band = [&](double width) { return roll < (at += width); };
    if (band(slow ? 0.35 : 0.06))
        return {QStringLiteral("wait"), slow ? 1000 + below(9000) : 200 + below(1800)};
    if (band(0.008))
        return {QStringLiteral("kill")};
    if (band(0.004))
        return {QStringLiteral("key"), QLatin1String(quit_key)};
    if (band(0.01) && !s.windows.empty())
        return {QStringLiteral("close"), s.windows[std::size_t(below(int(s.windows.size())))].key};
    if (band(0.12))
        return {QStringLiteral("key"), QLatin1String(keys[below(int(std::size(keys)))])};
    if (band(0.06)) {
        const auto& [title, entries] = menus[below(int(std::size(menus)))];
        return {QStringLiteral("menu"), QLatin1String(title), below(entries)};
    }
    if (band(0.05) && !fields.empty()) {
        const control_ref& field = *fields[std::size_t(below(int(fields.size())))];
        return {QStringLiteral("type"), field.window, field.name, field.index,
                QString::fromUtf8(texts[below(int(std::size(texts)))])};
    }
    // A click outside a pop-up window, or on a window behind a modal one.
    if (band(0.03) && !covered.empty())
        return click_one(covered);
    if (!reachable.empty())
        return click_one(reachable);
    return {QStringLiteral("wait"), 500};
}

QJsonArray walker::click_one(const std::vector<const control_ref*>& candidates) {
    std::vector<double> weights;
    for (const control_ref* c : candidates) {
        double weight = 1;
        for (const char* mark : forward_marks)
            if (c->name.contains(QLatin1String(mark), Qt::CaseInsensitive))
                weight = 5;
        weights.push_back(weight);
    }
    const control_ref& c =
        *candidates[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
    return {QStringLiteral("click"), c.window, c.name, c.index};
}

QJsonArray walker::choose_for_dialog(const snapshot& s, const window_state& dialog) {
    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    // A question a file dialog asks (replace the file? no such file): answered by the keyboard.
    const bool question = std::none_of(s.controls.begin(), s.controls.end(), [&](const control_ref& c) {
        return c.window == dialog.key && c.name == QLatin1String("fileNameEdit");
    });
    if (question)
        return roll < 0.9 ? QJsonArray{QStringLiteral("key"),
                                       roll < 0.5 ? QStringLiteral("Return") : QStringLiteral("Escape")}
                          : QJsonArray{QStringLiteral("close"), dialog.key};
    if (roll < 0.15)
        return {QStringLiteral("key"), QStringLiteral("Escape")};
    if (roll < 0.2)
        return {QStringLiteral("close"), dialog.key};
    QString name;
    if (dialog.title == save_title) {
        // A new name, one without the extension, a file already there, a folder that is not.
        const int pick = below(10);
        if (pick < 6)
            name = QStringLiteral("walk-%1.zov3").arg(++names_);
        else if (pick < 8)
            name = QStringLiteral("walk-%1").arg(++names_);
        else if (pick < 9 && !files_.empty())
            name = QFileInfo(std::next(files_.begin(), below(int(files_.size())))->first).fileName();
        else
            name = QStringLiteral("missing/walk-%1.zov3").arg(++names_);
    } else if (dialog.title == export_title) {
        name = QStringLiteral("report-%1.pdf").arg(++names_);
    } else if (below(8) == 0 || files_.empty()) {
        name = QStringLiteral("not-there.zov3");
    } else {
        // Whatever lies in the folder: the corpus and what the program saved.
        name = QFileInfo(std::next(files_.begin(), below(int(files_.size())))->first).fileName();
    }
    return {QStringLiteral("dialog"), dialog.key, in_folder(name)};
}

void walker::perform(const QJsonArray& action) {
    const QString kind = action.at(0).toString();
    if (kind == QLatin1String("start")) {
        if (!alive())
            start(action.at(1).toBool());
        return;
    }
    if (!alive())
        return;
    if (kind == QLatin1String("kill")) {
        program_->kill();
        end_program(QStringLiteral("killed"));
    } else if (kind == QLatin1String("wait")) {
        pause(std::chrono::milliseconds(action.at(1).toInt()));
    } else if (kind == QLatin1String("click")) {
        request({{QStringLiteral("op"), QStringLiteral("click")},
                 {QStringLiteral("window"), action.at(1).toString()},
                 {QStringLiteral("name"), action.at(2).toString()},
                 {QStringLiteral("index"), action.at(3).toInt()}});
    } else if (kind == QLatin1String("key")) {
        press(action.at(1).toString());
    } else if (kind == QLatin1String("menu")) {
        // Its title clicked, then the entry chosen with the keyboard as the menu opens.
        request({{QStringLiteral("op"), QStringLiteral("click")},
                 {QStringLiteral("name"), action.at(1).toString()}});
        for (int i = 0; i <= action.at(2).toInt(); ++i)
            press(QStringLiteral("Down"));
        press(QStringLiteral("Return"));
    } else if (kind == QLatin1String("type")) {
        request({{QStringLiteral("op"), QStringLiteral("type")},
                 {QStringLiteral("window"), action.at(1).toString()},
                 {QStringLiteral("name"), action.at(2).toString()},
                 {QStringLiteral("index"), action.at(3).toInt()},
                 {QStringLiteral("text"), action.at(4).toString()}});
    } else if (kind == QLatin1String("close")) {
        request({{QStringLiteral("op"), QStringLiteral("close")},
                 {QStringLiteral("window"), action.at(1).toString()}});
    } else if (kind == QLatin1String("dialog")) {
        const QString window = action.at(1).toString();
        const QString path = expand(action.at(2).toString());
        const auto before = files_.find(path);
        // The dialog answered is the one the last look found; a save over the wizard names its file.
        // Unless the save answers a question whose Yes then opens another file, closes or quits, or
        // the offer of recovered work, which is saved to its file without being opened.
        const window_state* shown = seen_ ? seen_->file_dialog() : nullptr;
        static const QStringList moving_on{
            QStringLiteral("Opening a new file"), QStringLiteral("Closing File"),
            QStringLiteral("Closing Application"), QStringLiteral("Autosave exists")};
        const bool saving_work = shown && shown->key == window && shown->title == save_title &&
                                 workflow_of(seen_->main_view()) == wizard_workflow &&
                                 !moving_on.contains(question_);
        answer_dialog(window, path);
        const QFileInfo is(path);
        if (saving_work && is.exists() &&
            (before == files_.end() ||
             before->second != qMakePair(is.size(), is.lastModified().toMSecsSinceEpoch())))
            expected_title_ = is.fileName();
    } else if (kind == QLatin1String("save again")) {
        save_again(expand(action.at(1).toString()), expand(action.at(2).toString()));
    }
}

void walker::answer_dialog(const QString& window, const QString& path) {
    // The name field emptied and filled, as a user selects its text and types over it.
    const QJsonObject field{{QStringLiteral("op"), QStringLiteral("type")},
                            {QStringLiteral("window"), window},
                            {QStringLiteral("name"), QStringLiteral("fileNameEdit")},
                            {QStringLiteral("index"), 0},
                            {QStringLiteral("text"), QString()}};
    if (!request(field).value(QStringLiteral("ok")).toBool())
        return;
    press(QStringLiteral("Ctrl+A"));
    QJsonObject typed = field;
    typed.insert(QStringLiteral("text"), path);
    request(typed);
    // A completion list that opened over the field is closed first, as Escape does.
    for (int i = 0; i < 3; ++i) {
        const std::optional<snapshot> s = look();
        if (!s)
            return;
        const bool listed = std::any_of(s->windows.begin(), s->windows.end(),
                                        [](const window_state& w) { return w.dialog && w.title.isEmpty(); });
        if (!listed)
            break;
        press(QStringLiteral("Escape"));
    }
    press(QStringLiteral("Return"));
    // The program takes the answer before the walk looks at the folder.
    pause(300ms);
}

void walker::save_again(const QString& first, const QString& second) {
    press(QStringLiteral("Ctrl+Shift+S"));
    QElapsedTimer timer;
    timer.start();
    QString dialog_key;
    while (dialog_key.isEmpty() && timer.elapsed() < 10000 && alive()) {
        const std::optional<snapshot> s = look();
        if (!s)
            return;
        const window_state* dialog = s->file_dialog();
        if (dialog && dialog->title == save_title)
            dialog_key = dialog->key;
        else
            pause(100ms);
    }
    if (dialog_key.isEmpty())
        return; // not asked: a prompt or the step took another turn
    answer_dialog(dialog_key, second);
    timer.start();
    while (!QFile::exists(second) && timer.elapsed() < 10000 && alive())
        pause(100ms);
    if (!QFile::exists(second) || !QFile::exists(first))
        return; // not saved: a prompt or the dialog took another turn
    expected_title_ = QFileInfo(second).fileName();
    const QString broken = same_documents(first, second);
    if (!broken.isEmpty())
        fail(broken);
}

} // namespace

QString action_line(const QJsonArray& action) {
    return QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact));
}

std::optional<QJsonArray> parse_action(const QString& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed().toUtf8());
    if (!document.isArray() || document.array().isEmpty() || !document.array().at(0).isString())
        return std::nullopt;
    return document.array();
}

QStringList write_corpus(const QString& folder) {
    QFile golden(QStringLiteral(ZOV_SOURCE_DIR "/file_management/tests/golden/current.zov3"));
    if (!golden.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no golden document at " << golden.fileName().toStdString();
        return {};
    }
    const QByteArray valid = golden.readAll();
    const auto with_model = [&](const char* model) {
        nlohmann::json document = nlohmann::json::parse(valid.toStdString());
        document["info"]["model_name"] = model;
        document["measurement_metadata"]["model_name"] = model;
        return QByteArray::fromStdString(document.dump(1));
    };
    const std::pair<const char*, QByteArray> files[] = {
        {"valid.zov3", valid},
        {"truncated.zov3", valid.left(valid.size() / 2)},
        // The simulated receiver's model, whose speakers the document does not name.
        {"other-model.zov3", with_model("VLT jc")},
        {"unknown-model.zov3", with_model("no such model")},
        {"empty.zov3", QByteArray()},
    };
    QStringList written;
    for (const auto& [name, content] : files) {
        QFile out(QDir(folder).filePath(QLatin1String(name)));
        if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size())
            written.push_back(QLatin1String(name));
    }
    return written;
}

walk_result run_walk(const walk_options& options) {
    return walker(options).run();
}

} // namespace zov3_app::walk
