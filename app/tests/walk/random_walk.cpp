#include "app/tests/walk/random_walk.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/tests/walk/walk_files.h"
#include "file_management/app_settings_controller.h"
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

// No step may stay busy longer than this without a change of what it shows; the calculation
// shows nothing but its spinner until it ends, which under the sanitizers on a loaded machine
// takes minutes.
constexpr auto busy_bound = 60s;
constexpr auto calculation_bound = 300s;
// The program answers a look at its windows within this, or it is taken for hung.
constexpr auto answer_bound = 30s;
// A save or an export the program took has written its file, or said it could not, within this
// much time in which nothing else was going on.
constexpr auto write_bound = 60s;
// A report that does not open is looked at again after this long while the program runs: a job
// let go by a closed window may still be writing it.
constexpr auto report_settle = 30s;
// A measured position is in the auto-save this long after the step showed it measured.
constexpr auto auto_save_delay = 15s;

// The titles of the file dialogs the program shows (English, the walk's language).
const QString open_title = QStringLiteral("Please choose a file to open");
const QString save_title = QStringLiteral("Please choose a directory to save to");
const QString export_title = QStringLiteral("Please choose an export location");
const QString calibration_title = QStringLiteral("Please choose a calibration file to open");
const QString update_title_start = QStringLiteral("Select the update file");

// The prompts the checks read.
const QString offer_title = QStringLiteral("Autosave exists");
const QString unable_title = QStringLiteral("Unable to save");
const QString export_failed_title = QStringLiteral("Create a PDF of ZOV Results");
const QString refused_title = QStringLiteral("Step in progress");
const QString upload_offer_title = QStringLiteral("Upload Available");
const QString upload_done_title = QStringLiteral("Upload Completed");
// The questions whose Yes saves the open document first.
const QStringList save_questions{QStringLiteral("Opening a new file"), QStringLiteral("Closing File"),
                                 QStringLiteral("Closing Application")};

// The keys a user presses: the menus' shortcuts and the keyboard's everyday keys.
const char* const keys[] = {"Ctrl+S", "Ctrl+W", "Ctrl+F4",      "Alt+Left",  "F1",    "Escape", "Tab",
                            "Return", "Ctrl+O", "Ctrl+Shift+S", "Shift+Tab", "Space", "Up",     "Down",
                            "Left",   "Right",  "F10",          "Alt+F",     "Ctrl+,"};
// Rarer, since each ends the run's program when nothing holds it.
const char* const quit_key = "Ctrl+Q";

// The menus by their titles, with how many entries each holds.
const std::pair<const char*, int> menus[] = {{"ZOV", 5}, {"File", 4}, {"Tools", 1}, {"Help", 5}};
// Entries (from 0) of the menus the walk chooses on purpose.
constexpr int file_save = 1, file_save_as = 2, file_close = 3, zov_home = 3, zov_quit = 4;

// What a user types into a field.
const char* const texts[] = {
    "Z1VOL?;",     "",
    "a",           "Living room",
    "-12.5",       "0",
    "99999999999", "Ünïcødé 日本語",
    "%s%n{}",      "../../x",
    "<b>bold</b>", "a very long name that goes on and on and on and on and on and on and on"};

// Parts of the names of the controls that lead on: the walk favours them so that it gets somewhere.
const char* const forward_marks[] = {"continue", "start",       "Primary",  "select",   "device_",
                                     "recent_",  "next",        "Review",   "upload",   "remeasure",
                                     "Close",    "curveViewer", "exportTo", "exportPdf"};

// The simulated devices as discovery names their rows (a row's objectName tells only its place,
// which changes from run to run); a road picks a receiver, and the phase adjustment needs the
// integrated amplifier.
const char* const demo_devices[] = {"Demo_VLTjc, Corvith VLT jc",  "Demo_HUXpb, Corvith HUX pb",
                                    "Demo_NANO, Corvith VLT NANO", "Demo, Corvith QLN Integrated Amplifier",
                                    "Demo, Veltrane WV SUB10",     "Demo, Dalvren DV SUB10S",
                                    "Demo, Dalvren DV SUB12"};
const char* const road_devices[] = {"Demo_VLTjc, Corvith VLT jc", "Demo_HUXpb, Corvith HUX pb"};
const char* const phase_device = "Demo, Corvith QLN Integrated Amplifier";

// The roads, each to a place a user goes for: the walk plays one now and then. Customizing (every
// customization step in turn, through the header) is Professional Mode's.
const QStringList all_roads{QStringLiteral("review"),  QStringLiteral("upload"),
                            QStringLiteral("export"),  QStringLiteral("curve viewer"),
                            QStringLiteral("save as"), QStringLiteral("reopen"),
                            QStringLiteral("phase"),   QStringLiteral("customize")};
// The steps the customizing road visits, in the order the header lists them after the measurements.
const QStringList customization_views{QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                      QStringLiteral("Levels"), QStringLiteral("Targets")};

// The roads on which the program warns by design.
enum class warning_road {
    update_check,     // the update check reads its version file
    file_dialog,      // a file dialog is shown
    raised,           // a file dialog is shown, or a second copy has the program show its window
    web_page,         // a web page is asked for: the Help menu's pages, the links of the windows
    read_only_report, // the last report asked for goes into the read-only folder
    report_opened,    // the last report asked for is written and shown in the system's viewer
    download,         // the launch page's update check, a calibration or firmware download
};

// Warnings the program prints by design, each only on the road that causes it: elsewhere the same
// text is a fault.
struct program_warning {
    QString match;
    warning_road road;
    QString reason;
};
const program_warning program_warnings[] = {
    {QStringLiteral("Error: reading file"), warning_road::update_check,
     QStringLiteral("the update check reads a version file the test build never downloads")},
    {QStringLiteral("This plugin does not support QPlatformServices::openDocument()"),
     warning_road::report_opened,
     QStringLiteral(
         "the offscreen platform has no viewer for the report the program shows once it is written")},
    {QStringLiteral("This plugin does not support raise()"), warning_road::raised,
     QStringLiteral("the offscreen platform the walk runs on has no window manager to raise a window, "
                    "which Qt says as a file dialog opens or as a second copy has the program shown")},
    {QStringLiteral("This plugin does not support "), warning_road::file_dialog,
     QStringLiteral("the offscreen platform the walk runs on has no window manager to raise windows or "
                    "keep size hints, which Qt says as a file dialog opens")},
    {QStringLiteral("Not a web page, not opened: \""), warning_road::web_page,
     QStringLiteral("the test build names no web site, so the Help menu's pages have a path at most")},
    {QStringLiteral("QPainter::begin(): Returned false"), warning_road::read_only_report,
     QStringLiteral("a report exported into the read-only folder cannot be opened for painting, which Qt "
                    "says before the program shows the failure")},
    {QStringLiteral("ERROR: refused download address \"\""), warning_road::download,
     QStringLiteral("the test build names no download service and the driver keeps the program off the "
                    "network, so the update check and calibration downloads are refused")},
};
// The controls that ask for a web page, by the start of their names: the Help menu's pages (their
// entries in the open menu end in "Entry"), the microphone step's link, the supported devices' rows.
const QStringList web_links{QStringLiteral("actionWebsite"),  QStringLiteral("actionSupport"),
                            QStringLiteral("actionFeedback"), QStringLiteral("actionSocial"),
                            QStringLiteral("webDownload"),    QStringLiteral("deviceRow")};

// The wizard's steps by their views, the places the walk is meant to reach.
const QStringList wizard_views{QStringLiteral("Discovery"),      QStringLiteral("Connecting"),
                               QStringLiteral("Configuration"),  QStringLiteral("MicrophoneSelection"),
                               QStringLiteral("Measure"),        QStringLiteral("MeasurementReview"),
                               QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                               QStringLiteral("Levels"),         QStringLiteral("Targets"),
                               QStringLiteral("Calculate"),      QStringLiteral("Review"),
                               QStringLiteral("Upload"),         QStringLiteral("PhaseAdjust"),
                               QStringLiteral("OpenFile"),       QStringLiteral("ReconnectingTo")};

struct control_ref {
    QString window;
    QString name;
    int index = 0;
    QString type;
    QString text;
    bool covered = false;
};

struct window_state {
    QString key;
    QString title;
    bool dialog = false;
    bool blocked = false;
    bool active = false;
    QStringList popups;
    bool modal_popup = false;
    QStringList busy;
    QStringList views;
    QString digest;
};

struct snapshot {
    std::vector<window_state> windows;
    std::vector<control_ref> controls;
    QString prompt; // the title of the prompt the main window shows, or empty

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
    // The first control of the main window named `name` that a click reaches.
    const control_ref* control(const QString& name) const {
        for (const control_ref& c : controls)
            if (c.window == main_window && c.name == name && !c.covered)
                return &c;
        return nullptr;
    }
    // A pop-up's own controls are those it lists; while the PDF export runs it has none enabled.
    bool export_running() const {
        return popup_open(QStringLiteral("exportPdfWindow")) && !control(QStringLiteral("exportPdf")) &&
               !control(QStringLiteral("exportCancel"));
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
        state.active = w.value(QStringLiteral("active")).toBool();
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
                                  control.value(QStringLiteral("text")).toVariant().toString(),
                                  control.value(QStringLiteral("covered")).toBool() || state.blocked});
        }
        s.windows.push_back(state);
    }
    return s;
}

// What a user's choice depends on, without what changes as time passes (texts, progress, the
// busy indicators): the windows, their views and pop-ups and the prompt's title (the frame), and
// with them the controls they list.
QString digest_of(const snapshot& s, bool with_controls) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const window_state& w : s.windows)
        hash.addData(QStringLiteral("%1|%2|%3|%4|%5\n")
                         .arg(w.key, w.dialog ? QStringLiteral("dialog") : QString(),
                              w.blocked ? QStringLiteral("blocked") : QString(),
                              w.popups.join(QLatin1Char(',')), w.views.join(QLatin1Char(',')))
                         .toUtf8());
    for (const control_ref& c : with_controls ? s.controls : std::vector<control_ref>())
        hash.addData(QStringLiteral("%1|%2|%3|%4\n")
                         .arg(c.window, c.name)
                         .arg(c.index)
                         .arg(c.covered ? QStringLiteral("covered") : QString())
                         .toUtf8());
    hash.addData(s.prompt.toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(12));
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

// A view as the coverage names it: "wizard/Review".
QString view_label(const QString& view) {
    static const std::map<int, QString> workflows{
        {1, QStringLiteral("launch")},          {2, QStringLiteral("quick measure")},
        {3, QStringLiteral("wizard")},          {4, QStringLiteral("reset equalization")},
        {6, QStringLiteral("firmware update")}, {7, QStringLiteral("pairing tool")},
        {8, QStringLiteral("data terminal")}};
    const auto found = workflows.find(workflow_of(view));
    return (found != workflows.end() ? found->second : view.section(QLatin1Char('/'), 0, 0)) +
           QLatin1Char('/') + view_name(view);
}

// The steps of the wizard on which the open document can be saved.
bool saving_step(const snapshot& s) {
    static const QStringList steps{QStringLiteral("Configuration"),  QStringLiteral("MicrophoneSelection"),
                                   QStringLiteral("Measure"),        QStringLiteral("MeasurementReview"),
                                   QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                   QStringLiteral("Levels"),         QStringLiteral("Targets"),
                                   QStringLiteral("Review"),         QStringLiteral("PhaseAdjust")};
    const QString view = s.main_view();
    return workflow_of(view) == wizard_workflow && steps.contains(view_name(view));
}

// The file the main window's title names: "ZOV Solvane (name)".
QString titled_file(const QString& title) {
    const int open = title.indexOf(QLatin1String(" ("));
    if (open < 0 || !title.endsWith(QLatin1Char(')')))
        return {};
    return title.mid(open + 2, title.size() - open - 3);
}

// The action itself, and what its record adds (the view it was chosen in, the program's answer).
QJsonArray core_of(QJsonArray action) {
    if (!action.isEmpty() && action.last().isObject())
        action.removeLast();
    return action;
}
QJsonObject record_of(const QJsonArray& action) {
    return !action.isEmpty() && action.last().isObject() ? action.last().toObject() : QJsonObject();
}

QString with_suffix(const QString& path, const QString& suffix) {
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

// A file the program was asked to write, and how the walk knows it was asked.
struct pending_write {
    QString path;
    std::optional<file_stamp> before;
    QString how;
    bool report = false;
    bool offered = false; // the save of the offered auto-save
    bool work = false;    // the open work's own file: nothing of it is unsaved once written
    QElapsedTimer idle;   // since nothing else was going on
};

class walker {
public:
    explicit walker(walk_options options);
    ~walker();
    walker(const walker&) = delete;
    walker& operator=(const walker&) = delete;

    walk_result run();

private:
    // --- the program ---
    void start(bool professional);
    void end_program(const QString& how);
    QJsonObject request(const QJsonObject& message) { return program_->request(message, answer_bound); }
    bool alive() const { return program_ && program_->running(); }
    void pause(std::chrono::milliseconds time);
    QString press(const QString& sequence);
    QString text_of(const QString& name);

    // --- one action ---
    QJsonArray choose(const snapshot& s);
    QJsonArray wander(const snapshot& s);
    std::optional<QJsonArray> road_step(const snapshot& s);
    QJsonArray choose_for_dialog(const snapshot& s, const window_state& dialog);
    QJsonArray click_one(const snapshot& s, const std::vector<const control_ref*>& candidates);
    QString save_name();
    QString perform(const QJsonArray& action);
    QString answer_dialog(const QString& window, const QString& path);
    QString save_again(const QString& first, const QString& second);
    QString second_program();
    QString menu_then_prompt(const QString& menu, int limit_ms);
    QString cancel_twice(const QString& button, int index);
    void note_moments(const QJsonArray& action);
    void note_ending();
    QString during() const {
        return ending_during_.isEmpty() ? QString() : QStringLiteral(" as it ended during ") + ending_during_;
    }

    // --- what the walk sees ---
    std::optional<snapshot> look();
    void observe(const snapshot& s);
    void follow_positions(const snapshot& s);
    void follow_dialog(const snapshot& s);
    void expect_save_of(const QString& titled, const QString& how);
    void follow_offer(const snapshot& s);
    void follow_road(const snapshot& s);
    // In a replay: whether the program shows the view the action was recorded in; a wait is left
    // out where the program already shows the next action's view.
    enum class replay_view { met, passed, diverged };
    replay_view await_view(const QJsonObject& record, const QJsonArray& action, int index);

    // --- the checks ---
    QString check(const snapshot& s);
    QString check_windows(const snapshot& s);
    QString check_title(const snapshot& s);
    QString check_busy(const snapshot& s);
    QString check_prompt(const snapshot& s);
    void check_files();
    void check_reports(bool ended);
    void check_writes(const snapshot* s);
    // Takes the program's new warnings, which the next look judges by what the action did.
    void check_warnings();
    // Each warning taken is a fault unless the walk is on the road that prints it: the action it
    // followed and what the walk saw before it and (but when the program has ended) after it.
    void judge_warnings(const snapshot* after);
    bool on_road(warning_road road, const QString& line, const snapshot* after) const;
    void check_devices();
    bool finding(const QString& what); // true: the run fails
    void fail(const QString& what);
    void diverge(int index, const QString& what);

    // --- randomness ---
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    QString in_folder(const QString& name) const { return folder_mark + QLatin1Char('/') + name; }
    QString expand(QString path) const { return path.replace(folder_mark, folder_); }
    QString locate(const QString& name) const;
    QStringList folders() const;
    std::map<QString, int> recovered_work() const;
    QString config_file(const char* name) const {
        return home_.filePath(QStringLiteral("config/ZOV Solvane/") + QLatin1String(name));
    }

    walk_options options_;
    std::mt19937_64 rng_;
    QTemporaryDir home_;
    QString folder_;      // where the walk saves, writable
    QString locked_;      // a folder the program may not write
    QString full_;        // a folder on a file system with no room left; empty where none can be made
    QStringList mounted_; // the small file systems made for those, undone at the end
    QStringList corpus_;
    std::unique_ptr<program_driver> program_;
    walk_result result_;
    QElapsedTimer clock_;

    std::map<QString, file_stamp> files_;   // the documents in the walk's folders
    std::map<QString, file_stamp> reports_; // the reports in the walk's folders, each read once
    std::map<QString, QElapsedTimer> unreadable_since_;
    QSet<QString> must_open_; // files that must open again: those the program saved
    // The open work's file the program wrote last, where and when (by actions), for a second save at
    // once; and the last of them, for reopening.
    QString last_saved_;
    QString last_saved_view_;
    qsizetype last_saved_at_ = 0;
    QString work_saved_;
    QString expected_title_; // the file a Save As over the wizard just wrote, which the title then names
    std::optional<snapshot> seen_; // the last look, which the action chosen answers
    QString question_;             // the title of the question last seen, until it and its dialog are gone
    int names_ = 0;                // for new file names
    QString busy_digest_;
    QElapsedTimer busy_clock_; // since the busy main window last changed
    bool busy_ = false;
    int warnings_seen_ = 0;
    QStringList unjudged_;   // warnings taken since the last look
    QJsonArray last_action_; // the action they followed, and what it was chosen over
    std::optional<snapshot> acted_on_;
    QString report_; // the last report the walk asked for

    // The file dialog the walk answered, until it is gone; whether the last key it got accepts.
    struct answered_dialog {
        QString title;
        QString path;
        QString question; // the prompt whose answer asked for it
        // The file it names as it was before the answer (a save may be done before the next look).
        std::optional<file_stamp> before;
    };
    std::optional<answered_dialog> answered_;
    bool dialog_accepted_ = false;
    bool dismiss_next_save_ = false; // planned: the file dialog a prompt's Yes opens is dismissed
    QString yes_question_;           // the question answered Yes, until its file dialog is gone
    std::optional<pending_write> save_pending_;
    std::optional<pending_write> export_pending_;
    std::map<QString, int> pressed_; // clicks by view and control
    QString device_;                 // the simulated device a road connected to
    std::map<QString, QString> validity_at_start_;
    // What ran when the program was asked to end ("an upload", "a PDF export"), until it ends or that
    // is over: it tells one cause of what the end shows from another.
    QString ending_during_;
    QString menu_keys_prompt_; // the prompt that arrived under an open menu and got its keys
    bool menu_tried_ = false;  // once per calculation

    // Measured positions of the open work, as its measuring step showed them.
    int positions_ = 0;
    int positions_before_ = 0; // before the last rise
    int positions_kept_ = 0;   // in a file already (opened or saved): nothing below it is at risk
    bool positions_known_ = false;
    QElapsedTimer positions_rose_;
    // After a kill: the next start offers recovered work holding this many positions, and keeps
    // every piece recovered earlier and not yet saved or discarded (by path, with its positions).
    int offer_expected_ = 0;
    std::map<QString, int> recovered_at_kill_;
    bool offer_due_ = false;
    int offer_looks_ = 0;

    // The road being played, and how far it got.
    struct road_state {
        QString goal;
        int actions = 0;
        QString device;
        bool saved = false;      // save as, reopen: the document has been saved as
        bool home = false;       // reopen: back on the launch page since
        bool reopening = false;  // reopen: a recent file clicked
        int viewer_rounds = 0;   // curve viewer: rounds it was seen open
        int switched = 0;        // phase: the configuration's switches turned
        QSet<QString> visited;   // the wizard's views seen on the road
        QJsonArray interruption; // export, upload: how the road ends it while it runs, if at all
        bool done = false;
    };
    road_state road_;
    int roads_played_ = 0;
    bool professional_ = false;
    std::map<QString, std::pair<qsizetype, int>> met_; // expected findings: first action, how often
};

walker::walker(walk_options options) : options_(std::move(options)), rng_(options_.seed) {
    zov::install_profile_blocks();
    folder_ = home_.filePath(QStringLiteral("Documents"));
    QDir().mkpath(folder_);
    corpus_ = write_corpus(folder_);
    // A folder the program may not write: a read-only file system where the walk may make one (as
    // root, whom permissions do not stop), else a folder without write permission.
    locked_ = QDir(folder_).filePath(QStringLiteral("locked"));
    full_ = QDir(folder_).filePath(QStringLiteral("full"));
    QDir().mkpath(locked_);
    QDir().mkpath(full_);
    const auto mount = [&](const QString& folder, const QString& options) {
        if (geteuid() != 0)
            return false;
        const bool made =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                               QStringLiteral("tmpfs"), folder}) == 0;
        if (made)
            mounted_.push_back(folder);
        return made;
    };
    if (!mount(locked_, QStringLiteral("ro,size=64k")))
        QFile::setPermissions(locked_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // A full folder: a small file system filled but for a page, so a name fits and a document or
    // a report does not.
    if (mount(full_, QStringLiteral("size=128k"))) {
        QFile filler(QDir(full_).filePath(QStringLiteral(".filler")));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(128 * 1024 - 4096, 'x'));
    } else {
        QDir(full_).removeRecursively();
        full_.clear();
    }
    // The dialogs start in the walk's folder.
    const QString settings_folder = home_.filePath(QStringLiteral("config/ZOV Solvane"));
    QDir().mkpath(settings_folder);
    zov::app_settings_controller settings(settings_folder.toStdString());
    settings.load().last_used_file_path = folder_.toStdString();
    settings.save();
    files_ = listing(folders(), QStringLiteral("zov3"));
    must_open_.insert(QDir(folder_).filePath(QStringLiteral("valid.zov3")));
}

walker::~walker() {
    program_.reset();
    for (const QString& folder : mounted_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
    QFile::setPermissions(locked_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList walker::folders() const {
    QStringList all{folder_, locked_};
    if (!full_.isEmpty())
        all.push_back(full_);
    return all;
}

// A file the title names, in whichever of the walk's folders it lies.
QString walker::locate(const QString& name) const {
    for (const QString& folder : folders())
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return QDir(folder).filePath(name);
    return {};
}

walk_result walker::run() {
    clock_.start();
    int replayed = 0;
    while (result_.failure.isEmpty()) {
        // A round: the look, the checks, the choice and the action, as the walk's pace counts it.
        QElapsedTimer round;
        round.start();
        QJsonArray recorded;
        if (options_.replay) {
            if (replayed >= options_.replay->size())
                break;
            recorded = parse_action(options_.replay->at(replayed)).value_or(QJsonArray());
        } else if (clock_.elapsed() > std::chrono::milliseconds(options_.duration).count()) {
            break;
        }
        QJsonArray action;
        QString view;
        QString frame;
        QString digest;
        if (!alive()) {
            // Ended by a quit (code 0) it starts again; any other end is a fault.
            if (program_)
                end_program(QStringLiteral("ended by itself"));
            if (!result_.failure.isEmpty())
                break;
            if (options_.replay && core_of(recorded).at(0).toString() != QLatin1String("start")) {
                diverge(replayed, QStringLiteral("the program has ended, and the record goes on with %1")
                                      .arg(action_line(core_of(recorded))));
                break;
            }
            action = options_.replay
                         ? core_of(recorded)
                         : QJsonArray{QStringLiteral("start"),
                                      result_.restarts == 0 ? options_.professional_first : chance(0.3)};
        } else {
            seen_ = look();
            if (!seen_)
                continue; // ended meanwhile (or failed)
            judge_warnings(&*seen_);
            observe(*seen_);
            if (!result_.failure.isEmpty())
                break;
            const QString broken = check(*seen_);
            if (!broken.isEmpty() && finding(broken))
                break;
            if (options_.replay) {
                action = core_of(recorded);
                if (action.at(0).toString() == QLatin1String("start")) {
                    diverge(replayed,
                            QStringLiteral("the record starts the program, which still runs (over %1)")
                                .arg(seen_->main_view()));
                    break;
                }
                const replay_view met = await_view(record_of(recorded), action, replayed);
                if (met == replay_view::diverged)
                    break;
                if (met == replay_view::passed)
                    action = QJsonArray{QStringLiteral("wait"), 0};
            } else {
                action = choose(*seen_);
            }
            view = seen_->main_view();
            frame = digest_of(*seen_, false);
            digest = digest_of(*seen_, true);
        }
        if (options_.replay)
            ++replayed;
        if (action.isEmpty())
            continue;
        // Waits, starts and kills take the time they are about; a busy step slows every answer.
        static const QStringList slow_kinds{QStringLiteral("wait"),      QStringLiteral("start"),
                                            QStringLiteral("kill"),      QStringLiteral("term"),
                                            QStringLiteral("second"),    QStringLiteral("menu then prompt"),
                                            QStringLiteral("save again")};
        const bool quick = !slow_kinds.contains(action.at(0).toString()) && !busy_;
        note_moments(action);
        last_action_ = action;
        acted_on_ = seen_;
        const QString reply = perform(action);
        QJsonArray kept = action;
        kept.append(QJsonObject{{QStringLiteral("view"), view},
                                {QStringLiteral("frame"), frame},
                                {QStringLiteral("seen"), digest},
                                {QStringLiteral("reply"), reply}});
        result_.actions.push_back(action_line(kept));
        if (options_.replay) {
            const QJsonValue expected = record_of(recorded).value(QStringLiteral("reply"));
            if (!expected.isUndefined() && expected.toString() != reply) {
                diverge(replayed - 1,
                        QStringLiteral("the program answered \"%1\" where the record says \"%2\"")
                            .arg(reply, expected.toString()));
                break;
            }
        }
        if (result_.failure.isEmpty() && alive()) {
            check_files();
            check_warnings();
        }
        if (quick && alive()) {
            ++result_.quick_actions;
            result_.quick_seconds += double(round.nsecsElapsed()) / 1e9;
        }
        if (result_.failure.isEmpty() && ::testing::Test::HasFailure())
            fail(QStringLiteral("the program driver reported a failure (above)"));
    }
    // The end of the session: the system asks the program to end, as a termination signal does.
    if (result_.failure.isEmpty() && alive()) {
        const QJsonArray end{QStringLiteral("term")};
        note_moments(end);
        const QString reply = perform(end);
        QJsonArray kept = end;
        kept.append(QJsonObject{{QStringLiteral("reply"), reply}});
        result_.actions.push_back(action_line(kept));
    }
    result_.seconds = double(clock_.elapsed()) / 1000;
    program_.reset();
    for (const auto& [met, when] : met_)
        result_.expected_met.push_back(
            QStringLiteral("%1 (first after action %2, %3 times)").arg(met).arg(when.first).arg(when.second));
    return result_;
}

void walker::start(bool professional) {
    program_.reset();
    validity_at_start_ = device_validity(home_.filePath(QStringLiteral("data")));
    program_options options;
    options.home = home_.path();
    options.professional = professional;
    options.caller_judges = true;
    professional_ = professional;
    program_ = std::make_unique<program_driver>(QStringLiteral("walk_%1").arg(options_.seed), options);
    ++result_.restarts;
    busy_ = false;
    expected_title_.clear();
    seen_.reset();
    question_.clear();
    warnings_seen_ = 0;
    unjudged_.clear();
    report_.clear();
    answered_.reset();
    yes_question_.clear();
    if (!program_->connected())
        fail(QStringLiteral("the program did not start"));
}

void walker::end_program(const QString& how) {
    const QStringList faults = program_->faults();
    if (!faults.isEmpty())
        finding(QStringLiteral("the program printed%1:\n").arg(during()) + faults.join(QLatin1Char('\n')));
    check_warnings();
    judge_warnings(nullptr);
    const bool killed = how == QLatin1String("killed");
    if (!killed && program_->exit_code() != 0)
        finding(QStringLiteral("the program %1%2 with code %3; its last words:\n%4")
                    .arg(how, during())
                    .arg(program_->exit_code())
                    .arg(program_->log().right(3000)));
    if (!killed && ending_during_ == QLatin1String("an upload"))
        check_devices();
    check_writes(nullptr);
    check_reports(true);
    check_files();
    ending_during_.clear();
    menu_keys_prompt_.clear();
    save_pending_.reset();
    export_pending_.reset();
    busy_ = false;
    // The work ends with the program: what it measured is the auto-save's to keep.
    positions_ = positions_before_ = positions_kept_ = 0;
    positions_known_ = false;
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

QString reply_of(const QJsonObject& reply) {
    return reply.value(QStringLiteral("ok")).toBool() ? QStringLiteral("ok")
                                                      : reply.value(QStringLiteral("error")).toString();
}

QString walker::press(const QString& sequence) {
    const int combined = QKeySequence::fromString(sequence)[0];
    return reply_of(request({{QStringLiteral("op"), QStringLiteral("key")},
                             {QStringLiteral("key"), combined & ~int(Qt::KeyboardModifierMask)},
                             {QStringLiteral("modifiers"), combined & int(Qt::KeyboardModifierMask)}}));
}

QString walker::text_of(const QString& name) {
    return request({{QStringLiteral("op"), QStringLiteral("property")},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("property"), QStringLiteral("text")}})
        .value(QStringLiteral("value"))
        .toString();
}

std::optional<snapshot> walker::look() {
    const QJsonObject reply = request({{QStringLiteral("op"), QStringLiteral("controls")}});
    if (reply.value(QStringLiteral("ok")).toBool()) {
        snapshot s = parse_snapshot(reply);
        if (s.popup_open(QStringLiteral("prompt")))
            s.prompt = text_of(QStringLiteral("promptTitle"));
        return s;
    }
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

// --- what the walk sees ---

void walker::observe(const snapshot& s) {
    walk_coverage& coverage = result_.coverage;
    const QString view = s.main_view();
    if (!view.isEmpty())
        ++coverage.views[view_label(view)];
    for (const window_state& w : s.windows) {
        if (w.dialog && !w.title.isEmpty())
            ++coverage.windows[QStringLiteral("dialog \"%1\"").arg(w.title)];
        else if (!w.dialog && w.key != main_window)
            ++coverage.windows[QStringLiteral("window ") + w.key];
    }
    if (const window_state* main = s.window(main_window))
        for (const QString& popup : main->popups)
            if (!popup.isEmpty() && popup != QLatin1String("prompt"))
                ++coverage.windows[QStringLiteral("pop-up ") + popup];
    if (!s.prompt.isEmpty())
        ++coverage.windows[QStringLiteral("prompt \"%1\"").arg(s.prompt)];
    if (view_name(view) != QLatin1String("Calculate"))
        menu_tried_ = false;
    // Quit by the menu or the window during an upload, the program refuses or ends at once; once the
    // step is left, a device's state is no longer the upload's.
    if (!view.isEmpty() && view_name(view) != QLatin1String("Upload") &&
        ending_during_ == QLatin1String("an upload"))
        ending_during_.clear();

    follow_positions(s);
    follow_offer(s);
    follow_dialog(s);
    check_writes(&s);
    check_reports(false);
    follow_road(s);

    // A key pressed for a menu that was open when a question arrived answers nothing under it.
    if (!menu_keys_prompt_.isEmpty()) {
        const QString asked = std::exchange(menu_keys_prompt_, QString());
        if (asked == upload_offer_title &&
            (view_name(view) == QLatin1String("Upload") || s.prompt == upload_done_title))
            finding(QStringLiteral("Down and Return pressed for a menu that was open when \"%1\" arrived "
                                   "answered the question: the upload started")
                        .arg(asked));
    }
}

// The positions the measuring step shows measured: "Measuring from position k" asks for the kth.
void walker::follow_positions(const snapshot& s) {
    const QString view = s.main_view();
    if (workflow_of(view) == launch_workflow) {
        // Back home, the work was saved, discarded or left to the auto-save the offer then shows.
        positions_ = positions_before_ = positions_kept_ = 0;
        positions_known_ = false;
        return;
    }
    if (view_name(view) != QLatin1String("Measure"))
        return;
    static const QRegularExpression asking(QStringLiteral("Measuring from position (\\d+)"));
    const QString status = text_of(QStringLiteral("measureStatus"));
    const QRegularExpressionMatch match = asking.match(status);
    int measured = -1;
    if (match.hasMatch())
        measured = match.captured(1).toInt() - 1;
    else if (status.contains(QLatin1String("Measurements Complete")))
        measured = std::max(positions_, 1);
    if (measured < 0)
        return;
    if (!positions_known_) {
        // What the step shows first came with the document: it is in a file, or it is nothing.
        positions_known_ = true;
        positions_ = positions_before_ = positions_kept_ = measured;
        positions_rose_.start();
        return;
    }
    if (measured > positions_) {
        positions_before_ = positions_;
        positions_ = measured;
        positions_rose_.start();
    }
}

// The offer of the auto-save: what it holds, and what a kill before it obliges it to hold.
// The recovered work in the settings folder, each piece by its file with the positions it holds:
// the auto-save a run left, and the pieces set aside by earlier starts until saved or discarded.
std::map<QString, int> walker::recovered_work() const {
    std::map<QString, int> pieces;
    const QDir folder(home_.filePath(QStringLiteral("config/ZOV Solvane")));
    for (const QFileInfo& info : folder.entryInfoList(
             {QStringLiteral("recovered_*.zov3"), QStringLiteral("auto_save.zov3")}, QDir::Files))
        pieces[info.fileName()] = measured_positions(info.absoluteFilePath());
    return pieces;
}

// After a kill, the next start offers recovered work: a piece with every position measured before
// the kill, and each piece recovered before and neither saved nor discarded, as it was.
void walker::follow_offer(const snapshot& s) {
    if (!offer_due_)
        return;
    if (s.prompt == offer_title) {
        offer_due_ = false;
        std::map<QString, int> now = recovered_work();
        for (const auto& [piece, positions] : recovered_at_kill_) {
            // Set aside at this start, an earlier run's auto-save is under a name of its own now.
            const auto found = piece == QLatin1String("auto_save.zov3") ? now.end() : now.find(piece);
            if (found == now.end() && piece != QLatin1String("auto_save.zov3")) {
                finding(
                    QStringLiteral("after the kill the recovered work %1 (%2 positions), neither saved nor "
                                   "discarded, is gone")
                        .arg(piece)
                        .arg(positions));
                continue;
            }
            if (found != now.end()) {
                if (found->second < positions)
                    finding(
                        QStringLiteral("after the kill the recovered work %1 holds %2 positions; it held %3")
                            .arg(piece)
                            .arg(found->second)
                            .arg(positions));
                now.erase(found);
            }
        }
        int best = now.empty() ? 0 : -1;
        for (const auto& [piece, positions] : now)
            best = std::max(best, positions);
        if (offer_expected_ > 0 && best < offer_expected_)
            finding(QStringLiteral("after the kill the next start offers recovered work with %1 measured "
                                   "positions at most; %2 were measured before the kill or in its auto-save")
                        .arg(best)
                        .arg(offer_expected_));
        return;
    }
    if (workflow_of(s.main_view()) != launch_workflow || !s.prompt.isEmpty())
        return;
    if (++offer_looks_ >= 3) {
        offer_due_ = false;
        finding(
            QStringLiteral("after a kill with %1 positions measured and %2 pieces of recovered work the next "
                           "start offers no recovered work")
                .arg(offer_expected_)
                .arg(recovered_at_kill_.size()));
    }
}

// A file dialog the walk answered: once it is gone, accepted, the program owes the file.
// The open work is saved to the file its title names (empty: no file, nothing expected).
void walker::expect_save_of(const QString& titled, const QString& how) {
    if (titled.isEmpty())
        return;
    pending_write write;
    write.path = titled;
    write.before = stamp_of(titled);
    write.work = true;
    write.how = how;
    write.idle.start();
    save_pending_ = write;
}

void walker::follow_dialog(const snapshot& s) {
    if (s.file_dialog() || !answered_)
        return;
    const answered_dialog answered = *std::exchange(answered_, std::nullopt);
    const QString yes = std::exchange(yes_question_, QString());
    if (!dialog_accepted_) {
        if (!yes.isEmpty())
            ++result_.coverage.actions[QStringLiteral("file dialog dismissed after \"%1\" → Yes").arg(yes)];
        return;
    }
    if (answered.title != save_title && answered.title != export_title)
        return;
    pending_write write;
    write.report = answered.title == export_title;
    write.path = with_suffix(answered.path, write.report ? QStringLiteral(".pdf") : QStringLiteral(".zov3"));
    write.before = answered.before;
    write.offered = answered.question == offer_title;
    write.work = !write.report && !write.offered;
    write.how = write.report    ? QStringLiteral("the PDF export")
                : write.offered ? QStringLiteral("the save of the offered auto-save")
                                : QStringLiteral("Save As");
    if (!yes.isEmpty())
        write.how += QStringLiteral(" after \"%1\" → Yes").arg(yes);
    if (QFileInfo(write.path).absolutePath() == locked_)
        ++result_.coverage.actions[QStringLiteral("saved into a read-only folder")];
    if (!full_.isEmpty() && QFileInfo(write.path).absolutePath() == full_)
        ++result_.coverage.actions[QStringLiteral("saved into a full folder")];
    write.idle.start();
    (write.report ? export_pending_ : save_pending_) = write;
}

// A save or an export the program took: written now, and the file reads back; or the program said
// it could not, which it may not say of a legal name in the walk's own folder.
void walker::check_writes(const snapshot* s) {
    for (std::optional<pending_write>* slot : {&save_pending_, &export_pending_}) {
        if (!*slot)
            continue;
        pending_write& write = **slot;
        const std::optional<file_stamp> now = stamp_of(write.path);
        const bool exporting = s && s->export_running();
        if (now && (!write.before || *now != *write.before) && !(write.report && exporting)) {
            const QString broken = write.report ? report_unreadable(write.path) : reads_back(write.path);
            if (!broken.isEmpty()) {
                if (write.report)
                    reports_[write.path] = *now; // reported here, not again by the reports' check
                finding(write.how + QStringLiteral(" wrote a file that does not read back: ") + broken);
            } else if (write.work) {
                positions_kept_ = positions_;
                work_saved_ = write.path;
                // A second save of a second save proves nothing new.
                if (!QFileInfo(write.path).fileName().startsWith(QLatin1String("again-"))) {
                    last_saved_ = write.path;
                    last_saved_view_ = s ? s->main_view() : QString();
                    last_saved_at_ = result_.actions.size();
                }
                if (road_.goal == QLatin1String("save as") || road_.goal == QLatin1String("reopen"))
                    road_.saved = true;
            }
            if (write.report && broken.isEmpty())
                ++result_.coverage.actions[QStringLiteral("PDF report written")];
            if (write.report && road_.goal == QLatin1String("export"))
                road_.done = true;
            if (write.report && ending_during_ == QLatin1String("a PDF export"))
                ending_during_.clear();
            slot->reset();
            continue;
        }
        if (!s) { // the program has ended: what it left is the reports' and the documents' check
            slot->reset();
            continue;
        }
        const bool refused = s->prompt == unable_title || (write.report && s->prompt == export_failed_title);
        if (refused) {
            const QFileInfo target(write.path);
            const int length = int(target.fileName().toUtf8().size());
            if (target.absolutePath() == folder_ && length <= 255)
                finding(QStringLiteral("\"%1\" answered %2 into the walk's writable folder: %3%4")
                            .arg(s->prompt, write.how, target.fileName(),
                                 length > 200 ? QStringLiteral(" (a long name of %1 bytes)").arg(length)
                                              : QString()));
            if (write.report && road_.goal == QLatin1String("export"))
                road_.done = true;
            slot->reset();
            continue;
        }
        if (s->prompt == refused_title) {
            slot->reset();
            continue;
        }
        const window_state* main = s->window(main_window);
        const bool waiting = !s->prompt.isEmpty() || s->file_dialog() || exporting ||
                             (main && !main->busy.isEmpty()) ||
                             view_name(s->main_view()) == QLatin1String("Calculate");
        if (waiting) {
            write.idle.start();
            continue;
        }
        if (write.idle.elapsed() > std::chrono::milliseconds(write_bound).count()) {
            finding(QStringLiteral("%1 was taken, but %2 was not written and no failure was shown")
                        .arg(write.how, write.path));
            slot->reset();
        }
    }
}

// No report in the walk's folders is ever left unreadable or lost.
void walker::check_reports(bool ended) {
    if (!ended && seen_ && seen_->export_running())
        return;
    const auto now = listing(folders(), QStringLiteral("pdf"));
    for (const auto& [path, stamp] : now) {
        const auto before = reports_.find(path);
        if (before != reports_.end() && before->second == stamp)
            continue;
        const QString broken = report_unreadable(path);
        if (broken.isEmpty()) {
            reports_[path] = stamp;
            unreadable_since_.erase(path);
            continue;
        }
        // A job that outlived its window may still be writing it.
        auto since = unreadable_since_.find(path);
        if (since == unreadable_since_.end()) {
            since = unreadable_since_.emplace(path, QElapsedTimer()).first;
            since->second.start();
        }
        if (!ended && since->second.elapsed() < std::chrono::milliseconds(report_settle).count())
            continue;
        reports_[path] = stamp;
        unreadable_since_.erase(path);
        finding(QStringLiteral("a report is left unreadable: ") + broken);
    }
    for (auto it = reports_.begin(); it != reports_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        finding(QStringLiteral("the report %1 is gone").arg(it->first));
        it = reports_.erase(it);
    }
}

// Documents the program wrote since the last look read back as written.
void walker::check_files() {
    const auto now = listing(folders(), QStringLiteral("zov3"));
    for (const auto& [path, stamp] : now) {
        const auto before = files_.find(path);
        if (before != files_.end() && before->second == stamp)
            continue;
        const QString broken = reads_back(path);
        if (!broken.isEmpty()) {
            files_[path] = stamp;
            finding(QStringLiteral("a file the program saved: ") + broken);
            continue;
        }
        must_open_.insert(path);
    }
    for (const auto& [path, stamp] : files_)
        if (!now.count(path))
            must_open_.remove(path);
    files_ = now;
}

void walker::check_warnings() {
    if (!program_)
        return;
    const QStringList warnings = program_->warnings();
    for (int i = warnings_seen_; i < warnings.size(); ++i)
        unjudged_.push_back(warnings[i]);
    warnings_seen_ = int(warnings.size());
}

void walker::judge_warnings(const snapshot* after) {
    for (const QString& line : std::exchange(unjudged_, QStringList())) {
        const auto known = std::find_if(std::begin(program_warnings), std::end(program_warnings),
                                        [&](const program_warning& w) { return line.contains(w.match); });
        if (known != std::end(program_warnings) && on_road(known->road, line, after)) {
            ++result_.coverage.actions[QStringLiteral("warned by design: ") + known->match];
            continue;
        }
        // What the program was doing tells one cause from another.
        finding(QStringLiteral("the program warned%1: %2 (after %3)")
                    .arg(during(), line, action_line(last_action_)));
    }
}

bool walker::on_road(warning_road road, const QString& line, const snapshot* after) const {
    const QString kind = last_action_.isEmpty() ? QString() : last_action_.at(0).toString();
    const auto around = [&](const std::function<bool(const snapshot&)>& shows) {
        return (acted_on_ && shows(*acted_on_)) || (after && shows(*after));
    };
    switch (road) {
    case warning_road::update_check:
        return line.contains(QLatin1String("version.json"));
    case warning_road::file_dialog:
        // Saving again opens Save As's and answers it within the action.
        return kind == QLatin1String("save again") ||
               around([](const snapshot& s) { return s.file_dialog() != nullptr; });
    case warning_road::raised:
        return kind == QLatin1String("second") || on_road(warning_road::file_dialog, line, after);
    case warning_road::web_page:
        // The keyboard reaches the menus' entries and the links too.
        return (kind == QLatin1String("menu") && last_action_.at(1).toString() == QLatin1String("Help")) ||
               kind == QLatin1String("key") || kind == QLatin1String("menu then prompt") ||
               (kind == QLatin1String("click") &&
                std::any_of(web_links.begin(), web_links.end(), [&](const QString& link) {
                    return last_action_.at(2).toString().startsWith(link);
                }));
    case warning_road::read_only_report:
        return !report_.isEmpty() && QFileInfo(report_).absolutePath() == locked_;
    case warning_road::report_opened:
        return !report_.isEmpty() &&
               line.contains(QUrl::fromLocalFile(with_suffix(report_, QStringLiteral(".pdf"))).toString());
    case warning_road::download: {
        static const QStringList downloading{QStringLiteral("MicrophoneSelection"),
                                             QStringLiteral("Connecting"), QStringLiteral("FirmwareUpdate")};
        // The update check is a menu entry, chosen by its title, in the open menu or by the keyboard.
        return kind == QLatin1String("menu") || kind == QLatin1String("key") ||
               kind == QLatin1String("menu then prompt") ||
               (kind == QLatin1String("click") &&
                last_action_.at(2).toString().startsWith(QLatin1String("actionCheckForUpdates"))) ||
               around([](const snapshot& s) {
                   const QString view = s.main_view();
                   return workflow_of(view) == launch_workflow || downloading.contains(view_name(view));
               });
    }
    }
    return false;
}

// Ended during an upload, the program leaves no simulated device with its correction marked invalid.
void walker::check_devices() {
    const auto now = device_validity(home_.filePath(QStringLiteral("data")));
    for (const auto& [key, value] : now) {
        const auto before = validity_at_start_.find(key);
        const bool was_valid = before != validity_at_start_.end() && before->second == QLatin1String("1");
        const bool uploaded_to = !device_.isEmpty() && key.startsWith(device_ + QLatin1Char('/'));
        if (value != QLatin1String("1") && (was_valid || uploaded_to))
            finding(QStringLiteral("ended during an upload, the program left %1 at %2 (its correction "
                                   "marked invalid)")
                        .arg(key, value));
    }
}

bool walker::finding(const QString& what) {
    for (const expected_finding& expected : options_.expected)
        if (what.contains(expected.match)) {
            // Each kind once, with how often and from when.
            const QString met = QStringLiteral("%1: %2").arg(expected.reason, what.left(600));
            auto [known, added] = met_.emplace(met, std::make_pair(result_.actions.size(), 0));
            ++known->second.second;
            return false;
        }
    fail(what);
    return true;
}

void walker::fail(const QString& what) {
    if (!result_.failure.isEmpty())
        return;
    result_.failure = what;
    if (program_ && alive()) {
        const QString shot = program_->screenshot(QStringLiteral("failed"));
        result_.failure += QStringLiteral("\nscreenshot: ") + shot;
    }
    // What the program said, where the cause usually shows: its output and its own log.
    if (program_) {
        result_.program_log = program_->log().right(200000);
        QDirIterator logs(home_.filePath(QStringLiteral("data")), {QStringLiteral("ZovLog.txt")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            QFile log(logs.next());
            if (log.open(QIODevice::ReadOnly)) {
                log.seek(std::max<qint64>(0, log.size() - 2000000));
                result_.program_log +=
                    QStringLiteral("\n--- %1 ---\n").arg(log.fileName()) + QString::fromUtf8(log.readAll());
            }
        }
    }
}

void walker::diverge(int index, const QString& what) {
    fail(QStringLiteral("the replay diverged at action %1 (%2): %3")
             .arg(index + 1)
             .arg(index < options_.replay->size() ? options_.replay->at(index) : QString(), what));
}

// In a replay, the program shows the view the recorded action was chosen in, within a while: the
// same controls, or else the same windows, views, pop-ups and prompt with the control the action
// works listed, which the result names as not exact (a list that grows as devices are found).
// A wait recorded over a step that was still busy (connecting, measuring) is passed where the program
// has already moved on to the view the next action was chosen in.
walker::replay_view walker::await_view(const QJsonObject& record, const QJsonArray& action, int index) {
    const QString wanted = record.value(QStringLiteral("seen")).toString();
    const QString frame = record.value(QStringLiteral("frame")).toString();
    if (wanted.isEmpty())
        return replay_view::met; // recorded before views were
    const std::optional<QJsonArray> next =
        action.at(0).toString() == QLatin1String("wait") && index + 1 < options_.replay->size()
            ? parse_action(options_.replay->at(index + 1))
            : std::nullopt;
    const QString next_seen = next ? record_of(*next).value(QStringLiteral("seen")).toString() : QString();
    const QString kind = action.at(0).toString();
    const bool on_control =
        (kind == QLatin1String("click") || kind == QLatin1String("type")) && action.at(3).toInt() >= 0;
    const auto target_listed = [&] {
        return !on_control ||
               std::any_of(seen_->controls.begin(), seen_->controls.end(), [&](const control_ref& c) {
                   return c.window == action.at(1).toString() && c.name == action.at(2).toString() &&
                          c.index == action.at(3).toInt();
               });
    };
    const auto patience = std::chrono::milliseconds(options_.replay_patience).count();
    QElapsedTimer timer;
    timer.start();
    while (digest_of(*seen_, true) != wanted) {
        if (!next_seen.isEmpty() && digest_of(*seen_, true) == next_seen) {
            result_.inexact.push_back(index + 1);
            return replay_view::passed;
        }
        const bool framed = frame.isEmpty() || digest_of(*seen_, false) == frame;
        if (timer.elapsed() > patience / 3 && framed && target_listed()) {
            result_.inexact.push_back(index + 1);
            return replay_view::met;
        }
        if (timer.elapsed() > patience || !alive()) {
            diverge(index,
                    QStringLiteral("it was chosen over %1 (view digest %2, frame %3); after %4 s the "
                                   "program shows %5 (view digest %6, frame %7)%8")
                        .arg(record.value(QStringLiteral("view")).toString(), wanted, frame)
                        .arg(timer.elapsed() / 1000)
                        .arg(seen_->main_view(), digest_of(*seen_, true), digest_of(*seen_, false),
                             seen_->prompt.isEmpty() ? QString()
                                                     : QStringLiteral(", prompt \"%1\"").arg(seen_->prompt)));
            return replay_view::diverged;
        }
        pause(200ms);
        std::optional<snapshot> again = look();
        if (!again)
            return replay_view::diverged;
        seen_ = std::move(again);
        observe(*seen_);
    }
    return replay_view::met;
}

// --- the checks ---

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
    if (!file.isEmpty() && locate(file).isEmpty())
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

// A busy step makes progress or ends within the bound; a measurement that offers "Pause" is busy.
QString walker::check_busy(const snapshot& s) {
    const window_state* main = s.window(main_window);
    QStringList busy;
    if (main)
        for (const QString& path : main->busy)
            // A discovery searches until the user picks a device.
            if (!path.contains(QLatin1String("searching")))
                busy.push_back(path);
    if (view_name(s.main_view()) == QLatin1String("Measure"))
        if (const control_ref* pause = s.control(QStringLiteral("continue")))
            if (pause->text == QLatin1String("Pause"))
                busy.push_back(QStringLiteral("measuring"));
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
    const auto bound =
        view_name(s.main_view()) == QLatin1String("Calculate") ? calculation_bound : busy_bound;
    if (busy_clock_.elapsed() > std::chrono::milliseconds(bound).count()) {
        const QString stuck = QStringLiteral("%1 has been busy for %2 s without a change (%3)")
                                  .arg(s.main_view())
                                  .arg(busy_clock_.elapsed() / 1000)
                                  .arg(busy.join(QStringLiteral(", ")));
        busy_clock_.start(); // reported once a bound
        return stuck;
    }
    return {};
}

// A file the program saved opens again in the program.
QString walker::check_prompt(const snapshot& s) {
    if (s.prompt.isEmpty()) {
        // The question is kept while the file dialog it led to is open.
        if (!s.file_dialog())
            question_.clear();
        return {};
    }
    question_ = s.prompt;
    if (question_ != QLatin1String("File Corrupted"))
        return {};
    const QString message = text_of(QStringLiteral("promptMessage"));
    const QString path = message.section(QLatin1Char('\n'), -1).trimmed();
    if (must_open_.contains(path)) {
        must_open_.remove(path); // reported once
        return QStringLiteral("%1 does not open again: %2").arg(path, message);
    }
    return {};
}

// --- the roads ---

void walker::follow_road(const snapshot& s) {
    if (road_.goal.isEmpty())
        return;
    const QString view = s.main_view();
    const QString name = view_name(view);
    const QString& goal = road_.goal;
    if (workflow_of(view) == wizard_workflow)
        road_.visited.insert(name);
    if (goal == QLatin1String("review") && name == QLatin1String("Review"))
        road_.done = true;
    if (goal == QLatin1String("phase") && name == QLatin1String("PhaseAdjust"))
        road_.done = true;
    if (goal == QLatin1String("customize") && road_.visited.contains(QStringLiteral("MeasurementReview")) &&
        std::all_of(customization_views.begin(), customization_views.end(),
                    [&](const QString& step) { return road_.visited.contains(step); }))
        road_.done = true;
    if (goal == QLatin1String("upload") &&
        (s.prompt == upload_done_title || s.prompt.startsWith(QLatin1String("Upload F"))))
        road_.done = true;
    if (goal == QLatin1String("curve viewer") && road_.viewer_rounds > 0 &&
        !s.popup_open(QStringLiteral("curveViewerWindow")))
        road_.done = true;
    if (goal == QLatin1String("save as") && road_.saved)
        road_.done = true;
    if (goal == QLatin1String("reopen")) {
        if (road_.saved && workflow_of(view) == launch_workflow)
            road_.home = true;
        if (road_.reopening && workflow_of(view) == wizard_workflow && name != QLatin1String("OpenFile"))
            road_.done = true;
    }
    if (road_.done) {
        ++result_.coverage.actions[QStringLiteral("road to %1 played to its end").arg(goal)];
        road_ = {};
    }
}

std::optional<QJsonArray> walker::road_step(const snapshot& s) {
    const QString& goal = road_.goal;
    const auto click = [](const control_ref& c) {
        return QJsonArray{QStringLiteral("click"), c.window, c.name, c.index};
    };
    const auto wait = [](int ms) { return QJsonArray{QStringLiteral("wait"), ms}; };
    const auto menu = [](const char* title, int entry) {
        return QJsonArray{QStringLiteral("menu"), QLatin1String(title), entry};
    };
    // A file dialog: the road's own is answered, any other dismissed.
    if (const window_state* dialog = s.file_dialog()) {
        const bool question = std::none_of(s.controls.begin(), s.controls.end(), [&](const control_ref& c) {
            return c.window == dialog->key && c.name == QLatin1String("fileNameEdit");
        });
        if (question)
            return QJsonArray{QStringLiteral("key"), QStringLiteral("Return")};
        if (dialog->title == export_title && goal == QLatin1String("export"))
            return QJsonArray{QStringLiteral("dialog"), dialog->key,
                              in_folder(QStringLiteral("report-%1.pdf").arg(++names_))};
        if (dialog->title == save_title)
            return QJsonArray{QStringLiteral("dialog"), dialog->key, in_folder(save_name())};
        if (dialog->title == open_title && goal == QLatin1String("reopen") && !work_saved_.isEmpty())
            return QJsonArray{QStringLiteral("dialog"), dialog->key,
                              in_folder(QFileInfo(work_saved_).fileName())};
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    // Another window in front: the release notes, a first start's questions.
    for (const window_state& w : s.windows)
        if (!w.dialog && w.key != main_window) {
            if (w.key == QLatin1String("releaseNotes"))
                return QJsonArray{QStringLiteral("close"), w.key};
            return std::nullopt;
        }
    const window_state* main = s.window(main_window);
    if (!main)
        return wait(500);
    // The prompt.
    if (!s.prompt.isEmpty()) {
        if (s.prompt == upload_offer_title) {
            if (goal == QLatin1String("upload"))
                if (const control_ref* now = s.control(QStringLiteral("promptPrimary")))
                    return click(*now);
            for (const control_ref& c : s.controls)
                if (c.window == main_window && c.name.startsWith(QLatin1String("prompt")) &&
                    c.text == QLatin1String("Review"))
                    return click(c);
        }
        if (s.prompt == offer_title)
            if (const control_ref* discard = s.control(QStringLiteral("promptSecondary")))
                if (chance(0.5))
                    return click(*discard);
        if (const control_ref* primary = s.control(QStringLiteral("promptPrimary")))
            return click(*primary);
        return wait(500);
    }
    // The review's windows.
    if (s.popup_open(QStringLiteral("exportPdfWindow"))) {
        if (s.export_running())
            return wait(1000);
        if (goal == QLatin1String("export"))
            if (const control_ref* go = s.control(QStringLiteral("exportPdf")))
                return click(*go);
        if (const control_ref* cancel = s.control(QStringLiteral("exportCancel")))
            return click(*cancel);
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    if (s.popup_open(QStringLiteral("curveViewerWindow"))) {
        // Looked at a while: it draws every curve by then.
        if (++road_.viewer_rounds < 4)
            return wait(1000);
        if (const control_ref* done = s.control(QStringLiteral("curveViewerDone")))
            return click(*done);
        return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    }
    for (const QString& popup : main->popups)
        if (!popup.isEmpty())
            return QJsonArray{QStringLiteral("key"), QStringLiteral("Escape")};
    // The step.
    const QString view = s.main_view();
    const QString name = view_name(view);
    const int workflow = workflow_of(view);
    if (view.isEmpty())
        return wait(500);
    if (workflow != launch_workflow && workflow != wizard_workflow)
        return menu("ZOV", zov_home);
    if (workflow == launch_workflow) {
        if (goal == QLatin1String("reopen") && road_.home)
            if (const control_ref* recent = s.control(QStringLiteral("recent_0"))) {
                road_.reopening = true;
                return click(*recent);
            }
        if (const control_ref* start = s.control(QStringLiteral("startButton")))
            return click(*start);
        return wait(500);
    }
    const auto forward = [&](const char* control) -> QJsonArray {
        if (const control_ref* c = s.control(QLatin1String(control)))
            return click(*c);
        return wait(1000);
    };
    const bool saving_road = goal == QLatin1String("save as") || goal == QLatin1String("reopen");
    if (saving_road && !road_.saved && saving_step(s) && !busy_ &&
        (name == QLatin1String("Review") || chance(0.3)))
        return menu("File", file_save_as);
    if (goal == QLatin1String("reopen") && road_.saved && !road_.home)
        return menu("File", file_close);
    // The phase adjustment needs its device: other work is closed first.
    static const QStringList before_connecting{QStringLiteral("Discovery"), QStringLiteral("Connecting"),
                                               QStringLiteral("OpenFile"), QStringLiteral("ReconnectingTo")};
    if (goal == QLatin1String("phase") && road_.device.isEmpty() && !before_connecting.contains(name) &&
        !busy_)
        return menu("File", file_close);
    if (name == QLatin1String("Discovery") || name == QLatin1String("ReconnectingTo")) {
        if (road_.device.isEmpty())
            road_.device = goal == QLatin1String("phase")
                               ? QLatin1String(phase_device)
                               : QLatin1String(road_devices[below(int(std::size(road_devices)))]);
        const QJsonObject found =
            request({{QStringLiteral("op"), QStringLiteral("find")}, {QStringLiteral("name"), road_.device}});
        if (found.value(QStringLiteral("found")).toBool() && found.value(QStringLiteral("enabled")).toBool())
            return QJsonArray{QStringLiteral("click"), main_window, road_.device, -1};
        return wait(1000);
    }
    if (name == QLatin1String("Connecting") || name == QLatin1String("OpenFile"))
        return forward("continueButton");
    // The phase adjustment is offered with a subwoofer: the amplifier's outputs, which start off, are
    // each switched on.
    if (goal == QLatin1String("phase") && name == QLatin1String("Configuration"))
        for (const control_ref& c : s.controls)
            if (c.window == main_window && !c.covered && c.name == QLatin1String("switch") &&
                c.index == road_.switched) {
                ++road_.switched;
                return click(c);
            }
    // Customizing: the measurements' review, then each customization step, through the header.
    static const QStringList measured{QStringLiteral("MeasurementReview"), QStringLiteral("SpeakerProfile"),
                                      QStringLiteral("SpeakerEnables"),    QStringLiteral("Levels"),
                                      QStringLiteral("Targets"),           QStringLiteral("Review"),
                                      QStringLiteral("PhaseAdjust")};
    if (goal == QLatin1String("customize") && measured.contains(name) && !busy_) {
        if (!road_.visited.contains(QStringLiteral("MeasurementReview")))
            if (const control_ref* header = s.control(QStringLiteral("headerMain_1")))
                return click(*header);
        for (int i = 0; i < customization_views.size(); ++i) {
            if (road_.visited.contains(customization_views[i]))
                continue;
            if (const control_ref* step = s.control(QStringLiteral("headerCustomization_%1").arg(i)))
                return click(*step);
            if (const control_ref* header = s.control(QStringLiteral("headerMain_2")))
                return click(*header);
            break;
        }
    }
    if (name == QLatin1String("MicrophoneSelection"))
        return forward("selectMicrophone_0");
    if (name == QLatin1String("Measure")) {
        const control_ref* next = s.control(QStringLiteral("continue"));
        if (next && next->text != QLatin1String("Pause"))
            return click(*next);
        return wait(2000);
    }
    if (name == QLatin1String("Upload"))
        return wait(2000);
    // A calculation runs while its spinner turns; a cancelled one waits for Cancel to leave.
    if (name == QLatin1String("Calculate")) {
        if (busy_)
            return wait(2000);
        if (const control_ref* next = s.control(QStringLiteral("continue")))
            return click(*next);
        return forward("cancel");
    }
    if (name == QLatin1String("Review")) {
        const char* control = "continue"; // the upload
        if (goal == QLatin1String("export"))
            control = "exportToPdf";
        else if (goal == QLatin1String("curve viewer"))
            control = "curveViewer";
        else if (goal == QLatin1String("phase"))
            control = "phaseAdjust";
        // Offered only where a subwoofer was measured with a device that adjusts phase: else the
        // road ends here.
        if (goal == QLatin1String("phase") && !s.control(QStringLiteral("phaseAdjust")) && !busy_) {
            ++result_.coverage.actions[QStringLiteral("road to phase: not offered")];
            road_ = {};
            return wait(500);
        }
        return forward(control);
    }
    return forward("continue");
}

// --- one action ---

QJsonArray walker::choose(const snapshot& s) {
    // A road now and then, and the roads asked for first.
    if (road_.goal.isEmpty() && alive()) {
        if (roads_played_ < options_.roads.size())
            road_.goal = options_.roads.at(roads_played_);
        else if (chance(0.01))
            road_.goal = all_roads.at(below(int(all_roads.size())));
        if (road_.goal == QLatin1String("customize") && !professional_ &&
            roads_played_ >= options_.roads.size())
            road_.goal.clear(); // the wizard's header has no customization steps
        if (!road_.goal.isEmpty()) {
            ++roads_played_;
            ++result_.coverage.actions[QStringLiteral("road to %1 begun").arg(road_.goal)];
            // Half the exports and uploads are ended while they run: a signal mostly, which must put
            // the device back, else a kill, the window's close button or the menu's Quit.
            if ((road_.goal == QLatin1String("export") || road_.goal == QLatin1String("upload")) &&
                chance(0.5)) {
                const int how = below(10);
                road_.interruption =
                    how < 5   ? QJsonArray{QStringLiteral("term")}
                    : how < 7 ? QJsonArray{QStringLiteral("kill")}
                    : how < 9 ? QJsonArray{QStringLiteral("close"), main_window}
                              : QJsonArray{QStringLiteral("menu"), QStringLiteral("ZOV"), zov_quit};
            }
        }
    }
    if (!road_.goal.isEmpty() && ++road_.actions > 400)
        road_ = {}; // lost: wandering again
    // The road's own end of its export or upload, while it runs.
    const bool uploading = view_name(s.main_view()) == QLatin1String("Upload") && busy_;
    if (!road_.interruption.isEmpty() && ((road_.goal == QLatin1String("export") && s.export_running()) ||
                                          (road_.goal == QLatin1String("upload") && uploading))) {
        const QJsonArray interruption = road_.interruption;
        road_ = {};
        return interruption;
    }
    // On a road the walk still wanders now and then, and seizes what the checks are after.
    if (!road_.goal.isEmpty() && chance(0.9)) {
        const bool moment = s.export_running() ||
                            (view_name(s.main_view()) == QLatin1String("Upload") && busy_) ||
                            (view_name(s.main_view()) == QLatin1String("Calculate") && busy_ && !menu_tried_);
        if (!moment || chance(0.5))
            if (std::optional<QJsonArray> step = road_step(s))
                return *step;
    }
    return wander(s);
}

QJsonArray walker::wander(const snapshot& s) {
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
    // A step that waits for the user, with nothing asked or open over it: the program writes nothing.
    static const QStringList steady{QStringLiteral("Configuration"),  QStringLiteral("MeasurementReview"),
                                    QStringLiteral("SpeakerProfile"), QStringLiteral("SpeakerEnables"),
                                    QStringLiteral("Levels"),         QStringLiteral("Targets"),
                                    QStringLiteral("Review"),         QStringLiteral("PhaseAdjust")};
    const bool resting = main && !busy_ && main->popups.isEmpty() && !dialog && s.prompt.isEmpty() &&
                         (workflow_of(view) == launch_workflow ||
                          (workflow_of(view) == wizard_workflow && steady.contains(view_name(view))));

    // The moments the checks are after: a quit, a signal or a kill during an export or an upload.
    const bool uploading = view_name(view) == QLatin1String("Upload") && busy_;
    if ((s.export_running() && chance(0.15)) || (uploading && chance(0.03))) {
        switch (below(4)) {
        case 0:
            return {QStringLiteral("kill")};
        case 1:
            return {QStringLiteral("term")};
        case 2:
            return {QStringLiteral("close"), main_window};
        default:
            return {QStringLiteral("menu"), QStringLiteral("ZOV"), zov_quit};
        }
    }
    // A menu opened while the calculation runs, and keys pressed for it once a question arrives.
    if (view_name(view) == QLatin1String("Calculate") && busy_ && main && !main->modal_popup &&
        s.prompt.isEmpty() && !menu_tried_ && chance(0.3)) {
        menu_tried_ = true;
        // It waits for the question two minutes at most, and not past the walk's end.
        const qint64 left = std::chrono::milliseconds(options_.duration).count() - clock_.elapsed();
        return {QStringLiteral("menu then prompt"), QLatin1String(menus[below(int(std::size(menus)))].first),
                int(std::clamp<qint64>(left, 5000, 120000))};
    }
    // A prompt's Cancel, and a second Cancel at once.
    if (!s.prompt.isEmpty() && chance(0.25))
        for (const control_ref& c : s.controls)
            if (c.window == main_window && !c.covered && c.name.startsWith(QLatin1String("prompt")) &&
                c.text == QLatin1String("Cancel"))
                return {QStringLiteral("cancel twice"), c.name, c.index};
    // A second copy of the program on the same folders, while the first one rests.
    if (resting && chance(0.004))
        return {QStringLiteral("second")};

    const bool slow = busy_ || view.endsWith(QLatin1String("/Measure")) ||
                      view.endsWith(QLatin1String("/Calculate")) || view.endsWith(QLatin1String("/Upload")) ||
                      view.endsWith(QLatin1String("/Connecting")) ||
                      view.endsWith(QLatin1String("/OpenFile"));

    // Saved a moment ago, with the step shown and nothing asked: saved again at once, it must be the same.
    // Only while the title names that file: a save that answered "Closing File" or "Opening a new
    // file" saved the work that then went, and what is open now is other work.
    if (!last_saved_.isEmpty() && (result_.actions.size() - last_saved_at_ > 3 || view != last_saved_view_ ||
                                   !main || titled_file(main->title) != QFileInfo(last_saved_).fileName()))
        last_saved_.clear(); // no longer at once, or no longer the open work
    if (!last_saved_.isEmpty() && resting && workflow_of(view) == wizard_workflow && chance(0.5)) {
        const QString first = std::exchange(last_saved_, QString());
        return {QStringLiteral("save again"), in_folder(QFileInfo(first).fileName()),
                in_folder(QStringLiteral("again-%1.zov3").arg(++names_))};
    }

    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    double at = 0;
    const auto band = [&](double width) { return roll < (at += width); };
    if (band(slow ? 0.35 : 0.06))
        return {QStringLiteral("wait"), slow ? 1000 + below(9000) : 200 + below(1800)};
    if (band(0.006))
        return {QStringLiteral("kill")};
    if (band(0.003))
        return {QStringLiteral("term")};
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
        return click_one(s, covered);
    if (!reachable.empty())
        return click_one(s, reachable);
    return {QStringLiteral("wait"), 500};
}

// Among the controls: a step's forward control, and those pressed least, first.
QJsonArray walker::click_one(const snapshot& s, const std::vector<const control_ref*>& candidates) {
    const QString view = view_label(s.main_view());
    std::vector<double> weights;
    for (const control_ref* c : candidates) {
        double weight = 1;
        for (const char* mark : forward_marks)
            if (c->name.contains(QLatin1String(mark), Qt::CaseInsensitive))
                weight = 6;
        const auto pressed = pressed_.find(view + QLatin1Char('/') + c->name);
        weights.push_back(weight / (1 + (pressed == pressed_.end() ? 0 : pressed->second)));
    }
    const control_ref& c =
        *candidates[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
    ++pressed_[view + QLatin1Char('/') + c.name];
    // A device's row by the device's name, where the walk knows it: the same device in a replay.
    static const QRegularExpression device_row(QStringLiteral("^device_\\d+$"));
    if (device_row.match(c.name).hasMatch()) {
        const QJsonObject row =
            request({{QStringLiteral("op"), QStringLiteral("find")}, {QStringLiteral("name"), c.name}});
        for (const char* device : demo_devices) {
            const QJsonObject named = request({{QStringLiteral("op"), QStringLiteral("find")},
                                               {QStringLiteral("name"), QLatin1String(device)}});
            if (named.value(QStringLiteral("found")).toBool() &&
                named.value(QStringLiteral("x")) == row.value(QStringLiteral("x")) &&
                named.value(QStringLiteral("y")) == row.value(QStringLiteral("y")))
                return {QStringLiteral("click"), c.window, QLatin1String(device), -1};
        }
    }
    // A prompt's Yes to a question that saves first: the file dialog it may open is then dismissed.
    if (c.name == QLatin1String("promptPrimary") && save_questions.contains(s.prompt))
        dismiss_next_save_ = chance(0.6);
    return {QStringLiteral("click"), c.window, c.name, c.index};
}

// A name to save under: mostly new, some without the extension, some already there, in a folder
// that is missing, read-only or full, or as long as a name may be.
QString walker::save_name() {
    const int pick = below(14);
    if (pick < 6)
        return QStringLiteral("walk-%1.zov3").arg(++names_);
    if (pick < 8)
        return QStringLiteral("walk-%1").arg(++names_);
    if (pick < 9 && !files_.empty())
        return QFileInfo(std::next(files_.begin(), below(int(files_.size())))->first).fileName();
    if (pick < 10)
        return QStringLiteral("missing/walk-%1.zov3").arg(++names_);
    if (pick < 11)
        return QStringLiteral("locked/walk-%1.zov3").arg(++names_);
    if (pick < 12 && !full_.isEmpty())
        return QStringLiteral("full/walk-%1.zov3").arg(++names_);
    if (pick < 13) {
        // 250 to 255 bytes with the extension: a legal name.
        const QString stem = QStringLiteral("walk-%1-").arg(++names_);
        return stem + QString(245 + below(6) - stem.size(), QLatin1Char('n')) + QStringLiteral(".zov3");
    }
    return QStringLiteral("walk-%1.zov3").arg(++names_);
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
    // The file dialog a prompt's Yes opened, dismissed as planned.
    if (dialog.title == save_title && std::exchange(dismiss_next_save_, false))
        return {QStringLiteral("key"), QStringLiteral("Escape")};
    if (roll < 0.15)
        return {QStringLiteral("key"), QStringLiteral("Escape")};
    if (roll < 0.2)
        return {QStringLiteral("close"), dialog.key};
    QString name;
    if (dialog.title == save_title) {
        name = save_name();
    } else if (dialog.title == export_title) {
        const auto reports = listing({folder_}, QStringLiteral("pdf"));
        const int pick = below(10);
        if (pick < 2 && !reports.empty())
            name = QFileInfo(std::next(reports.begin(), below(int(reports.size())))->first).fileName();
        else if (pick < 3)
            name = QStringLiteral("locked/report-%1.pdf").arg(++names_);
        else if (pick < 4 && !full_.isEmpty())
            name = QStringLiteral("full/report-%1.pdf").arg(++names_);
        else
            name = QStringLiteral("report-%1.pdf").arg(++names_);
    } else if (below(8) == 0 || files_.empty()) {
        name = QStringLiteral("not-there.zov3");
    } else {
        // Whatever lies in the folder: the corpus and what the program saved.
        name = QFileInfo(std::next(files_.begin(), below(int(files_.size())))->first).fileName();
    }
    return {QStringLiteral("dialog"), dialog.key, in_folder(name)};
}

// The moments the walk seeks, counted as they are met.
void walker::note_moments(const QJsonArray& action) {
    if (!seen_)
        return;
    const QString kind = action.at(0).toString();
    const bool quits = kind == QLatin1String("kill") || kind == QLatin1String("term") ||
                       (kind == QLatin1String("close") && action.at(1).toString() == main_window) ||
                       (kind == QLatin1String("menu") && action.at(1).toString() == QLatin1String("ZOV") &&
                        action.at(2).toInt() == zov_quit) ||
                       (kind == QLatin1String("key") && action.at(1).toString() == QLatin1String(quit_key));
    if (!quits)
        return;
    const QString how = kind == QLatin1String("kill")   ? QStringLiteral("kill")
                        : kind == QLatin1String("term") ? QStringLiteral("termination signal")
                                                        : QStringLiteral("quit");
    if (seen_->export_running())
        ++result_.coverage.actions[how + QStringLiteral(" during the PDF export")];
    if (view_name(seen_->main_view()) == QLatin1String("Upload") && busy_)
        ++result_.coverage.actions[how + QStringLiteral(" during the upload")];
}

// The program asked to end: what it was doing then.
void walker::note_ending() {
    if (!seen_)
        return;
    if (seen_->export_running() || export_pending_)
        ending_during_ = QStringLiteral("a PDF export");
    else if (view_name(seen_->main_view()) == QLatin1String("Upload") && busy_)
        ending_during_ = QStringLiteral("an upload");
    else if (view_name(seen_->main_view()) == QLatin1String("OpenFile"))
        ending_during_ = QStringLiteral("the opening of a file");
}

QString walker::perform(const QJsonArray& action) {
    const QString kind = action.at(0).toString();
    ++result_.coverage.actions[kind];
    if (kind == QLatin1String("start")) {
        if (!alive())
            start(action.at(1).toBool());
        return alive() && program_->connected() ? QStringLiteral("ok") : QStringLiteral("not started");
    }
    if (!alive())
        return QStringLiteral("not running");
    const bool uploading = seen_ && view_name(seen_->main_view()) == QLatin1String("Upload") && busy_;
    if (kind == QLatin1String("kill")) {
        // What the work measured is the auto-save's once it had time to write it.
        const int measured =
            positions_rose_.isValid() &&
                    positions_rose_.elapsed() >= std::chrono::milliseconds(auto_save_delay).count()
                ? positions_
                : positions_before_;
        recovered_at_kill_ = recovered_work();
        // The auto-save on the disk now is the next start's to set aside and offer whole.
        const auto left = recovered_at_kill_.find(QStringLiteral("auto_save.zov3"));
        offer_expected_ = std::max(measured > positions_kept_ ? measured : 0,
                                   left != recovered_at_kill_.end() ? left->second : 0);
        offer_due_ = offer_expected_ > 0 || !recovered_at_kill_.empty();
        offer_looks_ = 0;
        program_->kill();
        end_program(QStringLiteral("killed"));
        return QStringLiteral("ok");
    }
    if (kind == QLatin1String("term")) {
        note_ending();
        const int code = program_->quit();
        end_program(QStringLiteral("ended by a termination signal"));
        return QStringLiteral("exit %1").arg(code);
    }
    if (kind == QLatin1String("wait")) {
        pause(std::chrono::milliseconds(action.at(1).toInt()));
        return QStringLiteral("ok");
    }
    if (kind == QLatin1String("click")) {
        const QString name = action.at(2).toString();
        const int index = action.at(3).toInt();
        if (name.startsWith(QLatin1String("Demo_")))
            device_ = name.section(QStringLiteral(", "), 0, 0);
        if (seen_ && save_questions.contains(seen_->prompt) && name == QLatin1String("promptPrimary")) {
            yes_question_ = seen_->prompt;
            // A titled document is saved to its file first.
            const QString titled = seen_->window(main_window)
                                       ? locate(titled_file(seen_->window(main_window)->title))
                                       : QString();
            expect_save_of(titled, QStringLiteral("\"%1\" → Yes").arg(seen_->prompt));
        }
        if (seen_ &&
            (seen_->prompt == QLatin1String("Closing File") ||
             seen_->prompt == QLatin1String("Closing Application") ||
             seen_->prompt == QLatin1String("Opening a new file")) &&
            name == QLatin1String("promptSecondary"))
            positions_kept_ = positions_; // No: the work is let go on purpose
        QJsonObject message{{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), name}};
        if (index >= 0) {
            message.insert(QStringLiteral("window"), action.at(1).toString());
            message.insert(QStringLiteral("index"), index);
        }
        const QString reply = reply_of(request(message));
        if (uploading && name == QLatin1String("cancel"))
            ++result_.coverage.actions[QStringLiteral("upload cancelled")];
        return reply;
    }
    if (kind == QLatin1String("key")) {
        const QString key = action.at(1).toString();
        if (seen_ && seen_->file_dialog()) {
            if (key == QLatin1String("Return"))
                dialog_accepted_ = true;
            else if (key == QLatin1String("Escape"))
                dialog_accepted_ = false;
        }
        // Ctrl+S on a document with a file, where the menu's Save is open to it, writes that file.
        if (key == QLatin1String("Ctrl+S") && seen_ && !seen_->file_dialog() && seen_->prompt.isEmpty() &&
            saving_step(*seen_) && !busy_) {
            const window_state* main = seen_->window(main_window);
            const QString titled =
                main && main->active && main->popups.isEmpty() ? locate(titled_file(main->title)) : QString();
            expect_save_of(titled, QStringLiteral("Ctrl+S"));
        }
        if (key == QLatin1String(quit_key) || key == QLatin1String("Ctrl+W") ||
            key == QLatin1String("Ctrl+F4"))
            note_ending();
        return press(key);
    }
    if (kind == QLatin1String("menu")) {
        // Its title clicked, then the entry chosen with the keyboard as the menu opens.
        const QString title = action.at(1).toString();
        const int entry = action.at(2).toInt();
        if (title == QLatin1String("ZOV") && entry == zov_quit)
            note_ending();
        if (title == QLatin1String("File") && entry == file_save && seen_ && seen_->prompt.isEmpty() &&
            !seen_->file_dialog() && saving_step(*seen_) && !busy_) {
            const window_state* main = seen_->window(main_window);
            const QString titled =
                main && main->popups.isEmpty() ? locate(titled_file(main->title)) : QString();
            expect_save_of(titled, QStringLiteral("File → Save"));
        }
        const QString reply = reply_of(
            request({{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), title}}));
        for (int i = 0; i <= entry; ++i)
            press(QStringLiteral("Down"));
        press(QStringLiteral("Return"));
        return reply;
    }
    if (kind == QLatin1String("type")) {
        return reply_of(request({{QStringLiteral("op"), QStringLiteral("type")},
                                 {QStringLiteral("window"), action.at(1).toString()},
                                 {QStringLiteral("name"), action.at(2).toString()},
                                 {QStringLiteral("index"), action.at(3).toInt()},
                                 {QStringLiteral("text"), action.at(4).toString()}}));
    }
    if (kind == QLatin1String("close")) {
        const QString window = action.at(1).toString();
        if (seen_ && seen_->file_dialog() && seen_->file_dialog()->key == window)
            dialog_accepted_ = false;
        if (window == main_window)
            note_ending();
        return reply_of(
            request({{QStringLiteral("op"), QStringLiteral("close")}, {QStringLiteral("window"), window}}));
    }
    if (kind == QLatin1String("dialog")) {
        const QString window = action.at(1).toString();
        const QString path = expand(action.at(2).toString());
        const QString saved = with_suffix(path, QStringLiteral(".zov3"));
        const std::optional<file_stamp> before = stamp_of(saved);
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
        if (shown && shown->key == window && shown->title == export_title)
            report_ = path;
        if (shown && shown->key == window)
            answered_ = answered_dialog{
                shown->title, path, question_,
                stamp_of(with_suffix(path, shown->title == export_title ? QStringLiteral(".pdf")
                                                                        : QStringLiteral(".zov3")))};
        dialog_accepted_ = true;
        const QString reply = answer_dialog(window, path);
        if (saving_work && stamp_of(saved) && stamp_of(saved) != before)
            expected_title_ = QFileInfo(saved).fileName();
        return reply;
    }
    if (kind == QLatin1String("save again"))
        return save_again(expand(action.at(1).toString()), expand(action.at(2).toString()));
    if (kind == QLatin1String("second"))
        return second_program();
    if (kind == QLatin1String("menu then prompt"))
        return menu_then_prompt(action.at(1).toString(), action.at(2).toInt());
    if (kind == QLatin1String("cancel twice"))
        return cancel_twice(action.at(1).toString(), action.at(2).toInt());
    return QStringLiteral("unknown action");
}

QString walker::answer_dialog(const QString& window, const QString& path) {
    // The name field emptied and filled, as a user selects its text and types over it.
    const QJsonObject field{{QStringLiteral("op"), QStringLiteral("type")},
                            {QStringLiteral("window"), window},
                            {QStringLiteral("name"), QStringLiteral("fileNameEdit")},
                            {QStringLiteral("index"), 0},
                            {QStringLiteral("text"), QString()}};
    const QJsonObject emptied = request(field);
    if (!emptied.value(QStringLiteral("ok")).toBool())
        return reply_of(emptied);
    press(QStringLiteral("Ctrl+A"));
    QJsonObject typed = field;
    typed.insert(QStringLiteral("text"), path);
    request(typed);
    // A completion list that opened over the field is closed first, as Escape does.
    for (int i = 0; i < 3; ++i) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        const bool listed = std::any_of(s->windows.begin(), s->windows.end(),
                                        [](const window_state& w) { return w.dialog && w.title.isEmpty(); });
        if (!listed)
            break;
        press(QStringLiteral("Escape"));
    }
    const QString reply = press(QStringLiteral("Return"));
    // The program takes the answer before the walk looks at the folder.
    pause(300ms);
    return reply;
}

// Saved a moment ago, the document is saved again under another name through the File menu's
// Save As: the two files hold the same.
QString walker::save_again(const QString& first, const QString& second) {
    const QString chosen = reply_of(request(
        {{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), QStringLiteral("File")}}));
    for (int i = 0; i <= file_save_as; ++i)
        press(QStringLiteral("Down"));
    press(QStringLiteral("Return"));
    QElapsedTimer timer;
    timer.start();
    QString dialog_key;
    QString prompt;
    while (dialog_key.isEmpty() && timer.elapsed() < 20000 && alive()) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        const window_state* dialog = s->file_dialog();
        prompt = s->prompt;
        if (dialog && dialog->title == save_title)
            dialog_key = dialog->key;
        else if (!prompt.isEmpty())
            break;
        else
            pause(100ms);
    }
    if (dialog_key.isEmpty()) {
        if (!prompt.isEmpty() || !alive())
            return QStringLiteral("asked \"%1\"").arg(prompt); // a question came first
        finding(QStringLiteral(
                    "File → Save As (the menu title answered \"%1\") showed no file dialog within 20 s")
                    .arg(chosen));
        return QStringLiteral("no dialog");
    }
    answer_dialog(dialog_key, second);
    timer.start();
    while (!QFile::exists(second) && timer.elapsed() < 30000 && alive()) {
        const std::optional<snapshot> s = look();
        if (s && s->prompt == unable_title) {
            finding(QStringLiteral("\"%1\" answered Save As into the walk's writable folder: %2")
                        .arg(unable_title, QFileInfo(second).fileName()));
            return QStringLiteral("unable to save");
        }
        pause(100ms);
    }
    if (!QFile::exists(second)) {
        if (alive())
            finding(
                QStringLiteral("saved again as %1 through File → Save As, which never appeared").arg(second));
        return QStringLiteral("not written");
    }
    expected_title_ = QFileInfo(second).fileName();
    if (QFile::exists(first)) {
        const QString broken = same_documents(first, second);
        if (!broken.isEmpty())
            finding(broken);
    }
    return QStringLiteral("ok");
}

// A second copy of the program started on the same folders while the first rests: it leaves the
// first one's auto-save, recent files and settings as they were, whatever the user answers it.
QString walker::second_program() {
    const QStringList watched{config_file("auto_save.zov3"), config_file("recent_files.json"),
                              config_file("app_settings.json")};
    std::map<QString, std::optional<file_stamp>> before;
    for (const QString& file : watched)
        before[file] = stamp_of(file);
    program_options options;
    options.home = home_.path();
    options.write_settings = false;
    options.may_end_at_start = true;
    options.caller_judges = true;
    auto second =
        std::make_unique<program_driver>(QStringLiteral("walk_%1_second").arg(options_.seed), options);
    QString what;
    if (!second->connected()) {
        what = QStringLiteral("ended by itself with %1").arg(second->exit_code());
    } else {
        what = QStringLiteral("ran");
        QElapsedTimer timer;
        timer.start();
        // Until it asks something, or has shown its launch page a while without asking.
        int quiet = 0;
        while (timer.elapsed() < 30000 && second->running() && quiet < 15) {
            const snapshot s =
                parse_snapshot(second->request({{QStringLiteral("op"), QStringLiteral("controls")}}));
            if (s.popup_open(QStringLiteral("prompt"))) {
                const QString title =
                    second->property(QStringLiteral("promptTitle"), QStringLiteral("text")).toString();
                what = QStringLiteral("asked \"%1\"").arg(title);
                if (title == offer_title) {
                    // Discarded, as a user who takes the offer for old work does.
                    second->request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("name"), QStringLiteral("promptSecondary")}});
                    what = QStringLiteral("offered the auto-save, discarded");
                    QThread::msleep(1000);
                }
                break;
            }
            // It says the program is already running, and ends once that is closed.
            if (std::any_of(s.controls.begin(), s.controls.end(), [](const control_ref& c) {
                    return c.name == QLatin1String("alreadyRunningClose");
                })) {
                what = QStringLiteral("said the program is already running");
                second->request({{QStringLiteral("op"), QStringLiteral("click")},
                                 {QStringLiteral("name"), QStringLiteral("alreadyRunningClose")}});
                const int code = second->wait_for_end(30s);
                if (code != 0)
                    finding(QStringLiteral("a second copy of the program, closed, ended with %1").arg(code));
                break;
            }
            if (s.window(QStringLiteral("releaseNotes"))) // which the main window waits for
                second->request({{QStringLiteral("op"), QStringLiteral("close")},
                                 {QStringLiteral("window"), QStringLiteral("releaseNotes")}});
            if (workflow_of(s.main_view()) == launch_workflow) {
                what = QStringLiteral("showed its launch page");
                ++quiet;
            }
            QThread::msleep(300);
        }
        if (second->running()) {
            const int code = second->quit();
            if (code != 0)
                finding(QStringLiteral("a second copy of the program ended with %1 when asked").arg(code));
        }
    }
    // One program runs on one settings folder.
    if (what != QLatin1String("said the program is already running"))
        finding(
            QStringLiteral("a second copy of the program on the same folders %1 instead of saying that the "
                           "program is already running")
                .arg(what));
    const QStringList faults = second->faults();
    if (!faults.isEmpty())
        finding(QStringLiteral("a second copy of the program printed:\n") + faults.join(QLatin1Char('\n')));
    second.reset();
    for (const QString& file : watched)
        if (stamp_of(file) != before[file])
            finding(QStringLiteral("a second copy of the program on the same folders (%1) %2 %3")
                        .arg(what,
                             !stamp_of(file) ? QStringLiteral("removed")
                             : before[file]  ? QStringLiteral("rewrote")
                                             : QStringLiteral("wrote"),
                             QFileInfo(file).fileName()));
    return what;
}

// A menu opened while a step works, and the keys meant for it pressed once a question arrives.
QString walker::menu_then_prompt(const QString& menu, int limit_ms) {
    const QString opened =
        reply_of(request({{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), menu}}));
    if (opened != QLatin1String("ok"))
        return opened;
    QElapsedTimer timer;
    timer.start();
    QString prompt;
    while (prompt.isEmpty() && timer.elapsed() < limit_ms && alive()) {
        const std::optional<snapshot> s = look();
        if (!s)
            return QStringLiteral("ended");
        prompt = s->prompt;
        if (prompt.isEmpty())
            pause(200ms);
    }
    if (prompt.isEmpty()) {
        press(QStringLiteral("Escape"));
        return QStringLiteral("no prompt");
    }
    ++result_.coverage.actions[QStringLiteral("keys for an open menu as \"%1\" arrived").arg(prompt)];
    press(QStringLiteral("Down"));
    press(QStringLiteral("Return"));
    pause(500ms);
    menu_keys_prompt_ = prompt;
    return QStringLiteral("prompt \"%1\"").arg(prompt);
}

// A prompt's Cancel, then at once the step's own Cancel (or the prompt's again, or Escape).
QString walker::cancel_twice(const QString& button, int index) {
    const QString first = reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                            {QStringLiteral("window"), main_window},
                                            {QStringLiteral("name"), button},
                                            {QStringLiteral("index"), index}}));
    if (first != QLatin1String("ok"))
        return first;
    pause(200ms);
    const std::optional<snapshot> s = look();
    if (!s)
        return QStringLiteral("ended");
    for (const char* name : {"cancel", "cancelButton", "exportCancel", "passcodeCancel"})
        if (const control_ref* cancel = s->control(QLatin1String(name)))
            return QStringLiteral("second: ") + name + QLatin1Char(' ') +
                   reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("window"), cancel->window},
                                     {QStringLiteral("name"), cancel->name},
                                     {QStringLiteral("index"), cancel->index}}));
    for (const control_ref& c : s->controls)
        if (c.window == main_window && !c.covered && c.name.startsWith(QLatin1String("prompt")) &&
            c.text == QLatin1String("Cancel"))
            return QStringLiteral("second: prompt ") +
                   reply_of(request({{QStringLiteral("op"), QStringLiteral("click")},
                                     {QStringLiteral("window"), c.window},
                                     {QStringLiteral("name"), c.name},
                                     {QStringLiteral("index"), c.index}}));
    return QStringLiteral("second: Escape ") + press(QStringLiteral("Escape"));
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

QString coverage_table(const walk_coverage& coverage) {
    QString table;
    const auto section = [&](const char* title, const std::map<QString, int>& entries) {
        table += QLatin1String(title) + QLatin1Char('\n');
        for (const auto& [name, count] : entries)
            table += QStringLiteral("  %1 %2\n").arg(name, -56).arg(count, 6);
    };
    section("views reached (rounds)", coverage.views);
    section("windows, pop-ups, dialogs and prompts (rounds)", coverage.windows);
    section("actions", coverage.actions);
    const QStringList missing = not_reached(coverage);
    table += QStringLiteral("not reached: %1\n")
                 .arg(missing.isEmpty() ? QStringLiteral("nothing") : missing.join(QStringLiteral(", ")));
    return table;
}

QStringList not_reached(const walk_coverage& coverage) {
    QStringList missing;
    for (const QString& view : wizard_views)
        if (!coverage.views.count(QStringLiteral("wizard/") + view))
            missing.push_back(QStringLiteral("wizard/") + view);
    const auto any = [](const std::map<QString, int>& entries, const QString& part) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry.first.contains(part); });
    };
    if (!any(coverage.windows, QStringLiteral("prompt \"Upload Completed\"")))
        missing.push_back(QStringLiteral("a completed upload"));
    if (!any(coverage.actions, QStringLiteral("PDF report written")))
        missing.push_back(QStringLiteral("a PDF report written"));
    if (!any(coverage.windows, QStringLiteral("pop-up curveViewerWindow")))
        missing.push_back(QStringLiteral("the curve viewer"));
    return missing;
}

walk_result run_walk(const walk_options& options) {
    return walker(options).run();
}

} // namespace zov3_app::walk
