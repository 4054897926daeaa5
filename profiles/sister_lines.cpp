#include "profiles/sister_lines.h"

#include <string>

#include "device/properties/basic_property_impl.h"
#include "device/properties/property_names.h"

namespace zov::sister_lines {

measurement_settings base_settings() {
    measurement_settings s;
    s.sweep_length = 65536;
    s.sample_rate = 48000;
    s.sweep_start_hz = 12.451171875;
    s.sweep_end_hz = 23121.826171875;
    s.level_mode = 0;
    s.level_span_db = 24.0;
    s.offset_span_db = 6.0;
    s.reference_level_db = 75.0;
    s.level_steps_per_db = 1.0;
    s.correction_min_hz = 15.0;
    s.max_filters = 10;
    s.speaker_profiles = {basic_speaker_profile::profile_1()};
    return s;
}

std::shared_ptr<target_property> make_zov_val_property() {
    return std::make_shared<readonly_property_impl>(
        base_basic_property_impl::bool_converter, basic_property_impl::command_list{},
        basic_property_impl::command_list{}, property_names::zov_val, "ZOVVAL");
}

basic_command erase_command(std::string_view prefix) {
    return basic_command(command_mode::both, "Erasing ZOV", std::string(prefix) + "PRGS1", "1");
}

firmware_manager::update_parts control_update_setup() {
    return {single(basic_command(command_mode::both, "Acquiring exclusive control...", "CTRL", "1")), nullptr,
            std::make_unique<base_firmware_update_context>()};
}

std::unique_ptr<command_generator> single(basic_command c) {
    auto gen = std::make_unique<basic_command_generator>();
    gen->add(std::move(c));
    return gen;
}

} // namespace zov::sister_lines
