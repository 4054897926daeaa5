#pragma once
// Value bindings: the observable properties one editable setting needs in the
// user interface. They are built by value and moved into the storage that
// keeps them alive for their control; handlers do not move with them, so
// debounced reactions are attached once the binding has reached its storage.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/basic_property.h"
#include "core/basic_property_shim.h"
#include "core/debounce_handler.h"
#include "core/freq_t.h"
#include "core/value_descriptor.h"

namespace zov {

template <class B> struct base_binding {
    // Attaches one more debounced handler to the binding's value property.
    // The functor gets the value as it was announced (or nothing); its runs
    // are skipped once the owner is gone.
    template <class F>
    void set_changed_handler(worker_threadpool& pool, std::weak_ptr<const void> owner, F&& functor) {
        auto& value = static_cast<B&>(*this).value;
        using T = typename std::remove_reference_t<decltype(value)>::value_type;
        value.add_handler(make_debounce_handler<T>(pool, std::move(owner), std::forward<F>(functor)));
    }
};

template <class T> struct binding : base_binding<binding<T>> {
    explicit binding(T* target) : value(target) {}

    basic_property<T> value;
};

template <class T> struct readonly_binding {
    explicit readonly_binding(std::function<T()> update_fn)
        : value(update_fn()), update(std::move(update_fn)) {}

    stored_basic_property<T> value;
    std::function<T()> update;
};

template <class T> struct range_binding : base_binding<range_binding<T>> {
    using descriptor = value_descriptor_t<T>;

    // A fixed range, given in T or in another number type (frequencies).
    template <class U>
    range_binding(T* target, const value_descriptor_t<U>& fixed)
        : value(target), range(fixed.template as<T>()), range_provider([d = range.get()] { return d; }) {}
    // A range computed from other state whenever update_range runs.
    range_binding(T* target, std::function<descriptor()> provider)
        : value(target), range(provider()), range_provider(std::move(provider)) {}

    // Re-reads the range and brings the value into it. Both are written and
    // announced unconditionally, so their handlers run even when nothing moved.
    void update_range() {
        descriptor d = range_provider();
        T v = d.clamp(value.get());
        range.assign(d);
        value.assign(v);
    }

    basic_property<T> value;
    stored_basic_property<descriptor> range;
    std::function<descriptor()> range_provider;
};

template <class T> struct selector_binding : base_binding<selector_binding<T>> {
    using provider_type = std::function<std::vector<T>()>;

    selector_binding(T* target, std::vector<T> initial, provider_type provider)
        : value(target), choices(std::move(initial)), index(&value, &choices),
          choices_provider(std::move(provider)) {}
    // The index is rebuilt over the new value and choices.
    selector_binding(selector_binding&& other)
        : value(other.value), choices(std::move(other.choices)), index(&value, &choices),
          choices_provider(std::move(other.choices_provider)) {}
    selector_binding(const selector_binding& other)
        : value(other.value), choices(other.choices), index(&value, &choices),
          choices_provider(other.choices_provider) {}
    selector_binding& operator=(const selector_binding&) = delete;

    // Refreshes the choices from the provider: the value moves to the first
    // choice not below it (the last choice when all are below; unchanged when
    // there are none). Choices and value are announced unconditionally.
    void refresh_choices() {
        std::vector<T> list = choices_provider();
        T next = value.get();
        if (!list.empty()) {
            next = list.back();
            for (const T& c : list) {
                if (!(c < value.get())) {
                    next = c;
                    break;
                }
            }
        }
        choices.assign(std::move(list));
        value.assign(next);
    }

    basic_property<T> value;
    stored_basic_property<std::vector<T>> choices;
    basic_property_shim<T> index;
    provider_type choices_provider;
};

struct bind_helper {
    // A selector over *target with a fixed list of choices.
    template <class T> static selector_binding<T> bind_selector(T* target, std::vector<T> list) {
        std::vector<T> initial = list;
        return selector_binding<T>(target, std::move(initial), [list = std::move(list)] { return list; });
    }

    // A frequency selector whose choices come from a provider (called once
    // here; an empty provider throws std::bad_function_call).
    static selector_binding<freq_t> bind_dynamic_selector(std::function<std::vector<freq_t>()> provider,
                                                          freq_t* target) {
        std::vector<freq_t> initial = provider();
        return selector_binding<freq_t>(target, std::move(initial), std::move(provider));
    }
};

} // namespace zov
