#pragma once
// The distances shown and uploaded, from the measured arrival delays: each
// speaker's delay relative to the profile's reference speaker, placed at the
// profile's reference distance and converted into a unit of the device's
// distance table.

#include "calculations/calculator_base.h"
#include "calculations/speaker_curves.h"
#include "core/distance_units.h"

namespace zov::calculations {

class make_distances : public calculator_base {
public:
    using calculator_base::calculator_base;
    // Distances of one profile in `units`, rounded to the unit's step. When a
    // distance falls outside the unit's row, all are shifted so the smallest
    // is 0 and each is limited to the row's maximum. The reference distance
    // comes from the context's setup of `profile`; a reference speaker
    // without a delay throws std::out_of_range.
    speaker_distances_t operator()(const speaker_delays& delays, distance_units units,
                                   const speaker_profile* profile);
};

// make_distances for every profile that has delays, with the distance setup
// of its source profile in `sources`; a profile missing there throws
// std::out_of_range.
class make_distances_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    distances_per_profile
    operator()(distance_units units,
               const dictionary<const speaker_profile*, const speaker_profile*>& sources,
               const delays_per_profile& delays);
};

} // namespace zov::calculations
