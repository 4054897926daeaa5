#pragma once
// One open microphone capture feeding a capture stream.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "audio/microphone_handle.h"
#include "pals/common/audio_stream.h"

namespace zov::mini_pals::acap {

class audio_capture_exception : public std::runtime_error {
public:
    audio_capture_exception(const std::string& message, const char* fn, int32_t code = 0)
        : std::runtime_error(message), fn(fn), code(code) {}
    const char* fn; // "windows_capture()" or "audio loop"
    int32_t code;
};

// Raises a capture error the capture thread left in a stream, once: the stream's
// text is emptied. Callers hold the stream's mutex.
inline void raise_stored_error(std::string& text) {
    if (text.empty())
        return;
    std::string message = std::move(text);
    text.clear();
    throw audio_capture_exception(message, "audio loop", 0);
}

class capture {
public:
    capture(std::shared_ptr<microphone_handle> handle, audio_stream* sink)
        : handle_(std::move(handle)), sink_(sink) {}
    virtual ~capture() = default;
    // The identity under which the microphone's calibration is looked up.
    virtual std::string mic_id() = 0;
    virtual std::string device_name() = 0;
    virtual std::string device_id() = 0;

protected:
    std::shared_ptr<microphone_handle> handle_;
    audio_stream* sink_;
};

// Opens the handle's microphone at `level_db` and starts capturing into `sink`.
// Throws audio_capture_exception (fn "windows_capture()").
std::unique_ptr<capture> make_capture(std::shared_ptr<microphone_handle> handle, audio_stream* sink,
                                      int sample_rate, double level_db);

// "{:x}_{:x}_windows": the identity form that keys the built-in calibrations.
std::string format_mic_id(uint16_t vendor_id, uint16_t product_id);

} // namespace zov::mini_pals::acap
