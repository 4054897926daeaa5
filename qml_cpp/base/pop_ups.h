#pragma once
// The pop-ups open over a window, as Qt Quick Controls stacks them in its
// overlay: menus, drop-down lists and tool tips, and the modal windows (the
// prompt, Preferences …). A question that opens closes the first kind, which
// would otherwise stay open under it, greyed, while keys typed for them go to
// the question. GUI thread only.

#include <vector>

class QObject;
class QQuickItem;
class QQuickWindow;

namespace zov3_qml_cpp {

// The items of the window's open pop-ups, bottom first.
std::vector<QQuickItem*> open_pop_up_items(QQuickWindow& window);

// The pop-up (a QQuickPopup) behind a pop-up's item, or null.
QObject* pop_up_of(QQuickItem* pop_up_item);

// Closes every open pop-up of `window` (a QQuickWindow; anything else has none) that is
// not modal; how many it closed.
int close_open_pop_ups(QObject* window);

} // namespace zov3_qml_cpp
