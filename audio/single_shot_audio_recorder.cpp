#include "audio/single_shot_audio_recorder.h"

#include <optional>
#include <stdexcept>

#include "core/named_logger.h"
#include "dsp/sweep_analysis.h"

ZOV_DEFINE_LOGGER(recorder_log, "AUDIO_RECORDER");

namespace zov {

single_shot_audio_recorder::single_shot_audio_recorder(std::shared_ptr<microphone_handle> handle,
                                                       const measurement_settings& settings, int max_attempts,
                                                       bool use_correction)
    : audio_recorder_base(std::move(handle), settings, use_correction), stream_(3 * settings.sweep_length),
      max_attempts_(max_attempts) {}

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
        ZOV_ERROR(recorder_log, "Critical audio setup error: {}", e.what());
        buffer_ = stream_.take_buffer();
        armed_ = false;
        return capture_failed;
    }
    buffer_ = stream_.take_buffer();
    ++attempts_;
    armed_ = false;

    const int64_t L = settings_->sweep_length;
    std::optional<fr_analysis::sweep_analysis> analysis;
    try {
        if (on_recorded)
            on_recorded();
        analysis.emplace(settings_->sweep_start_hz, settings_->sweep_end_hz, std::move(buffer_), L, 3 * L,
                         int64_t{settings_->sample_rate}, spk && spk->is_sub(), true);
        ZOV_INFO(recorder_log, "Proc created");
        CCurve response = analysis->frequency_response();
        if (snr_out)
            *snr_out = analysis->snr();
        ZOV_INFO(recorder_log, "Got fr");
        buffer_ = analysis->take_samples();
        finish_response(response, level_offset_db, true);
        out = std::move(response);
        attempts_ = 0;
        return response_ready;
    } catch (const std::runtime_error& e) {
        if (analysis)
            buffer_ = analysis->take_samples();
        ZOV_ERROR(recorder_log, "Poor audio quality: {}", e.what());
        return attempts_ < max_attempts_ ? rejected_may_retry : rejected;
    }
}

} // namespace zov
