#pragma once
// Variants of the standard property that change how values are written or
// read: format strings, formatter functions, an offset between the device's
// count and the property's, and hex-encoded texts.

#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "device/properties/basic_property_impl.h"

namespace zov {

// Texts, doubles, ints and bools are sent through a format string such as
// "{:+0.0f}"; other values (and values the format cannot take) send nothing.
class formated_basic_property_impl : public basic_property_impl {
public:
    formated_basic_property_impl(converter_fn converter, command_list pre_commands,
                                 command_list post_commands, std::string_view name, std::string mnemonic,
                                 std::string format_text)
        : basic_property_impl(std::move(converter), std::move(pre_commands), std::move(post_commands), name,
                              std::move(mnemonic)),
          format(std::move(format_text)) {}

    std::string format_value(const property_value& v) override;

    std::string format;
};

// Values of type T are sent as formatter(value); other alternatives as empty
// text. A valueless value throws std::bad_variant_access.
template <class T> class custom_formated_basic_property_impl : public basic_property_impl {
public:
    custom_formated_basic_property_impl(converter_fn converter, command_list pre_commands,
                                        command_list post_commands, std::string_view name,
                                        std::string mnemonic,
                                        std::function<std::string(const T&)> formatter_fn)
        : basic_property_impl(std::move(converter), std::move(pre_commands), std::move(post_commands), name,
                              std::move(mnemonic)),
          formatter(std::move(formatter_fn)) {}

    std::string format_value(const property_value& v) override {
        if (v.valueless_by_exception()) {
            throw std::bad_variant_access();
        }
        const T* value = std::get_if<T>(&v);
        return value == nullptr ? std::string() : formatter(*value);
    }

    std::function<std::string(const T&)> formatter;
};

// The device counts selections from Offset, the property from 0. Values must
// hold T, else std::bad_variant_access.
template <class T, T Offset> class ofsset_selection : public basic_property_impl {
public:
    using basic_property_impl::basic_property_impl;

    void store_value(property_value v) override {
        basic_property_impl::store_value(property_value{static_cast<T>(std::get<T>(v) - Offset)});
    }

    std::string format_value(const property_value& v) override {
        return basic_property_impl::format_value(property_value{static_cast<T>(std::get<T>(v) + Offset)});
    }
};

// A read-only text the device sends as hexadecimal byte pairs; a text of odd
// length or with a pair that is not hexadecimal is stored as "Error".
class utf8_encoded_readonly_property : public readonly_property_impl {
public:
    using readonly_property_impl::readonly_property_impl;

    void store_value(property_value v) override;
};

} // namespace zov
