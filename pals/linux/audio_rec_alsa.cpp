/*
 * Records from one ALSA device on a capture thread and hands each packet to the caller's sink.
 * start() opens and configures the PCM if needed, clears the stop signal and launches
 * capture_loop(), which runs until stop_and_wait() signals it or an error goes to the sink's
 * on_error(). stop_and_wait() joins the thread and releases PCM and mixer, so the next start()
 * opens them again. The level setters tell logger_ about their own changes, and the loop ends the
 * capture when logger_ noticed a different one.
 */
#include "pals/linux/audio_rec_alsa.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "core/named_logger.h"
#include "pals/common/audio_stream.h"
#include "pals/common/audio_system_error.h"

ZOV_DEFINE_LOGGER(audio_rec_alsa_log, "Audio");

namespace zov::mini_pals::acap {
namespace {

constexpr const char* timeout_text =
    "Audio capture error, check the connection between the microphone and your PC (Timeout)";
constexpr const char* level_changed_text = "Audio capture error, Another program has changed the recording "
                                           "level. Please close all other applications.";
constexpr const char* discontinuity_text =
    "Audio capture error, check the connection between the microphone and your PC (Discontinuity detected).";
constexpr const char* timestamp_text =
    "Audio capture error, check the connection between the microphone and your PC (Timestamp error).";

// Consecutive waits without a packet that end a capture.
constexpr int max_timeouts = 5;

} // namespace

AudioRecAlsa::AudioRecAlsa(const AudioRecDevice& device, std::shared_ptr<capture_endpoint> endpoint,
                           std::unique_ptr<capture_pcm> client, std::unique_ptr<capture_mixer> volume)
    : endpoint_(std::move(endpoint)), client_(std::move(client)), volume_(std::move(volume)),
      logger_(std::make_unique<AudioEndpointVolumeChangedLogger>()), devices_{device},
      vendor_id_(device.vendor_id), product_id_(device.product_id) {
    stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    register_watch();
}

// stop_fd_ is closed last because stop_and_wait() still writes to it.
AudioRecAlsa::~AudioRecAlsa() {
    logger_->unregister_watch();
    stop_and_wait();
    ::close(stop_fd_);
}

void AudioRecAlsa::register_watch() {
    if (!volume_ || !volume_->has_control())
        return;
    try {
        logger_->register_watch(endpoint_->open_mixer());
    } catch (const std::exception& e) {
        // Capture still works; only other programs' level changes go unnoticed.
        ZOV_ERROR(audio_rec_alsa_log, "cannot watch the recording level of '{}': {}", devices_.front().name,
                  e.what());
    }
}

// Does nothing while a PCM is held. If the mixer fails to open, the PCM is let go again; otherwise
// the next open() would return early without a mixer.
void AudioRecAlsa::open() {
    if (client_)
        return;
    try {
        client_ = endpoint_->open_pcm();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("The audio device exists, but it is not available.\n") +
                                 e.what());
    }
    try {
        volume_ = endpoint_->open_mixer();
    } catch (const std::runtime_error& e) {
        client_.reset();
        throw std::runtime_error(
            std::string("The audio device exists, but its audio endpoint is not available.\n") + e.what());
    }
    // Drops the old stop failure and any level change noticed before this point, which would
    // otherwise end the new capture at its first packet.
    pending_error_.reset();
    logger_->consume_change();
    register_watch();
    initialized_ = false;
}

// A failure to stop is kept and thrown here by the next start() or level call. Throwing does not
// clear it; a successful open() does.
void AudioRecAlsa::throw_if_pending() {
    if (pending_error_)
        throw std::runtime_error(*pending_error_);
}

bool AudioRecAlsa::level_control_usable() {
    throw_if_pending();
    if (volume_ && volume_->has_control())
        return true;
    ZOV_INFO(audio_rec_alsa_log, "'{}' has no capture level control; it records at its fixed gain",
             devices_.front().name);
    return false;
}

void AudioRecAlsa::set_level(float decibels) {
    if (!level_control_usable())
        return;
    double min_db = 0, max_db = 0, step_db = 0;
    volume_->db_range(min_db, max_db, step_db);
    float target = decibels;
    if (target < min_db || target > max_db) {
        float clamped = std::clamp(target, static_cast<float>(min_db), static_cast<float>(max_db));
        ZOV_INFO(audio_rec_alsa_log, "level {} dB is outside {} to {} dB of '{}'; using {} dB", target,
                 min_db, max_db, volume_->control_name(), clamped);
        target = clamped;
    }
    const float fmin = static_cast<float>(min_db);
    const float fmax = static_cast<float>(max_db);
    const float step = static_cast<float>(step_db);
    // Holds the logger's mutex until return, so the watch thread cannot judge the steps below
    // before remember() has stored the final state.
    auto own = logger_->begin_own_change();
    // Through both ends first, so the final set is always a real change.
    for (float wanted : {fmin, fmax, target}) {
        // Moves the value onto a grid of whole steps counted from -fmax, dropping the fraction.
        // With fmax 12, step 1.5 and wanted 4: 16 / 1.5 = 10.67, cut to 10, and 10 * 1.5 - 12 = 3
        // dB. A step of 0 leaves the value as it is.
        float level = wanted;
        if (step > 0.0f)
            level = static_cast<float>(std::trunc((fmax + wanted) / step)) * step - fmax;
        // An error code alone is forgiven: it throws only when the control also reads back more
        // than one step away from the level asked for.
        int rc = volume_->set_db(level);
        double current = volume_->get_db();
        if ((level < current - step || level > current + step) && rc < 0)
            throw audio_system_error(audio_code_from_errno(rc));
    }
    volume_->unmute();
    own.remember(volume_->state());
}

void AudioRecAlsa::set_level_scalar(float level) {
    if (!level_control_usable())
        return;
    auto own = logger_->begin_own_change();
    volume_->set_scalar(level);
    volume_->unmute();
    own.remember(volume_->state());
}

void AudioRecAlsa::set_level_16bit(unsigned level) {
    // The factor is 1/65535, so 0 to 65535 maps to 0.0 to 1.0, for example 32768 to about 0.5.
    // Larger inputs are capped at 1.0.
    set_level_scalar(std::min(static_cast<float>(level) * 1.5259022e-05f, 1.0f));
}

void AudioRecAlsa::start(audio_stream* sink, int sample_rate) {
    throw_if_pending();
    // The thread stays joinable after a capture that ended with an error, so stop_and_wait() is
    // needed before the next start() in that case too.
    if (thread_.joinable())
        throw std::logic_error("capture started twice");
    if (sample_rate <= 0)
        throw audio_system_error(audio_code::unsupported_format);
    open();
    if (!initialized_) {
        format_ = client_->configure(static_cast<unsigned>(sample_rate));
        initialized_ = true;
    }
    client_->start();
    unsigned buffer_ms =
        static_cast<unsigned>(uint64_t{format_.buffer_frames} * 1000u / static_cast<unsigned>(sample_rate));
    {
        std::lock_guard lock(lock_);
        // An earlier stop leaves stop_ at 1 and may leave a count in stop_fd_. Both are cleared
        // before the thread exists, or the old signal could end the new capture.
        stop_.exchange(0);
        sink_ = sink;
        uint64_t drained = 0;
        while (::read(stop_fd_, &drained, sizeof drained) > 0) {
        }
    }
    thread_ = std::thread([this, buffer_ms, sink] { capture_loop(buffer_ms, sink); });
}

void AudioRecAlsa::capture_loop(unsigned buffer_ms, audio_stream* sink) {
    std::string failure;
    try {
        int timeouts = 0;
        bool first_packet = true;
        std::vector<int16_t> packet(size_t{format_.period_frames} * std::max(format_.channels, 1u));
        // Twice the buffer length, and at least 1 ms when the buffer is shorter than a
        // millisecond. 4800 frames at 48000 Hz are 100 ms, so each wait lasts up to 200 ms, and
        // the sixth timeout in a row ends the capture after about 1.2 s.
        const int wait_ms = static_cast<int>(std::max(2u * buffer_ms, 1u));
        bool stopped = false;
        while (!stopped && stop_.load() == 0) {
            wait_result waited = client_->wait(stop_fd_, wait_ms);
            if (waited == wait_result::timeout) {
                if (++timeouts > max_timeouts)
                    throw std::runtime_error(timeout_text);
            } else if (waited == wait_result::ready) {
                timeouts = 0;
            }
            if (stop_.load() != 0)
                break;
            // Reads period after period until none is left. The sink runs on this thread with
            // lock_ held, so it must not call stop_and_wait(), which would make the thread join
            // itself.
            std::lock_guard lock(lock_);
            for (;;) {
                long frames = client_->read_period(packet.data());
                if (frames == 0)
                    break;
                if (frames == -EPIPE) {
                    // An overrun while the device starts up is no gap in a recording.
                    if (!first_packet)
                        throw std::runtime_error(discontinuity_text);
                    client_->recover();
                    continue;
                }
                if (frames == -ESTRPIPE)
                    throw std::runtime_error(timestamp_text);
                if (frames < 0)
                    throw audio_system_error(audio_code_from_errno(static_cast<int>(frames)));
                int32_t status = sink->on_samples(packet.data(), static_cast<uint32_t>(frames),
                                                  std::max(format_.channels, 1u));
                if (logger_->consume_change())
                    throw std::runtime_error(level_changed_text);
                first_packet = false;
                if (status < 0)
                    throw audio_system_error(static_cast<uint32_t>(status));
                if (stop_.load() != 0) {
                    stopped = true;
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        ZOV_ERROR(audio_rec_alsa_log, "capture ended: {}", failure);
        sink->on_error(failure);
    }
}

void AudioRecAlsa::stop_and_wait() {
    if (!thread_.joinable())
        return;
    stop_.exchange(1);
    uint64_t one = 1;
    (void)!::write(stop_fd_, &one, sizeof one);
    thread_.join();

    // The capture thread has ended, so nothing reads the PCM while it is stopped. A runtime_error
    // from the stop is kept for throw_if_pending() instead of thrown, and the release below still
    // happens.
    std::lock_guard lock(lock_);
    try {
        if (initialized_ && client_)
            client_->stop();
    } catch (const std::runtime_error& e) {
        pending_error_ = std::string("Failed to stop recording audio.\r\n") +
                         "The audio endpoint device has been unplugged, or the audio hardware or associated "
                         "hardware resources have been reconfigured, disabled, removed, or otherwise made "
                         "unavailable for use." +
                         "\r\n" + e.what();
        ZOV_ERROR(audio_rec_alsa_log, "{}", *pending_error_);
    }
    logger_->unregister_watch();
    volume_.reset();
    client_.reset();
    initialized_ = false;
    sink_ = nullptr;
}

bool AudioRecAlsa::usb_ids(uint16_t& vendor_id, uint16_t& product_id) {
    vendor_id = vendor_id_;
    product_id = product_id_;
    // An id of 0 counts as unknown: both values are written, but the result is true only when
    // neither is 0.
    return vendor_id_ != 0 && product_id_ != 0;
}

} // namespace zov::mini_pals::acap
