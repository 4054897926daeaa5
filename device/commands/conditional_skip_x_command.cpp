/*
 * Sends a query and, on the expected answer, advances the running generator so that the commands
 * after it are not handed out.
 */
#include "device/commands/conditional_skip_x_command.h"

namespace zov {

conditional_skip_x_command::conditional_skip_x_command(command_mode mode, std::string description,
                                                       std::string mnemonic, std::string expected_payload,
                                                       command_generator* containing, unsigned count)
    : basic_command(mode, std::move(description), std::move(mnemonic)), expected(std::move(expected_payload)),
      generator(containing), skip_count(count) {}

command::VGR conditional_skip_x_command::verify_getter(std::string_view reply) {
    const VGR result = basic_command::verify_getter(reply);
    if (result != VGR::done)
        return result;
    // The generator already stands past this command: as the first of 4 with skip_count 2, it
    // moves the position from 1 to 3, and only the last command still runs.
    if (last_reply == expected && generator)
        for (unsigned i = 0; i < skip_count && generator->has_next(); ++i)
            generator->next();
    return VGR::done;
}

} // namespace zov
