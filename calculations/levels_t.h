#pragma once
// The levels of one speaker profile: the reference the system is calibrated to
// and, per speaker, its measured level and trim.

#include "core/dictionary.h"
#include "core/speaker.h"
#include "device/profile/upload_inputs.h"

namespace zov {

struct level_entry {
    // A speaker's measured level, or the reference level (dB SPL).
    double db_spl = 0.0;
    // A speaker's trim, or the user's shift of the reference (dB).
    double db_offset = 0.0;

    friend bool operator==(const level_entry&, const level_entry&) = default;
};

using speaker_levels = dictionary<const speaker*, level_entry>;

struct levels_t {
    level_entry reference_level;
    // One entry per measured, enabled speaker, in the order of its curves.
    speaker_levels speaker_level;

    friend bool operator==(const levels_t&, const levels_t&) = default;
};

} // namespace zov
