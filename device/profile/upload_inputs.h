#pragma once
// The calculation results an upload reads, keyed by speaker profile. The
// records themselves belong to the calculation layer, which defines them;
// this layer only passes references to them on to the device profiles.

#include <string>

#include "core/dictionary.h"

namespace zov {

class speaker;
class speaker_combination;
class speaker_profile;
class sampling_frequency;
struct biquad_set;
struct levels_t;
struct basic_phase_filter;
struct customization_info;

// The distances of one profile, in the document's distance unit.
using speaker_distances_t = dictionary<const speaker*, double>;
// The target customisation of every speaker profile of a document.
using target_customizations_map = dictionary<const speaker_profile*, customization_info>;

using levels_per_profile = dictionary<const speaker_profile*, levels_t>;
using distances_per_profile = dictionary<const speaker_profile*, speaker_distances_t>;
using phase_filters_per_profile =
    dictionary<const speaker_profile*, dictionary<const speaker_combination*, basic_phase_filter>>;
// Each speaker's correction filter at every sampling frequency of the device.
using rate_filters_per_profile =
    dictionary<const speaker_profile*,
               dictionary<const speaker*, dictionary<const sampling_frequency*, biquad_set>>>;
using profile_enables_t = dictionary<const speaker_profile*, bool>;
using profile_names_t = dictionary<const speaker_profile*, std::string>;

} // namespace zov
