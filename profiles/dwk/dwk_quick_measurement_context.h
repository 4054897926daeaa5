#pragma once
// The quick measurement of the multi-zone amplifiers: every zone that can be
// measured is offered as a speaker profile of its own, named after the zone,
// and each command goes to that zone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/profile/quick_measurement_context.h"
#include "profiles/dwk/dwk_zones.h"

namespace zov::dwk_internal {

// A zone shown where the quick measurement expects a speaker profile.
class dwk_zone_prentending_to_be_a_speaker_profile : public speaker_profile {
public:
    explicit dwk_zone_prentending_to_be_a_speaker_profile(std::string zone_name)
        : name_(std::move(zone_name)) {}
    std::string_view name() const override { return name_; }

private:
    std::string name_;
};

// "Z{n}ZOVCRP" with the sweep bits in hexadecimal; the stop (bits 0) is
// followed by "IDS", whose reply is accepted two seconds later, once the tone
// has died away.
std::unique_ptr<basic_pcommand_generator> measure_impl(unsigned zone_number, uint32_t bits,
                                                       std::string_view speaker_name);

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool eight_zones);
    quick_measurement_context_implementation(const quick_measurement_context_implementation&) = delete;
    quick_measurement_context_implementation&
    operator=(const quick_measurement_context_implementation&) = delete;

    // The zone queries of every zone, "Z{n}ZOVVAL" after each, then "IDS"
    // ("Validating zones"), whose reply builds the zone profiles. They write
    // into this object, which must stay where it is until they have run.
    std::unique_ptr<command_generator> build_queries();

    // Empty until the queries have run.
    std::vector<const speaker_profile*> speaker_profiles() const override;
    bool profile_flag(const speaker_profile* profile) const override { return zone_of(profile).zov_valid; }
    double chirp_level_offset(const speaker_profile* profile, const speaker*) const override {
        return zone_of(profile).chirp_level_offset;
    }
    // [Speaker] for a bridged mono zone, else [Left, Right]; then the subwoofer.
    std::vector<const speaker*> speakers(const speaker_profile* profile) const override;
    std::unique_ptr<command_generator> chirp_commands(bool apply_processing, const speaker_profile* profile,
                                                      const speaker* who) override;
    // Power, exclusive control and the correction on (or off without processing).
    std::unique_ptr<command_generator> enter_commands(bool apply_processing,
                                                      const speaker_profile* profile) override;
    // Stops the sweep, waits for the tone to end and releases control.
    std::unique_ptr<command_generator> exit_commands(bool apply_processing,
                                                     const speaker_profile* profile) override;

    // The record of a zone profile; the first record for any other profile.
    const quick_zone_info& zone_of(const speaker_profile* profile) const;
    // Drops the hidden zones and names one profile after each zone left.
    void validate_zones();

    bool eight_zones;
    std::vector<quick_zone_info> zones;
    std::vector<std::unique_ptr<dwk_zone_prentending_to_be_a_speaker_profile>> zone_profiles;
};

} // namespace zov::dwk_internal
