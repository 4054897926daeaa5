/*
 * Supplies the measuring defaults, ready-made commands and base context that several product lines
 * build on. single_profile_context does the common work of a one-profile context and asks the
 * derived class for its speakers through virtual calls, so a line adds little more than its
 * speaker list. The free functions return new objects that the caller owns and may extend.
 */
#include "profiles/sister_lines.h"

#include <string>

#include "device/profile/profile_functions.h"
#include "device/properties/basic_property_impl.h"
#include "device/properties/property_names.h"

namespace zov::sister_lines {

measurement_settings base_settings() {
    measurement_settings s = common_measurement_settings(0, 1.0, 0.0);
    s.max_filters = 10;
    s.speaker_profiles = {basic_speaker_profile::profile_1()};
    return s;
}

std::shared_ptr<target_property> make_zov_val_property() {
    return std::make_shared<readonly_property_impl>(
        base_basic_property_impl::bool_converter, basic_property_impl::command_list{},
        basic_property_impl::command_list{}, property_names::zov_val, "ZOVVAL");
}

// The prefix goes directly before the key, so "AB" gives "ABPRGS1". It is turned into a
// std::string first because a string_view cannot be joined to a literal with +.
basic_command erase_command(std::string_view prefix) {
    return basic_command(command_mode::both, "Erasing ZOV", std::string(prefix) + "PRGS1", "1");
}

// Unlike the stereo line's update preparation, this sends no power-on command before taking
// control.
firmware_manager::update_parts control_update_setup() {
    return {single(basic_command(command_mode::both, "Acquiring exclusive control...", "CTRL", "1")), nullptr,
            std::make_unique<base_firmware_update_context>()};
}

unsigned single_profile_context::number_of_positions(const speaker_profile*) const {
    return number_of_positions_;
}

dictionary<const speaker_profile*, std::vector<const speaker*>> single_profile_context::speakers() const {
    dictionary<const speaker_profile*, std::vector<const speaker*>> out;
    // The list comes from the derived class at each call, so nothing here has to be refreshed when
    // it changes.
    out.insert_or_assign(basic_speaker_profile::profile_1(), speaker_list());
    return out;
}

std::vector<measurement_info> single_profile_context::measurement_plan() const {
    return position_ordered_plan(*this);
}

measurement_context::customize_results single_profile_context::customize() {
    customize_results out;
    // Points at the member itself, so the context must outlive the use of the binding.
    basic_property<unsigned int> positions(&number_of_positions_);
    out.bindings.push_back(make_number_of_positions_binding(positions, true));
    // Takes the list for display, which a line may override without changing what speakers()
    // reports as measured.
    out.speakers = std::make_unique<speaker_list_property>(customize_speakers());
    return out;
}

// The argument is ignored, so the same name comes back for whatever profile is passed.
std::string single_profile_context::profile_name(const speaker_profile*) const {
    return "Measurement A";
}

std::unique_ptr<command_generator> single(basic_command c) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(std::move(c));
    return gen;
}

} // namespace zov::sister_lines
