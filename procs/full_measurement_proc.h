#pragma once
// The measurement step of the wizard: every pending entry of a speaker
// profile's measurement plan measured position by position, after the sweep
// level and the subwoofers were checked and the relative delays measured.
// Threads: as every procedure (procs/async_base.h); on_frequency_range runs on
// the procedure thread, on_measurement is dispatched synchronously, the other
// callbacks asynchronously.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "audio/audio_recorder.h"
#include "core/curve.h"
#include "core/measurement_info.h"
#include "core/region_of_room.h"
#include "procs/async_proc.h"

namespace zov {

class full_measurement_proc : public async_pauseable {
public:
    enum err_t : int32_t {
        noisy_measurement = 0,
        ready_for_relative_delays = 1,
        speaker_distance_failed = 2,
        relative_delay_fallback = 3,
        subwoofer_too_quiet = 4,
        subwoofer_too_loud = 5,
        continuing_from_previous_position = 6,
        audio_quality_failure = 7,
        network_failure = 8,
        audio_capture_failure = 9,
        measurement_paused = 10,
    };

    // The screen writes *accept (true: continue, false: retry) before it
    // resumes; the pointer is valid only until then.
    struct err_level_argument {
        double difference_db = 0.0; // whole dB, never negative
        bool* accept = nullptr;
    };
    struct err_speaker_distance_argument {
        bool* accept = nullptr;
        std::string message;
    };
    using error_argument = std::variant<std::string, err_level_argument, err_speaker_distance_argument>;
    using error_callback = std::function<void(err_t, error_argument)>;

    struct callbacks {
        std::function<void(measurement_info, region_of_room)> on_prompt;
        error_callback on_error;
        std::function<void()> on_paused;
        std::function<void()> on_canceled;
        std::function<void()> on_complete;
        std::function<void(frequency_range_t)> on_frequency_range;
        std::function<void(measurement_info, double)> on_relative_delay;
        // The curve is smoothed and in dB; the sensitivity in dB.
        std::function<void(measurement_info, const CCurve&, double)> on_measurement;
    };

    // Takes the callbacks and starts the run; ignored while a run is active.
    virtual void start_measuring(callbacks&& cb) = 0;
};

} // namespace zov
