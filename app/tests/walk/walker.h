#pragma once
// The walker behind run_walk, one role a file: the program and the walk's loop (random_walk.cpp),
// what it sees (walk_watch.cpp), the checks (walk_checks.cpp), the choice of an action
// (walk_choosing.cpp), the roads (walk_roads.cpp), the actions (walk_actions.cpp), a file handed
// over by a second copy (walk_handed.cpp), the replay (walk_replay.cpp), the language read
// (walk_language.cpp), what outlives the program (walk_persist.cpp), the folders it is given
// (walk_folders.cpp), the devices' phases (walk_phase.cpp) and the ends while a write hangs
// (walk_ending.cpp).

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "app/tests/walk/random_walk.h"
#include "app/tests/walk/walk_files.h"
#include "app/tests/walk/walk_language.h"
#include "app/tests/walk/walk_view.h"
#include "tests/support/app/program_driver.h"
#include "tests/support/app/uploaded_filters.h"

namespace zov3_app::walk {

using namespace std::chrono_literals;
using zov::testing::program_driver;
using zov::testing::program_options;

// Recorded paths name the walk's folder by this mark, so that a replay works in a folder of its own.
inline const QString folder_mark = QStringLiteral("$WALK");
// The program answers a look at its windows within this, or it is taken for hung.
constexpr auto answer_bound = 30s;
// Every end but a kill ends the process within the write bound and the clean-up bound (33 s) of
// the signal or the answer that ends it, whatever write hangs; with room for the sanitizers' slower
// program on a loaded machine.
constexpr auto end_bound = 33s + 20s;

// The questions whose Yes saves the open document first.
inline const QStringList save_questions{QStringLiteral("Opening a new file"), QStringLiteral("Closing File"),
                                        QStringLiteral("Closing Application")};
// The quitting shortcut, pressed rarer than the other keys, since each ends the run's program when
// nothing holds it.
inline const char* const quit_key = "Ctrl+Q";
// The processor the phase road adjusts, served by the device server under a name of its own beside
// the built-in simulated devices (walk_phase.cpp).
extern const char* const served_phase_device;

// The menus by their titles, with how many entries each holds.
inline const std::pair<const char*, int> menus[] = {{"ZOV", 5}, {"File", 4}, {"Tools", 1}, {"Help", 5}};
// A menu's entry in the menu bar, by its objectName: the same in every language.
inline QString menu_control(const QString& title) {
    return QStringLiteral("menu%1Title").arg(title == QLatin1String("ZOV") ? QStringLiteral("Zov") : title);
}
// Entries (from 0) of the menus the walk chooses on purpose.
constexpr int file_save = 1, file_save_as = 2, file_close = 3, zov_home = 3, zov_quit = 4;

// The roads on which the program warns by design.
enum class warning_road {
    update_check,     // the update check reads its version file
    file_dialog,      // a file dialog is shown
    raised,           // a file dialog is shown, or a second copy has the program show its window
    web_page,         // a web page is asked for: the Help menu's pages, the links of the windows
    read_only_report, // the last report asked for goes into the read-only folder
    report_opened,    // the last report asked for is written and shown in the system's viewer
    held_write,       // the program ends while one of its writes is held
};

// The action itself, and what its record adds (the view it was chosen in, the program's answer).
QJsonArray core_of(QJsonArray action);
QJsonObject record_of(const QJsonArray& action);

inline QString with_suffix(const QString& path, const QString& suffix) {
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

inline QString reply_of(const QJsonObject& reply) {
    return reply.value(QStringLiteral("ok")).toBool() ? QStringLiteral("ok")
                                                      : reply.value(QStringLiteral("error")).toString();
}

// A file the program was asked to write, and how the walk knows it was asked.
struct pending_write {
    QString path;
    std::optional<file_stamp> before;
    QString how;
    bool report = false;
    bool offered = false;   // the save of the offered auto-save
    bool work = false;      // the open work's own file: nothing of it is unsaved once written
    QElapsedTimer idle;     // since nothing else was going on
    qsizetype asked_at = 0; // the first action after the one that asked for it
};

class walker {
public:
    explicit walker(walk_options options);
    ~walker();
    walker(const walker&) = delete;
    walker& operator=(const walker&) = delete;

    walk_result run();

private:
    // --- the program and the loop (random_walk.cpp) ---
    void start(bool professional);
    void end_program(const QString& how);
    QJsonObject request(const QJsonObject& message) { return program_->request(message, answer_bound); }
    bool alive() const { return program_ && program_->running(); }
    void pause(std::chrono::milliseconds time);
    QString press(const QString& sequence);
    QString text_of(const QString& name);
    std::optional<snapshot> look();
    // A look while the program ends: nothing when it does not answer within `limit`, which is no
    // fault while its end waits for a write.
    std::optional<snapshot> look_while_ending(std::chrono::milliseconds limit);
    snapshot read_snapshot(const QJsonObject& reply, std::chrono::milliseconds limit);

    // --- the choice of an action (walk_choosing.cpp) ---
    QJsonArray choose(const snapshot& s);
    QJsonArray wander(const snapshot& s);
    QJsonArray choose_for_dialog(const snapshot& s, const window_state& dialog);
    QJsonArray click_one(const snapshot& s, const std::vector<const control_ref*>& candidates);
    QString save_name();

    // --- the roads (walk_roads.cpp) ---
    void follow_road(const snapshot& s);
    std::optional<QJsonArray> road_step(const snapshot& s);
    // The roads asked for first have each been played to their end (or left as the walk found them).
    bool first_roads_played() const {
        return roads_played_ > options_.roads.size() ||
               (roads_played_ == options_.roads.size() && road_.goal.isEmpty());
    }
    // The road being played, or the next one asked for first, goes through the customization
    // steps, which only Professional Mode's header offers: a start plays it in that mode.
    bool professional_road_ahead() const {
        const QString next = !road_.goal.isEmpty()                   ? road_.goal
                             : roads_played_ < options_.roads.size() ? options_.roads.at(roads_played_)
                                                                     : QString();
        return next == QLatin1String("customize") || next.startsWith(QLatin1String("edit "));
    }
    // How much longer than its time a walk goes on for the roads asked for first.
    static constexpr std::chrono::minutes first_roads_grace{2};
    // The phase road's subwoofers, as the configuration's drop-down names them: one, or now and then
    // two, so that a put-back that misses an earlier speaker shows.
    std::optional<QJsonArray> choose_subwoofers(const snapshot& s);

    // --- the actions (walk_actions.cpp) ---
    QString perform(const QJsonArray& action);
    QString answer_dialog(const QString& window, const QString& path);
    QString save_again(const QString& first, const QString& second);
    QString second_program(const QString& file);
    QString menu_then_prompt(const QString& menu, int limit_ms);
    QString cancel_twice(const QString& button, int index);
    void note_moments(const QJsonArray& action);
    void note_ending();
    // After a kill, or an end whose auto-save was held: the next start offers what the auto-save
    // left on the disk, and at least `measured` positions.
    void expect_offer_of_what_is_left(int measured);
    QString during() const {
        return ending_during_.isEmpty() ? QString() : QStringLiteral(" as it ended during ") + ending_during_;
    }

    // --- ends while a write hangs: the auto-save, a save or the settings folder's own files held, then
    //     a signal, ZOV > Quit, Ctrl+Q or the window's close button, the questions answered
    //     (walk_ending.cpp) ---
    struct ending_state;
    ending_state& ending();
    bool arm_held_writes(program_options& options); // before each start: now and then true
    void note_held_at_start();                      // after each start
    QStringList writes_held() const;                // the settings folder's files whose write hangs
    std::optional<QJsonArray> held_end_step(const snapshot& s);
    std::optional<QJsonArray> held_end_choice(const snapshot& s);
    std::optional<QJsonArray> hung_write_answer(const snapshot& s);
    QString end_while_held(const QJsonArray& action);
    void quit_by(const QString& way);
    void judge_end_time(const QElapsedTimer& since, const QString& how);
    // After the end: what the held writes left, against the folder as the start gave it.
    bool held_settings_kept(const QString& how);
    bool held_recent_list_kept(const QString& how);
    bool left_by_held_write(const QString& folder, const QString& of);

    // --- a file handed to the running program by a second copy (walk_handed.cpp) ---
    QJsonArray second_copy(const snapshot& s, bool resting);
    std::optional<QJsonArray> wait_for_handed(const snapshot& s);
    std::optional<QJsonArray> hand_over_step(const snapshot& s);
    QString follow_hand_over(const QString& file, bool taken, bool at_launch);
    void follow_handed(const snapshot& s);

    // --- what the walk sees (walk_watch.cpp) ---
    void observe(const snapshot& s);
    void follow_positions(const snapshot& s);
    void follow_dialog(const snapshot& s);
    void expect_save_of(const QString& titled, const QString& how);
    void follow_offer(const snapshot& s);

    // --- the checks (walk_checks.cpp) ---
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

    // --- what outlives the program: the work as shown at a kill or a signal, what Preferences were
    //     given, the devices' corrections after a way out (walk_persist.cpp) ---
    struct persist_state;
    persist_state& persist();
    void persist_before(const QJsonArray& action); // before every action
    void persist_after_end(const QString& how);    // the program has ended
    void drop_owed_work();                         // an end that kept the work shown did not come after all
    void follow_persist(const snapshot& s);        // every look
    std::optional<QJsonArray> persist_step(const snapshot& s);      // the offer of the work taken
    std::optional<QJsonArray> persist_road_step(const snapshot& s); // the roads to those moments
    void check_recovered_work();
    void check_corrections(const QString& after);
    // The values a completed upload left on the device, against the document, and its filters against
    // what the Curve Viewer showed of that document, when it was looked at (walk_uploads.cpp).
    void check_uploaded_values(const QString& after, const QString& device, const QString& document,
                               const std::shared_ptr<const zov::testing::shown_corrections>& shown);
    // On the review of the work an upload completed with: the Curve Viewer's correction, read once.
    void read_uploaded_correction(const snapshot& s);
    bool persist_settled(); // nothing of it waits for a later look
    // The step has rested past the auto-save's delay since the last input, and the program's
    // answer to "document" (`shown`) says that auto-save has been written: a kill keeps the work shown.
    bool rested_past_auto_save(const QJsonObject& shown);

    // --- what the user saw of the work before an end, against the file the next start offers; the
    //     rest before an end (walk_seen.cpp) ---
    struct sight_state;
    sight_state& sight();
    void note_seen_work(const QString& how);   // just before a kill or a signal whose work is compared
    void check_seen_work(const QString& path); // the file that holds that work at the next start
    void drop_seen_work();
    // The next action: a road's or the wander's, but an end held back now and then until the step
    // has rested past the auto-save.
    QJsonArray choose_resting(const snapshot& s);
    bool end_held(); // an end waits for that rest
    // The session's end, once its time is nearly up: a termination signal once no step is busy,
    // then one start more whose offer is compared, then the end (random_walk.cpp stops the walk);
    // with no work to keep, the walk goes on to its end.
    QJsonArray closing_action(const snapshot& s);
    bool closing_done(bool over); // `over`: the walk's time is over

    // --- the folders given to the program: links, another owner, a slow disk; what an end leaves in
    //     them (walk_folders.cpp) ---
    struct folders_state;
    folders_state& folders_of();
    void note_file_removal();            // "Removing File" answered Yes: a listed file deleted on purpose
    void make_walk_folders();            // in the constructor
    QStringList further_folders() const; // the link targets', another owner's
    QString linked_document(); // now and then a linked document or one of another owner, to save over
    void folders_at_start(program_options& options); // before each start
    void check_left_files(const QString& how);       // the program has ended
    void check_recent_list(const QString& how);
    void check_links(const QString& how);

    // --- the devices' phases after a phase adjustment ends (walk_phase.cpp) ---
public:
    struct phase_state;

private:
    phase_state& phase();
    // Serves the processor the phase road adjusts (once a walk) and tells the program where.
    void serve_phase_device(program_options& options);
    void follow_phase(const snapshot& s);     // every look
    void phase_after_end(const QString& how); // the program has ended
    void phase_ended(const QString& how);     // compares the served processor with what it may hold
    bool phase_trials_begun();                // the adjustment shown has sent the served processor a trial

    // --- the replay (walk_replay.cpp) ---
    // Whether the program shows the view the action was recorded in; a wait is left out where the
    // program already shows the next action's view.
    enum class replay_view { met, passed, diverged };
    replay_view await_view(const QJsonObject& record, const QJsonArray& action, int index);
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
    shown_language language_; // what the program shows, read back in English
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
    qsizetype last_saved_asked_at_ = 0; // input from here on may be in the save or not
    QString work_saved_;
    QString expected_title_;      // the file a Save As over the wizard just wrote, which the title then names
    QElapsedTimer title_written_; // since the last save of the work was seen written
    std::optional<snapshot> seen_; // the last look, which the action chosen answers
    QString question_;             // the title of the question last seen, until it and its dialog are gone
    int names_ = 0;                // for new file names
    QString busy_digest_;
    QElapsedTimer busy_clock_; // since the busy main window's texts last changed
    int busy_frames_ = 0;
    QElapsedTimer busy_seen_; // since it last showed a change: its texts, or a spinner turning
    bool busy_ = false;
    int warnings_seen_ = 0;
    QStringList unjudged_;     // warnings taken since the last look
    QJsonArray last_action_;   // the action they followed, and what it was chosen over
    bool menu_missed_ = false; // its menu's title was not there: its keys went to what had the focus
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
    std::map<QString, int> pressed_;                 // clicks by view and control
    QString device_;                                 // the simulated device a road connected to
    std::map<QString, QString> validity_before_end_; // the devices' as the program was asked to end
    // What ran when the program was asked to end ("an upload", "a PDF export"), until it ends or that
    // is over: it tells one cause of what the end shows from another.
    QString ending_during_;
    bool upload_cancelled_ = false; // Cancel pressed during the upload still running
    QString menu_keys_prompt_;      // the prompt that arrived under an open menu and got its keys
    bool menu_tried_ = false;       // once per calculation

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

    // The files second copies handed over and the first one took, in the order handed: each opens,
    // or the program says why not, in that order, within a while in which it can show it (at its
    // launch page or opening a file) and nothing is asked.
    struct handed_file {
        QString path;
        QElapsedTimer since; // since the hand-over, the last question, or the program last worked on
        bool opening = false;
        QString title; // the main window's as it was handed: a file of that name open is none opened
        bool walk_opened = false; // the walk opened a file itself since: the order is not the program's
    };
    std::deque<handed_file> handed_;

    // The road being played, and how far it got.
    struct road_state {
        QString goal;
        int actions = 0;
        QString device;
        bool saved = false;          // save as, reopen: the document has been saved as
        bool home = false;           // reopen: back on the launch page since
        bool reopening = false;      // reopen: a recent file clicked
        int viewer_rounds = 0;       // curve viewer: rounds it was seen open
        bool two_subwoofers = false; // phase: the configuration is given two subwoofers
        bool adjusting = false;      // phase: the adjustment's Continue was pressed
        QSet<QString> visited;       // the wizard's views seen on the road
        QJsonArray interruption;     // export, upload: how the road ends it while it runs, if at all
        bool done = false;
    };
    road_state road_;
    int roads_played_ = 0;
    // Upload roads that chose their device: every second goes to the amplifier or a subwoofer, by
    // turns, which leaves the first upload road of a walk, and the random draws, to the receivers.
    int upload_roads_ = 0;
    bool professional_ = false;
    std::map<QString, std::pair<qsizetype, int>> met_; // expected findings: first action, how often
    std::shared_ptr<persist_state> persist_;
    std::shared_ptr<sight_state> sight_;
    std::shared_ptr<folders_state> folders_state_;
    std::shared_ptr<phase_state> phase_;
    std::shared_ptr<ending_state> ending_;
};

// Whether an end keeps the work shown for the next start: a signal, but one whose auto-save hangs,
// and a quit during a save that hangs (its answer keeps the work in the auto-save).
bool keeps_work_shown(const QJsonArray& action);

} // namespace zov3_app::walk
