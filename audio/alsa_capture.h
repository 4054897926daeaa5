#pragma once
// A capture over the handle's ALSA recorder.

#include "audio/capture.h"

namespace zov::mini_pals::acap {

class alsa_capture : public capture {
public:
    alsa_capture(std::shared_ptr<microphone_handle> handle, audio_stream* sink, int sample_rate,
                 double level_db);
    ~alsa_capture() override;

    std::string mic_id() override;
    std::string device_name() override;
    std::string device_id() override;

private:
    AudioRec* rec_; // borrowed from the handle
};

} // namespace zov::mini_pals::acap
