#pragma once
// How the device's speaker profiles use the measurements: which profiles are
// calculated and uploaded, their names, whose measurements each one uses and
// which speaker combinations take part.

#include <string>

#include "core/dictionary.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "device/profile/upload_inputs.h"

namespace zov {

using combination_enables_t = dictionary<const speaker_combination*, bool>;

struct speaker_mapping {
    profile_enables_t profile_enables;
    profile_names_t profile_names;
    // Itself, or another measured profile.
    dictionary<const speaker_profile*, const speaker_profile*> source_measurements;
    dictionary<const speaker_profile*, combination_enables_t> spkr_enables;

    friend bool operator==(const speaker_mapping&, const speaker_mapping&) = default;
};

// What `profile` works from among values kept only for measured profiles (the
// combined curves, the delays): the entry of the profile whose measurements it
// uses, itself or another. std::out_of_range when the mapping gives it no
// source or the source has no entry.
template <class V>
const V& source_entry(const dictionary<const speaker_profile*, V>& per_measured_profile,
                      const speaker_mapping& mapping, const speaker_profile* profile) {
    return per_measured_profile.at(mapping.source_measurements.at(profile));
}

// As source_entry, null where it would throw.
template <class V>
const V* find_source_entry(const dictionary<const speaker_profile*, V>& per_measured_profile,
                           const speaker_mapping& mapping, const speaker_profile* profile) {
    const speaker_profile* const* source = mapping.source_measurements.try_get(profile);
    return source ? per_measured_profile.try_get(*source) : nullptr;
}

} // namespace zov
