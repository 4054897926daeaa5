#pragma once
// The saved document of a session: the measured device, its measurement
// context and curves, and every choice the user made per speaker profile. It
// also answers the questions on the context's measurement plan that the
// calculator and the full measurement share.

#include <vector>

#include "calculations/basic_phase_filter.h"
#include "calculations/customization_info.h"
#include "calculations/device_description.h"
#include "calculations/levels_t.h"
#include "calculations/measurement_metadata.h"
#include "calculations/profile_stage.h"
#include "calculations/speaker_curves.h"
#include "calculations/speaker_mapping.h"
#include "core/distance_units.h"
#include "core/measurement_info.h"

namespace zov {

using profile_stages_t = dictionary<const speaker_profile*, profile_stage>;

struct file {
    device_description info;
    zov::measurement_metadata measurement_metadata;
    measurements_per_profile measurements;
    delays_per_profile delays_ms;
    // Whether this device's speaker delays are measured; the file stores
    // delays_ms only when it is true.
    bool measure_delays_ms = false;
    // Not stored in the file: comes from the context or the levels screen.
    zov::distance_units distance_units = zov::distance_units::metric;
    zov::speaker_mapping speaker_mapping;
    levels_per_profile levels;
    zov::target_customizations_map target_customizations_map;
    // In the order of the device profile's speaker profiles.
    profile_stages_t profile_progress;
    phase_filters_per_profile phase_filters;

    friend bool operator==(const file&, const file&) = default;

    // The plan entries of `profile` still to measure, in plan order. A missing
    // delay makes an entry pending only at the position where measuring
    // resumes (the first pending position).
    std::vector<measurement_info> pending_measurements(const speaker_profile* profile,
                                                       const speaker_measurements& measurements,
                                                       bool check_curves, const speaker_delays& delays,
                                                       bool check_delays) const;
    // The plan's profiles, in speaker_profiles() order, with nothing pending.
    std::vector<const speaker_profile*> complete_profiles(const measurements_per_profile& measurements,
                                                          const delays_per_profile& delays,
                                                          bool measure_delays) const;
    // The distinct profiles of the plan in first-seen order; empty without a context.
    std::vector<const speaker_profile*> speaker_profiles() const;

private:
    std::vector<measurement_info> plan() const;
};

} // namespace zov
