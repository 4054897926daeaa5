/*
 * Watches a capture level control on a thread of its own and raises a flag when its values differ
 * from those the program last left. register_watch() records the starting values and starts the
 * thread. watch_loop() and OnNotify() both hand states to judge() under mutex_, which guards
 * own_state_. The recorder polls the flag through consume_change(), which takes no lock.
 */
#include "pals/linux/audio_endpoint_volume_changed_logger.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(audio_endpoint_volume_changed_logger_log, "Audio");

namespace zov::mini_pals::acap {

AudioEndpointVolumeChangedLogger::AudioEndpointVolumeChangedLogger() {
    stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

AudioEndpointVolumeChangedLogger::~AudioEndpointVolumeChangedLogger() {
    unregister_watch();
    ::close(stop_fd_);
}

void AudioEndpointVolumeChangedLogger::register_watch(std::unique_ptr<capture_mixer> watch) {
    unregister_watch();
    if (!watch || !watch->has_control())
        return;
    // Reading an eventfd resets its count. A count left by the last unregister_watch() would keep
    // the descriptor readable and could end the new watch at once.
    uint64_t drained = 0;
    while (::read(stop_fd_, &drained, sizeof drained) > 0) {
    }
    {
        // Whatever the control holds now is the starting point, not a change.
        std::lock_guard lock(mutex_);
        own_state_ = watch->state();
    }
    watch_ = std::move(watch);
    thread_ = std::thread([this] { watch_loop(); });
}

void AudioEndpointVolumeChangedLogger::unregister_watch() {
    // The write wakes the waiting thread. The join must come before watch_ is released, because
    // watch_loop() waits on it without a lock.
    if (thread_.joinable()) {
        uint64_t one = 1;
        (void)!::write(stop_fd_, &one, sizeof one);
        thread_.join();
    }
    watch_.reset();
}

void AudioEndpointVolumeChangedLogger::watch_loop() {
    try {
        while (watch_->wait_events(stop_fd_)) {
            std::lock_guard lock(mutex_);
            watch_->handle_events();
            mixer_state current = watch_->state();
            judge(current);
        }
    } catch (const std::exception& e) {
        ZOV_ERROR(audio_endpoint_volume_changed_logger_log, "capture level watch ended: {}", e.what());
    }
}

bool AudioEndpointVolumeChangedLogger::OnNotify(const mixer_state* current) {
    if (!current)
        return false;
    std::lock_guard lock(mutex_);
    judge(*current);
    return true;
}

void AudioEndpointVolumeChangedLogger::judge(const mixer_state& current) {
    if (own_state_ && current == *own_state_)
        return; // our own change
    // Only the step from 0 to 1 logs, so a run of changes gives one line until consume_change()
    // sets the flag back to 0.
    int32_t expected = 0;
    if (changed_.compare_exchange_strong(expected, 1))
        ZOV_INFO(audio_endpoint_volume_changed_logger_log, "another program changed the recording level");
}

bool AudioEndpointVolumeChangedLogger::consume_change() {
    int32_t expected = 1;
    return changed_.compare_exchange_strong(expected, 0);
}

} // namespace zov::mini_pals::acap
