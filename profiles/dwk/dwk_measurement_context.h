#pragma once
// The measurement context of the multi-zone amplifiers: the zones the device
// reported, which of them is measured, at how many positions and, for a zone
// fed by a mono source, which of its channels. Filled by the zone queries,
// edited through the settings (zone, positions, channels), stored in the
// document as JSON.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/profile/measurement_context.h"
#include "profiles/dwk/dwk_zones.h"

namespace zov::dwk_internal {

// The crossover choices of every combination of the line.
const crossover_options& dwk_crossover_options();

// The speakers measured in a zone with the given choice of channels: Left,
// Right, then the subwoofer when the zone has one.
std::vector<const speaker*> measured_speakers(const zone_info& zone, user_measured_mode_t mode);

class measurement_context_implementation
    : public measurement_context_customization::basic_measurement_context {
public:
    // Fresh zones numbered from 0: 8 of them, or 4.
    explicit measurement_context_implementation(bool eight_zones);
    measurement_context_implementation(const measurement_context_implementation&) = default;

    // What to_json wrote, checked against the profile's variant. Throws
    // std::invalid_argument for the six refusals of a stored context and the
    // JSON library's errors for a missing key or a wrong type.
    static std::unique_ptr<measurement_context_implementation> from_json(const nlohmann::json& stored,
                                                                         bool profile_eight_zones);
    nlohmann::json to_json() const;

    std::unique_ptr<measurement_context> clone() const override;
    double chirp_level_offset() const override { return measured_zone().chirp_level_offset; }
    void set_chirp_level_offset(double offset_db) override { measured_zone().chirp_level_offset = offset_db; }
    unsigned number_of_positions(const speaker_profile*) const override { return position_count; }
    const crossover_options* speaker_info(const speaker_profile*, const speaker_combination*) const override {
        return &dwk_crossover_options();
    }
    dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const override;
    std::vector<measurement_info> measurement_plan() const override;
    // Left 22, Right 23, Subwoofer 2, else 0.
    int speaker_code(const speaker* who, const speaker_profile* profile) const override;
    bool equals(const measurement_context& other) const override;
    // Drops the zones a bridged neighbour hides (for good) and returns
    // "Zone", "Number of positions" and "Measure".
    customize_results customize() override;
    // "<NOTR>" and the measured zone's name.
    std::string profile_name(const speaker_profile* profile) const override;

    // The zone being measured; std::out_of_range when the index is outside the list.
    const zone_info& measured_zone() const { return zones.at(measured_zone_index); }
    zone_info& measured_zone() { return zones.at(measured_zone_index); }
    std::vector<const speaker*> measured_speakers() const;

    bool eight_zones;
    std::vector<zone_info> zones;
    unsigned measured_zone_index = 0; // a position in `zones`
    unsigned position_count = 5;      // stored as "number_of_positions"
    user_measured_mode_t user_measured_mode = user_measured_mode_t::left_and_right;
};

// The measured zone of a context of the line; std::invalid_argument for
// another line's context, std::out_of_range for an index outside the list.
const zone_info& measured_zone_of(const measurement_context* context);

} // namespace zov::dwk_internal
