#pragma once
// What the user saw of the work on the step shown, read through its controls, held against a
// document read as its file holds it (the JSON the program writes), with the values worked out
// here as the controls would show them.

#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace zov3_app::walk {

// A slider of a step as shown: its label and the title of the card it lies on (each as the English
// texts it may be, where a translation serves several), where it stands and its range.
struct shown_slider {
    QStringList label;
    double value = 0;
    double from = 0;
    double to = 0;
    QStringList card;
};

// A text a step shows in a row: a drop-down's entry, a read-only field's value ("3.00 m"), as the
// English texts it may be.
struct shown_text {
    QStringList label;
    QStringList text;
    QStringList card;
};

// The work a step showed: the profile its header marks as the one shown (empty where the header
// shows none, as with a single profile), its sliders and its texts.
struct shown_work {
    QString step; // "Levels" or "Targets"
    QStringList profile;
    std::vector<shown_slider> sliders;
    std::vector<shown_text> texts;
};

// Empty when the document's profile the header named holds what `shown` showed, else how it
// differs. Levels: the reference level ("Level"), each speaker's trim by the speaker's name and the
// speakers' distances against their measured delays; Targets: the profile-wide room curve and each
// speaker group's card (crossover, slope, Q; a subwoofer group's high-pass and lowest correction
// frequency). Where the header names no profile, or a name several profiles share, each such
// profile is tried.
QString work_differs(const shown_work& shown, const QJsonObject& document);

} // namespace zov3_app::walk
