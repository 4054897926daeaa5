#pragma once
// Checks of what a window shows as text, item by item from a root:
//
//   QStringList cut = cut_texts(window.contentItem(), QRectF(0, 0, 1280, 680), supplied);
//   QStringList escaped = untranslated_texts(window.contentItem(), supplied);  // in the pseudo-language
//
// `supplied`: the texts the device, the document or a file gave, which may be
// elided and are never translated. Each finding is one line naming the text
// and where it is. GUI thread only.

#include <string>
#include <vector>

#include <QRectF>
#include <QSize>
#include <QStringList>

class QQuickItem;

namespace zov::testing {

// One screen in one language, as the views are checked: the window's area is
// the screen less its panel and a title bar, as a window manager leaves it.
struct screen_case {
    static constexpr int title_bar = 30;
    int width, height, panel;
    const char* language; // a translation's code ("jv" is Japanese), or "pseudo"
    const char* locale;
    QSize area() const { return {width, height - panel - title_bar}; }
    bool pseudo() const;
    // "1366x768_de"
    std::string name() const;
};

// 1280x720 with a title bar (1280x690), 1366x768 with a 32 px panel as well
// (1366x706) and 1920x1080 with a 30 px panel (1920x1020), each in English,
// German and Japanese.
std::vector<screen_case> checked_screens();
// Those of one screen width, in each language.
std::vector<screen_case> checked_screens(int width);
// The pseudo-language on the largest screen.
screen_case pseudo_screen();

// What a user cannot read whole: text that does not fit its item and is
// neither elided nor wrapped (a text shrunk to fit by how wide it ended up),
// text that is elided or cut after its last line, wrapped text taller than
// its box, and text outside `area` or outside a clipping box that does not
// scroll.
QStringList cut_texts(QQuickItem* root, const QRectF& area, const QStringList& supplied);

// Every visible text, with the titles of charts and their axes, that did not
// pass through the pseudo-language (test_language.h). What a text field holds
// is the user's or the device's own text (a configuration's name), and one
// character is a symbol (a close cross, an info "i"), never a word.
QStringList untranslated_texts(QQuickItem* root, const QStringList& supplied);

} // namespace zov::testing
