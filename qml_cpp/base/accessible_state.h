#pragma once
// Lets assistive technology hear a disabled control as disabled.
//
//   QQmlApplicationEngine engine;
//   zov3_qml_cpp::install_accessible_state();   // after the engine exists
//
// Qt Quick 5.15 never marks an item's accessible interface disabled, nor
// announces when an item's enabled state changes. This installs, ahead of Qt
// Quick's, an accessibility factory that hands out Qt Quick's own interface of
// an item behind a thin layer: the same name, role, actions, value and text,
// with `disabled` set while the item (or an item above it) is disabled, and a
// state change announced when that flips. A menu bar's title is heard in the
// role the view declares (Accessible.role), where Qt Quick Controls would
// answer with the menu bar's own. Install it once Qt Quick has
// installed its own (a QML engine exists) and before the items are first
// asked for: an interface is kept for its item's lifetime. Calling it again
// is harmless. GUI thread only.
//
// Qt offers no public way to wrap an interface Qt Quick makes, so the layer
// leans on one behaviour of Qt's interface cache, checked against Qt 5.15.8
// (Debian 12) and by the tests beside it: the cache takes a second interface
// for an item, the layer, and hands that one out from then on, while Qt
// Quick's stays under an id of its own. A debug build of Qt asserts against
// that, so on one the layer is not installed and disabled controls are heard
// as Qt Quick alone has them.

namespace zov3_qml_cpp {

void install_accessible_state();

} // namespace zov3_qml_cpp
