#pragma once
// Type-erased bindings: one object per device-specific setting, handed to the
// user interface as a list. Each binding picks the kind of control it needs
// by calling the matching operation of the handler it is given.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/basic_property.h"
#include "core/basic_property_shim.h"
#include "core/value_descriptor.h"

namespace zov {

// Every property argument lives in the binding and must outlive the call;
// a handler may attach handlers to them.
class type_erased_bind_handler {
public:
    virtual ~type_erased_bind_handler();
    virtual void handle_static_text(basic_property<std::string>& name, basic_property<bool>& enabled) = 0;
    virtual void handle_real(basic_property<std::string>& name, basic_property<bool>& enabled,
                             basic_property<double>& value,
                             basic_property<value_descriptor_t<double>>& range) = 0;
    virtual void handle_real_formatted(basic_property<std::string>& name, basic_property<bool>& enabled,
                                       basic_property<double>& value,
                                       basic_property<value_descriptor_t<double>>& range,
                                       std::function<std::string(double)> formatter) = 0;
    virtual void handle_selector(basic_property<std::string>& name, basic_property<bool>& enabled,
                                 basic_property<int>& index,
                                 basic_property<std::vector<std::string>>& labels) = 0;
    virtual void handle_bool(basic_property<std::string>& name, basic_property<bool>& enabled,
                             basic_property<bool>& value) = 0;
    virtual void handle_text(basic_property<std::string>& name, basic_property<bool>& enabled,
                             basic_property<std::string>& value,
                             const value_descriptor_t<unsigned int>& length) = 0;
};

class type_erased_binding {
public:
    type_erased_binding(std::string name_text, bool is_enabled);
    // Controls hold references into a binding, so it never moves.
    type_erased_binding(const type_erased_binding&) = delete;
    type_erased_binding& operator=(const type_erased_binding&) = delete;
    virtual ~type_erased_binding();

    virtual void accept(type_erased_bind_handler& handler) = 0;

    // A name beginning with "<NOTR>" is shown untranslated, without the prefix.
    stored_basic_property<std::string> name;
    stored_basic_property<bool> enabled;
};

class basic_bool_type_erased_binding : public type_erased_binding {
public:
    basic_bool_type_erased_binding(std::string name_text, bool* target, bool is_enabled);
    void accept(type_erased_bind_handler& handler) override;

    basic_property<bool> value;
};

class basic_text_type_erased_binding : public type_erased_binding {
public:
    basic_text_type_erased_binding(std::string name_text, std::string* target, bool is_enabled,
                                   unsigned int max_length);
    void accept(type_erased_bind_handler& handler) override;

    basic_property<std::string> value;
    value_descriptor_t<unsigned int> length;
};

// A choice among values of T shown by their labels.
template <class T> class basic_ranged_type_erased_binding : public type_erased_binding {
public:
    basic_ranged_type_erased_binding(std::string name_text, T* target, std::vector<T> choice_list,
                                     std::vector<std::string> label_list, bool is_enabled)
        : type_erased_binding(std::move(name_text), is_enabled), value(target),
          choices(std::move(choice_list)), index(&value, &choices), labels(std::move(label_list)) {}

    void accept(type_erased_bind_handler& handler) override {
        handler.handle_selector(name, enabled, index, labels);
    }

    basic_property<T> value;
    stored_basic_property<std::vector<T>> choices;
    basic_property_shim<T> index;
    stored_basic_property<std::vector<std::string>> labels;
};

class basic_real_t_type_erased_binding : public type_erased_binding {
public:
    basic_real_t_type_erased_binding(std::string name_text, double* target, value_descriptor_t<double> limits,
                                     std::function<std::string(double)> format, bool is_enabled);
    void accept(type_erased_bind_handler& handler) override;

    basic_property<double> value;
    stored_basic_property<value_descriptor_t<double>> range;
    std::function<std::string(double)> formatter;
};

// A text property holding a fixed prefix followed by the text of a source
// property; edits of the clone go back to the source without the prefix.
class prefixed_property_string_clone : public basic_property<std::string> {
public:
    prefixed_property_string_clone(basic_property<std::string>& source, std::string prefix);
    prefixed_property_string_clone(const prefixed_property_string_clone&) = delete;
    prefixed_property_string_clone& operator=(const prefixed_property_string_clone&) = delete;
    ~prefixed_property_string_clone() override;

private:
    void setup_monitors();

    basic_property<std::string>* source_;
    std::string value_;
    std::string prefix_;
    // The handler left on the source checks this, so a clone that goes
    // first leaves no dangling handler behind.
    std::shared_ptr<prefixed_property_string_clone*> alive_;
};

} // namespace zov
