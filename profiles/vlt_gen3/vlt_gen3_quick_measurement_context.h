#pragma once
// The quick measurement of the generation-3 devices: which profiles and
// speakers may be swept, the sweep level, whether a correction is stored, the
// commands that switch the stored correction on or off and start or stop the
// continuous sweep, and the queries that fill all this from the device.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "device/profile/quick_measurement_context.h"
#include "profiles/vlt_gen3/vlt_gen3_measurement_context.h"

namespace zov::gen3_priv {

class vlt_gen3_quick_measurement_context : public quick_measurement_context {
public:
    // The model type's layout with every profile enabled, no correction, and
    // calibration level 0 for each profile of the model type.
    explicit vlt_gen3_quick_measurement_context(int32_t model_type);

    std::vector<const speaker_profile*> speaker_profiles() const override;
    // Whether a valid correction is stored; the same for every profile.
    bool profile_flag(const speaker_profile* profile) const override;
    double chirp_level_offset(const speaker_profile* profile, const speaker* who) const override;
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    // "Z1ZOVMEN" and "Z1ZOVPRC" to the profile's index, or 0 without processing.
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    // Only stops the sweep: the correction switches stay as they are.
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    // The setup queries of the context, a calibration level query per profile
    // and the correction validity query. They write into this object, which
    // must stay where it is until they have run. Throws std::out_of_range for a
    // profile without a calibration level entry.
    std::vector<std::shared_ptr<command>> build_queries();

    vlt_gen3_measurement_context context;
    bool is_zov_valid = false;
    std::vector<std::pair<const speaker_profile*, double>> calibration_levels;
};

} // namespace zov::gen3_priv
