#pragma once
// Sets and reads the measurement sweep level of a generation-3 device. The
// full-size models take the level 31.5 dB lower than the offset the
// measurement works with; every model reports it that way.

#include <cstdint>
#include <memory>

#include "device/profile/auto_level_manager.h"

namespace zov::gen3_priv {

class vlt_gen3_auto_level_manager : public auto_level_manager {
public:
    explicit vlt_gen3_auto_level_manager(int32_t type) : model_type(type) {}

    // "Z1ZOVCLO" with the offset minus 31.5 dB (types 0 to 4, the offset first
    // held at -18.5 dB or above) or the offset itself (types 5 and 6).
    std::unique_ptr<command_generator> update_chirp_level_offset(double& level) override;
    // Query "Z1ZOVCLO": the reply minus 31.5 dB, or -6 dB for a reply above
    // -10 dB; a reply that is not entirely a number is refused.
    std::unique_ptr<command_generator> chirp_level_check_commands(double& level) override;

    int32_t model_type;
};

// The device's reply value as the measurement's sweep level offset.
double gen3_chirp_level_from_device(double device_value);

} // namespace zov::gen3_priv
