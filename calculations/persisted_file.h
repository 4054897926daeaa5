#pragma once
// The session object: the document followed by the calculation results per
// speaker profile. It has no lock: it is changed either on the GUI thread or
// on a copy inside one background job, never on both at once.

#include "calculations/file.h"
#include "calculations/optimization_results.h"
#include "device/profile/measurement_settings.h"

namespace zov {

struct persisted_file : file {
    // Null when there is nothing to calculate.
    const speaker_profile* current_profile = nullptr;
    // Measurement settings of the device profile named by the model name.
    const measurement_settings* settings = nullptr;
    curves_per_profile combined_curves;
    curves_per_profile enabled_curves;
    delays_per_profile enabled_delays;
    curves_per_profile balanced_curves;
    curves_per_profile bass_managed_curves;
    curves_per_profile target_curves;
    distances_per_profile speaker_distances;
    rate_filters_per_profile rate_filters;
    curves_per_profile filter_curves;
    dictionary<const speaker_profile*, calculations::optimization_results> optimizations;
    curves_per_profile corrected_curves;

    friend bool operator==(const persisted_file&, const persisted_file&) = default;

    // The lowest stage in profile_progress; customizing_context when it is empty.
    profile_stage current_stage() const;
};

} // namespace zov
