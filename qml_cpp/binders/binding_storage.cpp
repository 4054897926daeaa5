/*
 * Builds settings controls together with the storage they are bound to. Each storage-backed
 * function moves the binding and label into a shared allocation, constructs the control on
 * references into it and hands the storage to the control. The list selector has no storage and
 * refers to the caller's properties directly.
 */
#include "qml_cpp/binders/binding_storage.h"

namespace zov3_qml_cpp {

storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
make_range_slider(zov::range_binding<unsigned> binding, QString label,
                  const std::function<std::string(double)>& formatter) {
    auto s =
        std::make_shared<basic_storage<zov::range_binding<unsigned>>>(std::move(binding), std::move(label));
    // Taken before `s` is moved from: the storage stays at its heap address, so the references
    // passed to the control remain valid.
    auto& storage = *s;
    return storage_detail::hand_over<QPISliderUnsigned>(std::move(s), storage.label, storage.binding.value,
                                                        storage.binding.range, formatter);
}

storage_and_control<basic_storage<zov::readonly_binding<std::string>>, QPIStaticTextWithValue>
make_readonly_text(zov::readonly_binding<std::string> binding, QString label) {
    auto s = std::make_shared<basic_storage<zov::readonly_binding<std::string>>>(std::move(binding),
                                                                                 std::move(label));
    auto& storage = *s;
    return storage_detail::hand_over<QPIStaticTextWithValue>(std::move(s), storage.label,
                                                             storage.binding.value);
}

std::unique_ptr<QPIBoolType> make_bool_switch(QString label, QString tool_tip, bool& value) {
    // Only the control is returned, as it already holds the storage. The flag is bound by address
    // and must outlive the control.
    return make_switch<QPIBoolType>(zov::binding<bool>(&value), std::move(label), std::move(tool_tip))
        .control;
}

std::unique_ptr<QPIBoolType> make_bool_switch(QString label, bool& value) {
    return make_bool_switch(std::move(label), QString(), value);
}

std::unique_ptr<QPIStringListSelector>
make_string_list_selector(zov::basic_property<QString>& label, zov::basic_property<int>& index,
                          zov::basic_property<std::vector<QString>>& names, QString tool_tip) {
    return std::make_unique<QPIStringListSelector>(label, index, names, std::move(tool_tip));
}

} // namespace zov3_qml_cpp
