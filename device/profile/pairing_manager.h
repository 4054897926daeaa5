#pragma once
// Names a unit of a wireless speaker pair and assigns its left/right role.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/commands/command_generator.h"

namespace zov {

enum class Speaker_ID : int;

// The pairing state of one unit as read from the device; each manager has its own.
class pairing_manager_context {
public:
    virtual ~pairing_manager_context() = default;
};

// One step of a name-and-role change.
struct pairing_step {
    std::unique_ptr<command_generator> commands;
    // After the step, wait and reconnect to the device.
    bool reconnect = false;
    // Run the step without retries or reconnection and accept its failure.
    bool may_fail = false;
};

class pairing_manager {
public:
    virtual ~pairing_manager() = default;
    // Commands whose replies fill the returned fresh context.
    virtual std::pair<std::unique_ptr<command_generator>, std::unique_ptr<pairing_manager_context>>
    pairing_state_commands() = 0;
    // The speaker positions a unit of that type (0 left, 1 right) stands for.
    virtual std::vector<Speaker_ID> allowed_types(unsigned type) = 0;
    // The role labels.
    virtual std::vector<std::string> rooms(const pairing_manager_context& context) = 0;
    virtual bool is_right(const pairing_manager_context& context) = 0;
    // The unit's name without leading spaces.
    virtual std::string display_name(const pairing_manager_context& context) = 0;
    // The integer the context carries, used as the name's length limit.
    virtual int type_of(const pairing_manager_context& context) = 0;
    virtual bool is_paired(const pairing_manager_context& context) = 0;
    // May throw a standard exception.
    virtual std::unique_ptr<command_generator> play_id_tone(const pairing_manager_context& context) = 0;
    // The ordered steps of the change; may throw a standard exception.
    virtual std::vector<pairing_step> set_name_and_type(const pairing_manager_context& context,
                                                        const std::string& name, unsigned type) = 0;
};

} // namespace zov
