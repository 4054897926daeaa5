/*
 * Builds commands for properties that send text and leave reading values to others. Both set_value
 * methods only fill a generator, which the caller must run before anything reaches the device.
 */
#include "device/properties/command_property.h"

#include "core/device_safe_text.h"
#include "core/named_logger.h"
#include "device/properties/basic_property_impl.h"

ZOV_DEFINE_LOGGER(command_property_log, "PROPERTY_COMMAND");

namespace zov {

command_property::command_property(std::string_view name, std::string mnemonic_)
    : mnemonic(std::move(mnemonic_)), property_name(name) {}

std::unique_ptr<command_generator> command_property::set_value(property_value v) {
    const std::string text =
        device_safe_text(property_value_to_string(v), basic_property_impl::max_value_bytes);
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(basic_command(send_only, command_mode::none, property_name, mnemonic + text));
    // The cache takes the value as given, not the cleaned or shortened text. The move comes last
    // because the text is made from v.
    cached = std::move(v);
    return gen;
}

query_property::query_property(std::string_view name, std::vector<std::string> command_texts,
                               std::string confirm)
    : commands(std::move(command_texts)), confirm_mnemonic(std::move(confirm)), property_name(name) {}

std::unique_ptr<command_generator> query_property::set_value(property_value) {
    auto gen = std::make_unique<basic_command_generator>();
    for (const auto& text : commands) {
        gen->add(basic_command(send_only, command_mode::none, property_name, text));
        // Each text gets its own confirmation: three texts produce six commands, send and query
        // alternating, so the sends are spaced by awaited replies.
        gen->add_query(command_mode::both, property_name, confirm_mnemonic);
    }
    ZOV_DEBUG(command_property_log, "'{}': {} queries", property_name, commands.size());
    return gen;
}

} // namespace zov
