/*
 * Sets and queries the device's sweep level through "Z1ZOVCLO", and lets the profile create the
 * manager that does so. Both manager methods take the caller's level by reference: setting may
 * raise it to the lowest accepted offset at once, while the query overwrites it only when a
 * readable reply arrives.
 */
#include <fmt/format.h>

#include "device/commands/selection_parser.h"
#include "profiles/vlt_gen3/vlt_gen3_auto_level_manager.h"
#include "profiles/vlt_gen3/vlt_gen3_base.h"
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov::gen3_priv {
namespace {

// The full-size models' sweep level sits this far below the measurement's offset.
constexpr double device_level_shift_db = 31.5;
// The lowest offset the full-size models accept.
constexpr double lowest_full_model_offset_db = -18.5;
// Replies above this are not a level the measurement can use; it starts again from -6 dB.
constexpr double highest_usable_reply_db = -10.0;
constexpr double restart_offset_db = -6.0;

} // namespace

double gen3_chirp_level_from_device(double device_value) {
    return device_value > highest_usable_reply_db ? restart_offset_db : device_value - device_level_shift_db;
}

std::unique_ptr<command_generator> vlt_gen3_auto_level_manager::update_chirp_level_offset(double& level) {
    double device_value = level;
    // Compact models are sent the level as it is, with neither the limit nor the shift.
    if (!gen3_is_compact_model(model_type)) {
        // The raised value goes back to the caller too, so its offset matches what is sent: -25
        // becomes -18.5 and goes out as "-50.0", while -6 is kept and goes out as "-37.5".
        if (level < lowest_full_model_offset_db)
            level = lowest_full_model_offset_db;
        device_value = level - device_level_shift_db;
    }
    auto gen = std::make_unique<basic_command_generator>();
    gen->add_set(command_mode::both, "Setting chirp level", "Z1ZOVCLO", fmt::format("{:.1f}", device_value));
    return gen;
}

std::unique_ptr<command_generator> vlt_gen3_auto_level_manager::chirp_level_check_commands(double& level) {
    auto gen = std::make_unique<basic_pcommand_generator>();
    // The reply is read after this method has returned, so level must live until the query has
    // run. An unreadable reply leaves it unchanged and makes the parser report failure.
    gen->add(std::make_unique<parsed_query_command>(command_mode::both, "chirp level check", "Z1ZOVCLO",
                                                    [&level](std::string_view payload) {
                                                        const auto value = payload_reader<double>{}(payload);
                                                        if (!value)
                                                            return false;
                                                        level = gen3_chirp_level_from_device(*value);
                                                        return true;
                                                    }));
    return gen;
}

} // namespace zov::gen3_priv

namespace zov {

std::unique_ptr<auto_level_manager> vlt_gen3_base::make_auto_level_manager(const measurement_context&) const {
    return std::make_unique<gen3_priv::vlt_gen3_auto_level_manager>(model_type_);
}

} // namespace zov
