#pragma once
// The binders of the application preferences.

#include <vector>

#include <QString>

#include "file_management/app_settings.h"
#include "qml_cpp/binders/binding_storage.h"

namespace zov3_qml_cpp {

class qml_binder {
public:
    // "ZOV Mode" and "Languages" of the preferences.
    static storage_and_control<mapping_storage<zov::app_mode>, QPIStringListSelector>
    qml_bind_application_mode(zov::app_mode& mode);
    static storage_and_control<mapping_storage<zov::language>, QPIStringListSelector>
    qml_bind_languages(zov::language& language);

    // 0 "Auto Mode", any other value "Professional Mode".
    static std::vector<QString> application_mode_labels(const std::vector<zov::app_mode>& modes);
    // 1 to 6 the languages' names, any other value "English".
    static std::vector<QString> language_labels(const std::vector<zov::language>& languages);
};

} // namespace zov3_qml_cpp
