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

} // namespace zov
