#pragma once
// What the wireless products, the text-protocol subwoofers and the
// electrostatic speakers share: the measuring parameters they all use, the
// correction-validity property and the erase of the stored coefficients.

#include <memory>
#include <string_view>

#include "device/commands/command_generator.h"
#include "device/firmware/firmware_manager.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "device/properties/target_property.h"

namespace zov::sister_lines {

// A 65536-sample sweep at 48 kHz from 12.45 Hz, levels to 75 dB SPL in whole
// dB within 24 dB, Profile 1 only; the rest is the line's to fill.
measurement_settings base_settings();

// "zov_val": the device's "ZOVVAL", read only.
std::shared_ptr<target_property> make_zov_val_property();

// prefix + "PRGS1" set to "1", "Erasing ZOV".
basic_command erase_command(std::string_view prefix = "");

// The preparation of a file update: exclusive control, nothing after, an empty context.
firmware_manager::update_parts control_update_setup();

// The full-measurement context of a line with Profile 1 only, whose speakers
// are all measured at every position.
class single_profile_context : public measurement_context_customization::basic_measurement_context {
public:
    unsigned number_of_positions(const speaker_profile* profile) const override;
    // Profile 1 with speaker_list().
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    // "Number of positions" and the speakers of customize_speakers().
    customize_results customize() override;
    // "Measurement A".
    std::string profile_name(const speaker_profile* profile) const override;

    // The measured speakers in measuring order.
    virtual std::vector<const speaker*> speaker_list() const = 0;

    unsigned number_of_positions_ = 5;

protected:
    // What the settings show as measured; speaker_list() unless a line differs.
    virtual std::vector<const speaker*> customize_speakers() const { return speaker_list(); }
};

// A generator of one command.
std::unique_ptr<command_generator> single(basic_command c);

} // namespace zov::sister_lines
