#pragma once
// A quick measurement's configuration: the speakers a device offers for live
// single-speaker sweeps, and the commands that enter, sweep and leave.

#include <memory>
#include <vector>

#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "device/commands/command_generator.h"

namespace zov {

class quick_measurement_context {
public:
    virtual ~quick_measurement_context() = default;

    virtual std::vector<const speaker_profile*> speaker_profiles() const = 0;
    virtual bool profile_flag(const speaker_profile* profile) const = 0;
    // Sweep level offset in dB for the profile and speaker being measured.
    virtual double chirp_level_offset(const speaker_profile* profile, const speaker* who) const = 0;
    virtual std::vector<const speaker*> speakers(const speaker_profile* profile) const = 0;
    // Starts continuous sweeps through the speaker; speaker None stops them.
    virtual std::unique_ptr<command_generator>
    chirp_commands(bool apply_processing, const speaker_profile* profile, const speaker* who) = 0;
    // Takes exclusive control and prepares the device.
    virtual std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                              const speaker_profile* profile) = 0;
    // Stops any sweep and releases control.
    virtual std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                             const speaker_profile* profile) = 0;
};

} // namespace zov
