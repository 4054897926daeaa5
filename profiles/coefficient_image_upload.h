#pragma once
// The coefficient image of the wireless products, the text-protocol
// subwoofers and the electrostatic speakers: a payload of filter sections,
// sent after an erase as a header block and 128-byte data blocks, each with
// its own CRC, and started by a finish command carrying the payload CRC.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/biquad_set.h"
#include "device/commands/command_generator.h"
#include "device/profile/measurement_settings.h"
#include "device/profile/upload_inputs.h"

namespace zov::coefficient_image {

inline constexpr std::size_t block_size = 128;
// CRC and image length.
inline constexpr std::size_t short_header_length = 8;
// CRC, image length and the image type word 2.
inline constexpr std::size_t long_header_length = 12;

struct framing {
    // Put in front of every mnemonic ("F1" addresses the second unit of a pair).
    std::string prefix;
    std::size_t header_length = long_header_length;
    // How the header and data blocks are sent.
    command_mode block_mode = command_mode::none;
};

// Appends the erase, the header block and the data blocks of `payload` to
// `gen` and returns the finish command, which starts the new coefficients
// once sent. The header block is the second command although the payload CRC
// it carries is only known after the data blocks.
basic_command append_image(basic_command_generator& gen, const framing& f,
                           const std::vector<uint8_t>& payload);

// The profile whose data an upload of `profile` uses: itself when enabled,
// else the first profile of the settings. A profile missing from the enables
// throws std::out_of_range.
const speaker_profile* source_profile(const measurement_settings& settings, const profile_enables_t& enables,
                                      const speaker_profile* profile);

// The speaker's correction at the rate, else `sections` pass-through
// sections; throws std::runtime_error "Critical internal error, EQ capability
// mismatch" when the correction has another section count.
biquad_set correction_or_flat(const rate_filters_per_profile& filters, const speaker_profile* profile,
                              const speaker* who, const sampling_frequency* rate, std::size_t sections,
                              bool* found = nullptr);

void append_u32(std::vector<uint8_t>& bytes, uint32_t word);
// Six words per section: the shifted Q31 numerators, the shift, the Q30 feedback.
void append_q31_sections(std::vector<uint8_t>& bytes, const std::vector<biquad>& sections);
// The set's gain spread over its sections (at most 7.95 each), five Q23 words per section.
void append_q23_sections(std::vector<uint8_t>& bytes, const biquad_set& set);
// The same with at most 1.995 per section and Q29 words.
void append_q29_sections(std::vector<uint8_t>& bytes, const biquad_set& set);

} // namespace zov::coefficient_image
