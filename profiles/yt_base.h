#pragma once
// The device profile of the sister brand's wireless products: stereo speakers
// with an optional wired subwoofer, an amplifier, a link, three models of the
// other sister brand and a floor-standing speaker measured as one speaker.

#include <memory>
#include <optional>
#include <string>

#include "core/version_t.h"
#include "device/profile/base_target_profile.h"
#include "device/properties/target_property.h"

namespace zov {

class YtBase : public base_target_profile {
public:
    // Model id, display name and firmware file name are the same text.
    YtBase(bool floor_speaker, int brand, std::string model_text, uint32_t firmware_product,
           version_t offered_version);
    YtBase(bool floor_speaker, int brand, std::string model_id, std::string model_name,
           std::string firmware_file_name, uint32_t firmware_product, version_t offered_version);

    // A Subwoofer of the floor-standing model is its own speaker.
    const speaker* lookup_speaker(std::string_view name) const override;
    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // "SUB" and "LSR" fill the context; the floor-standing model asks nothing.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> control_commands(bool enter, bool prepare,
                                                        const measurement_context* context) const override;
    std::unique_ptr<command_generator> upload_commands(std::string name, const measurement_context* context,
                                                       const levels_per_profile& levels, distance_units units,
                                                       const distances_per_profile& distances,
                                                       const phase_filters_per_profile& phase_filters,
                                                       const target_customizations_map& customizations,
                                                       const rate_filters_per_profile& filters,
                                                       const profile_enables_t& profile_enables,
                                                       const profile_names_t& profile_names) const override;
    std::unique_ptr<command_generator> erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    bool floor_speaker() const { return floor_speaker_; }

private:
    bool floor_speaker_;
    zov::measurement_settings settings_;
};

// The correction switch "zov_eq" on "ZOVEN"; the device may answer "ZOV0"/"ZOV1".
class zoven_target_property_boolean : public target_property {
public:
    class check_cur_value;
    class set_cur_value;

    zoven_target_property_boolean();

    std::unique_ptr<command_generator> check_value() override;
    // Requires a bool (else std::bad_variant_access).
    std::unique_ptr<command_generator> set_value(property_value value) override;
    const property_value& value() override { return value_; }
    std::string_view name() override;

private:
    property_value value_;
};

namespace yt {

// "ZOVCRP" with the speaker's channel ("0" stops); nothing for a speaker the line does not play.
std::optional<basic_command> sweep_command(const speaker* who, bool floor_speaker);
// The sweep command alone, or null.
std::unique_ptr<command_generator> sweep_commands(const speaker* who, bool floor_speaker);

} // namespace yt

// The registered models.
namespace yt_models {
extern const YtBase dv_air_s1;
extern const YtBase dv_air_s2;
extern const YtBase dv_air_amp;
extern const YtBase dv_air_link;
extern const YtBase wv_air_s1;
extern const YtBase wv_air_s2;
extern const YtBase wv_air_amp;
extern const YtBase dv_air_floor;
} // namespace yt_models

} // namespace zov
