#pragma once
// The display texts of the application modes and languages, shared by the
// preference selectors and their value labels.

#include <QString>

#include "file_management/app_settings.h"

namespace zov3_qml_cpp {

// "Auto Mode" for the wizard, "Professional Mode" for any other value.
QString application_mode_label(zov::app_mode mode);
// The language's name; "English" for any value outside 1 to 6.
QString language_label(zov::language language);

} // namespace zov3_qml_cpp
