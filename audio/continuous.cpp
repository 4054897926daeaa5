/*
 * Cuts the incoming samples into blocks of block_length_ and passes them from the capture side to
 * a polling reader. A block travels from current_ to filled_, out through take_block(), and back
 * through give_back() to spare_, where its memory is used again. One mutex guards the queues, the
 * counters and the stored error. Errors from the capture side are kept and thrown to the reader in
 * has_block().
 */
#include "audio/continuous.h"

#include <algorithm>

#include "audio/capture.h"
#include "audio/single_shot.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(continuous_log, "Audio");

namespace zov::mini_pals::acap {

void continuous::next_block() {
    position_ = 0;
    // current_ is empty only before the first block; later calls come with a full one, which is
    // queued before a spare or new vector replaces it.
    if (!current_.empty())
        filled_.push_back(std::move(current_));
    if (!spare_.empty()) {
        current_ = std::move(spare_.front());
        spare_.pop_front();
    } else {
        current_ = {};
    }
    current_.resize(block_length_);
}

int32_t continuous::on_samples(const int16_t* data, uint32_t frames, uint32_t stride) {
    std::lock_guard lock(mutex_);
    // Whole deliveries are dropped, running or not, until more than an eighth of a block has
    // passed. With blocks of 65536 the limit is 8192, so deliveries of 480 frames lose 18, or 8640
    // frames.
    if (discarded_ <= block_length_ / 8) {
        discarded_ += frames;
        return 0;
    }
    if (!running_ || block_length_ == 0)
        return 0;
    if (current_.empty())
        next_block();
    uint32_t used = 0;
    while (used < frames) {
        // One delivery may end a block and begin the next. position_ stays below block_length_
        // here, so n is at least 1 and the loop advances.
        const uint32_t n = std::min(frames - used, block_length_ - position_);
        for (uint32_t i = 0; i < n; ++i)
            current_[position_ + i] = sample_to_double(data[size_t{used + i} * stride]);
        position_ += n;
        used += n;
        if (position_ == block_length_)
            next_block();
    }
    return 0;
}

void continuous::on_error(std::string text) {
    std::lock_guard lock(mutex_);
    error_ = std::move(text);
}

void continuous::start() {
    std::lock_guard lock(mutex_);
    // A pending error keeps the stream stopped until has_block() has raised it.
    if (error_.empty())
        running_ = true;
}

void continuous::stop() {
    std::lock_guard lock(mutex_);
    while (!filled_.empty()) {
        spare_.push_back(std::move(filled_.front()));
        filled_.pop_front();
    }
    // The partly filled block keeps its memory but is overwritten from the start, so samples from
    // before the stop never join later ones.
    position_ = 0;
    discarded_ = 0;
    running_ = false;
}

bool continuous::is_running() {
    std::lock_guard lock(mutex_);
    return running_;
}

bool continuous::has_block() {
    std::lock_guard lock(mutex_);
    if (!error_.empty())
        ZOV_DEBUG(continuous_log, "capture error raised: {}", error_);
    raise_stored_error(error_);
    return !filled_.empty();
}

std::vector<double> continuous::take_block() {
    std::lock_guard lock(mutex_);
    if (filled_.empty())
        return {};
    std::vector<double> block = std::move(filled_.front());
    filled_.pop_front();
    return block;
}

void continuous::give_back(std::vector<double> block) {
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(block));
}

} // namespace zov::mini_pals::acap
