#pragma once
// The automatic subwoofer phase adjustment: for every entry of the device's
// measurement plan, sweeps at a series of phases of the adjusted speaker, and
// the phase at which it sums best with the others around the crossover.
// Threads: as every procedure (procs/async_base.h); on_first_curve and
// on_curve are dispatched synchronously, the other callbacks asynchronously.

#include <cstdint>
#include <functional>
#include <vector>

#include "calculations/basic_phase_filter.h"
#include "core/curve.h"
#include "core/speaker.h"
#include "device/profile/upload_inputs.h"
#include "procs/async_proc.h"

namespace zov {

class auto_phase_calibrator_proc : public async_pauseable {
public:
    enum err_t : int32_t {
        noisy_measurement = 0,
        continuing_from_primary_position = 1, // kept for its number; never raised
        audio_quality_failure = 2,
        network_failure = 3,
        audio_capture_failure = 4,
        auto_phase_paused = 5,
        corrections_not_uploaded = 6,
    };

    // Per speaker profile, per combination of the adjusted speaker: the chosen phase.
    using phase_filter_dictionary = phase_filters_per_profile;
    // Adjusted speaker, smoothed response in dB, weighted score in dB, phase in degrees.
    using curve_callback = std::function<void(const speaker*, const CCurve&, double, double)>;

    // A phase the run sent for a trial and could not put back when it ended before completing.
    struct unrestored_phase {
        const speaker* who = nullptr;
        // The last trial phase sent, and the phase it was to get back, in degrees.
        double held = 0.0;
        double kept = 0.0;
        // `kept` is the document's phase filter; otherwise the phase the device held before the run.
        bool from_document = true;
    };

    // Once the run has told its end: the phases it could not put back (none after a completion).
    virtual std::vector<unrestored_phase> unrestored_phases() const { return {}; }

    // Takes the callbacks and starts the run; ignored while a run is active
    // (the body reads the callbacks) and after a run has ended.
    virtual void start_measuring(std::function<void()> on_prompt, curve_callback on_first_curve,
                                 curve_callback on_curve, std::function<void(err_t)> on_error,
                                 std::function<void()> on_paused, std::function<void()> on_canceled,
                                 std::function<void(phase_filter_dictionary)> on_complete) = 0;
};

} // namespace zov
