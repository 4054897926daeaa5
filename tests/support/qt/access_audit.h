#pragma once
// Checks a window as a screen-reader user and a keyboard user meet it:
//
//   const QStringList findings = zov::testing::audit_access(window);
//   EXPECT_TRUE(findings.isEmpty()) << findings.join('\n').toStdString();
//
// Over the interactive controls shown (buttons, list entries, switches,
// drop-downs, sliders, text fields, links, menu items; with a modal pop-up
// window open, only those in it), each must be exposed to assistive
// technology with a name, a name that is not an identifier (lower-case, no
// space, not a text on screen), not a paragraph, that holds the text the
// control shows and that no other control of its group (card, dialog, menu
// bar or the window; list entries aside) bears, and an action; it must be
// heard as disabled exactly while it is disabled; a switch (or check box,
// or toggle) must be heard as a check box with its checked state; each
// enabled one must be reached by Tab (entries of a list the arrow keys move
// through: the list is). Tab is pressed round the window once: each stop
// must be shown whole (scrolled into view), a modal pop-up window keeps the
// focus, and a control (or a modal dialog itself) must have the focus from
// the start. Everything heard as a dialog must be named, and none may sit
// inside another; a modal window holding the keyboard must not leave a menu
// or list open under it, whose keys it would take. The focus is put back
// where it was. The menu bar is reached by F10 and its access keys, not by
// Tab. While another modal window (a file dialog) holds the keyboard, only
// the names are checked. Every text drawn as a heading (bold, at 16 px or
// more, not a button's caption) must be heard as a heading by its text; every
// scroll bar shown (always, or while its content does not fit) must be named;
// a speaker of a room picture must be heard by its full name, not by the
// letters drawn on it. The menu bar must be named and each of its titles
// heard as the entry that opens a menu; every panel (pane, group, list, and a
// scroll view or pane whatever it is heard as) must be named, and one of text
// must hold a heading; a chart must tell its curves and the span it shows
// (frequencies in Hz, levels in dB). GUI thread only.

#include <QStringList>

class QQuickWindow;

namespace zov::testing {

QStringList audit_access(QQuickWindow& window);

} // namespace zov::testing
