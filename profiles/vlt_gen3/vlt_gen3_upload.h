#pragma once
// The correction upload and erase of the generation-3 devices: the coefficient
// image (every channel at every rate for the four profile slots, guarded by
// CRC-32), its hex blocks, and the speaker-setup, crossover, bass-management,
// level, distance, name and validity commands around it.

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

namespace gen3_priv {

class vlt_gen3_measurement_context;

// Types 0 to 4: four 32768-byte slots and 4 zero bytes.
inline constexpr std::size_t gen3_full_image_size = 131076;
inline constexpr std::size_t gen3_full_slot_size = 32768;
// Types 5 and 6: four 12600-byte slots and the image checksum at 50400.
inline constexpr std::size_t gen3_compact_image_size = 50404;
inline constexpr std::size_t gen3_compact_slot_size = 12600;
inline constexpr std::size_t gen3_compact_checksum_offset = 50400;
// Bytes per programming block.
inline constexpr std::size_t gen3_block_size = 256;

// The coefficient image of the model type. A channel whose sections (with the
// fixed up-firing sections) do not number `sections_per_channel` throws
// std::runtime_error "Critical internal error, EQ capability mismatch".
std::vector<uint8_t> build_gen3_coefficient_image(int32_t model_type,
                                                  const vlt_gen3_measurement_context& context,
                                                  const rate_filters_per_profile& filters,
                                                  const profile_enables_t& profile_enables,
                                                  unsigned sections_per_channel);

struct gen3_upload_request {
    std::string name;
    const measurement_context* context = nullptr;
    const levels_per_profile* levels = nullptr;
    distance_units units = distance_units::metric;
    const distances_per_profile* distances = nullptr;
    const phase_filters_per_profile* phase_filters = nullptr;
    const target_customizations_map* customizations = nullptr;
    const rate_filters_per_profile* filters = nullptr;
    const profile_enables_t* profile_enables = nullptr;
    const profile_names_t* profile_names = nullptr;
};

// The whole upload, built before anything is sent. Throws what the image
// throws, std::out_of_range for a profile without customisation or name, and
// std::invalid_argument for a context that is not a generation-3 one.
std::unique_ptr<command_generator> make_gen3_upload_commands(int32_t model_type,
                                                             const measurement_settings& settings,
                                                             const gen3_upload_request& request);

// Enter, mark invalid, clear the upload date and name, exit.
std::unique_ptr<command_generator> make_gen3_erase_commands();

} // namespace gen3_priv
} // namespace zov
