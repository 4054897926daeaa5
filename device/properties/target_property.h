#pragma once
// A named value of a device bound to the commands that read and write it.

#include <memory>
#include <string_view>

#include "core/property_value.h"
#include "device/commands/command_generator.h"

namespace zov {

class target_property {
public:
    virtual ~target_property() = default;
    // Commands that query the device and update the cached value; may be null.
    virtual std::unique_ptr<command_generator> check_value() = 0;
    // Commands that write and confirm a value; null for read-only properties.
    // The property must outlive the run of the generators it returns.
    virtual std::unique_ptr<command_generator> set_value(property_value value) = 0;
    virtual const property_value& value() = 0;
    virtual std::string_view name() = 0;
    // Offers an incoming message; true when it changed the cached value.
    virtual bool update_from_reply(std::string_view) { return false; }
};

} // namespace zov
