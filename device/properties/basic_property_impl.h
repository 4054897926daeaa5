#pragma once
// The standard device property: a mnemonic, a converter that reads replies
// into the cached value, and generators that query and set it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/commands/command.h"
#include "device/properties/target_property.h"

namespace zov {

class base_basic_property_impl : public target_property {
public:
    // Reads a payload (the reply after the mnemonic) and stores it through
    // store_value; `expected` is the value text just set, empty when only
    // reading. False rejects the reply and fails the command. Never throws.
    using converter_fn = std::function<bool(base_basic_property_impl& self, std::string_view expected,
                                            std::string_view payload)>;

    // "0" false, "1" to "9" true.
    static const converter_fn bool_converter;
    // Any non-empty payload.
    static const converter_fn text_converter;
    // A decimal int at the start of the payload; the comparison is numeric.
    static const converter_fn int_converter;
    // A decimal number at the start of the payload, in the C locale.
    static const converter_fn double_converter;
    // "x.y.z".
    static const converter_fn version_converter;
    // Accepts anything, stores nothing.
    static const converter_fn ignore_converter;

    base_basic_property_impl(std::string_view name, property_value initial);

    const property_value& value() override { return cached; }
    std::string_view name() override { return property_name; }

    virtual void store_value(property_value v) { cached = std::move(v); }

    // Whether the commands of this property carry a secret (logged masked).
    bool sensitive() const { return is_sensitive; }

    // False: a set sends its text unverified, then queries the value back.
    bool verified_set = true;

protected:
    // Runs a converter; anything it throws rejects the reply.
    bool convert(const converter_fn& converter, std::string_view expected, std::string_view payload) noexcept;

    std::string property_name;
    property_value cached;
    bool is_sensitive;
};

class basic_property_impl : public base_basic_property_impl {
public:
    using command_list = std::vector<std::shared_ptr<command>>;

    // Texts set into a command are cut to this many bytes.
    static constexpr size_t max_value_bytes = 1024;

    basic_property_impl(converter_fn converter, command_list pre_commands, command_list post_commands,
                        std::string_view name, std::string mnemonic);

    // pre_commands, the query of the mnemonic ("check state"), post_commands.
    std::unique_ptr<command_generator> check_value() override;
    // The mnemonic with format_value(v), cleared of separators and controls,
    // confirmed by the device (or queried back when verified_set is false).
    std::unique_ptr<command_generator> set_value(property_value v) override;
    bool update_from_reply(std::string_view reply) override;

    // The value text to send.
    virtual std::string format_value(const property_value& v);

    std::string mnemonic;
    converter_fn converter;
    command_list pre_commands;
    command_list post_commands;
    // Waited after a confirmed set.
    std::chrono::milliseconds settle_time{0};

private:
    std::shared_ptr<command> make_query(command_mode mode, bool settle_after);
    // After a confirmed reply: wait for the device to settle.
    void settle();
};

// A property that cannot be set.
class readonly_property_impl : public basic_property_impl {
public:
    using basic_property_impl::basic_property_impl;

    std::unique_ptr<command_generator> set_value(property_value) override { return nullptr; }
};

} // namespace zov
