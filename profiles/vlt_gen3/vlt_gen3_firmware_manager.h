#pragma once
// The firmware manager of the generation-3 models. They update themselves
// online (see the self-update manager), so no file update is ever offered;
// what is left is the check that the host firmware is recent enough.

#include <cstdint>

#include "device/firmware/firmware_manager.h"

namespace zov {

class vlt_gen3_firmware_manager : public online_update_firmware_manager {
public:
    explicit vlt_gen3_firmware_manager(int32_t model_type) : model_type(model_type) {}

    bool has_minimum_version_check() override { return true; }
    // Types 0 to 4: the host check on "IDS" with build 67; `meets_minimum`
    // starts false and an old build leaves it so without failing. Other
    // types: true and an empty generator.
    std::unique_ptr<command_generator> minimum_version_check(bool& meets_minimum) override;

    int32_t model_type;
};

} // namespace zov
