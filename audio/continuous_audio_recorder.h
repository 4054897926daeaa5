#pragma once
// Analyses an endless recording block by block: each response comes from the
// three oldest blocks of a sliding window.

#include <deque>
#include <vector>

#include "audio/audio_recorder.h"
#include "audio/continuous.h"

namespace zov {

class continuous_audio_recorder : public audio_recorder_base {
public:
    continuous_audio_recorder(std::shared_ptr<microphone_handle> handle, const measurement_settings& settings,
                              bool use_correction);
    ~continuous_audio_recorder() override;

    bool start() override;
    void stop() override;
    int poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                    const std::function<void()>& on_recorded, double* snr_out = nullptr) override;

private:
    void return_window();

    mini_pals::acap::continuous stream_;
    std::vector<double> buffer_;
    std::deque<std::vector<double>> window_; // oldest first
};

} // namespace zov
