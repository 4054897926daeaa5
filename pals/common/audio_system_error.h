#pragma once
// Failures of the audio system, carrying the 32-bit code users know from the
// Windows releases, so the sentences they see stay the same.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zov::mini_pals::acap {

namespace audio_code {
inline constexpr uint32_t not_initialized = 0x88890001;
inline constexpr uint32_t already_initialized = 0x88890002;
inline constexpr uint32_t device_invalidated = 0x88890004;
inline constexpr uint32_t unsupported_format = 0x88890008;
inline constexpr uint32_t device_in_use = 0x8889000A;
inline constexpr uint32_t service_not_running = 0x88890010;
// A system error number carried as a code: 0x8007 in the high half.
inline constexpr uint32_t system_facility = 0x80070000;
} // namespace audio_code

// The user-readable text of a code: system errors carried as 0x8007xxxx get the
// system's text; otherwise the Core Audio, COM-interface or unknown pattern.
std::string audio_error_text(uint32_t code);

// Maps an errno (positive or negative, as ALSA returns it) onto a code.
uint32_t audio_code_from_errno(int err);

class audio_system_error : public std::runtime_error {
public:
    explicit audio_system_error(uint32_t code);
    uint32_t code() const noexcept { return code_; }

private:
    uint32_t code_;
};

// Throws audio_system_error for a negative ALSA result, returns it otherwise.
long check_alsa(long result);

} // namespace zov::mini_pals::acap
