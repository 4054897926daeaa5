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
// state change announced when that flips. Install it once Qt Quick has
// installed its own (a QML engine exists) and before the items are first
// asked for: an interface is kept for its item's lifetime. Calling it again
// is harmless. GUI thread only.

namespace zov3_qml_cpp {

void install_accessible_state();

} // namespace zov3_qml_cpp
