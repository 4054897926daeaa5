/*
 * Builds property objects by pairing a name and a mnemonic with the converter that turns a device
 * reply into a stored value. The bool, number, text and version factories differ only in that
 * converter and share make_property, which puts the arguments in the order the constructor
 * expects; the passcode check takes the same path with a converter of its own. The query, offset
 * and formatted factories build other classes and return them shared. The last two of these pass
 * empty command lists, so their callers cannot attach pre or post commands.
 */
#include "device/properties/property_factories.h"

#include "core/named_logger.h"
#include "device/properties/property_names.h"

ZOV_DEFINE_LOGGER(property_factories_log, "PROPERTY_FACTORY");

namespace zov {

namespace {

// Both command lists have the same type, so exchanging pre and post here would still compile. The
// lists and the mnemonic arrive by value and are moved on, so a caller's own copies stay intact
// unless it moves them in.
std::unique_ptr<basic_property_impl> make_property(const base_basic_property_impl::converter_fn& converter,
                                                   std::string_view name, std::string mnemonic,
                                                   property_command_list pre, property_command_list post) {
    return std::make_unique<basic_property_impl>(converter, std::move(pre), std::move(post), name,
                                                 std::move(mnemonic));
}

} // namespace

std::unique_ptr<basic_property_impl> make_bool_property(std::string_view name, std::string mnemonic,
                                                        property_command_list pre,
                                                        property_command_list post) {
    return make_property(base_basic_property_impl::bool_converter, name, std::move(mnemonic), std::move(pre),
                         std::move(post));
}

std::unique_ptr<basic_property_impl> make_number_property(std::string_view name, std::string mnemonic,
                                                          property_command_list pre,
                                                          property_command_list post) {
    return make_property(base_basic_property_impl::int_converter, name, std::move(mnemonic), std::move(pre),
                         std::move(post));
}

std::unique_ptr<basic_property_impl> make_text_property(std::string_view name, std::string mnemonic,
                                                        property_command_list pre,
                                                        property_command_list post) {
    return make_property(base_basic_property_impl::text_converter, name, std::move(mnemonic), std::move(pre),
                         std::move(post));
}

std::unique_ptr<basic_property_impl> make_version_property(std::string_view name, std::string mnemonic,
                                                           property_command_list pre,
                                                           property_command_list post) {
    return make_property(base_basic_property_impl::version_converter, name, std::move(mnemonic),
                         std::move(pre), std::move(post));
}

std::shared_ptr<query_property> make_query_property(std::string_view name, std::vector<std::string> texts,
                                                    std::string mnemonic) {
    return std::make_shared<query_property>(name, std::move(texts), std::move(mnemonic));
}

// With the offset of 1, a device reply of 3 stands for the property value 2, and setting 0 sends
// 1.
std::shared_ptr<ofsset_selection<int, 1>> make_offset_selection_property(std::string_view name,
                                                                         std::string mnemonic) {
    return std::make_shared<ofsset_selection<int, 1>>(base_basic_property_impl::int_converter,
                                                      property_command_list{}, property_command_list{}, name,
                                                      std::move(mnemonic));
}

// Replies are converted as doubles, while `format` shapes the text that is sent: with "{:0.1f}"
// the value 3 goes out as 3.0.
std::shared_ptr<formated_basic_property_impl>
make_formatted_property(std::string_view name, std::string mnemonic, std::string format) {
    return std::make_shared<formated_basic_property_impl>(base_basic_property_impl::double_converter,
                                                          property_command_list{}, property_command_list{},
                                                          name, std::move(mnemonic), std::move(format));
}

std::unique_ptr<basic_property_impl> make_check_passcode_property() {
    return make_property(
        [](base_basic_property_impl& self, std::string_view, std::string_view payload) {
            // The length is tested before anything is stored, so an empty reply or a longer one
            // such as "10" is refused without touching the stored value.
            if (payload.size() != 1) {
                return false;
            }
            // The payload is a view, so its text is copied into an owning string before it is
            // kept.
            self.store_value(property_value{std::string(payload)});
            return true;
        },
        property_names::check_passcode, "CPC", {}, {});
}

} // namespace zov
