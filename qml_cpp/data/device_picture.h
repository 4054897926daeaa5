#pragma once
// The picture of a device model: "qrc:/imgs/devices/device_<name>.png", the
// name being the model's lower-case letters, digits and "_" (a blank becomes
// "_"), resolved only inside the resources; "device_default.png" when the
// model has no picture of its own.

#include <QString>
#include <QUrl>

namespace zov3_qml_cpp {

QUrl device_picture_url(const QString& model_name);

} // namespace zov3_qml_cpp
