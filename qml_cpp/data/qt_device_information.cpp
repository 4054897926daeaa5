/*
 * Holds one device description and replaces it whole before signalling, so a handler never sees a
 * mixture of two devices.
 */
#include "qml_cpp/data/qt_device_information.h"

#include <utility>

namespace zov3_qml_cpp {

qt_device_information::qt_device_information(zov::device_description description)
    : description_(std::move(description)) {}

void qt_device_information::set(zov::device_description description) {
    description_ = std::move(description);
    emit changed();
}

} // namespace zov3_qml_cpp
