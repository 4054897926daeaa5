/*
 * Turns one fixed-length recording at a time into a frequency response, driven by polling. A poll
 * arms the stream with the buffer if that is not yet done, then reports whether the recording is
 * full. The poll that finds it full takes the buffer back, disarms and analyses, so the poll after
 * it begins a new recording.
 */
#include "audio/single_shot_audio_recorder.h"

#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(single_shot_audio_recorder_log, "AUDIO_RECORDER");

namespace zov {

single_shot_audio_recorder::single_shot_audio_recorder(std::shared_ptr<microphone_handle> handle,
                                                       const measurement_settings& settings, int max_attempts,
                                                       bool use_correction)
    : audio_recorder_base(std::move(handle), settings, use_correction), stream_(3 * settings.sweep_length),
      max_attempts_(max_attempts) {}

// Releases the capture while stream_ still exists; the base class destructor runs only after
// stream_ is destroyed.
single_shot_audio_recorder::~single_shot_audio_recorder() {
    release_capture();
}

bool single_shot_audio_recorder::start() {
    attempts_ = 0;
    return audio_capture_setup_helper(stream_, static_cast<int>(settings_->sample_rate));
}

int single_shot_audio_recorder::poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                                            const std::function<void()>& on_recorded, double* snr_out) {
    if (!armed_) {
        stream_.restart(std::move(buffer_));
        armed_ = true;
    }
    try {
        if (!stream_.is_complete())
            return recording_incomplete;
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        ZOV_ERROR(single_shot_audio_recorder_log, "Critical audio setup error: {}", e.what());
        buffer_ = stream_.take_buffer();
        armed_ = false;
        return capture_failed;
    }
    buffer_ = stream_.take_buffer();
    // A capture error returns before this point, so only full recordings count as attempts.
    ++attempts_;
    armed_ = false;

    try {
        if (on_recorded)
            on_recorded();
        ZOV_INFO(single_shot_audio_recorder_log, "Proc created");
        CCurve response = analyse_recording(buffer_, spk, true, snr_out);
        ZOV_INFO(single_shot_audio_recorder_log, "Got fr");
        finish_response(response, level_offset_db, true);
        // `out` is written only after the analysis and finishing have succeeded; a rejected
        // recording leaves it as it was.
        out = std::move(response);
        attempts_ = 0;
        return response_ready;
    } catch (const std::runtime_error& e) {
        ZOV_ERROR(single_shot_audio_recorder_log, "Poor audio quality: {}", e.what());
        // With max_attempts_ of 4, failures 1 to 3 give rejected_may_retry and the fourth gives
        // rejected, as do further ones until a success or start() clears the count.
        return attempts_ < max_attempts_ ? rejected_may_retry : rejected;
    }
}

} // namespace zov
