#pragma once
// The level one speaker produced during the measurement, from its combined
// curve: the RMS of the magnitude over the speaker's band, in dB SPL.

#include "core/curve.h"
#include "core/named_logger.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"

namespace zov::calculations {

class speaker_level_helper {
public:
    // Logs on `logger`, or on the calculation's own logger when it is null.
    explicit speaker_level_helper(named_logger* logger) : logger_(logger) {}

    // Writes the level; an implausible one is logged (and handed to the curve
    // writer when one is installed) but kept.
    void operator()(const CCurve& curve, const speaker_profile* profile, const speaker* who,
                    double& level) const;

private:
    named_logger* logger_;
};

} // namespace zov::calculations
