/*
 * Turns one integer model type into everything the rest of the line needs to know about a device.
 * Three predicates test the type against short lists. The list builders for speakers,
 * combinations, rates and profiles branch on those predicates, and make_gen2_measurement_settings
 * gathers their results over the common defaults. The code tables do not depend on the type and
 * map shared core objects to device numbers. The remaining helpers prepare filter sections, levels
 * and crossovers, and keep no state between calls.
 */
#include "profiles/vlt_gen2/vlt_gen2_model.h"

#include <algorithm>
#include <cmath>

#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using rate = basic_sampling_frequency;

bool is_one_of(int32_t t, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), t) != types.end();
}

} // namespace

bool gen2_is_gen1_model(int32_t model_type) {
    return is_one_of(model_type, {8, 9, 10});
}

bool gen2_is_wireless_model(int32_t model_type) {
    return is_one_of(model_type, {4, 5, 6, 7});
}

bool gen2_has_no_back_speakers(int32_t model_type) {
    return is_one_of(model_type, {0, 8, 4, 5, 6, 7});
}

// Defined by exclusion, so a new type number that neither list names counts as having back
// speakers and heights. Types 9 and 10 show why both tests are needed: they have back speakers
// but, as generation 1, no heights.
bool gen2_has_heights(int32_t model_type) {
    return !gen2_has_no_back_speakers(model_type) && !gen2_is_gen1_model(model_type);
}

std::vector<const speaker_profile*> gen2_speaker_profiles(int32_t model_type) {
    if (gen2_is_wireless_model(model_type))
        return {basic_speaker_profile::profile_1()};
    if (gen2_is_gen1_model(model_type))
        return {basic_speaker_profile::profile_1(), basic_speaker_profile::profile_2()};
    return {basic_speaker_profile::profile_1(), basic_speaker_profile::profile_2(),
            basic_speaker_profile::profile_3(), basic_speaker_profile::profile_4()};
}

std::vector<const sampling_frequency*> gen2_sampling_frequencies(int32_t model_type) {
    std::vector<const sampling_frequency*> out = {rate::fs_48k(), rate::fs_44k1()};
    if (!gen2_is_wireless_model(model_type))
        out.insert(out.end(), {rate::fs_32k(), rate::fs_96k(), rate::fs_88k2(), rate::fs_64k(),
                               rate::fs_192k(), rate::fs_176k4(), rate::fs_128k()});
    return out;
}

// Type 0 yields 6 speakers, type 9 yields 8 and type 1 yields 12. The subwoofer goes in after the
// optional backs, which keeps the list in the order of gen2_speaker_codes for every type.
std::vector<const speaker*> gen2_speakers(int32_t model_type) {
    std::vector<const speaker*> out = {spk::front_left(), spk::center(), spk::front_right(),
                                       spk::surround_left(), spk::surround_right()};
    if (!gen2_has_no_back_speakers(model_type))
        out.insert(out.end(), {spk::back_left(), spk::back_right()});
    out.push_back(spk::subwoofer());
    if (gen2_has_heights(model_type))
        out.insert(out.end(), {spk::height_1_left(), spk::height_1_right(), spk::height_2_left(),
                               spk::height_2_right()});
    return out;
}

// Uses the same two predicates as gen2_speakers, so a group appears here exactly when its speakers
// appear there. Type 0 gets four combinations, type 9 five and type 1 seven. Change both functions
// together.
std::vector<const speaker_combination*> gen2_speaker_combinations(int32_t model_type) {
    std::vector<const speaker_combination*> out = {comb::fronts(), comb::centers(), comb::surrounds()};
    if (!gen2_has_no_back_speakers(model_type))
        out.push_back(comb::backs());
    out.push_back(comb::subwoofers());
    if (gen2_has_heights(model_type))
        out.insert(out.end(), {comb::heights_1(), comb::heights_2()});
    return out;
}

measurement_settings make_gen2_measurement_settings(int32_t model_type) {
    const bool wireless = gen2_is_wireless_model(model_type);
    // The common defaults must come first, since the assignments below overwrite single fields of
    // them.
    measurement_settings s = common_measurement_settings(wireless ? 0 : 1, 1.0, 20000.0);
    // Only the wireless types replace the reference speakers; the others keep what the common
    // settings supplied.
    if (wireless)
        s.reference_speakers = {spk::front_left(), spk::center(), spk::front_right()};
    s.max_filters = 8;
    s.supports_measurement = true;
    s.option_flag_1 = false;
    s.has_phase_filter = false;
    s.phase_filter_has_frequency = false;
    s.measures_delays = false;
    s.max_profile_name_length = 8;
    s.sampling_frequencies = gen2_sampling_frequencies(model_type);
    s.speaker_profiles = gen2_speaker_profiles(model_type);
    s.speakers = gen2_speakers(model_type);
    s.speaker_combinations = gen2_speaker_combinations(model_type);
    return s;
}

// Covers every combination of the line, including those a given type lacks, so finding an entry
// does not prove that the model has the group. The table is built on the first call and lives
// until the program ends, so the reference stays valid.
const gen2_code_table<speaker_combination, int>& gen2_combination_indexes() {
    static const gen2_code_table<speaker_combination, int> table = {
        {comb::fronts(), 0},     {comb::centers(), 1},   {comb::surrounds(), 2}, {comb::backs(), 3},
        {comb::subwoofers(), 4}, {comb::heights_1(), 5}, {comb::heights_2(), 6},
    };
    return table;
}

const gen2_code_table<speaker, int>& gen2_speaker_codes() {
    static const gen2_code_table<speaker, int> table = {
        {spk::front_left(), 0},     {spk::center(), 1},         {spk::front_right(), 2},
        {spk::surround_left(), 3},  {spk::surround_right(), 4}, {spk::back_left(), 5},
        {spk::back_right(), 6},     {spk::subwoofer(), 7},      {spk::height_1_left(), 8},
        {spk::height_1_right(), 9}, {spk::height_2_left(), 10}, {spk::height_2_right(), 11},
    };
    return table;
}

// Each mask is 1 shifted left by the speaker's number in gen2_speaker_codes: the subwoofer has
// code 7 and mask 0x80. A speaker added to one table needs the matching entry in the other. Only
// this table has an entry for none, with no bit set.
const gen2_code_table<speaker, uint32_t>& gen2_speaker_masks() {
    static const gen2_code_table<speaker, uint32_t> table = {
        {spk::none(), 0x0},
        {spk::front_left(), 0x1},
        {spk::center(), 0x2},
        {spk::front_right(), 0x4},
        {spk::surround_left(), 0x8},
        {spk::surround_right(), 0x10},
        {spk::back_left(), 0x20},
        {spk::back_right(), 0x40},
        {spk::subwoofer(), 0x80},
        {spk::height_1_left(), 0x100},
        {spk::height_1_right(), 0x200},
        {spk::height_2_left(), 0x400},
        {spk::height_2_right(), 0x800},
    };
    return table;
}

const gen2_code_table<speaker_profile, int>& gen2_profile_indexes() {
    static const gen2_code_table<speaker_profile, int> table = {
        {basic_speaker_profile::profile_1(), 0},
        {basic_speaker_profile::profile_2(), 1},
        {basic_speaker_profile::profile_3(), 2},
        {basic_speaker_profile::profile_4(), 3},
    };
    return table;
}

std::vector<biquad> gen2_fixed_biquads_for(const sampling_frequency* rate, bool wanted) {
    if (!wanted)
        return {};
    // Both generations append the same two sections to an up-firing height channel.
    const std::array<biquad, 2>* fixed = gen3_fixed_biquads_for(rate);
    if (!fixed)
        return {};
    // Copies the two sections into a new vector, so the scaling never touches the shared
    // generation-3 table.
    return normalize_dc_gain({fixed->begin(), fixed->end()});
}

std::vector<biquad> normalize_dc_gain(std::vector<biquad> sections) {
    if (sections.empty())
        return sections;
    double g = 1.0;
    // The gain of a section at 0 Hz is its numerator sum over its denominator sum, with the
    // leading denominator coefficient taken as 1. Gains in series multiply: sections of 2 and 0.25
    // give g = 0.5.
    for (const biquad& s : sections)
        g *= (s.b0 + s.b1 + s.b2) / (1.0 + s.a1 + s.a2);
    // One section absorbs the whole correction. With g = 0.5 its numerator doubles and the cascade
    // reaches 1, while the poles and the shape of the response stay as they were.
    biquad& last = sections.back();
    last.b0 *= 1.0 / g;
    last.b1 *= 1.0 / g;
    last.b2 *= 1.0 / g;
    return sections;
}

double quantize_level(const measurement_settings& settings, double x) {
    const double steps = settings.level_steps_per_db;
    // With 2 steps per dB and a span of 24 dB, 1.3 becomes 2.6 steps, rounds to 3 and returns 1.5.
    // An input of 12.9 rounds to 13 and is then clamped to 12. Because the clamp comes last, a
    // limit that is not on a step is returned as it is.
    const double half_span = settings.level_span_db / 2.0;
    // std::round rounds halves away from zero.
    return std::clamp(std::round(x * steps) / steps, -half_span, half_span);
}

// The feedback scale is negative, so a1 and a2 change sign on the way: a1 = -1 becomes 1073741824.
// A numerator of 1 becomes 536870912.
fixed_biquad to_fixed_point_biquad(const biquad& s) {
    return {nearest_int32(s.b0 * gen2_numerator_scale), nearest_int32(s.b1 * gen2_numerator_scale),
            nearest_int32(s.b2 * gen2_numerator_scale), nearest_int32(s.a1 * gen2_feedback_scale),
            nearest_int32(s.a2 * gen2_feedback_scale)};
}

unsigned customization_crossover(const customization_info& customization,
                                 const speaker_combination* combination) {
    // The two kinds of combination live in separate maps, so the kind must be known before the
    // search. The result 0 covers both a missing entry and a stored crossover of 0.
    if (combination->is_sub()) {
        const subwoofer_info_t* info = customization.subwoofer_combination_infos.try_get(combination);
        return info ? info->fx.hz : 0;
    }
    const speaker_info_t* info = customization.speaker_combination_infos.try_get(combination);
    return info ? info->fx.hz : 0;
}

} // namespace zov
