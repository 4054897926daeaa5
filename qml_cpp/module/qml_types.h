#pragma once
// The QML module "com.back_end_uri" and the compiled views: the one place
// where native types become known to the QML engine and where the resources
// under "qrc:/" (views, widgets, style) are made available.
//
// GUI thread, once per process, before the first view is loaded:
// init_qml_resources, set_controls_style, register_enum_types, then the
// type groups (register_back_end_types, register_control_types ...).

#include <QtQml/qqml.h>

namespace zov3_qml_cpp {

// A type of the main window that views may name but never create (reason
// "Singleton"), with its pointer metatype under the plain class name ("qprompt*").
template <class T> void register_singleton_type(const char* element, const char* pointer_name) {
    qRegisterMetaType<T*>(pointer_name);
    qmlRegisterUncreatableType<T>("com.back_end_uri", 1, 0, element, QStringLiteral("Singleton"));
}

// Makes "qrc:/views/...", "qrc:/style/..." available (the resources live in a
// static library, so they are pulled in explicitly).
void init_qml_resources();

// Qt Quick Controls 2 with its plain "Default" style, which our widgets restyle.
void set_controls_style();

// The enumeration wrappers, element name = the enumeration's name, reason "enum".
void register_enum_types();

// The list models and the data objects of the main window ("QVECTOR_BASE",
// "RVECTOR", "CPP_..."), with the metatypes "BRAND" and "SPEAKER_ID".
void register_back_end_types();

// The first launch's module "com.back_end_first_time": the language entry.
void register_first_time_types();

// The prompt, the button and the graph ("QPROMPT", "QBUTTON", "QGRAPH", reason
// "Singleton"), then the property-interface controls, element name = their
// PI_TYPE, reason "Uncreatable".
void register_control_types();

} // namespace zov3_qml_cpp
