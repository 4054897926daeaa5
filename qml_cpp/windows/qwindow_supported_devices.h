#pragma once
// The model of the supported-devices window: the catalogue of supported
// models by brand, the rows of the brand the user picked, and whether the
// window is shown. GUI thread only.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/windows/qwindow_base.h"

namespace zov3_qml_cpp {

class qwindow_supported_devices : public qwindow_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_vector_base* devices READ devices NOTIFY devices_changed)

public:
    using catalogue = std::unordered_map<int, std::vector<std::string_view>>;

    qwindow_supported_devices(QObject* parent, catalogue models_by_brand);

    qt_vector_base* devices() { return &devices_; }

    // One row per catalogue model of the brand, in catalogue order.
    Q_INVOKABLE void select_brand(BRAND_WRAPPER::BRAND brand);

signals:
    void devices_changed();

private:
    catalogue models_by_brand_;
    qt_vector<qt_supported_device_information> devices_;
};

} // namespace zov3_qml_cpp
