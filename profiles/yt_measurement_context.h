#pragma once
// The full and quick measurement contexts of the wireless products: which of
// the two speakers and the subwoofer are measured, at how many positions.

#include <memory>

#include "device/profile/measurement_context.h"
#include "device/profile/quick_measurement_context.h"
#include "profiles/sister_lines.h"

namespace zov::yt {

class yt_measurement_context : public sister_lines::single_profile_context {
public:
    // The floor-standing model measures its single speaker (with the subwoofer flag set).
    explicit yt_measurement_context(bool floor_speaker);

    std::unique_ptr<measurement_context> clone() const override;
    const crossover_options* speaker_info(const speaker_profile* profile,
                                          const speaker_combination* combination) const override;
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    // The floor flag is not compared.
    bool equals(const measurement_context& other) const override;
    // The floor-standing model: its speaker; else the speakers switched on, in channel order.
    std::vector<const speaker*> speaker_list() const override;

    bool floor_speaker;
    bool has_subwoofer;
    bool left;
    bool right;

protected:
    // The switches as the user sees them; the floor-standing model's speaker stands for its subwoofer.
    std::vector<const speaker*> customize_speakers() const override;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool floor) : floor_speaker(floor) {}

    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile*) const override { return false; }
    double chirp_level_offset(const speaker_profile*, const speaker*) const override { return 0.0; }
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    // "CTRL1".
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    // Stops the sweep, then "CTRL0".
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    bool floor_speaker;
};

} // namespace zov::yt
