#pragma once
// Sets and reads a device's measurement sweep level; made by the device profile
// for one measurement context and driven by the full measurement.

#include <memory>

#include "device/commands/command_generator.h"

namespace zov {

class auto_level_manager {
public:
    virtual ~auto_level_manager() = default;
    // Commands that set the sweep level offset (dB), or none. The manager may
    // change `level` to a value the device accepts.
    virtual std::unique_ptr<command_generator> update_chirp_level_offset(double& level) = 0;
    // Commands whose reply stores the device's sweep level in `level`, which
    // must stay valid until they have run.
    virtual std::unique_ptr<command_generator> chirp_level_check_commands(double& level) = 0;
};

} // namespace zov
