#pragma once
// The quick measurement: one speaker swept continuously while a continuous
// recorder listens, every response handed to the screen as it arrives, until
// the user stops. The screen calls prepare once, then start and cancel as
// often as it likes, then cleanup.
// Threads: as every procedure (procs/async_base.h); on_curve is dispatched
// synchronously, the other callbacks asynchronously. The selector queries run
// on the caller's thread, and only after prepare's done callback.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/curve.h"
#include "core/speaker.h"
#include "core/speaker_profile.h"
#include "procs/async_proc.h"

namespace zov {

class quick_measurement_proc : public async_pauseable {
public:
    enum err_t : int32_t {
        connection_lost = 0,
        audio_failure = 1,
        quick_measure_not_supported = 2,
    };

    // Checks that the device offers a quick measurement and readies the
    // microphone; `done` is posted when that has succeeded.
    virtual void prepare(std::function<void()> done) = 0;
    // Leaves the device's measurement state; `done` is posted afterwards.
    virtual void cleanup(std::function<void()> done) = 0;
    virtual std::vector<const speaker_profile*> speaker_profiles() const = 0;
    virtual std::vector<const speaker*> speakers(const speaker_profile* profile) const = 0;
    virtual bool profile_flag(const speaker_profile* profile) const = 0;
    // Sweeps `who` and delivers curves until canceled or paused.
    virtual void start(bool apply_processing, const speaker_profile* profile, const speaker* who) = 0;
};

} // namespace zov
