/*
 * Records from the microphone a handle holds and passes the sound to the caller's stream.
 * Construction opens and starts the recorder, destruction stops it, and the identity queries in
 * between go to the recorder or its handle.
 */
#include "audio/alsa_capture.h"

#include <fmt/format.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(alsa_capture_log, "Audio");

namespace zov::mini_pals::acap {

// Lower-case hex without padding: ids 0x1b and 0x1003 give "1b_1003_windows".
std::string format_mic_id(uint16_t vendor_id, uint16_t product_id) {
    return fmt::format("{:x}_{:x}_windows", vendor_id, product_id);
}

alsa_capture::alsa_capture(std::shared_ptr<microphone_handle> handle, audio_stream* sink, int sample_rate,
                           double level_db)
    : capture(std::move(handle), sink), rec_(handle_ ? handle_->rec() : nullptr) {
    // A null handle and a handle without a recorder both end here, so the other methods use rec_
    // unchecked.
    if (!rec_)
        throw audio_capture_exception("No audio capture device is selected.", "windows_capture()", 0);
    try {
        rec_->open();
        rec_->set_level(static_cast<float>(level_db));
        rec_->start(sink_, sample_rate);
    } catch (const std::runtime_error& e) {
        throw audio_capture_exception(e.what(), "windows_capture()", 0);
    }
}

alsa_capture::~alsa_capture() {
    ZOV_INFO(alsa_capture_log, "~windows_capture()");
    // rec_ is borrowed, so the stop must come while the base class still holds the handle.
    rec_->stop_and_wait();
}

std::string alsa_capture::mic_id() {
    uint16_t vendor_id = 0, product_id = 0;
    rec_->usb_ids(vendor_id, product_id);
    return format_mic_id(vendor_id, product_id);
}

std::string alsa_capture::device_name() {
    return handle_->device_name();
}

std::string alsa_capture::device_id() {
    return handle_->device_id();
}

std::unique_ptr<capture> make_capture(std::shared_ptr<microphone_handle> handle, audio_stream* sink,
                                      int sample_rate, double level_db) {
    return std::make_unique<alsa_capture>(std::move(handle), sink, sample_rate, level_db);
}

} // namespace zov::mini_pals::acap
