/*
 * Lists one version query per unit, records what each unit reports and, on the last unit's reply,
 * keeps the lowest version as the property's value.
 */
#include "device/properties/synced_version_t_property_impl.h"

#include <algorithm>
#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(synced_version_t_property_impl_log, "PROPERTY_SYNCED_VERSION");

namespace zov {

// `versions` is sized from the member `mnemonics`, because the parameter has already been moved
// from. This relies on `mnemonics` being declared before `versions` in the class.
synced_version_t_property_impl::synced_version_t_property_impl(std::string_view name,
                                                               std::vector<std::string> unit_mnemonics)
    : base_basic_property_impl(name, property_value{version_t{}}), mnemonics(std::move(unit_mnemonics)),
      versions(mnemonics.size()) {
    if (mnemonics.empty()) {
        throw std::invalid_argument("a synced version needs at least one unit");
    }
}

void synced_version_t_property_impl::store_value(property_value v) {
    working = std::get<version_t>(v);
    cached = working;
}

std::unique_ptr<command_generator> synced_version_t_property_impl::check_value() {
    std::vector<std::shared_ptr<command>> commands;
    for (size_t unit = 0; unit < mnemonics.size(); ++unit) {
        commands.push_back(std::make_shared<parsed_query_command>(
            command_mode::both, "check state", mnemonics[unit], [this, unit](std::string_view payload) {
                if (!convert(version_converter, {}, payload)) {
                    return false;
                }
                // `working` is written by store_value, so the converter has to store through it
                // for this slot to receive the version just read.
                versions[unit] = working;
                // The commands are listed in unit order, so the last unit's reply triggers the
                // minimum: 1.4.0 and 1.3.2 give 1.3.2.
                if (unit + 1 == versions.size()) {
                    store_value(property_value{*std::min_element(versions.begin(), versions.end())});
                    ZOV_INFO(synced_version_t_property_impl_log, "'{}': oldest unit firmware {}",
                             property_name, working.to_string());
                }
                return true;
            }));
    }
    return std::make_unique<ref_command_generator>(std::move(commands));
}

} // namespace zov
