#pragma once
// The tool screens' start in demonstration mode: the simulated processor
// "HUX pb" discovered and connected, as the tool's discovery and connecting
// steps leave it.

// First: the engine's headers use a name Qt's headers define as a macro.
#include "tests/support/lib/engine_session.h"

#include <string>

#include "qml_cpp/data/qt_device_information.h"

namespace zov3_qml_cpp::testing {

// Connects `session` to its "HUX pb" and describes it in `device`; false when
// it is not found or does not connect.
inline bool connect_demo_processor(zov::integration::engine_session& session, qt_device_information& device) {
    const auto found = session.discover("HUX pb");
    if (!found || !session.connect(found))
        return false;
    device.set({std::string(found->friendly_name()), std::string(found->model_name()),
                std::string(found->brand_name()), std::string(found->serial_number())});
    return true;
}

} // namespace zov3_qml_cpp::testing
