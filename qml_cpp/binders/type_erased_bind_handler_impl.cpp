/*
 * Builds one settings control for each binding it visits. bind_type_erased calls accept on the
 * bindings in turn, and accept picks the handle method for its kind. That method makes a storage
 * object with the translated texts, builds the control over the storage and the binding's own
 * value property, and passes both to finish. The control refers to the storage, so finish makes
 * the control its co-owner; without that the label would die when the handle method returns.
 */
#include "qml_cpp/binders/type_erased_bind_handler_impl.h"

#include <utility>

#include "qml_cpp/base/string_helper.h"

namespace zov3_qml_cpp {

// The base takes the current translation first, and only then does the handler subscribe to later
// names. On destruction the handler goes before the base, so no late call can reach a dead
// property. The handler captures this, so the object must not move, which is why it is created
// behind a shared pointer.
type_erased_bind_handler_impl::label_storage::label_storage(zov::basic_property<std::string>& name)
    : zov::stored_basic_property<QString>(string_helper::translate(name.get())),
      name_handler_(name, [this](const std::string& text) { set(string_helper::translate(text)); }) {}

// The members are initialised as declared: label, items, then the handler that writes to items.
// Destruction runs the other way, so the handler is gone before items. A change to one label
// translates the whole list again.
type_erased_bind_handler_impl::labels_storage::labels_storage(
    zov::basic_property<std::string>& name, zov::basic_property<std::vector<std::string>>& labels)
    : label(name), items(labels_from(labels.get())),
      labels_handler_(labels,
                      [this](const std::vector<std::string>& list) { items.set(labels_from(list)); }) {}

// Keeps the number and order of the labels, because the selector's index is a position in this
// list.
std::vector<QString>
type_erased_bind_handler_impl::labels_storage::labels_from(const std::vector<std::string>& labels) {
    std::vector<QString> out;
    out.reserve(labels.size());
    for (const auto& text : labels)
        out.push_back(string_helper::translate(text));
    return out;
}

void type_erased_bind_handler_impl::handle_static_text(zov::basic_property<std::string>& name,
                                                       zov::basic_property<bool>& enabled) {
    auto label = std::make_shared<label_storage>(name);
    finish(std::make_unique<QPIStaticText>(*label), enabled, label);
}

void type_erased_bind_handler_impl::handle_real(zov::basic_property<std::string>& name,
                                                zov::basic_property<bool>& enabled,
                                                zov::basic_property<double>& value,
                                                zov::basic_property<zov::value_descriptor_t<double>>& range) {
    // Goes through the formatted variant so that both kinds of slider are built in one place and
    // differ only in the format function.
    handle_real_formatted(name, enabled, value, range, default_value_format);
}

void type_erased_bind_handler_impl::handle_real_formatted(
    zov::basic_property<std::string>& name, zov::basic_property<bool>& enabled,
    zov::basic_property<double>& value, zov::basic_property<zov::value_descriptor_t<double>>& range,
    std::function<std::string(double)> formatter) {
    auto label = std::make_shared<label_storage>(name);
    // Value and range are the binding's own properties, so moving the slider writes straight to
    // the binding. Only the label needs storage of its own.
    finish(std::make_unique<QPISlider>(*label, value, range, std::move(formatter)), enabled, label);
}

void type_erased_bind_handler_impl::handle_selector(zov::basic_property<std::string>& name,
                                                    zov::basic_property<bool>& enabled,
                                                    zov::basic_property<int>& index,
                                                    zov::basic_property<std::vector<std::string>>& labels) {
    // One object holds both the translated name and the translated choices, so a single shared
    // pointer keeps alive everything the selector refers to.
    auto storage = std::make_shared<labels_storage>(name, labels);
    finish(std::make_unique<QPIStringListSelector>(storage->label, index, storage->items, QString()), enabled,
           storage);
}

void type_erased_bind_handler_impl::handle_bool(zov::basic_property<std::string>& name,
                                                zov::basic_property<bool>& enabled,
                                                zov::basic_property<bool>& value) {
    auto label = std::make_shared<label_storage>(name);
    finish(std::make_unique<QPIBoolType>(*label, value, QString()), enabled, label);
}

void type_erased_bind_handler_impl::handle_text(zov::basic_property<std::string>& name,
                                                zov::basic_property<bool>& enabled,
                                                zov::basic_property<std::string>& value,
                                                const zov::value_descriptor_t<unsigned int>& length) {
    auto label = std::make_shared<label_storage>(name);
    // A text the program made (a configuration's "Measurement A") shows translated, as on its card.
    finish(std::make_unique<QPITextbox>(
               *label, value, length,
               [](const std::string& text) { return string_helper::configuration_text(text); }),
           enabled, label);
}

// Later changes arrive through the handler, while the closing set_enabled copies the present
// value, without which a control bound to a false flag would start out wrong. The raw pointer in
// the lambda is sound because the control keeps the handler and takes it along when it dies.
void type_erased_bind_handler_impl::handle_enabled(zov::basic_property<bool>& enabled,
                                                   QPropertyInterfaceBase* control) {
    control->follow(enabled, [control](bool on) { control->set_enabled(on); });
    control->set_enabled(enabled.get());
}

// The storage comes in as shared_ptr<void>, so one method serves every storage type; the pointer
// still runs the right destructor. The flag and the storage are attached before the control is
// moved into the output, since the unique pointer is empty after that.
void type_erased_bind_handler_impl::finish(std::unique_ptr<QPropertyInterfaceBase> control,
                                           zov::basic_property<bool>& enabled,
                                           std::shared_ptr<void> storage) {
    handle_enabled(enabled, control.get());
    control->hold(std::move(storage));
    output_->push_back(std::move(control));
}

// The entries must not be null, as each is dereferenced. The handler only points at the local list
// and is done before it is returned. An empty input gives an empty list.
control_list bind_type_erased(const std::vector<std::unique_ptr<zov::type_erased_binding>>& bindings) {
    control_list controls;
    type_erased_bind_handler_impl handler(controls);
    for (const auto& binding : bindings)
        binding->accept(handler);
    return controls;
}

} // namespace zov3_qml_cpp
