#pragma once
// The model of the supported-devices window: the registered models by brand,
// the rows of the brand the user picked, and whether the window is shown.
// GUI thread only.

#include <string_view>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QUrl>

#include "qml_cpp/data/enum_wrappers.h"
#include "qml_cpp/data/list_items.h"
#include "qml_cpp/data/qt_vector.h"
#include "qml_cpp/windows/qwindow_base.h"

namespace zov3_qml_cpp {

class qwindow_supported_devices : public qwindow_base {
    Q_OBJECT
    Q_PROPERTY(zov3_qml_cpp::qt_vector_base* devices READ devices NOTIFY devices_changed)

public:
    // Brand key to its model names, sorted, without development models.
    using catalogue = std::unordered_map<int, std::vector<std::string_view>>;

    // The models never listed, one of each brand.
    static constexpr std::string_view excluded_models[] = {"DV SUB10S", "DWK-880", "JRB-880"};

    qwindow_supported_devices(QObject* parent, catalogue models_by_brand);

    qt_vector_base* devices() { return &devices_; }

    // The rows of the brand's models in their order, the excluded ones left
    // out; VELTRANE and DALVREN their own, any other value the main brand's.
    Q_INVOKABLE void select_brand(BRAND_WRAPPER::BRAND brand);

    // The model's picture among the resources: "device_" and the model name
    // in lower case with blanks as "_", reduced to [a-z0-9_]; the default
    // picture when the resources hold none of that name.
    Q_INVOKABLE static QUrl device_picture(const QString& model_name);

signals:
    void devices_changed();

private:
    catalogue models_by_brand_;
    qt_vector<qt_supported_device_information> devices_;
};

} // namespace zov3_qml_cpp
