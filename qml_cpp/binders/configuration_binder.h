#pragma once
// The pages of the Configuration step: the settings the device's measurement
// context offers, as room pages of controls. A "Profile Wide Settings" page
// when the context has settings for every configuration, then one page per
// measurement configuration, each room showing the speakers its settings
// enable. GUI thread only: the controls change the bindings there, and the
// rooms follow at once.

#include <memory>

#include <QObject>

#include "calculations/calculator_base_args.h"
#include "device/profile/measurement_context.h"
#include "qml_cpp/binders/bind_results.h"

namespace zov3_qml_cpp {

// Calls the context's customize() once; the result's keep_alive owns what it
// returned. The context outlives the pages. A configuration without a
// speakers property keeps an empty room.
room_settings_bind_result bind_configuration(zov::calculations::calculator_base_args& args, QObject* parent,
                                             std::unique_ptr<zov::measurement_context>& context);

} // namespace zov3_qml_cpp
