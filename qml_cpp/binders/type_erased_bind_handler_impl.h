#pragma once
// Turns a list of type-erased bindings into the settings rows the
// configuration and pairing pages show: one control per binding, in order,
// with the binding's name translated into the control's label and its
// enabled flag followed by the control.
//
// GUI thread only. The controls may outlive or predecease their bindings:
// every handler they leave on a binding goes when they do.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "core/basic_property.h"
#include "core/type_erased_binding.h"
#include "qml_cpp/controls/property_interface_controls.h"

namespace zov3_qml_cpp {

using control_list = std::vector<std::unique_ptr<QPropertyInterfaceBase>>;

class type_erased_bind_handler_impl : public zov::type_erased_bind_handler {
public:
    // The translated text of a binding's name, kept in step with it.
    class label_storage : public zov::stored_basic_property<QString> {
    public:
        explicit label_storage(zov::basic_property<std::string>& name);

    private:
        zov::scoped_handler name_handler_;
    };

    // A selector's translated name and choice labels.
    class labels_storage {
    public:
        labels_storage(zov::basic_property<std::string>& name,
                       zov::basic_property<std::vector<std::string>>& labels);

        label_storage label;
        zov::stored_basic_property<std::vector<QString>> items;

    private:
        static std::vector<QString> labels_from(const std::vector<std::string>& labels);

        zov::scoped_handler labels_handler_;
    };

    explicit type_erased_bind_handler_impl(control_list& output) : output_(&output) {}

    void handle_static_text(zov::basic_property<std::string>& name,
                            zov::basic_property<bool>& enabled) override;
    void handle_real(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                     zov::basic_property<double>& value,
                     zov::basic_property<zov::value_descriptor_t<double>>& range) override;
    void handle_real_formatted(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                               zov::basic_property<double>& value,
                               zov::basic_property<zov::value_descriptor_t<double>>& range,
                               std::function<std::string(double)> formatter) override;
    void handle_selector(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                         zov::basic_property<int>& index,
                         zov::basic_property<std::vector<std::string>>& labels) override;
    void handle_bool(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                     zov::basic_property<bool>& value) override;
    void handle_text(zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
                     zov::basic_property<std::string>& value,
                     const zov::value_descriptor_t<unsigned int>& length) override;

private:
    // The control follows the binding's enabled flag, signalling only changes.
    static void handle_enabled(zov::basic_property<bool>& enabled, QPropertyInterfaceBase* control);
    // Enabled flag, storage held by the control, control appended to the output.
    void finish(std::unique_ptr<QPropertyInterfaceBase> control, zov::basic_property<bool>& enabled,
                std::shared_ptr<void> storage);

    control_list* output_;
};

// One control per binding, in the bindings' order. The bindings stay with their owner.
control_list bind_type_erased(const std::vector<std::unique_ptr<zov::type_erased_binding>>& bindings);

} // namespace zov3_qml_cpp
