/*
 * Picks out one brand's models, replaces the listed rows with them and then announces the change.
 */
#include "qml_cpp/windows/qwindow_supported_devices.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "qml_cpp/data/device_picture.h"

namespace zov3_qml_cpp {

qwindow_supported_devices::qwindow_supported_devices(QObject* parent, catalogue models_by_brand)
    : qwindow_base(parent), models_by_brand_(std::move(models_by_brand)) {}

void qwindow_supported_devices::select_brand(BRAND_WRAPPER::BRAND brand) {
    const BRAND_WRAPPER::BRAND key =
        brand == BRAND_WRAPPER::VELTRANE || brand == BRAND_WRAPPER::DALVREN ? brand : BRAND_WRAPPER::CORVITH;
    devices_.clear();
    // For a brand the catalogue lacks, operator[] adds an empty entry, so the list just comes out
    // empty.
    for (const std::string_view model : models_by_brand_[key]) {
        if (std::ranges::find(excluded_models, model) != std::end(excluded_models))
            continue;
        devices_.append(std::make_unique<qt_supported_device_information>(nullptr, model, key));
    }
    // Comes after the last row, and also when the brand is unchanged or has no rows.
    emit devices_changed();
}

QUrl qwindow_supported_devices::device_picture(const QString& model_name) {
    return device_picture_url(model_name);
}

} // namespace zov3_qml_cpp
