#pragma once
// Storages keep a value binding and its control's label (and, for lists, the
// display names of the choices) alive exactly as long as the control that
// shows them: the construction functions build storage and control in one
// step and hand the storage to the control, its only owner.
//
// GUI thread only: storages and their controls are created, changed and
// destroyed there. Debounced reactions run on the worker pool.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "core/basic_property.h"
#include "core/value_bindings.h"
#include "qml_cpp/controls/property_interface_controls.h"

namespace zov3_qml_cpp {

// A binding taken over (handlers attached to the caller's binding stay
// behind) and the control's label.
template <class B> struct basic_storage {
    basic_storage(B taken, QString label_text) : binding(std::move(taken)), label(std::move(label_text)) {}
    basic_storage(const basic_storage&) = delete;
    basic_storage& operator=(const basic_storage&) = delete;

    B binding;
    zov::stored_basic_property<QString> label;
};

// A selector binding with its label and one display name per choice; the
// names follow every publication of new choices.
template <class T> struct mapping_storage {
    template <class Naming>
    mapping_storage(zov::selector_binding<T> taken, Naming naming, QString label_text)
        : binding(std::move(taken)), label(std::move(label_text)), names(names_from(names, binding, naming)) {
    }
    mapping_storage(const mapping_storage&) = delete;
    mapping_storage& operator=(const mapping_storage&) = delete;

    zov::selector_binding<T> binding;
    zov::stored_basic_property<QString> label;
    zov::stored_basic_property<std::vector<QString>> names;

private:
    // The current choices named in order. Also leaves a handler on the choices
    // (after the index shim's) that renames a new list into `target`, which
    // notifies only when a name changed. The handler refers to members, so the
    // storage never moves: it lives in its shared allocation.
    template <class Naming>
    static std::vector<QString> names_from(zov::stored_basic_property<std::vector<QString>>& target,
                                           zov::selector_binding<T>& source, Naming naming) {
        auto map = [naming](const std::vector<T>& choices) {
            std::vector<QString> out;
            out.reserve(choices.size());
            for (const T& c : choices)
                out.push_back(naming(c));
            return out;
        };
        std::vector<QString> initial = map(source.choices.get());
        source.choices.add_handler(
            [&target, map](const std::vector<T>& choices) { target.set(map(choices)); });
        return initial;
    }
};

// What the construction functions return: the storage (the binder keeps the
// pointer for later refreshes) and the new control, which the caller owns.
template <class S, class C> struct storage_and_control {
    S* storage;
    std::unique_ptr<C> control;
};

namespace storage_detail {

template <class C, class S, class... Args>
storage_and_control<S, C> hand_over(std::shared_ptr<S> storage, Args&&... args) {
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    S* raw = storage.get();
    control->hold(std::move(storage));
    return {raw, std::move(control)};
}

} // namespace storage_detail

// A drop-down over named choices (app modes, languages, units, speaker orders ...).
template <class T, class Naming>
storage_and_control<mapping_storage<T>, QPIStringListSelector>
make_mapped_selector(zov::selector_binding<T> binding, Naming naming, QString label, QString tool_tip) {
    auto s = std::make_shared<mapping_storage<T>>(std::move(binding), std::move(naming), std::move(label));
    auto& storage = *s;
    return storage_detail::hand_over<QPIStringListSelector>(
        std::move(s), storage.label, storage.binding.index, storage.names, std::move(tool_tip));
}

// A slider over named frequency choices; its label names the chosen one.
template <class Naming>
storage_and_control<mapping_storage<zov::freq_t>, QPIStringListSlider>
make_mapped_slider(zov::selector_binding<zov::freq_t> binding, Naming naming, QString label) {
    auto s = std::make_shared<mapping_storage<zov::freq_t>>(std::move(binding), std::move(naming),
                                                            std::move(label));
    auto& storage = *s;
    return storage_detail::hand_over<QPIStringListSlider>(std::move(s), storage.label, storage.binding.index,
                                                          storage.names);
}

// A slider over an unsigned value whose range may be updated later.
storage_and_control<basic_storage<zov::range_binding<unsigned>>, QPISliderUnsigned>
make_range_slider(zov::range_binding<unsigned> binding, QString label,
                  const std::function<std::string(double)>& formatter);

// A level slider of the level pages: `reaction` runs debounced on `pool`
// after the value moves, skipped once `owner` is gone.
template <class F>
storage_and_control<basic_storage<zov::range_binding<double>>, QPISlider>
make_level_slider(zov::range_binding<double> binding, QString label,
                  std::function<std::string(double)> formatter, zov::worker_threadpool& pool,
                  std::weak_ptr<const void> owner, F&& reaction) {
    auto s =
        std::make_shared<basic_storage<zov::range_binding<double>>>(std::move(binding), std::move(label));
    auto& storage = *s;
    storage.binding.set_changed_handler(pool, std::move(owner), std::forward<F>(reaction));
    return storage_detail::hand_over<QPISlider>(std::move(s), storage.label, storage.binding.value,
                                                storage.binding.range, std::move(formatter));
}

// A name editor of at most `max_length` bytes; `reaction` runs debounced
// after the name changes, skipped once `owner` is gone; `display` writes the
// stored name as the field shows it.
template <class F>
storage_and_control<basic_storage<zov::binding<std::string>>, QPITextbox>
make_name_editor(zov::binding<std::string> binding, QString label, unsigned max_length,
                 zov::worker_threadpool& pool, std::weak_ptr<const void> owner, F&& reaction,
                 QPITextbox::display_type display = {}) {
    auto s = std::make_shared<basic_storage<zov::binding<std::string>>>(std::move(binding), std::move(label));
    auto& storage = *s;
    storage.binding.set_changed_handler(pool, std::move(owner), std::forward<F>(reaction));
    return storage_detail::hand_over<QPITextbox>(std::move(s), storage.label, storage.binding.value,
                                                 zov::value_descriptor_t<unsigned>{1, max_length, 1},
                                                 std::move(display));
}

// A switch (QPIBoolType) or a pill (QPIPillType) over a flag.
template <class C>
storage_and_control<basic_storage<zov::binding<bool>>, C> make_switch(zov::binding<bool> binding,
                                                                      QString label, QString tool_tip) {
    static_assert(std::is_base_of_v<QPIBoolBase, C>, "a switch is a QPIBoolType or a QPIPillType");
    auto s = std::make_shared<basic_storage<zov::binding<bool>>>(std::move(binding), std::move(label));
    auto& storage = *s;
    return storage_detail::hand_over<C>(std::move(s), storage.label, storage.binding.value,
                                        std::move(tool_tip));
}

// A switch over a flag (the preferences and the curve viewer).
std::unique_ptr<QPIBoolType> make_bool_switch(QString label, QString tool_tip, bool& value);
std::unique_ptr<QPIBoolType> make_bool_switch(QString label, bool& value);

// A label with a text the binding computes.
storage_and_control<basic_storage<zov::readonly_binding<std::string>>, QPIStaticTextWithValue>
make_readonly_text(zov::readonly_binding<std::string> binding, QString label);

// A drop-down over properties the caller already keeps alive; no storage.
std::unique_ptr<QPIStringListSelector>
make_string_list_selector(zov::basic_property<QString>& label, zov::basic_property<int>& index,
                          zov::basic_property<std::vector<QString>>& names, QString tool_tip);

} // namespace zov3_qml_cpp
