#pragma once
// The sink a capture thread writes its packets into.

#include <cstdint>
#include <string>

namespace zov::mini_pals::acap {

class audio_stream {
public:
    virtual ~audio_stream() = default;
    // One packet of interleaved 16-bit frames; only channel 0 of each frame is used.
    // Runs on the capture thread; a negative status ends the capture.
    virtual int32_t on_samples(const int16_t* data, uint32_t frames, uint32_t stride) = 0;
    // The capture thread's last word: the text of the failure that ended it.
    virtual void on_error(std::string text) = 0;
};

} // namespace zov::mini_pals::acap
