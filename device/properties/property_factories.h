#pragma once
// The standard properties the profiles build by name and mnemonic.

#include <memory>
#include <string>

#include "device/properties/basic_property_impl.h"

namespace zov {

using property_command_list = basic_property_impl::command_list;

// Boolean converter: "1"/"0".
std::unique_ptr<basic_property_impl> make_bool_property(std::string_view name, std::string mnemonic,
                                                        property_command_list pre_commands = {},
                                                        property_command_list post_commands = {});
// Integer converter.
std::unique_ptr<basic_property_impl> make_number_property(std::string_view name, std::string mnemonic,
                                                          property_command_list pre_commands = {},
                                                          property_command_list post_commands = {});
// Text converter.
std::unique_ptr<basic_property_impl> make_text_property(std::string_view name, std::string mnemonic,
                                                        property_command_list pre_commands = {},
                                                        property_command_list post_commands = {});
// Version converter; devices answer their firmware version to "IDS".
std::unique_ptr<basic_property_impl> make_version_property(std::string_view name,
                                                           std::string mnemonic = "IDS",
                                                           property_command_list pre_commands = {},
                                                           property_command_list post_commands = {});

namespace kgs_subs {

// "check_passcode" on "CPC": a reply of exactly one character, kept as text.
std::unique_ptr<basic_property_impl> make_check_passcode_property();

} // namespace kgs_subs

} // namespace zov
