#pragma once
// The command builders of the active speaker pair. One unit can play alone or
// two can form a left/right pair; the application talks to one of them (the
// connected unit) and reaches a unit of a pair by putting "l" or "r" in front
// of the mnemonic.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/commands/command.h"
#include "device/commands/command_generator.h"

namespace zov {

class speaker;

namespace tarnels_t12_detail {

inline constexpr std::string_view left_prefix = "l";
inline constexpr std::string_view right_prefix = "r";

// mnemonic + value as one set command to the connected unit (pair false), or
// as two, to the left and then the right unit (pair true). Mode both.
std::vector<basic_command> unit_commands(bool pair, std::string_view mnemonic, std::string_view value,
                                         const std::string& description,
                                         std::optional<std::chrono::milliseconds> timeout = std::nullopt);
void add_unit_commands(basic_command_generator& gen, bool pair, std::string_view mnemonic,
                       std::string_view value, const std::string& description,
                       std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// Starts (level, then sweep) or stops (sweep, then level) the sweep of one unit.
void add_unit_sweep(basic_command_generator& gen, std::string_view prefix, bool start);
// Single unit: starts the sweep, or stops it for the speaker None. Pair: stops
// both units, then starts the one of the Left or Right speaker.
void add_sweep_commands(basic_command_generator& gen, const speaker* who, bool pair);

// Query "BTPAIR", "pairing check": the payload as a hexadecimal number, nonzero
// meaning paired, into `paired`.
std::unique_ptr<command> make_pairing_check(bool& paired);
// Query "CHAN", "primary l/r check": a one-character payload into `role`.
std::unique_ptr<command> make_role_check(char& role);
// Stores a one-character payload; any other length is refused.
payload_parser_fn one_character_parser(char& target);

// The command for whichever set-up the unit reports: after a fresh "BTPAIR"
// query, a single unit ("0") gets mnemonic + value, a pair ("1") gets it with
// the "l" and then the "r" prefix. Any other reply skips nothing.
void add_single_or_pair(basic_pcommand_generator& gen, std::string_view mnemonic, std::string_view value,
                        const std::string& description);

} // namespace tarnels_t12_detail
} // namespace zov
