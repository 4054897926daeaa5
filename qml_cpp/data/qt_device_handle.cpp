/*
 * Swaps the device behind a handle and works out which texts differ. The getters read from the
 * device itself; cached_ serves only to compare the old texts with the new.
 */
#include "qml_cpp/data/qt_device_handle.h"

namespace zov3_qml_cpp {
namespace {

// Assigns and reports whether the text changed.
bool assign_if_changed(QString& cached, const QString& now) {
    if (cached == now)
        return false;
    cached = now;
    return true;
}

} // namespace

void qt_device_handle::replace_device(std::shared_ptr<const void> device, const text_readers& readers) {
    // Device and readers are replaced before the loop because text(i) reads through them; a
    // handler of the first signal already sees all the new texts.
    device_ = std::move(device);
    readers_ = readers;
    using signal = void (qt_device_handle::*)();
    // The order must match the readers in set_device and the indexes 0 to 4 in the getters, or the
    // wrong signal fires.
    static constexpr std::array<signal, field_count> signals_in_order = {
        &qt_device_handle::friendly_name_changed, &qt_device_handle::model_name_changed,
        &qt_device_handle::brand_name_changed, &qt_device_handle::serial_number_changed,
        &qt_device_handle::path_changed};
    for (std::size_t i = 0; i < field_count; ++i)
        if (assign_if_changed(cached_[i], text(i)))
            emit(this->*signals_in_order[i])();
}

void qt_device_handle::set_distinction(const QString& text) {
    if (assign_if_changed(distinction_, text))
        emit distinction_changed();
}

QString qt_device_handle::text(std::size_t field) const {
    if (!device_ || !readers_[field])
        return {};
    const std::string_view t = readers_[field](device_.get());
    return QString::fromLatin1(t.data(), static_cast<int>(t.size()));
}

} // namespace zov3_qml_cpp
