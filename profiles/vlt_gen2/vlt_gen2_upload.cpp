#include <stdexcept>

#include "profiles/vlt_gen2/vlt_gen2_base.h"

namespace zov {

// The coefficient upload, the erase and the device properties of this line
// are not built yet: they fail plainly rather than send anything.

std::unique_ptr<command_generator>
vlt_gen2_base::upload_commands(std::string, const measurement_context*, const levels_per_profile&,
                               distance_units, const distances_per_profile&, const phase_filters_per_profile&,
                               const target_customizations_map&, const rate_filters_per_profile&,
                               const profile_enables_t&, const profile_names_t&) const {
    throw std::runtime_error("upload not available");
}

std::unique_ptr<command_generator> vlt_gen2_base::erase_commands() const {
    throw std::runtime_error("erase not available");
}

std::vector<std::string_view> vlt_gen2_base::property_names() const {
    return {};
}

std::shared_ptr<target_property> vlt_gen2_base::lookup_property(std::string_view) const {
    return nullptr;
}

} // namespace zov
