#pragma once
// What the receivers' property factories share: a table of property names
// with the maker of each, searched in order, the remote's keys every receiver
// offers, and the plain bool properties.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/properties/target_property.h"

namespace zov {

struct named_property {
    std::string_view name;
    std::function<std::shared_ptr<target_property>(int32_t model_type)> make;
};
using named_property_table = std::vector<named_property>;

// The property of the first row named `name`, made for the model type; null when no row has it.
std::shared_ptr<target_property> make_named_property(const named_property_table& table, std::string_view name,
                                                     int32_t model_type);
// "sim up", "sim down", "sim left", "sim right", "sim select" and "sim setup":
// buttons that send the remote's key codes.
void append_remote_keys(named_property_table& table);
// A "1"/"0" property on the mnemonic.
std::shared_ptr<target_property> make_bool_on(std::string_view name, std::string mnemonic);

} // namespace zov
