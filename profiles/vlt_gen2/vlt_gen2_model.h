#pragma once
// What tells the generation-1 and generation-2 models apart: one integer model
// type, fixed per model object, and the constant tables every source file of
// the line shares.
//
// Types: 0 the 5-channel receiver, 1 and 2 the 12-channel receivers, 3 the
// processor, 4 to 7 the sister brands' wireless products, 8 the 5-channel and
// 9, 10 the 8-channel generation-1 receivers.

#include <cstdint>
#include <utility>
#include <vector>

#include "calculations/customization_info.h"
#include "core/biquad_set.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "device/commands/coefficient_packing.h"
#include "device/profile/measurement_settings.h"

namespace zov {

// Types 8, 9 and 10.
bool gen2_is_gen1_model(int32_t model_type);
// Types 4 to 7.
bool gen2_is_wireless_model(int32_t model_type);
// Types 0, 8 and 4 to 7.
bool gen2_has_no_back_speakers(int32_t model_type);
// Types 1, 2 and 3: back speakers and two height pairs.
bool gen2_has_heights(int32_t model_type);

// "Profile 1" on the wireless types, "Profile 1" and "Profile 2" on generation 1, else all four.
std::vector<const speaker_profile*> gen2_speaker_profiles(int32_t model_type);
// 48 and 44.1 kHz; the types that are not wireless add seven more.
std::vector<const sampling_frequency*> gen2_sampling_frequencies(int32_t model_type);
std::vector<const speaker*> gen2_speakers(int32_t model_type);
std::vector<const speaker_combination*> gen2_speaker_combinations(int32_t model_type);

measurement_settings make_gen2_measurement_settings(int32_t model_type);

// Lookup tables, searched with lookup_code.
template <class Key, class Code> using gen2_code_table = std::vector<std::pair<const Key*, Code>>;

// Combination to index (speaker checks and the upload).
const gen2_code_table<speaker_combination, int>& gen2_combination_indexes();
// Speaker to the channel code the upload sends as one hexadecimal digit.
const gen2_code_table<speaker, int>& gen2_speaker_codes();
// Speaker to the sweep mask; None stops the sweep.
const gen2_code_table<speaker, uint32_t>& gen2_speaker_masks();
// Speaker profile to device index, 0 to 3.
const gen2_code_table<speaker_profile, int>& gen2_profile_indexes();

// The sections of the line's fixed table for the rate, brought to unity gain at
// 0 Hz; empty when not wanted or for a rate the table lacks.
std::vector<biquad> gen2_fixed_biquads_for(const sampling_frequency* rate, bool wanted);
// Multiplies the last section's numerator by the inverse of the cascade's gain at 0 Hz.
std::vector<biquad> normalize_dc_gain(std::vector<biquad> sections);
// x in the settings' level steps, within half the level span either side.
double quantize_level(const measurement_settings& settings, double x);
inline constexpr double gen2_numerator_scale = 536870911.75;
inline constexpr double gen2_feedback_scale = -1073741823.5;
// The largest numerator magnitude whose word still fits 32 bits.
inline constexpr double gen2_largest_numerator = 2147483647.0 / gen2_numerator_scale;
// Numerators times gen2_numerator_scale, feedback times gen2_feedback_scale, each to
// the nearest integer, halves away from zero; throws std::out_of_range past 32 bits.
fixed_biquad to_fixed_point_biquad(const biquad& section);
// The crossover of a combination in Hz: from the subwoofer infos for a
// subwoofer combination, else from the speaker infos; 0 without an entry.
unsigned customization_crossover(const customization_info& customization,
                                 const speaker_combination* combination);

} // namespace zov
