#pragma once
// The shared record through which the procedures of one connected device reach
// it: the open connection inside its helper, the device's profile and the
// properties read while connecting. Procedures of one device run one at a
// time, so the record needs no lock of its own.
//
// Threads: sharing the holder is thread-safe (std::shared_ptr); the helper inside
// is not, so the procedures of one device use it one at a time, never at once.

#include <memory>
#include <utility>

#include "core/dispatcher.h"
#include "device/connection/connection_helper.h"
#include "device/connection/passcode_manager.h"
#include "device/profile/target_profile.h"
#include "device/properties/property_container.h"

namespace zov {

class connection_holder {
public:
    explicit connection_holder(connection_helper&& h) : helper(std::move(h)) {}
    connection_holder(dispatcher_t* d, property_container&& props, connection_helper&& h,
                      const target_profile* p, bool demo, passcode_manager* passcode)
        : dispatcher(d), properties(std::move(props)), helper(std::move(h)), profile(p), is_demo(demo),
          passcode(passcode) {}

    // Where the procedures of this device deliver their callbacks.
    dispatcher_t* dispatcher = nullptr;
    property_container properties;
    connection_helper helper;
    // The registry's object; null only in tests of the helper alone.
    const target_profile* profile = nullptr;
    // The device is a simulated one of demonstration mode.
    bool is_demo = false;
    // Owned by the helper as its reconnect commands; null without a passcode.
    passcode_manager* passcode = nullptr;
};

inline std::shared_ptr<connection_holder> make_connection_holder(connection_helper&& h) {
    return std::make_shared<connection_holder>(std::move(h));
}

} // namespace zov
