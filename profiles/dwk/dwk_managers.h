#pragma once
// The automatic phase and level managers of the multi-zone amplifiers: the
// phase manager aligns the measured zone's subwoofer with one of its main
// speakers; the level manager sets and reads the zone's sweep level.

#include <memory>
#include <vector>

#include "device/profile/auto_level_manager.h"
#include "device/profile/auto_phase_manager.h"
#include "device/profile/measurement_context.h"

namespace zov::dwk_internal {

class dwk_auto_phase_manager final : public auto_phase_manager {
public:
    // One entry for a zone with a subwoofer, paired with Left (Right when only
    // the right channel is measured); none without a subwoofer. Throws
    // std::out_of_range when a zone with a subwoofer has no customisation of Profile 1.
    std::vector<auto_phase::plan_entry>
    measurement_plan(const measurement_context& context,
                     const target_customizations_map& customizations) const override;
    // Phase, polarity, correction on and the sweep; only the stop when nothing plays.
    std::unique_ptr<command_generator> measurement_commands(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> check_uploaded_commands(const measurement_context& context,
                                                               bool& uploaded) const override;
    // Phase and polarity only: the zone's crossover is not changed by a trial.
    auto_phase::held_keys trial_keys(const auto_phase::measurement& m) const override;
    std::unique_ptr<command_generator> restore_commands(const auto_phase::measurement& m,
                                                        const auto_phase::held_keys& keys) const override;
    std::unique_ptr<command_generator> read_keys_commands(const auto_phase::measurement& m,
                                                          const auto_phase::held_keys& which,
                                                          auto_phase::held_keys& keys) const override;
};

// The line's one phase manager; it keeps no state.
dwk_auto_phase_manager& phase_manager();

class dwk_auto_level_manager final : public auto_level_manager {
public:
    // The context must outlive the manager.
    explicit dwk_auto_level_manager(const measurement_context& context) : context_(&context) {}

    // "Z{n}COFF" with the level as given.
    std::unique_ptr<command_generator> update_chirp_level_offset(double& level) override;
    std::unique_ptr<command_generator> chirp_level_check_commands(double& level) override;

private:
    const measurement_context* context_;
};

} // namespace zov::dwk_internal
