#pragma once
// What the wireless products, the text-protocol subwoofers and the
// electrostatic speakers share: the measuring parameters they all use, the
// correction-validity property and the erase of the stored coefficients.

#include <memory>
#include <string_view>

#include "device/commands/command_generator.h"
#include "device/firmware/firmware_manager.h"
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

// A generator of one command.
std::unique_ptr<command_generator> single(basic_command c);

} // namespace zov::sister_lines
