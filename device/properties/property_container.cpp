/*
 * Keeps one property object per name, created from the profile on demand and refreshed by running
 * its check commands.
 */
#include "device/properties/property_container.h"

namespace zov {

std::shared_ptr<target_property>
property_container::refresh(connection_helper& helper, const target_profile& profile, std::string_view name) {
    // Unknown names leave a null entry behind, which value() has to test for and the next refresh
    // looks up again.
    auto& entry = properties[std::string(name)];
    if (!entry)
        entry = profile.lookup_property(name);
    if (!entry)
        return nullptr;
    auto check = entry->check_value();
    if (check && !helper.execute_commands(check.get())) {
        // Dropping the object hides its old value after a failed check.
        entry.reset();
        return nullptr;
    }
    return entry;
}

const property_value* property_container::value(std::string_view name) const {
    const auto it = properties.find(std::string(name));
    if (it == properties.end() || !it->second)
        return nullptr;
    return &it->second->value();
}

bool read_device_property(property_container& properties, connection_helper& helper,
                          const target_profile& profile, std::string_view name) {
    auto restore = helper.push_settings({.progress = nullptr, .retry = false, .reconnect = false});
    // The second attempt starts from a new profile lookup, since a failed first one cleared the
    // entry.
    return properties.refresh(helper, profile, name) || properties.refresh(helper, profile, name);
}

} // namespace zov
