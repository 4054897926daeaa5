/*
 * Finds the phase whose measured response scores best around a frequency. search measures the four
 * coarse phases, then narrows around the running best, and handle_measurement scores each curve
 * and updates that best and the caches. Since the best moves during a pass, each pass fixes its
 * limits before it starts. search does not call reset, so that must happen before the next entry.
 */
#include "procs/auto_phase_search.h"

#include <algorithm>
#include <array>

#include "calculations/level_conversions.h"

namespace zov {

namespace {

constexpr std::array<double, 4> coarse_phases{0.0, 60.0, 120.0, 180.0};
constexpr std::array<double, 2> refinement_steps{15.0, 5.0};
constexpr double first_span = 60.0;
constexpr double lowest_phase = 0.0;
constexpr double highest_phase = 180.0;

double clamp_phase(double p) {
    return std::clamp(p, lowest_phase, highest_phase);
}

} // namespace

void auto_phase_search::reset() {
    first_in_entry = true;
    best_phase = 0.0;
    best_dip = -1e300;
    best_sensitivity = -1e300;
    best_weighted = -1e300;
    sensitivity_cache.clear();
    dip_cache.clear();
}

void auto_phase_search::handle_measurement(double phase, double frequency, CCurve curve,
                                           const curve_fn& show) {
    curve.Smooth(12, 100);
    // The level is taken while the curve is still linear and the minimum only after ToDecibels, so
    // both parts of the average are in dB: -20 and -30 give -25.
    const double rms = curve.RmsBetween(frequency / 2.0, 2.0 * frequency);
    // No point in the band (NaN) counts as nothing: -800 dB.
    const double sensitivity = calculations::to_db(rms > 0.0 ? rms : 0.0);
    curve.m_cvData.ToDecibels();
    const double dip = curve.ValueAtMinimum(frequency / 2.0, 2.0 * frequency).first;
    const double weighted = (sensitivity + dip) / 2.0;
    ZOV_INFO(*logger, "phase {}, sensitivity = {}, dip = {}, weighted = {}", phase, sensitivity, dip,
             weighted);
    sensitivity_cache[phase] = sensitivity;
    dip_cache[phase] = dip;
    const bool first = first_in_entry;
    // On a tie the earlier phase stays, because the comparison is strict.
    if (first || weighted > best_weighted) {
        best_phase = phase;
        best_dip = dip;
        best_sensitivity = sensitivity;
        best_weighted = weighted;
    }
    first_in_entry = false;
    if (show)
        show(curve, weighted, phase, first);
}

double auto_phase_search::search(double frequency, double resolution, const measure_fn& measure,
                                 const curve_fn& show, const checkpoint_fn& checkpoint) {
    for (double p : coarse_phases)
        handle_measurement(p, frequency, measure(p), show);
    double span = first_span;
    for (double step : refinement_steps) {
        if (step < resolution)
            continue;
        // With 120 best, the first pass runs from 60 up to 180 by 15; if 105 then wins, the next
        // runs from 90 up to 120 by 5.
        const double lo = clamp_phase(best_phase - span);
        const double hi = clamp_phase(best_phase + span);
        span = step;
        ZOV_INFO(*logger, "going from {} to {} via {}", lo, hi, step);
        // The clamp ends the loop at 180, and whole-degree steps are exact doubles, so cache
        // lookups match.
        for (double p = lo; p < hi; p = clamp_phase(p + step)) {
            if (dip_cache.contains(p)) {
                if (checkpoint)
                    checkpoint();
            } else {
                handle_measurement(p, frequency, measure(p), show);
            }
        }
    }
    return best_phase;
}

} // namespace zov
