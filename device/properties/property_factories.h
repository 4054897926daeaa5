#pragma once
// The standard properties the profiles build by name and mnemonic.

#include <memory>
#include <string>
#include <vector>

#include "device/properties/basic_property_impl.h"
#include "device/properties/command_property.h"
#include "device/properties/formated_property_impl.h"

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

// A property whose set sends `texts` (several queries may share one text,
// separated by ";"), each answered through `mnemonic`; the replies reach the
// device's other properties. Nothing is read.
std::shared_ptr<query_property> make_query_property(std::string_view name, std::vector<std::string> texts,
                                                    std::string mnemonic);
// An integer selection the device counts from 1 and the property from 0 (inputs).
std::shared_ptr<ofsset_selection<int, 1>> make_offset_selection_property(std::string_view name,
                                                                         std::string mnemonic);
// A decimal property whose value is sent through `format` ("{:0.1f}").
std::shared_ptr<formated_basic_property_impl>
make_formatted_property(std::string_view name, std::string mnemonic, std::string format);

// "check_passcode" on "CPC": a reply of exactly one character, kept as text.
// The subwoofer profiles offer it as kgs_subs::make_check_passcode_property.
std::unique_ptr<basic_property_impl> make_check_passcode_property();

} // namespace zov
