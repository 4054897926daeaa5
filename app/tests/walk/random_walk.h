#pragma once
// A seeded random walk of the real program in demonstration mode, as a user
// who wanders off every road: it clicks any enabled control of any window,
// chooses menu entries, presses the menus' shortcuts and the keyboard's
// everyday keys, closes windows, answers prompts and file dialogs (saving into
// and opening from its own folder, which holds a small corpus of valid, cut
// short and other-model ZOV files, a folder it may not write and, where the
// system lets it make one, a folder that is full), lets time pass while sweeps
// run, and now and then kills the program, ends it with a termination signal,
// quits it in the middle of an export or an upload or while a write hangs (the
// auto-save's, a save's, the settings file's or the recent-file list's), or
// starts a second copy on the same folders. Among the controls it favours a step's forward control
// and those it has pressed least, and now and then it plays a whole road (to
// the review, an upload, a PDF report, the curve viewer, a Save As, a reopened
// document) before it wanders again.
//
// After every action it checks what must always hold: the program lives and
// printed no sanitizer report, view warning or C++ warning but those it prints
// by design on the road the walk is on (a file dialog opening, a report into the
// read-only folder); no busy step (a measurement that reads "Pause" included)
// stands still for a minute; every window shown belongs to what the main window shows; the title
// names the open document's file or none; a save or an export the program
// reports has written its file now, which reads back (a report opens as a
// PDF), and saved again at once it is the same; "Unable to save" never answers
// a save into the walk's writable folder; no report is ever left unreadable;
// after a kill the next start offers the auto-save with every position
// measured before it, and after a signal (or a kill once the step rested past
// the auto-save) the work as shown, edits included; the settings keep what
// Preferences were last given; a device an upload completed to holds a valid
// correction and that upload after Home, a Cancel or a quit; a termination
// signal in the middle of an upload leaves
// the simulated device's correction valid; every end but a kill ends the
// process within the write and clean-up bounds (and a margin) of the signal or
// of the answer that ends it, whatever write hangs; a second copy of the program leaves
// the first one's auto-save, recent files and settings alone; a key meant for
// an open menu never answers a question that arrived under it.
//
// Every action is kept as one line of JSON with what the program answered and
// a digest of the view it was chosen in; on a failure the seed and the lines
// are printed and written to the test-artefacts folder, and a run given those
// lines performs the same actions, or stops and says where the program showed
// another view or gave another answer.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QJsonArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

// A finding the walk reports without failing: a part of its text, and why it is expected.
struct expected_finding {
    QString match;
    QString reason;
};

struct walk_options {
    std::uint64_t seed = 1;
    std::chrono::seconds duration{60};
    // Recorded actions to perform in place of random ones (their seed is only named).
    std::optional<QStringList> replay;
    // How long a replay waits for the view an action was recorded in before it says it diverged.
    std::chrono::seconds replay_patience{30};
    // The roads played first, in order ("review", "upload", "export", "curve viewer", "save as",
    // "reopen", "phase", "customize", "hand over", "edit then signal", "edit then kill", "preferences
    // then signal", "upload then home"); then roads are drawn at random now and then.
    QStringList roads;
    // The first start in Professional Mode (else the wizard's); later starts draw it.
    bool professional_first = false;
    // Only the roads asked for, without wandering, and the walk ends once they are played (a test
    // that leads the program to one moment).
    bool roads_only = false;
    // The program's language as the settings store it ("de", "jv" for Japanese; empty: English)
    // and its main window's size.
    QString language;
    QSize window_size{1280, 720};
    // Faults the program is asked to have (ZOV_TEST_FAULT, app/test_hooks/test_faults.h), to show that a
    // check catches them.
    QString test_fault;
    // Findings that are noted and walked past rather than failing the run.
    std::vector<expected_finding> expected;
};

// What the walk reached: rounds spent in each view ("wizard/Review"), windows, pop-ups, dialogs and
// prompts shown, actions by kind and the moments the walk seeks ("kill during the upload").
struct walk_coverage {
    std::map<QString, int> views;
    std::map<QString, int> windows;
    std::map<QString, int> actions;
};

struct walk_result {
    QString failure;     // empty: every check held
    QString program_log; // on a failure: the program's output and its log file
    QStringList actions;
    QStringList expected_met; // the expected findings met: reason, what was found, after which action
    // A replay: the actions (from 1) met in the recorded windows and views but with other controls
    // listed (those it works among them), so not exactly as recorded.
    std::vector<int> inexact;
    walk_coverage coverage;
    int restarts = 0;
    double seconds = 0;
    // Actions that neither waited, nor started the program, nor ran while a step was busy, and the
    // time their rounds took (the look, the checks and the action): the walk's own pace.
    int quick_actions = 0;
    double quick_seconds = 0;
};

walk_result run_walk(const walk_options& options);

// The coverage as a table, and what of the wizard's steps, the review, the upload, the PDF export
// and the curve viewer it did not reach.
QString coverage_table(const walk_coverage& coverage);
QStringList not_reached(const walk_coverage& coverage);
// The wizard's steps (by their views: "Upload") that the roads lead through on the simulated
// devices, and those a walk reached, each in the wizard's order.
QStringList steps_aimed_for(const QStringList& roads);
QStringList steps_reached(const walk_coverage& coverage);
// Empty when the walk reached every step its roads lead through, else which it did not.
QString steps_missed(const QStringList& roads, const walk_coverage& coverage);

// Writes the corpus into `folder`: a valid document, the same cut short, the same for another
// model and for a model nobody makes, an empty file. The names of the files written.
QStringList write_corpus(const QString& folder);

// One recorded action as its line, and back; nothing for a line that is no action. A recorded
// action may end with an object: what the program answered and the view it was chosen in.
QString action_line(const QJsonArray& action);
std::optional<QJsonArray> parse_action(const QString& line);

} // namespace zov3_app::walk
