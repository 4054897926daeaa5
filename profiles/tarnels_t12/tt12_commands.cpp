/*
 * Turns a mnemonic and a value into set commands for one unit or for a left/right pair, the
 * difference being an empty, "l" or "r" prefix. Callers that already know the pairing pass it as a
 * flag; add_single_or_pair instead lets the device's reply choose while the commands run. The
 * query builders write replies straight into the caller's variables, which must therefore outlive
 * the commands.
 */
#include "profiles/tarnels_t12/tt12_commands.h"

#include <fmt/format.h>

#include "core/speaker.h"
#include "device/commands/conditional_skip_x_command.h"
#include "device/commands/selection_parser.h"

namespace zov::tarnels_t12_detail {
namespace {

// The sweep level is always the device's own reference.
constexpr int sweep_level_db = 0;

basic_command unit_set(std::string_view prefix, std::string_view mnemonic, std::string_view value,
                       const std::string& description, std::optional<std::chrono::milliseconds> timeout) {
    return basic_command(command_mode::both, description, fmt::format("{}{}", prefix, mnemonic),
                         std::string(value), timeout);
}

std::unique_ptr<command> skip_check(std::string expected, command_generator* gen, unsigned count) {
    return std::make_unique<conditional_skip_x_command>(command_mode::both, "ex skip check command", "BTPAIR",
                                                        std::move(expected), gen, count);
}

} // namespace

std::vector<basic_command> unit_commands(bool pair, std::string_view mnemonic, std::string_view value,
                                         const std::string& description,
                                         std::optional<std::chrono::milliseconds> timeout) {
    if (!pair)
        return {unit_set("", mnemonic, value, description, timeout)};
    return {unit_set(left_prefix, mnemonic, value, description, timeout),
            unit_set(right_prefix, mnemonic, value, description, timeout)};
}

void add_unit_commands(basic_command_generator& gen, bool pair, std::string_view mnemonic,
                       std::string_view value, const std::string& description,
                       std::optional<std::chrono::milliseconds> timeout) {
    for (const basic_command& c : unit_commands(pair, mnemonic, value, description, timeout))
        gen.add(c);
}

// With prefix "l" a start adds lZOVCLS "0", then lZOVCRP "1"; a stop adds lZOVCRP "0", then
// lZOVCLS "0". The level is thus written before this call switches the sweep on, or after it has
// switched it off.
void add_unit_sweep(basic_command_generator& gen, std::string_view prefix, bool start) {
    const auto level = [&] {
        gen.add_set(command_mode::both, fmt::format("Setting calibration levle to {} dB", sweep_level_db),
                    fmt::format("{}ZOVCLS", prefix), fmt::format("{}", sweep_level_db));
    };
    const auto sweep = [&](const char* on) {
        gen.add_set(command_mode::both, "Starting/Stopping the ZOV sweep", fmt::format("{}ZOVCRP", prefix),
                    on);
    };
    if (start) {
        level();
        sweep("1");
    } else {
        sweep("0");
        level();
    }
}

void add_sweep_commands(basic_command_generator& gen, const speaker* who, bool pair) {
    if (!pair) {
        add_unit_sweep(gen, "", who != basic_speaker::none());
        return;
    }
    // Both units are stopped first, so that a sweep still running on one side cannot overlap the
    // new one. Left gives six commands: two to stop each unit and two to start the left one. For
    // None no start follows.
    add_unit_sweep(gen, left_prefix, false);
    add_unit_sweep(gen, right_prefix, false);
    if (who == basic_speaker::tarnel_t12_left())
        add_unit_sweep(gen, left_prefix, true);
    else if (who == basic_speaker::tarnel_t12_right())
        add_unit_sweep(gen, right_prefix, true);
}

std::unique_ptr<command> make_pairing_check(bool& paired) {
    return std::make_unique<parsed_query_command>(command_mode::both, "pairing check", "BTPAIR",
                                                  selection_parser(paired));
}

payload_parser_fn one_character_parser(char& target) {
    // The lambda keeps a reference, so target must still exist when the reply arrives. The size
    // test also keeps front() off an empty payload, and a refused payload leaves target as it was.
    return [&target](std::string_view payload) {
        if (payload.size() != 1)
            return false;
        target = payload.front();
        return true;
    };
}

std::unique_ptr<command> make_role_check(char& role) {
    return std::make_unique<parsed_query_command>(command_mode::both, "primary l/r check", "CHAN",
                                                  one_character_parser(role));
}

void add_single_or_pair(basic_pcommand_generator& gen, std::string_view mnemonic, std::string_view value,
                        const std::string& description) {
    // Each count must equal the number of commands that follow the check: one unprefixed, two
    // prefixed. On "1" the first check jumps over the plain command and the second does not match,
    // so both prefixed ones go out. On "0" the plain command is sent and the second check skips
    // the other two.
    gen.add(skip_check("1", &gen, 1));
    for (const basic_command& c : unit_commands(false, mnemonic, value, description))
        gen.add(std::make_unique<basic_command>(c));
    gen.add(skip_check("0", &gen, 2));
    for (const basic_command& c : unit_commands(true, mnemonic, value, description))
        gen.add(std::make_unique<basic_command>(c));
}

} // namespace zov::tarnels_t12_detail
