#pragma once
// Records one fixed-length recording (three sweep lengths) per measurement.

#include <vector>

#include "audio/audio_recorder.h"
#include "audio/single_shot.h"

namespace zov {

class single_shot_audio_recorder : public audio_recorder_base {
public:
    single_shot_audio_recorder(std::shared_ptr<microphone_handle> handle,
                               const measurement_settings& settings, int max_attempts, bool use_correction);
    ~single_shot_audio_recorder() override;

    bool start() override;
    int poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                    const std::function<void()>& on_recorded, double* snr_out = nullptr) override;

private:
    mini_pals::acap::single_shot stream_;
    std::vector<double> buffer_; // moves between the stream and the analysis
    int max_attempts_;
    bool armed_ = false;
    int attempts_ = 0;
};

} // namespace zov
