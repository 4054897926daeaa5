#pragma once
// Commands that several product lines share: power on, the correction state
// queries, the measurement sweep and the measurement mode.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"

namespace zov {

// Query "ZOVCLS", "reference level check", with the caller's payload parser.
std::unique_ptr<parsed_query_command> make_reference_level_check(payload_parser_fn parser,
                                                                 command_mode mode = command_mode::both);

// Query "ZOVVAL", "zov valid check".
std::unique_ptr<parsed_query_command> make_zov_valid_check(payload_parser_fn parser,
                                                           command_mode mode = command_mode::both);

// "Z1POW1;", "power on", echo-verified, time-out seconds * 1000 ms.
std::unique_ptr<basic_command> make_power_on_command(command_mode mode, std::chrono::seconds timeout);
basic_command power_on_command(command_mode mode, std::chrono::seconds timeout);
// A generator of that power-on command alone.
std::unique_ptr<command_generator> make_power_on_commands(command_mode mode, std::chrono::seconds timeout);

// prefix + "ZOVCRP" with "1" ("Starting the ZOV sweep") or, with stop, "0"
// ("Stopping the ZOV sweep"); mode both, echo-verified.
void add_chirp_commands(basic_command_generator& gen, bool stop, std::string_view prefix);

// prefix + "ZOVREQ" with "1" ("Entering ZOV mode") or "0" ("Exiting ZOV mode");
// mode both, confirmed by any prefix of the set text.
void add_zov_mode_commands(basic_command_generator& gen, bool enter, std::string_view prefix);

// A query of a phase (0 to 180 degrees) into `phase`, and one of a polarity (0 normal, 1 inverted)
// into `inverted`, which must stay valid until they have run. A reply that is no such number fails it.
void add_phase_query(basic_pcommand_generator& gen, std::string mnemonic, std::optional<double>& phase);
void add_polarity_query(basic_pcommand_generator& gen, std::string mnemonic, std::optional<bool>& inverted);
// A query of a whole number of at least 0 into `value`, as add_phase_query.
void add_count_query(basic_pcommand_generator& gen, const char* description, std::string mnemonic,
                     std::optional<unsigned>& value);

} // namespace zov
