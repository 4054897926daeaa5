#pragma once
// The correction upload of one zone of the multi-zone amplifiers: the
// coefficient image (a 12-byte header, then ten 32-bit fixed-point sections
// per channel, guarded by CRC-32) written in hex blocks to the zone's store,
// then the zone's crossover, channel levels, upload date and name, the
// power-on wait and the switch that enables the correction.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/commands/command_generator.h"
#include "device/profile/measurement_settings.h"
#include "device/profile/upload_inputs.h"

namespace zov {

class measurement_context;

namespace dwk_internal {

inline constexpr std::size_t image_header_size = 12;
inline constexpr std::size_t upload_block_size = 128;
inline constexpr uint32_t image_header_tag = 2;
// Levels are sent within +/- this many dB, in half-dB steps.
inline constexpr double level_limit_db = 12.0;

// The payload: for each profile, speaker and rate of the settings, the
// channel's sections as six little-endian words each. A disabled profile
// takes the first profile's filters; a channel without filters passes
// through. Throws std::runtime_error "Critical internal error, EQ capability
// mismatch" for a cascade of another length, std::out_of_range for a profile
// missing from the enables.
std::vector<uint8_t> build_coefficient_payload(const measurement_settings& settings,
                                               const rate_filters_per_profile& filters,
                                               const profile_enables_t& profile_enables);

// A level clamped to the device's range and rounded to half dB.
double device_level(double db);

struct upload_request {
    std::string name;
    const measurement_context* context = nullptr;
    const levels_per_profile* levels = nullptr;
    const target_customizations_map* customizations = nullptr;
    const rate_filters_per_profile* filters = nullptr;
    const profile_enables_t* profile_enables = nullptr;
};

// The whole upload of the context's measured zone, built before anything is sent.
std::unique_ptr<command_generator> make_upload_commands(const measurement_settings& settings,
                                                        const upload_request& request);

} // namespace dwk_internal
} // namespace zov
