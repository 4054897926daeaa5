#pragma once
// The Preferences window's rows over the settings record: the application
// mode, demonstration mode, language, analytics and beta-update controls,
// each writing its field of the record at once. Saving is the window's
// business when it closes. GUI thread only.

#include <memory>

#include "file_management/app_settings.h"
#include "qml_cpp/controls/property_interface_base.h"
#include "qml_cpp/data/qt_vector.h"

namespace zov3_qml_cpp::qml_binder {

// The five rows in the window's order; `settings` outlives the list. The
// list has no QObject parent: the caller owns it.
std::unique_ptr<qt_vector<QPropertyInterfaceBase>> bind_preferences(zov::app_settings& settings);

} // namespace zov3_qml_cpp::qml_binder
