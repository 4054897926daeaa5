/*
 * Builds the parameter block that a profile then completes with its own speakers, rates and
 * limits, and picks the top rate from the list filled in there.
 */
#include "device/profile/measurement_settings.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(measurement_settings_log, "MEASUREMENT_SETTINGS");

namespace zov {

measurement_settings common_measurement_settings(int level_mode, double level_steps_per_db,
                                                 double correction_max_hz) {
    measurement_settings s;
    s.sweep_length = 65536;
    s.sample_rate = 48000;
    // Bins are 48000 / 65536 = 0.732421875 Hz apart, so 17 bins give 12.451171875 Hz and 31569
    // give the end frequency. Changing the length or the rate means recomputing both.
    s.sweep_start_hz = 12.451171875;
    s.sweep_end_hz = 23121.826171875;
    s.level_mode = level_mode;
    s.level_span_db = 24.0;
    s.offset_span_db = 6.0;
    s.reference_level_db = 75.0;
    s.level_steps_per_db = level_steps_per_db;
    s.correction_min_hz = 15.0;
    s.correction_max_hz = correction_max_hz;
    return s;
}

const sampling_frequency* highest_sampling_frequency(const measurement_settings& settings) {
    const sampling_frequency* best = nullptr;
    // Null doubles as nothing seen yet, so an empty list falls through to the throw.
    for (const sampling_frequency* f : settings.sampling_frequencies)
        if (!best || f->value() > best->value())
            best = f;
    if (!best) {
        ZOV_ERROR(measurement_settings_log, "the device offers no sampling frequency");
        throw std::invalid_argument("no sampling frequencies");
    }
    return best;
}

} // namespace zov
