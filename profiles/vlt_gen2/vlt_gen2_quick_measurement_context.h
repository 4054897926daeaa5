#pragma once
// The quick measurement of the generation-1 and generation-2 devices: every
// speaker of the model may be swept in any profile; the sweep level offset
// follows the firmware version and reference level the device reported.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/version_t.h"
#include "device/profile/quick_measurement_context.h"

namespace zov::gen2_priv {

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    quick_measurement_context_implementation(int32_t model_type, std::vector<const speaker_profile*> profiles,
                                             std::vector<const speaker*> speakers);

    std::vector<const speaker_profile*> speaker_profiles() const override;
    // False: the device reports no stored correction here.
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile* profile, const speaker* who) const override;
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    // The one command that starts the sweep through `who`, or stops it for None.
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    // The muted sweep bracket on generation 1, else nothing.
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    // Stops the sweep.
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    int32_t model_type;
    std::vector<const speaker_profile*> profiles;
    std::vector<const speaker*> all_speakers;
    version_t device_version;     // written by the "IDS" query
    double reference_level = 0.0; // written by the "ZOVCLS0" query
};

} // namespace zov::gen2_priv
