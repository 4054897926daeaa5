/*
 * Turns failures of the audio system into 32-bit codes and the codes into sentences. check_alsa is
 * the way in: a negative result is mapped to a code by audio_code_from_errno and thrown as an
 * audio_system_error, whose message audio_error_text composes in the constructor.
 */
#include "pals/common/audio_system_error.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(audio_system_error_log, "Audio");

namespace zov::mini_pals::acap {
namespace {

const char* core_audio_detail(uint32_t code) {
    switch (code) {
    case 0x88890001:
        return "The audio devices has not been successfully initialized.";
    case 0x88890002:
        return "The audio engine was already initialized";
    case 0x88890004:
        return "The audio endpoint device has been unplugged, or the audio hardware or associated hardware "
               "resources have been reconfigured, disabled, removed, or otherwise made unavailable for use.";
    case 0x88890008:
        return "The audio engine (shared mode) or audio endpoint device (exclusive mode) does not support "
               "the "
               "specified format.";
    case 0x88890010:
        return "The Windows audio service is not running.";
    default:
        break;
    }
    if (code == 0x8889000D || (code >= 0x8889001A && code <= 0x8889001F))
        return "Unrecognized error.";
    // Reached by codes without a sentence of their own, such as 0x8889000A for a device in use.
    if (code >= 0x88890001 && code <= 0x88890020)
        return "No Details.";
    return "Unrecognized error.";
}

std::string system_text(int err) {
    char buffer[256];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = strerror_r(err, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

} // namespace

std::string audio_error_text(uint32_t code) {
    // Undoes the packing of audio_code_from_errno: -5 became 0x80070005, and the low half gives 5
    // back for the system's text. Should that text be empty, the code matches neither range below
    // and ends as "Unknown COM error".
    if ((code & 0xFFFF0000u) == audio_code::system_facility) {
        std::string text = system_text(static_cast<int>(code & 0xFFFFu));
        if (!text.empty())
            return text;
    }
    if (code >= 0x80040000u && code <= 0x8004FFFFu) // FACILITY_ITF
        return fmt::format("COM Interface error 0x{:X}", code);
    if (code >= 0x88890000u && code <= 0x8889FFFFu)
        return fmt::format("Core Audio Interface error 0x{:X} ({}).", code, core_audio_detail(code));
    return fmt::format("Unknown COM error 0x{:X}", code);
}

uint32_t audio_code_from_errno(int err) {
    // ALSA returns errors negated, so both signs are brought to the positive errno.
    if (err < 0)
        err = -err;
    switch (err) {
    case EBUSY:
        // Another program, such as a sound server, holds the card.
        return audio_code::device_in_use;
    case ENODEV:
        return audio_code::device_invalidated;
    default:
        return audio_code::system_facility | (static_cast<uint32_t>(err) & 0xFFFFu);
    }
}

audio_system_error::audio_system_error(uint32_t code)
    : std::runtime_error(audio_error_text(code)), code_(code) {}

long check_alsa(long result) {
    // Zero and positive results pass through unchanged, so a call that returns a count can be
    // wrapped directly.
    if (result < 0) {
        ZOV_DEBUG(audio_system_error_log, "audio system call failed: {}", result);
        throw audio_system_error(audio_code_from_errno(static_cast<int>(result)));
    }
    return result;
}

} // namespace zov::mini_pals::acap
