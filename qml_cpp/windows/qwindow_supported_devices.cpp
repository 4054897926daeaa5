#include "qml_cpp/windows/qwindow_supported_devices.h"

#include <memory>
#include <utility>

namespace zov3_qml_cpp {

qwindow_supported_devices::qwindow_supported_devices(QObject* parent, catalogue models_by_brand)
    : qwindow_base(parent), models_by_brand_(std::move(models_by_brand)) {}

void qwindow_supported_devices::select_brand(BRAND_WRAPPER::BRAND brand) {
    devices_.clear();
    const auto it = models_by_brand_.find(static_cast<int>(brand));
    if (it != models_by_brand_.end())
        for (const std::string_view model : it->second)
            devices_.append(std::make_unique<qt_supported_device_information>(nullptr, model, brand));
    emit devices_changed();
}

} // namespace zov3_qml_cpp
