#pragma once
// A capture stream that cuts an endless recording into blocks of a fixed length.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "pals/common/audio_stream.h"

namespace zov::mini_pals::acap {

class continuous : public audio_stream {
public:
    explicit continuous(uint32_t block_length) : block_length_(block_length) {}

    int32_t on_samples(const int16_t* data, uint32_t frames, uint32_t stride) override;
    void on_error(std::string text) override;

    void start();
    // Returns filled blocks to the spare queue; the next start skips the start-up again.
    void stop();
    bool is_running();
    // Throws a stored capture error once (audio_capture_exception, fn "audio loop").
    bool has_block();
    // The oldest filled block; call after has_block() returned true.
    std::vector<double> take_block();
    // Hands a block back for reuse.
    void give_back(std::vector<double> block);

private:
    void next_block(); // with mutex_ held

    std::mutex mutex_;
    std::deque<std::vector<double>> spare_;
    std::deque<std::vector<double>> filled_;
    bool running_ = false;
    std::vector<double> current_;
    const uint32_t block_length_;
    uint32_t position_ = 0;
    uint32_t discarded_ = 0;
    std::string error_;
};

} // namespace zov::mini_pals::acap
