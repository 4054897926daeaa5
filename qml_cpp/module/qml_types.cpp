#include "qml_cpp/module/qml_types.h"

#include <QQuickStyle>
#include <QtQml>

#include "qml_cpp/controls/pi_type.h"
#include "qml_cpp/controls/property_interface_controls.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_compiled_resources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

constexpr const char* module_uri = "com.back_end_uri";
constexpr int major_version = 1;
constexpr int minor_version = 0;

template <class T> void register_uncreatable(const char* element, const char* reason) {
    qmlRegisterUncreatableType<T>(module_uri, major_version, minor_version, element, reason);
}

} // namespace

namespace zov3_qml_cpp {

void init_qml_resources() {
    init_compiled_resources();
}

void set_controls_style() {
    QQuickStyle::setStyle(QStringLiteral("Default"));
}

void register_enum_types() {
    qmlRegisterUncreatableMetaObject(PI_TYPE_WRAPPER::staticMetaObject, module_uri, major_version,
                                     minor_version, "PI_TYPE", QStringLiteral("enum"));
}

void register_control_types() {
    const char* uncreatable = "Uncreatable";
    register_uncreatable<QPIStaticText>("STATIC_TEXT", uncreatable);
    register_uncreatable<QPIBoolType>("BOOL_TYPE", uncreatable);
    register_uncreatable<QPIPillType>("PILL_TYPE", uncreatable);
    register_uncreatable<QPITextbox>("TEXT_BOX", uncreatable);
    register_uncreatable<QPIStaticTextWithValue>("TEXT_BOX_RO", uncreatable);
    register_uncreatable<QPISlider>("SLIDER", uncreatable);
    register_uncreatable<QPIStringListSelector>("STRING_LIST_SELECTOR", uncreatable);
}

} // namespace zov3_qml_cpp
