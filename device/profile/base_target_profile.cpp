/*
 * Supplies the default behaviour of a device profile: it stores the identity texts, owns the two
 * optional managers, and answers lookups from the shared speaker model. The shorter constructors
 * feed the longest one, so the members are set up in one place. A derived profile overrides the
 * answers that differ for its device.
 */
#include "device/profile/base_target_profile.h"

#include "core/brand.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(base_target_profile_log, "TARGET_PROFILE");

namespace zov {

base_target_profile::base_target_profile(int brand, std::string model_id, std::string model_name)
    : base_target_profile(nullptr, nullptr, brand, std::move(model_id), std::move(model_name)) {}

// Leaves the pairing manager null, so callers of get_pairing_manager() have to test the pointer
// before using it.
base_target_profile::base_target_profile(std::unique_ptr<firmware_manager> fw, int brand,
                                         std::string model_id, std::string model_name)
    : base_target_profile(std::move(fw), nullptr, brand, std::move(model_id), std::move(model_name)) {}

// The pointers and texts are moved into the members, so code added to the body has to read the
// members and not the emptied parameters.
base_target_profile::base_target_profile(std::unique_ptr<firmware_manager> fw,
                                         std::unique_ptr<pairing_manager> pairing, int brand,
                                         std::string model_id, std::string model_name)
    : firmware_manager_(std::move(fw)), pairing_manager_(std::move(pairing)), brand_(brand),
      model_id_(std::move(model_id)), model_name_(std::move(model_name)), brand_name_(brand_name_of(brand)) {
    // Profiles are static objects: nothing here may log, since logging is not set up yet.
}

// Members go in reverse order: the texts, then the pairing manager, then the
// firmware manager.
base_target_profile::~base_target_profile() = default;

// This lookup and the four after it use no state of the profile, so profiles that don't override
// them share the same names and objects.
const speaker_profile* base_target_profile::lookup_speaker_profile(std::string_view name) const {
    return basic_speaker_profile::lookup(name);
}

const measurement_position* base_target_profile::lookup_measurement_position(std::string_view name) const {
    return basic_measurement_position::lookup(name);
}

const sampling_frequency* base_target_profile::lookup_sampling_frequency(std::string_view name) const {
    return basic_sampling_frequency::lookup(name);
}

const speaker_combination* base_target_profile::lookup_speaker_combination(std::string_view name) const {
    return basic_speaker_combination::lookup(name);
}

const speaker* base_target_profile::lookup_speaker(std::string_view name) const {
    return basic_speaker::lookup(name);
}

// Null means that the device has no sweep level to manage, so the caller has to check before
// asking for commands.
std::unique_ptr<auto_level_manager>
base_target_profile::make_auto_level_manager(const measurement_context&) const {
    return nullptr;
}

// Returns an empty generator and not null, so a caller can run the result without a special case.
std::unique_ptr<command_generator> base_target_profile::keep_alive_commands() const {
    ZOV_DEBUG(base_target_profile_log, "'{}' has no identity queries", model_id_);
    return std::make_unique<basic_command_generator>();
}

} // namespace zov
