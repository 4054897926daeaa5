/*
 * Places a profile's speakers by adding one common offset to their arrival delays, then rounds the
 * results in the requested unit and fits them to that unit's range. The per-profile version
 * repeats this for each profile with delays, taking the distance setup from the mapped source
 * profile.
 */
#include "calculations/make_distances.h"

#include <algorithm>

namespace zov::calculations {

speaker_distances_t make_distances::operator()(const speaker_delays& delays, distance_units units,
                                               const speaker_profile* profile) {
    speaker_distances_t distances;
    if (delays.empty())
        return distances;
    const distance_units_table& table = required_settings().distance_units;
    const auto key = static_cast<int32_t>(units);
    const distance_reference setup = required_context().profile_setup(profile);
    // If the setup offset scales to 10 and the reference speaker's delay is 4, this is 6, and a
    // speaker with delay 5 goes into rounding as 11.
    const double offset_ms = table.scale_value(setup.offset, setup.unit) - delays.at(setup.reference_speaker);
    for (const auto& [who, delay] : delays)
        distances.insert_or_assign(who, table.round_to_step(offset_ms + delay, key));

    // First smallest, last largest.
    double smallest = distances.begin()->second;
    double largest = smallest;
    for (const auto& [who, distance] : distances) {
        smallest = std::min(smallest, distance);
        largest = std::max(largest, distance);
    }
    const distance_units_table::range_t row = table.row(key);
    // A single value out of range moves the whole set: with a range of 1 to 10, the distances 2, 5
    // and 14 become 0, 3 and 10.
    if (smallest < row.minimum || largest > row.maximum) {
        for (auto& [who, distance] : distances)
            distance = std::min(distance - smallest, row.maximum);
    }
    return distances;
}

distances_per_profile make_distances_per_profile::operator()(
    distance_units units, const dictionary<const speaker_profile*, const speaker_profile*>& sources,
    const delays_per_profile& delays) {
    distances_per_profile result;
    for (const auto& [profile, profile_delays] : delays) {
        make_distances distances(args());
        result.insert_or_assign(profile, distances(profile_delays, units, sources.at(profile)));
    }
    return result;
}

} // namespace zov::calculations
