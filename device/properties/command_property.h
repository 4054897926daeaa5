#pragma once
// Properties that only send: a button press (command_property) and a list of
// queries whose replies other properties pick up (query_property).

#include <string>
#include <vector>

#include "device/properties/target_property.h"

namespace zov {

// set_value sends the mnemonic followed by the value's text and awaits nothing;
// the cached value becomes the value at once. No check.
class command_property : public target_property {
public:
    command_property(std::string_view name, std::string mnemonic);

    std::unique_ptr<command_generator> check_value() override { return nullptr; }
    std::unique_ptr<command_generator> set_value(property_value v) override;
    const property_value& value() override { return cached; }
    std::string_view name() override { return property_name; }

    std::string mnemonic;

private:
    std::string property_name;
    property_value cached{std::monostate{}};
};

// set_value sends each text unawaited, each followed by a query of
// confirm_mnemonic whose reply is awaited. The value is not stored. No check.
class query_property : public target_property {
public:
    query_property(std::string_view name, std::vector<std::string> command_texts, std::string confirm);

    std::unique_ptr<command_generator> check_value() override { return nullptr; }
    std::unique_ptr<command_generator> set_value(property_value v) override;
    const property_value& value() override { return cached; }
    std::string_view name() override { return property_name; }

    std::vector<std::string> commands; // complete command texts without the final ";"
    std::string confirm_mnemonic;

private:
    std::string property_name;
    property_value cached{std::monostate{}};
};

} // namespace zov
