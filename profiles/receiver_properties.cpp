/*
 * Finds a property's maker by name in a table and calls it, adds the remote's keys to such a
 * table, and makes bool properties.
 */
#include "profiles/receiver_properties.h"

#include "device/properties/command_property.h"
#include "device/properties/property_factories.h"
#include "device/properties/property_names.h"

namespace zov {

std::shared_ptr<target_property> make_named_property(const named_property_table& table, std::string_view name,
                                                     int32_t model_type) {
    for (const named_property& row : table)
        if (row.name == name)
            return row.make(model_type);
    return nullptr;
}

void append_remote_keys(named_property_table& table) {
    namespace pn = property_names;
    struct key {
        std::string_view name;
        const char* code;
    };
    // Each maker captures its key by value, because it runs long after the loop variable is gone;
    // a reference would dangle. The model type is ignored, so all receivers get the same codes.
    for (const key k :
         {key{pn::sim_up, "Z1SIM0018"}, key{pn::sim_down, "Z1SIM0019"}, key{pn::sim_left, "Z1SIM0020"},
          key{pn::sim_right, "Z1SIM0021"}, key{pn::sim_select, "Z1SIM0022"}, key{pn::sim_setup, "Z1SIM0012"}})
        table.push_back({k.name, [k](int32_t) -> std::shared_ptr<target_property> {
                             return std::make_shared<command_property>(k.name, k.code);
                         }});
}

std::shared_ptr<target_property> make_bool_on(std::string_view name, std::string mnemonic) {
    return make_bool_property(name, std::move(mnemonic));
}

} // namespace zov
