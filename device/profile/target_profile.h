#pragma once
// A device profile: one supported device model described to the rest of the
// system. There is one constant profile object per model; the profile registry
// finds it by the model id a device reports.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/distance_units.h"
#include "core/measurement_position.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/target_profile_serializer.h"
#include "device/commands/command_generator.h"
#include "device/firmware/firmware_manager.h"
#include "device/firmware/self_update_firmware_manager.h"
#include "device/profile/auto_level_manager.h"
#include "device/profile/auto_phase_manager.h"
#include "device/profile/measurement_context.h"
#include "device/profile/measurement_settings.h"
#include "device/profile/pairing_manager.h"
#include "device/profile/quick_measurement_context.h"
#include "device/profile/upload_inputs.h"
#include "device/properties/target_property.h"

namespace zov {

// Profiles are immutable after construction: every operation is const and
// only builds new objects, so any thread may call it. Generators, contexts and
// managers returned by unique_ptr belong to the caller.
class target_profile : public target_profile_serializer {
public:
    // Name lookups of stored documents; an unknown name throws lookup_error.
    virtual const speaker_profile* lookup_speaker_profile(std::string_view name) const = 0;
    virtual const measurement_position* lookup_measurement_position(std::string_view name) const = 0;
    virtual const sampling_frequency* lookup_sampling_frequency(std::string_view name) const = 0;
    virtual const speaker_combination* lookup_speaker_combination(std::string_view name) const = 0;
    virtual const speaker* lookup_speaker(std::string_view name) const = 0;

    virtual std::string_view model_id() const = 0;
    virtual std::string_view model_name() const = 0;
    virtual int brand() const = 0;
    virtual std::string_view brand_name() const = 0;

    // A context of this profile's own type from what save_measurement_context
    // wrote; null for a profile that never measures.
    virtual std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const = 0;
    virtual nlohmann::json save_measurement_context(const measurement_context& context) const = 0;
    // Valid as long as the profile.
    virtual const zov::measurement_settings* measurement_settings() const = 0;
    // Commands that read the device's setup into the new, empty context.
    virtual std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const = 0;
    virtual std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const = 0;
    // Starts the sweep through one speaker (None stops it); no_wait skips the
    // wait after starting.
    virtual std::unique_ptr<command_generator> chirp_commands(const measurement_context& context,
                                                              const speaker* who, bool no_wait) const = 0;
    // A sweep for level calibration; most devices have none.
    virtual std::unique_ptr<command_generator> calibration_chirp_commands() const { return nullptr; }
    virtual std::unique_ptr<command_generator> power_on_commands() const = 0;
    virtual std::unique_ptr<command_generator> reserved_commands() const = 0;
    // Takes (enter) or releases exclusive control; prepare also readies the
    // device for measuring. The context is the work in progress, or null.
    virtual std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                                const measurement_context* context) const = 0;
    // Writes a calculated correction and its settings into the device.
    virtual std::unique_ptr<command_generator>
    upload_commands(std::string name, const measurement_context* context, const levels_per_profile& levels,
                    distance_units units, const distances_per_profile& distances,
                    const phase_filters_per_profile& phase_filters,
                    const target_customizations_map& customizations, const rate_filters_per_profile& filters,
                    const profile_enables_t& profile_enables, const profile_names_t& profile_names) const = 0;
    virtual std::unique_ptr<command_generator> erase_commands() const = 0;
    virtual std::vector<std::string_view> property_names() const = 0;
    // Null for a name the profile does not offer.
    virtual std::shared_ptr<target_property> lookup_property(std::string_view name) const = 0;
    // May hold null: the device cannot be updated from a file.
    virtual const std::unique_ptr<firmware_manager>& fw_manager() const = 0;
    virtual std::unique_ptr<self_update_firmware_manager> make_self_update_fw_manager() const {
        return nullptr;
    }
    virtual const std::unique_ptr<pairing_manager>& get_pairing_manager() const = 0;
    // Owned by the profile; null when the device has none.
    virtual auto_phase_manager* get_auto_phase_manager() const { return nullptr; }
    virtual std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const = 0;
    // Identity queries that only confirm the device still answers.
    virtual std::unique_ptr<command_generator> keep_alive_commands() const = 0;

protected:
    ~target_profile() = default;
};

} // namespace zov
