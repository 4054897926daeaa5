#pragma once
// Makes the main window's native types known to QML, once per process, in
// the order the views rely on: the enumerations before the GUI-thread
// context exists, then (after it) the back end and its controllers with the
// list models and data objects, the windows, and the controls. Every type is
// uncreatable: a view that instantiates one gets "Singleton", "Uncreatable"
// or "enum". A screen class registers itself here, between the back end's
// types and the windows.

namespace zov3_qml_cpp {

// The enumeration wrappers; before the context.
void register_qml_enums_once();
// Everything else; after the context.
void register_qml_types_once();

} // namespace zov3_qml_cpp
