#pragma once
// The correction upload of the active speaker pair: per unit, fifteen
// sections as Q29 words (a 300-byte payload) written in hex blocks after a
// 12-byte header, every block guarded by CRC-32.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "device/commands/command_generator.h"
#include "device/profile/upload_inputs.h"

namespace zov::tarnels_t12_detail {

inline constexpr std::size_t sections_per_speaker = 15;

// The speaker's "Profile 1" / "48 kHz" filter as 15 sections of five
// little-endian Q29 words (b0, b1, b2, -a1, -a2), its gain spread over them; a
// speaker without a filter gets flat sections. Throws std::runtime_error
// "Critical internal error, EQ capability mismatch" for a filter of another length.
std::vector<uint8_t> make_eq_payload(const rate_filters_per_profile& filters, const speaker* who);

// Erase, header, data blocks and finish of one unit; nothing is added when
// the payload cannot be made.
void add_unit_eq_upload(basic_command_generator& gen, std::string_view prefix, const speaker* who,
                        const rate_filters_per_profile& filters);

} // namespace zov::tarnels_t12_detail
