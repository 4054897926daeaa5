#pragma once
// A capture stream that records one recording of a fixed length.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "pals/common/audio_stream.h"

namespace zov::mini_pals::acap {

class single_shot : public audio_stream {
public:
    explicit single_shot(uint32_t requested) : requested_(requested) {}

    int32_t on_samples(const int16_t* data, uint32_t frames, uint32_t stride) override;
    void on_error(std::string text) override;

    // Starts a recording into `buffer` (resized to the requested length); after
    // the first recording the packet queued before the restart is dropped.
    void restart(std::vector<double> buffer);
    // Throws a stored capture error once (audio_capture_exception, fn "audio loop").
    bool is_complete();
    std::vector<double> take_buffer();

private:
    std::mutex mutex_;
    std::vector<double> buffer_;
    const uint32_t requested_;
    uint32_t written_ = 0;
    uint32_t discarded_ = 0;
    bool drop_next_ = false;
    std::string error_;
};

// A captured 16-bit sample as a double in [-1, 1).
inline double sample_to_double(int16_t s) {
    return static_cast<double>(s) * 0.000030517578125;
}

} // namespace zov::mini_pals::acap
