/*
 * Keeps a value locally behind the target_property interface; reading and writing both hand back
 * no commands, so callers must accept a null generator from either.
 */
#pragma once
// A named constant that the profile knows without asking the device.

#include <memory>
#include <string>

#include "device/properties/target_property.h"

namespace zov {

class static_property_impl : public target_property {
public:
    static_property_impl(std::string_view name, property_value value, bool is_mutable)
        : property_name(name), held(std::move(value)), mutable_(is_mutable) {}

    std::unique_ptr<command_generator> check_value() override { return nullptr; }
    // Stores the value when mutable; sends nothing either way.
    std::unique_ptr<command_generator> set_value(property_value v) override {
        // An immutable property drops the new value without an error, and the null result looks
        // the same in both cases.
        if (mutable_) {
            held = std::move(v);
        }
        return nullptr;
    }
    const property_value& value() override { return held; }
    std::string_view name() override { return property_name; }

private:
    std::string property_name;
    property_value held;
    bool mutable_;
};

inline std::shared_ptr<target_property> make_static_property(std::string_view name, property_value value,
                                                             bool is_mutable) {
    return std::make_shared<static_property_impl>(name, std::move(value), is_mutable);
}

template <class T>
std::shared_ptr<target_property> make_static_property(std::string_view name, T value, bool is_mutable) {
    // Wrapping the value selects the non-template overload above, which is preferred for an exact
    // property_value. Passing `value` on unwrapped would make this template call itself.
    return make_static_property(name, property_value{std::move(value)}, is_mutable);
}

} // namespace zov
