#pragma once
// The high-frequency tilt that every model curve carries: a straight line over
// log frequency, 0 dB at its start and the tilt level at 20000 Hz.

namespace zov {
class CCurve;
}

namespace zov::calculations {

// Converts the curve to decibels and adds the tilt to every point at or above
// max(start_hz, first frequency, 1 Hz). A start at or above 20000 Hz has no
// slope to draw, so the curve is only converted.
void apply_high_freq_tilt(double start_hz, double level_db, CCurve& curve);

} // namespace zov::calculations
