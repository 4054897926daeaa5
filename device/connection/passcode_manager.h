#pragma once
// Unlocks a device protected by a passcode. Installed as the connection
// helper's reconnect commands, it sends the unlock again after every
// reconnection. Its commands carry the passcode and are logged masked.

#include <memory>
#include <string>

#include "device/commands/command_generator.h"
#include "device/properties/target_property.h"

namespace zov {

class passcode_manager : public command_generator {
public:
    // `check_passcode`: the device's "check_passcode" property.
    explicit passcode_manager(std::shared_ptr<target_property> check_passcode);

    unsigned size() const override { return unlock ? unlock->size() : 0; }
    unsigned index() const override { return unlock ? unlock->index() : 0; }
    bool has_next() const override { return unlock && unlock->has_next(); }
    command* next() override { return unlock ? unlock->next() : nullptr; }
    void rewind() override {
        if (unlock)
            unlock->rewind();
    }

    // The unlock becomes "1" followed by the passcode.
    void set_passcode(const std::string& passcode);

private:
    std::shared_ptr<target_property> property;
    std::unique_ptr<command_generator> unlock;
};

} // namespace zov
