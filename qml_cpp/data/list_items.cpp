#include "qml_cpp/data/list_items.h"

#include "qml_cpp/data/product_pages.h"

namespace zov3_qml_cpp {

qt_supported_device_information::qt_supported_device_information(QObject* parent, std::string_view model_name,
                                                                 BRAND_WRAPPER::BRAND brand)
    : QObject(parent),
      model_name_(QString::fromLatin1(model_name.data(), static_cast<int>(model_name.size()))),
      brand_name_(QString::fromLatin1(brand_to_string(brand).data(),
                                      static_cast<int>(brand_to_string(brand).size()))) {
    website_ = website_for_model(model_name_, brand);
}

qt_supported_device_information::qt_supported_device_information(const qt_supported_device_information& other)
    : QObject(nullptr), website_(other.website_), model_name_(other.model_name_),
      brand_name_(other.brand_name_) {}

qt_microphone_handle::qt_microphone_handle(zov::mini_pals::acap::microphone_info info) {
    if (info.source == zov::mini_pals::acap::source_demo) {
        name_ = tr("Demo");
        image_src_ = QStringLiteral("microphone_default.png");
        manufacturer_ = tr("Corvith");
        return;
    }
    switch (info.model) {
    case 0:
        name_ = tr("Classic");
        image_src_ = QStringLiteral("microphone_classic.png");
        break;
    case 1:
        name_ = tr("Basic");
        image_src_ = QStringLiteral("microphone_dual_jack.png");
        break;
    case 2:
        name_ = tr("Pro");
        image_src_ = QStringLiteral("microphone_pro.png");
        break;
    case 3:
        name_ = tr("Basic");
        image_src_ = QStringLiteral("microphone_default.png");
        break;
    default:
        break;
    }
    switch (info.manufacturer) {
    case 0:
        manufacturer_ = tr("Corvith");
        break;
    case 1:
        manufacturer_ = tr("Dalvren");
        break;
    case 2:
        manufacturer_ = tr("Veltrane");
        break;
    default:
        break;
    }
}

} // namespace zov3_qml_cpp
