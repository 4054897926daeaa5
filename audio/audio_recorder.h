#pragma once
// What a measurement procedure holds to turn a sweep through one speaker into a
// frequency response: it owns the capture, applies the microphone's
// calibration and reports through a polled status.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/capture.h"
#include "audio/curve_correction_manager.h"
#include "audio/microphone_handle.h"
#include "core/curve.h"
#include "core/speaker.h"
#include "device/profile/measurement_settings.h"

namespace zov {

struct frequency_range_t {
    double low;
    double high;
};

// Results of audio_recorder::poll_for_fr.
enum poll_status : int {
    response_ready = 0,
    recording_incomplete = 1,
    rejected_may_retry = 2,
    rejected = 3,
    capture_failed = 4,
};

class audio_recorder {
public:
    virtual ~audio_recorder() = default;
    virtual bool start() = 0;
    virtual void stop() {}
    virtual frequency_range_t frequency_range() = 0;
    // on_recorded runs once per complete recording (callers stop the sweep there).
    virtual int poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                            const std::function<void()>& on_recorded, double* snr_out = nullptr) = 0;
    virtual bool is_fake() const { return false; }
};

class audio_recorder_base : public audio_recorder {
public:
    // The settings belong to the device profile and outlive the recorder.
    audio_recorder_base(std::shared_ptr<microphone_handle> handle, const measurement_settings& settings,
                        bool use_correction);
    frequency_range_t frequency_range() override;

protected:
    // Opens the capture into `stream` and loads the microphone's calibration;
    // false when the capture cannot be opened.
    bool audio_capture_setup_helper(mini_pals::acap::audio_stream& stream, int sample_rate);
    // Stops the capture thread; derived recorders call it before their stream goes.
    void release_capture() { capture_.reset(); }
    // The response of a three-sweep recording; the samples come back into
    // `samples` whether the analysis succeeds or throws std::runtime_error.
    CCurve analyse_recording(std::vector<double>& samples, const speaker* spk, bool check_quality,
                             double* snr_out);
    // Calibration, then the level offset.
    void finish_response(CCurve& response, double level_offset_db, bool write_corrected);

    std::shared_ptr<microphone_handle> handle_;
    std::unique_ptr<mini_pals::acap::capture> capture_;
    std::unique_ptr<ICurveCorrectionManager> manager_;
    const measurement_settings* settings_; // the profile's: sweep length L, rate, start and end frequency
    bool use_correction_;
};

std::unique_ptr<audio_recorder> make_single_shot_audio_recorder(const measurement_settings& settings,
                                                                int max_attempts, bool use_correction,
                                                                std::shared_ptr<microphone_handle> handle);
std::unique_ptr<audio_recorder> make_continuous_audio_recorder(const measurement_settings& settings,
                                                               std::shared_ptr<microphone_handle> handle,
                                                               bool use_correction);

} // namespace zov
