/*
 * Makes native types known to QML by name and links the compiled resources into the program. The
 * public functions go through small helpers that fix the module and version 1.0, so a type group
 * states little more than the C++ type, its element name and the reason a view is given when it
 * tries to create one. Nothing registered here can be created from QML; views work with objects
 * that C++ hands them. The registrations go into Qt's process-wide type tables, so they have to be
 * made before a view that uses the names is loaded.
 */
#include "qml_cpp/module/qml_types.h"

#include <QQuickStyle>
#include <QtQml>

#include "qml_cpp/controls/pi_type.h"
#include "qml_cpp/controls/property_interface_controls.h"
#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/controls/qgraph.h"
#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_3d_room.h"
#include "qml_cpp/data/qt_device_handle.h"
#include "qml_cpp/data/qt_device_information.h"
#include "qml_cpp/data/qt_recent_file_entry.h"
#include "qml_cpp/data/qt_vector.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_compiled_resources() {
    // Each argument is the base name of a .qrc file; the macro declares that file's generated init
    // function and calls it. Inside a namespace the declaration would mean a function of that
    // namespace, which the linker would not find.
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(app);
}

namespace {

// The header's register_singleton_type writes this module name and version out as literals. A
// change here has to be made there too, or the singletons stay in the old module.
constexpr const char* module_uri = "com.back_end_uri";
constexpr const char* first_time_uri = "com.back_end_first_time";
constexpr int major_version = 1;
constexpr int minor_version = 0;

// The reason is the error text for a view that tries to create a T. The module defaults to the
// main one, so a type that belongs elsewhere has to name its own.
template <class T>
void register_uncreatable(const char* element, const char* reason, const char* uri = module_uri) {
    qmlRegisterUncreatableType<T>(uri, major_version, minor_version, element, reason);
}

// Singletons also carry their pointer type under the plain class name ("qprompt*").
template <class T> void register_singleton(const char* element, const char* pointer_name) {
    zov3_qml_cpp::register_singleton_type<T>(element, pointer_name);
}

// Takes a bare meta-object, as views need nothing of the wrapper but its enumerators, which they
// read in the form APP_STATE.LAUNCH.
void register_enum(const QMetaObject& wrapper, const char* element) {
    qmlRegisterUncreatableMetaObject(wrapper, module_uri, major_version, minor_version, element,
                                     QStringLiteral("enum"));
}

} // namespace

namespace zov3_qml_cpp {

void init_qml_resources() {
    init_compiled_resources();
}

void set_controls_style() {
    // Has to run before any QML that imports Qt Quick Controls is loaded; the style cannot be
    // changed after that.
    QQuickStyle::setStyle(QStringLiteral("Default"));
}

void register_enum_types() {
    // The string is what views write. Changing it still compiles here but breaks the views at run
    // time.
    register_enum(APP_STATE_WRAPPER::staticMetaObject, "APP_STATE");
    register_enum(RUN_ZOV_STATE_WRAPPER::staticMetaObject, "RUN_ZOV_STATE");
    register_enum(QUICK_MEASURE_STATE_WRAPPER::staticMetaObject, "QUICK_MEASURE_STATE");
    register_enum(RESET_EQUALIZATION_STATE_WRAPPER::staticMetaObject, "RESET_EQUALIZATION_STATE");
    register_enum(FIRMWARE_UPDATE_STATE_WRAPPER::staticMetaObject, "FIRMWARE_UPDATE_STATE");
    register_enum(PAIRING_TOOL_STATE_WRAPPER::staticMetaObject, "PAIRING_TOOL_STATE");
    register_enum(DATA_TERMINAL_STATE_WRAPPER::staticMetaObject, "DATA_TERMINAL_STATE");
    register_enum(PI_TYPE_WRAPPER::staticMetaObject, "PI_TYPE");
    register_enum(REGION_OF_ROOM_WRAPPER::staticMetaObject, "REGION_OF_ROOM");
    register_enum(BRAND_WRAPPER::staticMetaObject, "BRAND");
    register_enum(SPEAKER_ID_WRAPPER::staticMetaObject, "SPEAKER_ID");
    register_enum(MICROPHONE_TYPE_WRAPPER::staticMetaObject, "MICROPHONE_TYPE");
}

// The back end and its controllers join this group ahead of the list models.
void register_back_end_types() {
    const char* uncreatable = "Uncreatable";
    register_singleton<qt_vector_base>("QVECTOR_BASE", "qt_vector_base*");
    // Registered under the short name, without namespace or wrapper class, so that a signal or
    // property whose type is spelled plain "BRAND" can be resolved at run time.
    qRegisterMetaType<BRAND_WRAPPER::BRAND>("BRAND");
    qRegisterMetaType<SPEAKER_ID_WRAPPER::SPEAKER_ID>("SPEAKER_ID");
    register_uncreatable<qt_readonly_vector>("RVECTOR", uncreatable);
    register_uncreatable<qt_recent_file_entry>("CPP_recent_file_entry", uncreatable);
    register_uncreatable<qt_device_information>("CPP_device_information", uncreatable);
    register_uncreatable<qt_version_t>("CPP_version_t", uncreatable);
    register_singleton<qt_device_handle>("CPP_device_handle", "qt_device_handle*");
    register_uncreatable<qt_3d_room>("CPP_3d_room", uncreatable);
}

// The language selection screen joins this group ahead of the entry.
void register_first_time_types() {
    // Goes into the first launch's module, so a view that imports just the main one does not find
    // it.
    register_uncreatable<qt_language_entry>("CPP_language_entry", "Uncreatable", first_time_uri);
}

void register_control_types() {
    const char* uncreatable = "Uncreatable";
    register_singleton<qprompt>("QPROMPT", "qprompt*");
    register_singleton<qbutton>("QBUTTON", "qbutton*");
    register_singleton<qgraph>("QGRAPH", "qgraph*");
    register_uncreatable<QPIStaticText>("STATIC_TEXT", uncreatable);
    register_uncreatable<QPIBoolType>("BOOL_TYPE", uncreatable);
    register_uncreatable<QPIPillType>("PILL_TYPE", uncreatable);
    register_uncreatable<QPITextbox>("TEXT_BOX", uncreatable);
    // Element names do not follow the class names: a view knows this class as TEXT_BOX_RO.
    register_uncreatable<QPIStaticTextWithValue>("TEXT_BOX_RO", uncreatable);
    register_uncreatable<QPISlider>("SLIDER", uncreatable);
    register_uncreatable<QPIStringListSelector>("STRING_LIST_SELECTOR", uncreatable);
}

} // namespace zov3_qml_cpp
