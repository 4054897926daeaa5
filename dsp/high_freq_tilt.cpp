/*
 * Adds a straight line over log frequency to a curve's decibel values; the conversion to decibels
 * comes first and happens even when no tilt follows.
 */
#include "dsp/high_freq_tilt.h"

#include <algorithm>
#include <cmath>

#include "core/curve.h"
#include "core/named_logger.h"
#include "dsp/curve_points.h"

ZOV_DEFINE_LOGGER(high_freq_tilt_log, "CURVE");

namespace zov::calculations {

void apply_high_freq_tilt(double start_hz, double level_db, CCurve& curve) {
    curve.m_cvData.ToDecibels();
    if (curve.size() == 0 || curve.m_cvData.RealVect.empty())
        return;
    const double fstart = std::max({start_hz, curve.m_ivIndex.values.front(), 1.0});
    const double span = std::log10(20000.0 / fstart);
    // Written as a negation so that a NaN span is rejected too. With a start of 2000 Hz span is 1,
    // and a level of -2 dB adds -0.6 dB at 4000 Hz.
    if (!(span > 0.0)) {
        ZOV_WARN(high_freq_tilt_log, "tilt start {} Hz is not below 20000 Hz; no tilt applied", fstart);
        return;
    }
    response_models::for_each_point(curve, [&](double f, double& value, double&) {
        if (f >= fstart)
            value += level_db * std::log10(f / fstart) / span;
    });
}

} // namespace zov::calculations
