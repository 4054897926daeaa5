#pragma once
// The device profile of the multi-zone amplifiers (four or eight stereo zones,
// each corrected on its own). A measurement serves one zone at a time: every
// command that touches a zone carries its number, and the zone's left, right
// and subwoofer outputs are measured as Left, Right and Subwoofer of Profile 1.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/brand.h"
#include "device/profile/base_target_profile.h"

namespace zov {

namespace dwk_internal {

using speaker_code_table = std::vector<std::pair<const speaker*, uint32_t>>;

// Sweep bits of the quick and phase sweeps: Left and Speaker 1, Right 2,
// Subwoofer 4, None 0.
const speaker_code_table& speaker_sweep_bits();
// Channel digits of the level commands: Left 3, Right 2, Subwoofer 0.
const speaker_code_table& speaker_level_channels();

} // namespace dwk_internal

class dwk : public base_target_profile {
public:
    dwk(BRAND brand, std::string model_id, std::string model_name, bool eight_zones);
    ~dwk() override;

    std::unique_ptr<measurement_context>
    load_measurement_context(const nlohmann::json& stored) const override;
    nlohmann::json save_measurement_context(const measurement_context& context) const override;
    const zov::measurement_settings* measurement_settings() const override { return &settings_; }
    // The zone queries and the new context they fill.
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<measurement_context>>
    pre_measurement_commands() const override;
    std::pair<std::unique_ptr<command_generator>, std::unique_ptr<quick_measurement_context>>
    pre_quick_measurement_commands() const override;
    // The sweep of Left, Right or Subwoofer (None stops) in the measured zone;
    // null for any other speaker.
    std::unique_ptr<command_generator> chirp_commands(const measurement_context& context, const speaker* who,
                                                      bool no_wait) const override;
    std::unique_ptr<command_generator> power_on_commands() const override { return nullptr; }
    std::unique_ptr<command_generator> reserved_commands() const override { return nullptr; }
    // Exclusive control of the measured zone, or of zone 0 without a context.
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
    // Erases the correction of every zone.
    std::unique_ptr<command_generator> erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;
    // The line's one phase manager.
    auto_phase_manager* get_auto_phase_manager() const override;
    std::unique_ptr<auto_level_manager>
    make_auto_level_manager(const measurement_context& context) const override;
    // "IDS" ("poke").
    std::unique_ptr<command_generator> keep_alive_commands() const override;

    bool eight_zones() const { return eight_zones_; }
    unsigned zone_count() const { return eight_zones_ ? 8 : 4; }

private:
    bool eight_zones_;
    zov::measurement_settings settings_;
};

// The measurement settings every model of the line shares.
measurement_settings make_dwk_measurement_settings();

// The registered model objects.
namespace dwk_models {
extern const dwk dwk_440; // CORVITH, four zones
extern const dwk dwk_880; // CORVITH, eight zones
extern const dwk jrb_440; // VELTRANE, four zones
extern const dwk jrb_880; // VELTRANE, eight zones
} // namespace dwk_models

} // namespace zov
