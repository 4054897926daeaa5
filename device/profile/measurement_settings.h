#pragma once
// The fixed measuring and correction parameters of one device model. Each
// profile owns one, fills it in its constructor and hands out pointers to it.

#include <cstdint>
#include <vector>

#include "core/distance_units_table.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"

namespace zov {

struct measurement_settings {
    uint32_t sweep_length = 0; // samples; 65536 for every measured model
    uint32_t sample_rate = 0;  // Hz; 48000 for every measured model
    double sweep_start_hz = 0.0;
    double sweep_end_hz = 0.0;
    int level_mode = 0;          // reference-level mode of the levels calculation
    double level_span_db = 0.0;  // computed level trims are clamped to +/- this
    double offset_span_db = 0.0; // span of the profile-wide level offset
    double reference_level_db = 0.0;
    double level_steps_per_db = 0.0; // 1: whole dB, 2: half dB
    std::vector<const speaker*> reference_speakers;
    double correction_min_hz = 0.0;
    double correction_max_hz = 0.0;
    distance_units_table distance_units;
    int max_filters = 0; // correction filter sections per speaker
    bool supports_measurement = true;
    bool option_flag_1 = false;
    bool has_phase_filter = false;           // subwoofer phase filter and automatic phase adjustment
    bool phase_filter_has_frequency = false; // the phase filter also has a frequency
    bool upload_sends_phase = false;         // the upload sends each subwoofer's phase and polarity
    bool measures_delays = false;            // speaker delays are measured
    int max_profile_name_length = 8;
    std::vector<const sampling_frequency*> sampling_frequencies;
    std::vector<const speaker_profile*> speaker_profiles;
    std::vector<const speaker*> speakers;
    std::vector<const speaker_combination*> speaker_combinations;
};

// What every measured model shares: a 65536-sample sweep at 48 kHz from bin 17
// to bin 31569, trims within +/-24 dB, a +/-6 dB offset, a 75 dB reference and
// corrections from 15 Hz; the rest is the model's own.
measurement_settings common_measurement_settings(int level_mode, double level_steps_per_db,
                                                 double correction_max_hz);

// The offered rate with the greatest value; the first of equal ones. Throws
// std::invalid_argument when the device offers none.
const sampling_frequency* highest_sampling_frequency(const measurement_settings& settings);

} // namespace zov
