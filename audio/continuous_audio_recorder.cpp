/*
 * Produces responses from an unbroken recording made of sweep-length blocks. start() only opens
 * the capture; the first poll sets the stream running. Each poll moves at most one block into
 * window_, and once three are there it joins them into buffer_ for analysis. Blocks return to the
 * stream when they leave the window, so their memory circulates.
 */
#include "audio/continuous_audio_recorder.h"

#include <algorithm>
#include <stdexcept>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(continuous_audio_recorder_log, "AUDIO_RECORDER");

namespace zov {

continuous_audio_recorder::continuous_audio_recorder(std::shared_ptr<microphone_handle> handle,
                                                     const measurement_settings& settings,
                                                     bool use_correction)
    : audio_recorder_base(std::move(handle), settings, use_correction), stream_(settings.sweep_length) {}

continuous_audio_recorder::~continuous_audio_recorder() {
    // The capture belongs to the base class and would otherwise outlive stream_, since derived
    // members are destroyed first. Its thread must end while the stream it writes to still exists.
    release_capture();
}

void continuous_audio_recorder::return_window() {
    // Stopping first discards the filled blocks, so a later window cannot mix sweeps from before
    // and after the break. The capture itself stays open.
    stream_.stop();
    for (auto& block : window_)
        stream_.give_back(std::move(block));
    window_.clear();
}

bool continuous_audio_recorder::start() {
    return_window();
    return audio_capture_setup_helper(stream_, static_cast<int>(settings_->sample_rate));
}

void continuous_audio_recorder::stop() {
    return_window();
}

int continuous_audio_recorder::poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                                           const std::function<void()>& on_recorded, double* snr_out) {
    try {
        // start() and stop() both leave the stream idle, so the next poll after either sets it
        // going again.
        if (!stream_.is_running())
            stream_.start();
        if (!stream_.has_block())
            return recording_incomplete;
        window_.push_back(stream_.take_block());
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        ZOV_ERROR(continuous_audio_recorder_log, "Critical audio setup error: {}", e.what());
        return capture_failed;
    }
    if (window_.size() < 3)
        return recording_incomplete;

    const size_t L = settings_->sweep_length;
    try {
        if (on_recorded)
            on_recorded();
        // analyse_recording gives the buffer back even when it throws, so its memory serves the
        // next poll too.
        buffer_.resize(3 * L);
        // The three blocks are laid end to end at 0, L and 2L. The copy has to precede the removal
        // below, which moves the oldest block out of the window.
        for (size_t b = 0; b < 3; ++b)
            std::copy_n(window_[b].begin(), std::min(L, window_[b].size()), buffer_.begin() + b * L);
        if (window_.size() > 3) {
            stream_.give_back(std::move(window_.front()));
            window_.pop_front();
        }
        CCurve response = analyse_recording(buffer_, spk, false, snr_out);
        finish_response(response, level_offset_db, false);
        // The caller's curve is written only on success; every other result leaves it as it was.
        out = std::move(response);
        return response_ready;
    } catch (const std::runtime_error& e) {
        // The window is kept after a rejection, so polling can go on with the next block without
        // collecting three new ones.
        ZOV_ERROR(continuous_audio_recorder_log, "Poor audio quality: {}", e.what());
        return rejected;
    }
}

} // namespace zov
