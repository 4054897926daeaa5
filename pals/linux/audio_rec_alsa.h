#pragma once
// Exclusive capture of one ALSA device: mono 16-bit packets at the requested
// rate, delivered to a sink on a capture thread of its own.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pals/common/audio_rec.h"
#include "pals/common/capture_endpoint.h"
#include "pals/linux/audio_endpoint_volume_changed_logger.h"

namespace zov::mini_pals::acap {

class AudioRecAlsa : public AudioRec {
public:
    // Takes the level control of `device` and its PCM, if already open; the
    // PCM is opened by open() or start() and released by stop_and_wait().
    AudioRecAlsa(const AudioRecDevice& device, std::shared_ptr<capture_endpoint> endpoint,
                 std::unique_ptr<capture_pcm> client, std::unique_ptr<capture_mixer> volume);
    ~AudioRecAlsa() override;

    void open() override;
    void set_level(float decibels) override;
    void set_level_scalar(float level) override;
    void set_level_16bit(unsigned level) override;
    void start(audio_stream* sink, int sample_rate) override;
    void stop_and_wait() override;
    bool usb_ids(uint16_t& vendor_id, uint16_t& product_id) override;

    // Watches the level control for other programs' changes.
    AudioEndpointVolumeChangedLogger& volume_logger() { return *logger_; }

private:
    void capture_loop(unsigned buffer_ms, audio_stream* sink);
    void throw_if_pending();
    // False, with a log line, for a fixed-gain device; throws a pending stop failure.
    bool level_control_usable();
    void register_watch();

    std::mutex lock_;
    std::thread thread_;
    std::atomic<int32_t> stop_{0};
    int stop_fd_ = -1;
    capture_format format_;
    std::shared_ptr<capture_endpoint> endpoint_;
    std::unique_ptr<capture_pcm> client_;
    std::unique_ptr<capture_mixer> volume_;
    bool initialized_ = false;
    std::unique_ptr<AudioEndpointVolumeChangedLogger> logger_;
    std::optional<std::string> pending_error_;
    std::vector<AudioRecDevice> devices_;
    audio_stream* sink_ = nullptr;
    uint16_t vendor_id_ = 0;
    uint16_t product_id_ = 0;
};

} // namespace zov::mini_pals::acap
