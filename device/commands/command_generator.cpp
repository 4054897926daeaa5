/*
 * Builds ordered command lists, one kind holding commands by value and the other owning them
 * through unique_ptr. The adders append at the end, so the order of the calls is the order of the
 * run. Apart from emplace_command, which returns the new command, they return the generator itself
 * so that calls can be chained.
 */
#include "device/commands/command_generator.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(command_generator_log, "command_generator");

namespace zov {

basic_command_generator& basic_command_generator::add(const basic_command& c) {
    commands.push_back(c);
    return *this;
}

basic_command_generator& basic_command_generator::add_parsed(std::string description, std::string mnemonic,
                                                             std::string value, reply_parser_fn parser) {
    commands.emplace_back(command_mode::both, std::move(description), std::move(mnemonic), std::move(value),
                          parser, std::nullopt);
    return *this;
}

basic_command_generator& basic_command_generator::add_set(command_mode mode, std::string description,
                                                          std::string mnemonic, std::string value) {
    commands.emplace_back(mode, std::move(description), std::move(mnemonic), std::move(value));
    return *this;
}

basic_command_generator& basic_command_generator::add_query(command_mode mode, std::string description,
                                                            std::string mnemonic) {
    commands.emplace_back(mode, std::move(description), std::move(mnemonic));
    return *this;
}

basic_command_generator& basic_command_generator::add_raw(command_mode mode, std::string description,
                                                          std::string text) {
    commands.emplace_back(send_only, mode, std::move(description), std::move(text));
    return *this;
}

void basic_command_generator::replace(unsigned at, const basic_command& c) {
    // A position equal to the size is already refused, since replace never appends: with 3
    // commands, 0 to 2 pass and 3 throws, before anything has changed.
    if (at >= commands.size()) {
        ZOV_ERROR(command_generator_log, "replace at {} of a generator of {} commands", at, commands.size());
        throw std::out_of_range("command generator position out of range");
    }
    commands[at] = c;
}

basic_pcommand_generator& basic_pcommand_generator::add(std::unique_ptr<command> c) {
    commands.push_back(std::move(c));
    return *this;
}

basic_command& basic_pcommand_generator::emplace_command(command_mode mode, std::string description,
                                                         std::string mnemonic, std::string value) {
    auto c =
        std::make_unique<basic_command>(mode, std::move(description), std::move(mnemonic), std::move(value));
    // The reference is taken before the move empties c. It stays valid when the vector grows,
    // because growth moves the pointers and not the commands they own, and it ends when the
    // generator drops the command.
    auto& ref = *c;
    commands.push_back(std::move(c));
    return ref;
}

} // namespace zov
