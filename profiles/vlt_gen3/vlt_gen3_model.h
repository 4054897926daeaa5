#pragma once
// What tells the generation-3 models apart: one integer model type, fixed per
// model object, and the constant tables every generation-3 source file shares.
//
// Types: 0 the 5-channel receiver, 1 the 7-channel receiver, 2 the 11-channel
// receiver, 3 and 4 the processors (4 with four subwoofers), 5 the compact
// receiver, 6 the two-channel amplifier.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/biquad_set.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/version_t.h"
#include "device/profile/measurement_settings.h"

namespace zov {

// Types 0 to 4: host firmware checks and the full coefficient image.
bool gen3_is_full_model(int32_t model_type);
// Types 5 and 6: the compact coefficient image and read-only names.
bool gen3_is_compact_model(int32_t model_type);
// 2 for types 1 to 4, else 1.
int gen3_zone_count(int32_t model_type);
// 1 for types 0 and 5, 2 for type 1, 3 for types 2 to 4, 0 otherwise.
int gen3_height_pair_count(int32_t model_type);
// "2.4.0" for types 0 to 4, "1.3.1000091" for 5 and 6, "999.999.9999999" otherwise.
version_t gen3_minimum_firmware_version(int32_t model_type);
// "Profile 1" alone on type 6, "Profile 1" to "Profile 4" otherwise.
std::vector<const speaker_profile*> gen3_speaker_profiles(int32_t model_type);
// 32, 44.1, 48, 88.2, 96, 176.4 and 192 kHz on every type.
std::vector<const sampling_frequency*> gen3_sampling_frequencies();
std::vector<const speaker*> gen3_speakers(int32_t model_type);
std::vector<const speaker_combination*> gen3_speaker_combinations(int32_t model_type);

measurement_settings make_gen3_measurement_settings(int32_t model_type);

// Lookup tables, searched with lookup_code.
template <class Key, class Code> using gen3_code_table = std::vector<std::pair<const Key*, Code>>;

// Combination to device code (crossover, enable and bass-management commands).
const gen3_code_table<speaker_combination, int>& gen3_combination_codes();
// Speaker to the channel designator of level, distance and bass-management commands.
const gen3_code_table<speaker, char>& gen3_speaker_channel_chars();
// Speaker to the sweep mask.
const gen3_code_table<speaker, uint32_t>& gen3_speaker_masks();
// Speaker profile to device index, 1 to 4.
const gen3_code_table<speaker_profile, int>& gen3_profile_indexes();
// Two fixed sections appended to every up-firing height channel, per rate.
const gen3_code_table<sampling_frequency, std::array<biquad, 2>>& gen3_fixed_biquads();
// The rate's sections, or null: a rate the table lacks adds none.
const std::array<biquad, 2>* gen3_fixed_biquads_for(const sampling_frequency* rate);

} // namespace zov
