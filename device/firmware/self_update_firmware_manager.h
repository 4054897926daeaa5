#pragma once
// Drives a device that fetches and installs its own firmware online.

#include <memory>

#include "core/version_t.h"
#include "device/commands/command_generator.h"

namespace zov {

class self_update_firmware_manager {
public:
    // {is_new_update, current_version, new_version}; defined below.
    struct update_info;

    virtual ~self_update_firmware_manager() = default;
    // Commands that read the device's firmware state.
    virtual std::unique_ptr<command_generator> get_verify_supports_self_update() = 0;
    // True once those commands confirmed the online update and a recent enough version.
    virtual bool is_update_newer() = 0;
    // Commands that make the device look online for newer firmware and wait for the answer.
    virtual std::unique_ptr<command_generator> check_for_update_commands(bool ask) = 0;
    virtual struct update_info update_info() = 0;
    // Commands that download and install the offered firmware; index/size give percent.
    virtual std::unique_ptr<command_generator> download_and_install_commands() = 0;
};

struct self_update_firmware_manager::update_info {
    bool is_new_update = false;
    version_t current_version;
    version_t new_version;
};

} // namespace zov
