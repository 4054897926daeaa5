/*
 * Fills two of the list records at construction, so the views can read them as constants. A
 * supported device gets its page address from the product catalogue; a microphone turns its
 * numeric model and maker into translated names and a picture through two tables, whose row order
 * is therefore the numbering. A number outside a table leaves the matching texts empty.
 */
#include "qml_cpp/data/list_items.h"

#include <cstddef>
#include <cstdint>

#include "qml_cpp/data/product_pages.h"

namespace zov3_qml_cpp {

qt_supported_device_information::qt_supported_device_information(QObject* parent, std::string_view model_name,
                                                                 BRAND_WRAPPER::BRAND brand)
    : QObject(parent),
      model_name_(QString::fromLatin1(model_name.data(), static_cast<int>(model_name.size()))),
      brand_name_(QString::fromLatin1(brand_to_string(brand).data(),
                                      static_cast<int>(brand_to_string(brand).size()))) {
    // Set in the body because website_ is declared before model_name_ and would be initialised
    // first, from a name not yet built.
    website_ = website_for_model(model_name_, brand);
}

qt_supported_device_information::qt_supported_device_information(const qt_supported_device_information& other)
    : QObject(nullptr), website_(other.website_), model_name_(other.model_name_),
      brand_name_(other.brand_name_) {}

namespace {

struct microphone_model {
    const char* name;
    const char* image;
};

// By model class, then by maker; the names are translated in the handle's context.
constexpr microphone_model microphone_models[] = {
    {QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Classic"), "microphone_classic.png"},
    {QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Basic"), "microphone_dual_jack.png"},
    {QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Pro"), "microphone_pro.png"},
    {QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Basic"), "microphone_default.png"},
};
constexpr const char* microphone_makers[] = {
    QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Corvith"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Dalvren"),
    QT_TRANSLATE_NOOP("zov3_qml_cpp::qt_microphone_handle", "Veltrane"),
};

// Returns null for an index outside the table: with four models, 0 to 3 give a row, -1 and 4 give
// null.
template <class T, std::size_t N> const T* entry_at(const T (&table)[N], std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? &table[index] : nullptr;
}

} // namespace

qt_microphone_handle::qt_microphone_handle(zov::mini_pals::acap::microphone_info info) {
    // The demo source is settled first: it uses neither table, and needs_serial_number_ stays
    // false even when info.model is 0.
    if (info.source == zov::mini_pals::acap::source_demo) {
        name_ = tr("Demo");
        image_src_ = QStringLiteral("microphone_default.png");
        manufacturer_ = tr("Corvith");
        return;
    }
    needs_serial_number_ = info.model == 0;
    if (const auto* model = entry_at(microphone_models, info.model)) {
        // QT_TRANSLATE_NOOP only marked the text for translation; the lookup happens here, in the
        // language active at construction.
        name_ = tr(model->name);
        image_src_ = QString::fromLatin1(model->image);
    }
    if (const auto* maker = entry_at(microphone_makers, info.manufacturer))
        manufacturer_ = tr(*maker);
}

} // namespace zov3_qml_cpp
