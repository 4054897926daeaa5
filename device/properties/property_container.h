#pragma once
// The device properties read while connected, filled on demand: a property is
// looked up in the device's profile and queried only when someone asks for it,
// so secrets such as a passcode are never read on their own.
// Not thread-safe: one procedure thread uses it at a time.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/property_value.h"
#include "device/connection/connection_helper.h"
#include "device/profile/target_profile.h"

namespace zov {

class property_container {
public:
    // Queries the property `name` through `helper` and returns it; null when
    // the profile has no such property or the query failed (the entry is then emptied).
    std::shared_ptr<target_property> refresh(connection_helper& helper, const target_profile& profile,
                                             std::string_view name);
    // The stored property's value; null when the name is not stored.
    const property_value* value(std::string_view name) const;

private:
    std::unordered_map<std::string, std::shared_ptr<target_property>> properties;
};

// Reads `name` with retry and reconnect off, trying twice; the helper's
// settings are restored before returning. True when either try succeeded.
bool read_device_property(property_container& properties, connection_helper& helper,
                          const target_profile& profile, std::string_view name);

} // namespace zov
