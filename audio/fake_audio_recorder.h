#pragma once
// The demonstration microphone's recorder: built-in curves instead of a capture.

#include <cstdint>
#include <vector>

#include "audio/audio_recorder.h"

namespace zov {

class fake_audio_recorder : public audio_recorder {
public:
    struct entry {
        const speaker* spk;
        std::vector<CCurve> curves;
    };

    // Answers at most once per `period_ms` (0: on every poll), by the installed time source.
    explicit fake_audio_recorder(uint64_t period_ms);

    bool start() override;
    frequency_range_t frequency_range() override { return {15.0, 20000.0}; }
    int poll_for_fr(CCurve& out, const speaker* spk, double level_offset_db,
                    const std::function<void()>& on_recorded, double* snr_out = nullptr) override;
    bool is_fake() const override { return true; }

private:
    std::vector<entry> speaker_table_;
    std::vector<entry> subwoofer_table_;
    uint64_t period_ms_;
    int64_t last_response_ns_ = 0;
};

namespace testing_hooks {
// Starts every speaker's demonstration curves at the first again, so a test
// does not depend on what ran before it.
void reset_demo_curve_counters();
} // namespace testing_hooks

} // namespace zov
