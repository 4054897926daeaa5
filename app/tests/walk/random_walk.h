#pragma once
// A seeded random walk of the real program in demonstration mode, as a user
// who wanders off every road: it clicks any enabled control of any window,
// chooses menu entries, presses the menus' shortcuts and the keyboard's
// everyday keys, closes windows, answers prompts and file dialogs (saving into
// and opening from its own folder, which holds a small corpus of valid, cut
// short and other-model ZOV files), lets time pass while sweeps run, and now
// and then kills the program and starts it again on the same folders.
//
// After every action it checks what must always hold: the program lives and
// printed no sanitizer report or view warning; no busy step stands still for
// a minute; every window shown belongs to what the main window shows; the
// title names the open document's file or none; a file the program saved
// reads back as it was written, and saved again at once it is the same.
//
// Every action is kept as one line of JSON; on a failure the seed and the
// lines are printed and written to the test-artefacts folder, and a run given
// those lines performs exactly the same actions.

#include <chrono>
#include <cstdint>
#include <optional>

#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

struct walk_options {
    std::uint64_t seed = 1;
    std::chrono::seconds duration{60};
    // Recorded actions to perform in place of random ones (their seed is only named).
    std::optional<QStringList> replay;
};

struct walk_result {
    QString failure; // empty: every check held
    QStringList actions;
    int restarts = 0;
    double seconds = 0;
    // Actions that neither waited, nor started the program, nor ran while a step was busy, and the
    // time their rounds took (the look, the checks and the action): the walk's own pace.
    int quick_actions = 0;
    double quick_seconds = 0;
};

walk_result run_walk(const walk_options& options);

// Writes the corpus into `folder`: a valid document, the same cut short, the same for another
// model and for a model nobody makes, an empty file. The names of the files written.
QStringList write_corpus(const QString& folder);

// One recorded action as its line, and back; nothing for a line that is no action.
QString action_line(const QJsonArray& action);
std::optional<QJsonArray> parse_action(const QString& line);

} // namespace zov3_app::walk
