/*
 * Builds the commands that several product lines have in common, either as single commands or as
 * additions to a generator the caller passes in. The correction checks take their parser from the
 * caller, while the phase, polarity and count queries bring their own, which reads the payload,
 * checks its range and only then writes to the caller's optional. Those parsers hold references,
 * so the optionals must outlive the run of the generator and not just the call that adds the
 * query.
 */
#include "device/commands/shared_commands.h"

#include <string>

#include "core/named_logger.h"
#include "device/commands/selection_parser.h"

ZOV_DEFINE_LOGGER(shared_commands_log, "SHARED_COMMANDS");

namespace zov {

std::unique_ptr<parsed_query_command> make_reference_level_check(payload_parser_fn parser,
                                                                 command_mode mode) {
    return std::make_unique<parsed_query_command>(mode, "reference level check", "ZOVCLS", std::move(parser));
}

std::unique_ptr<parsed_query_command> make_zov_valid_check(payload_parser_fn parser, command_mode mode) {
    return std::make_unique<parsed_query_command>(mode, "zov valid check", "ZOVVAL", std::move(parser));
}

basic_command power_on_command(command_mode mode, std::chrono::seconds timeout) {
    // The conversion from whole seconds is exact: a time-out of 5 s becomes 5000 ms.
    return basic_command(mode, "power on", "Z1POW", "1",
                         std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
}

std::unique_ptr<basic_command> make_power_on_command(command_mode mode, std::chrono::seconds timeout) {
    // The owned form copies the by-value one, so that text and time-out are defined in one place
    // for both kinds of generator.
    return std::make_unique<basic_command>(power_on_command(mode, timeout));
}

std::unique_ptr<command_generator> make_power_on_commands(command_mode mode, std::chrono::seconds timeout) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_power_on(mode, timeout);
    return gen;
}

basic_command_generator& basic_command_generator::add_power_on(command_mode mode,
                                                               std::chrono::seconds timeout) {
    return add(power_on_command(mode, timeout));
}

basic_pcommand_generator& basic_pcommand_generator::add_zov_valid_check(payload_parser_fn parser,
                                                                        command_mode mode) {
    return add(make_zov_valid_check(std::move(parser), mode));
}

void add_chirp_commands(basic_command_generator& gen, bool stop, std::string_view prefix) {
    // The flag is the reverse of the one in add_zov_mode_commands: true sends "0" here and "1"
    // there.
    gen.add_set(command_mode::both, stop ? "Stopping the ZOV sweep" : "Starting the ZOV sweep",
                std::string(prefix) + "ZOVCRP", stop ? "0" : "1");
}

void add_zov_mode_commands(basic_command_generator& gen, bool enter, std::string_view prefix) {
    // The command is built in full because add_set takes no parser, and this one needs
    // prefix_parser instead of the echo parser.
    gen.add(basic_command(command_mode::both, enter ? "Entering ZOV mode" : "Exiting ZOV mode",
                          std::string(prefix) + "ZOVREQ", enter ? "1" : "0", prefix_parser, std::nullopt));
}

void add_phase_query(basic_pcommand_generator& gen, std::string mnemonic, std::optional<double>& phase) {
    gen.add(std::make_unique<parsed_query_command>(command_mode::getter, "Reading the phase",
                                                   std::move(mnemonic), [&phase](std::string_view p) {
                                                       const auto value = payload_reader<double>{}(p);
                                                       // The range is tested as a negated "inside" check so
                                                       // that a NaN, for which both comparisons are false,
                                                       // is refused too. Both ends are allowed: 180 passes
                                                       // and 180.5 fails. An empty payload reads as 0 and
                                                       // therefore passes.
                                                       if (!value || !(*value >= 0.0 && *value <= 180.0))
                                                           return false;
                                                       phase = *value;
                                                       return true;
                                                   }));
}

void add_polarity_query(basic_pcommand_generator& gen, std::string mnemonic, std::optional<bool>& inverted) {
    gen.add(std::make_unique<parsed_query_command>(command_mode::getter, "Reading the polarity",
                                                   std::move(mnemonic), [&inverted](std::string_view p) {
                                                       const auto value = payload_reader<int>{}(p);
                                                       // Read as an int because the bool reader takes any
                                                       // nonzero number as true; a payload of "2" has to
                                                       // fail here and not count as inverted.
                                                       if (!value || (*value != 0 && *value != 1))
                                                           return false;
                                                       // Written only after the check, so a refused reply
                                                       // leaves the optional as it was, empty if nothing
                                                       // was read before.
                                                       inverted = *value == 1;
                                                       return true;
                                                   }));
}

void add_count_query(basic_pcommand_generator& gen, const char* description, std::string mnemonic,
                     std::optional<unsigned>& value) {
    gen.add(std::make_unique<parsed_query_command>(command_mode::getter, description, std::move(mnemonic),
                                                   [&value](std::string_view p) {
                                                       const auto read = payload_reader<int>{}(p);
                                                       // The sign has to be tested before the cast: with a
                                                       // 32-bit unsigned, -1 would turn into 4294967295 and
                                                       // look like a valid count.
                                                       if (!read || *read < 0)
                                                           return false;
                                                       value = static_cast<unsigned>(*read);
                                                       return true;
                                                   }));
}

} // namespace zov
