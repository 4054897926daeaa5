/*
 * Collects a fixed number of samples from a capture callback for a caller that polls, with one
 * mutex guarding the state they share. restart() supplies the buffer, on_samples() fills it,
 * is_complete() tells when it is full and take_buffer() gives it back. Samples that arrive while
 * no buffer is held are lost.
 */
#include "audio/single_shot.h"

#include <algorithm>

#include "audio/capture.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(single_shot_log, "Audio");

namespace zov::mini_pals::acap {

int32_t single_shot::on_samples(const int16_t* data, uint32_t frames, uint32_t stride) {
    std::lock_guard lock(mutex_);
    if (drop_next_) {
        drop_next_ = false;
        return 0;
    }
    // The packet that crosses the limit is still discarded whole: for 196608 requested samples the
    // limit is 24576, so 26 packets of 960 go (24960 samples).
    if (requested_ / 8 < discarded_) {
        // Frames beyond the buffer are cut off, so written_ cannot pass requested_ and
        // is_complete() can test for equality.
        const size_t room = buffer_.size() > written_ ? buffer_.size() - written_ : 0;
        const uint32_t k = static_cast<uint32_t>(std::min<size_t>(frames, room));
        for (uint32_t i = 0; i < k; ++i)
            buffer_[written_ + i] = sample_to_double(data[size_t{i} * stride]);
        written_ += k;
    } else {
        // The first packets after opening carry the device's start-up.
        discarded_ += frames;
    }
    return 0;
}

void single_shot::on_error(std::string text) {
    std::lock_guard lock(mutex_);
    error_ = std::move(text);
}

void single_shot::restart(std::vector<double> buffer) {
    std::lock_guard lock(mutex_);
    written_ = 0;
    if (discarded_ != 0)
        drop_next_ = true; // audio queued before the restart belongs to the previous recording
    buffer_ = std::move(buffer);
    buffer_.resize(requested_);
}

bool single_shot::is_complete() {
    std::lock_guard lock(mutex_);
    if (!error_.empty())
        ZOV_DEBUG(single_shot_log, "capture error raised: {}", error_);
    raise_stored_error(error_);
    return written_ == requested_;
}

std::vector<double> single_shot::take_buffer() {
    std::lock_guard lock(mutex_);
    written_ = 0;
    std::vector<double> out = std::move(buffer_);
    buffer_.clear();
    return out;
}

} // namespace zov::mini_pals::acap
