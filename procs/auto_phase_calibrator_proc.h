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
#include "device/profile/auto_phase_manager.h"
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
        // The run reads what the device holds before the trials; a read that failed is tried again.
        reading_device = 7,
        // What the device holds for unread_speakers() could not be read; resume reads again, or goes
        // on without it after accept_unknown().
        values_unread = 8,
    };

    // Per speaker profile, per combination of the adjusted speaker: the chosen phase.
    using phase_filter_dictionary = phase_filters_per_profile;
    // Adjusted speaker, smoothed response in dB, weighted score in dB, phase in degrees.
    using curve_callback = std::function<void(const speaker*, const CCurve&, double, double)>;

    // A speaker the run sent trials for and could not give back everything it held before, when
    // the run ended before it completed.
    struct unrestored_phase {
        const speaker_profile* profile = nullptr;
        const speaker* who = nullptr;
        // The keys the trials change, each with the value the device may hold: the last trial's
        // where the device did not take the value put back; empty where that is not known.
        auto_phase::held_keys held;
        // What it held before the run: the keys that could be read.
        auto_phase::held_keys before;
    };

    // Once the run has told its end: the speakers it could not put back (none after a completion).
    virtual std::vector<unrestored_phase> unrestored_phases() const { return {}; }
    // While values_unread waits: the speakers whose values were not read.
    virtual std::vector<const speaker*> unread_speakers() const { return {}; }
    // Before resuming from values_unread: the unread speakers are tried all the same, their earlier
    // values unknown.
    virtual void accept_unknown() {}
    // True from the first trial until the device holds the chosen values or has been sent back what
    // it held: leaving then writes into the device.
    virtual bool writing_device() const { return false; }

    // Takes the callbacks and starts the run; ignored while a run is active
    // (the body reads the callbacks) and after a run has ended.
    virtual void start_measuring(std::function<void()> on_prompt, curve_callback on_first_curve,
                                 curve_callback on_curve, std::function<void(err_t)> on_error,
                                 std::function<void()> on_paused, std::function<void()> on_canceled,
                                 std::function<void(phase_filter_dictionary)> on_complete) = 0;
};

} // namespace zov
