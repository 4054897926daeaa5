/*
 * Builds the unlock commands from the passcode; until set_passcode runs, the generator has nothing
 * to send.
 */
#include "device/connection/passcode_manager.h"

namespace zov {

passcode_manager::passcode_manager(std::shared_ptr<target_property> check_passcode)
    : property(std::move(check_passcode)) {}

void passcode_manager::set_passcode(const std::string& passcode) {
    unlock = property->set_value(property_value{"1" + passcode});
}

} // namespace zov
