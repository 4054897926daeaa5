#pragma once
// The phase search of the automatic subwoofer phase calibration for one plan
// entry: four coarse phases, then passes of 15 and 5 degrees around the best
// one, each phase scored by the level around the crossover less its deepest
// notch, and no phase measured twice within an entry.
// Threads: used by one procedure thread only.

#include <functional>
#include <unordered_map>

#include "core/curve.h"
#include "core/named_logger.h"

namespace zov {

class auto_phase_search {
public:
    // Plays and records the sweep at a phase; the curve is linear.
    using measure_fn = std::function<CCurve(double phase)>;
    // Shows a scored curve (smoothed, in dB); `first` for the entry's first one.
    using curve_fn = std::function<void(const CCurve& curve, double weighted, double phase, bool first)>;
    // The checkpoint passed instead of measuring a phase again; it handles a pause itself.
    using checkpoint_fn = std::function<void()>;

    explicit auto_phase_search(named_logger& log) : logger(&log) {}

    // Back to the state before an entry's first phase.
    void reset();
    // Scores the measured response of `phase` around `frequency` and shows it.
    void handle_measurement(double phase, double frequency, CCurve curve, const curve_fn& show);
    // The whole search of one entry; returns the chosen phase (best_phase).
    double search(double frequency, double resolution, const measure_fn& measure, const curve_fn& show,
                  const checkpoint_fn& checkpoint);

    bool first_in_entry = true;
    double best_phase = 0.0;
    double best_dip = -1e300;
    double best_sensitivity = -1e300;
    double best_weighted = -1e300;
    std::unordered_map<double, double> sensitivity_cache;
    std::unordered_map<double, double> dip_cache;

private:
    named_logger* logger;
};

} // namespace zov
