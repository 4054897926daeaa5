#pragma once
// The automatic subwoofer phase adjustment of the generation-3 devices: which
// subwoofers to phase per profile, the bass-management and sweep commands of
// one candidate phase, and the check that a correction is stored.

#include <cstdint>
#include <memory>
#include <vector>

#include "device/profile/auto_phase_manager.h"

namespace zov {

class vlt_gen3_auto_phase_manager : public auto_phase_manager {
public:
    explicit vlt_gen3_auto_phase_manager(int32_t type) : model_type(type) {}

    // Per profile with a Fronts crossover and subwoofers: one entry per
    // subwoofer (at most four), swept with the front pair.
    std::vector<auto_phase::plan_entry>
    measurement_plan(const measurement_context& context,
                     const target_customizations_map& customizations) const override;
    // Throws std::invalid_argument for a speaker or profile outside the tables
    // and std::out_of_range for a profile without customisation.
    std::unique_ptr<command_generator> measurement_commands(const auto_phase::measurement& m) const override;
    // Query "Z1ZOVVAL" into `uploaded`.
    std::unique_ptr<command_generator> check_uploaded_commands(const measurement_context& context,
                                                               bool& uploaded) const override;
    // The number of subwoofers (where the profile has more than one), the crossover, phase and
    // polarity: what a trial sets.
    auto_phase::held_keys trial_keys(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                        const auto_phase::held_keys& keys) const override;
    std::unique_ptr<command_generator> read_keys_commands(const auto_phase::measurement& m,
                                                          const auto_phase::held_keys& which,
                                                          auto_phase::held_keys& keys) const override;

    int32_t model_type;
};

} // namespace zov
