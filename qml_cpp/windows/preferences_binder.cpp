/*
 * Turns five fields of the settings record into an ordered list of bound controls.
 * bind_preferences builds each row through one of two helpers: selector for a field with a fixed
 * set of values, bool_switch for an on/off field. Both hand the field's address to a binding, so a
 * control works on the record itself and not on a copy. Titles and tips stand as marked literals
 * at the call and are looked up inside the helpers, which means once, while the list is being
 * built.
 */
#include "qml_cpp/windows/preferences_binder.h"

#include <QCoreApplication>

#include "core/value_bindings.h"
#include "qml_cpp/binders/binding_storage.h"
#include "qml_cpp/binders/preference_labels.h"

namespace zov3_qml_cpp::qml_binder {
namespace {

// Must stay the same as the context spelled out in each QT_TRANSLATE_NOOP below: the macro needs a
// literal for the extraction tool, while the lookup uses this constant, and a mismatch would leave
// the texts untranslated.
constexpr const char* tr_context = "zov3_qml_cpp::PreferencesTr";

QString translated(const char* text) {
    return QCoreApplication::translate(tr_context, text);
}

// T has to come out the same from the field and from the naming function; the braced list of
// choices takes no part in the deduction and converts to that type. Only the control is kept from
// the result, and its ownership passes to the caller.
template <class T>
std::unique_ptr<QPropertyInterfaceBase> selector(T* field, std::vector<T> choices, QString (*naming)(T),
                                                 const char* label, const char* tool_tip) {
    return make_mapped_selector(zov::bind_helper::bind_selector(field, std::move(choices)), naming,
                                translated(label), translated(tool_tip))
        .control;
}

std::unique_ptr<QPropertyInterfaceBase> bool_switch(bool* field, const char* label, const char* tool_tip) {
    return make_switch<QPIBoolType>(zov::binding<bool>(field), translated(label), translated(tool_tip))
        .control;
}

} // namespace

std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_preferences(zov::app_settings& settings) {
    using zov::app_mode;
    using zov::language;
    auto list = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    list->append(
        selector(&settings.is_professional_app_mode, {app_mode::wizard, app_mode::professional},
                 &application_mode_label, QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr", "ZOV Mode"),
                 QT_TRANSLATE_NOOP(
                     "zov3_qml_cpp::PreferencesTr",
                     "Please choose a mode:\n· Auto Mode keeps ZOV simple, freeing you from complex settings "
                     "or adjustments.\n· Professional Mode gives you full control over ZOV. You can set "
                     "levels and crossover points, adjust low-pass frequencies, maximum and minimum "
                     "correction frequencies, configure and name multiple measurement sets and speaker "
                     "profiles, and much more.")));
    list->append(
        bool_switch(&settings.is_demo_mode, QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr", "Demo Mode"),
                    QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr",
                                      "Enable demo mode which allows connections to demonstration "
                                      "devices. The application must be restarted for this change to "
                                      "take effect.")));
    // A language left out of these braces cannot be picked here, and language_label has to name
    // each one listed.
    list->append(selector(&settings.language_code,
                          {language::english, language::chinese, language::spanish, language::german,
                           language::french, language::italian, language::japanese},
                          &language_label, QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr", "Languages"),
                          QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr",
                                            "Choose your desired language. The application must be restarted "
                                            "for language changes to take effect.")));
    list->append(bool_switch(
        &settings.is_opted_in_for_analytics, QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr", "Analytics"),
        QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr",
                          "Enable analytics to improve future versions of ZOV Solvane.")));
    list->append(
        bool_switch(&settings.beta_update, QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr", "Beta Update"),
                    QT_TRANSLATE_NOOP("zov3_qml_cpp::PreferencesTr",
                                      "Enable Beta Update to be notified of new beta versions of the "
                                      "application. Leave this setting off for notifications of more "
                                      "stable versions of the application.")));
    return list;
}

} // namespace zov3_qml_cpp::qml_binder
