#pragma once
// The keyed curve and delay collections the calculation passes between its
// stages: per speaker, per measurement position, per speaker profile.

#include "core/curve.h"
#include "core/dictionary.h"
#include "core/measurement_position.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "device/profile/upload_inputs.h"

namespace zov {

// One curve per speaker.
using speaker_curves = dictionary<const speaker*, CCurve>;
using curves_per_profile = dictionary<const speaker_profile*, speaker_curves>;

// The measured responses of one speaker, per microphone position.
using position_curves = dictionary<const measurement_position*, CCurve>;
// The measured responses of one speaker profile.
using speaker_measurements = dictionary<const speaker*, position_curves>;
using measurements_per_profile = dictionary<const speaker_profile*, speaker_measurements>;

// The measured relative delay of each speaker of one profile, in milliseconds.
using speaker_delays = dictionary<const speaker*, double>;
using delays_per_profile = dictionary<const speaker_profile*, speaker_delays>;

} // namespace zov
