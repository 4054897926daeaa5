#pragma once
// One device's configuration for a full measurement: the speaker profiles and
// speakers measured, at how many positions, the sweep level offset, the
// crossover choices and distance settings, and the settings controls it offers.
// Each product line implements it; the device profile creates, stores and
// reloads it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/basic_property.h"
#include "core/dictionary.h"
#include "core/measurement_info.h"
#include "core/region_of_room.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/type_erased_binding.h"

namespace zov {

// The crossover frequencies offered for one speaker combination.
struct crossover_options {
    // Without a subwoofer the combination plays full range: "Small" is not offered.
    bool crossover_required = false;
    std::vector<unsigned> frequency_choices;           // Hz, ascending
    std::vector<unsigned> alternate_frequency_choices; // Hz, ascending; may be empty
    unsigned default_frequency = 80;
};

// The distance settings of one speaker profile.
struct distance_reference {
    double offset = 0.0; // added to every measured distance
    int unit = 1;        // a distance_units value
    const speaker* reference_speaker = nullptr;
};

using speaker_list_property = stored_basic_property<std::vector<const speaker*>>;

class measurement_context {
public:
    // The settings controls of a context; they refer to the context, which must outlive them.
    struct customize_results {
        using binding_list = std::vector<std::unique_ptr<type_erased_binding>>;

        binding_list bindings; // general settings in display order
        dictionary<const speaker_profile*, binding_list> profile_bindings;
        // The speakers enabled for measurement.
        std::unique_ptr<speaker_list_property> speakers;
        // One entry per profile_bindings entry.
        dictionary<const speaker_profile*, std::unique_ptr<speaker_list_property>> profile_speakers;
    };

    virtual ~measurement_context() = default;

    virtual std::unique_ptr<measurement_context> clone() const = 0;
    // The profile whose measurements an unmeasured profile uses.
    virtual const speaker_profile* default_speaker_profile(const speaker_profile* unmeasured) const = 0;
    // The profiles this context offers, in display order, given the measured ones.
    virtual std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>& measured) const = 0;
    virtual region_of_room room_region(const speaker_profile*, const speaker*) const {
        return region_of_room::AUDIO_DEVICE;
    }
    // Sweep level offset in dB.
    virtual double chirp_level_offset() const = 0;
    virtual void set_chirp_level_offset(double offset_db) = 0;
    virtual unsigned number_of_positions(const speaker_profile* profile) const = 0;
    // Valid as long as the context.
    virtual const crossover_options* speaker_info(const speaker_profile* profile,
                                                  const speaker_combination* combination) const = 0;
    // The correction sections the optimisation may use out of `count`.
    virtual int adjust_count(const speaker_profile* profile, const speaker_combination* combination,
                             const measurement_context& context, int count) const = 0;
    // The enabled speakers of each measured profile.
    virtual dictionary<const speaker_profile*, std::vector<const speaker*>> speakers() const = 0;
    // What is measured, in measuring order.
    virtual std::vector<measurement_info> measurement_plan() const = 0;
    // The device's channel code of a speaker (0 when it has none).
    virtual int speaker_code(const speaker* who, const speaker_profile* profile) const = 0;
    // Same user-settable values (a context of the same product line).
    virtual bool equals(const measurement_context& other) const = 0;
    virtual bool accepts_speaker(const speaker_profile*, const speaker_combination*) const { return true; }
    virtual customize_results customize() = 0;
    virtual std::string profile_name(const speaker_profile* profile) const = 0;
    // The distance unit (a distance_units value).
    virtual int profile_value() const { return 1; }
    virtual distance_reference profile_setup(const speaker_profile*) const {
        return {0.0, 1, basic_speaker::none()};
    }
};

namespace measurement_context_customization {

// The base of every product line's full-measurement context, with the answers
// most product lines share.
class basic_measurement_context : public measurement_context {
public:
    // "Profile 1".
    const speaker_profile* default_speaker_profile(const speaker_profile* unmeasured) const override;
    // ["Profile 1"].
    std::vector<const speaker_profile*>
    speaker_profiles(const std::vector<const speaker_profile*>& measured) const override;
    // No sweep level offset: 0 dB, and setting it does nothing.
    double chirp_level_offset() const override { return 0.0; }
    void set_chirp_level_offset(double) override {}
    // `count` unchanged.
    int adjust_count(const speaker_profile* profile, const speaker_combination* combination,
                     const measurement_context& context, int count) const override;
};

} // namespace measurement_context_customization

// The plan position by position: for each position from 1 up to the
// profile's number of positions, every enabled speaker in the order of
// speakers().
std::vector<measurement_info> position_ordered_plan(const measurement_context& context);

// The plan profile by profile: for each entry of speakers(), every speaker at
// position 1, then every speaker at position 2, and so on up to the profile's
// number of positions.
std::vector<measurement_info> profile_ordered_plan(const measurement_context& context);

} // namespace zov
