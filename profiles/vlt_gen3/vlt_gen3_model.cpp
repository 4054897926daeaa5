/*
 * Describes the generation-3 models by number: types 0 to 4 are the full models, 5 and 6 the
 * compact ones, and 6 is the two-channel device with its own speakers and combinations. The
 * functions that take a model type derive the speakers, profiles and limits from it, and
 * make_gen3_measurement_settings gathers them into one settings object. The remaining tables
 * translate shared instances into device codes and do not depend on the model type. They are built
 * on first use and live until the program ends, so references and pointers into them stay valid.
 */
#include "profiles/vlt_gen3/vlt_gen3_model.h"

namespace zov {
namespace {

using spk = basic_speaker;
using comb = basic_speaker_combination;
using rate = basic_sampling_frequency;

// Decides more than the wides: the third height pair and the second subwoofer are also added for
// exactly these types, so changing the range changes those as well.
bool has_wides(int32_t t) {
    return t >= 2 && t <= 4;
}

} // namespace

// Together with gen3_is_compact_model this covers types 0 to 6 without overlap; a number outside
// that range is neither.
bool gen3_is_full_model(int32_t model_type) {
    return model_type >= 0 && model_type <= 4;
}

bool gen3_is_compact_model(int32_t model_type) {
    return model_type == 5 || model_type == 6;
}

// Types 0, 5 and 6 have a single zone, and so does an unknown number.
int gen3_zone_count(int32_t model_type) {
    return model_type >= 1 && model_type <= 4 ? 2 : 1;
}

// For types 0 to 6 this has to agree with the height speakers in gen3_speakers: type 1, for
// example, gets pairs 1 and 2 there and returns 2 here, while type 6 has none.
int gen3_height_pair_count(int32_t model_type) {
    switch (model_type) {
    case 0:
    case 5:
        return 1;
    case 1:
        return 2;
    case 2:
    case 3:
    case 4:
        return 3;
    default:
        return 0;
    }
}

version_t gen3_minimum_firmware_version(int32_t model_type) {
    if (gen3_is_full_model(model_type))
        return version_t(2, 4, 0);
    if (gen3_is_compact_model(model_type))
        return version_t(1, 3, 1000091);
    // An unknown type gets a number far above the other two, so firmware numbered like theirs
    // falls short of it.
    return version_t(999, 999, 9999999);
}

// The order counts: the first entry serves as the default profile and is the one enabled
// initially. The list must not be empty, because the measurement context calls front() on it.
std::vector<const speaker_profile*> gen3_speaker_profiles(int32_t model_type) {
    if (model_type == 6)
        return {basic_speaker_profile::profile_1()};
    return {basic_speaker_profile::profile_1(), basic_speaker_profile::profile_2(),
            basic_speaker_profile::profile_3(), basic_speaker_profile::profile_4()};
}

// The rates offered for measuring. The table in gen3_fixed_biquads has entries for 64 kHz and 128
// kHz too, which are not offered here.
std::vector<const sampling_frequency*> gen3_sampling_frequencies() {
    return {rate::fs_32k(), rate::fs_44k1(),  rate::fs_48k(), rate::fs_88k2(),
            rate::fs_96k(), rate::fs_176k4(), rate::fs_192k()};
}

// Starts from the speakers common to the receivers and adds groups by type: types 0 and 5 end with
// 10 speakers, type 1 with 12, types 2 and 3 with 17 and type 4 with 19. The nineteen are the same
// speakers that upload_speakers lists in its own order.
std::vector<const speaker*> gen3_speakers(int32_t t) {
    if (t == 6)
        return {spk::channel_1_speaker(), spk::channel_2_speaker(), spk::channel_1_sub(),
                spk::channel_2_sub()};
    std::vector<const speaker*> out = {spk::front_left(), spk::center(), spk::front_right()};
    if (has_wides(t))
        out.insert(out.end(), {spk::left_wide(), spk::right_wide()});
    out.insert(out.end(), {spk::surround_left(), spk::surround_right(), spk::back_left(), spk::back_right(),
                           spk::height_1_left(), spk::height_1_right()});
    if (t >= 1 && t <= 4)
        out.insert(out.end(), {spk::height_2_left(), spk::height_2_right()});
    if (has_wides(t))
        out.insert(out.end(), {spk::height_3_left(), spk::height_3_right()});
    out.push_back(spk::subwoofer_1());
    if (has_wides(t))
        out.push_back(spk::subwoofer_2());
    // Subwoofers 3 and 4 belong to type 4 alone, which already has the second one through
    // has_wides.
    if (t == 4)
        out.insert(out.end(), {spk::subwoofer_3(), spk::subwoofer_4()});
    return out;
}

// Uses the same conditions as gen3_speakers, so a group added to one must be added to the other.
// Subwoofers appear one by one, not as the joint comb::subwoofers(), which gives type 4 twelve
// combinations.
std::vector<const speaker_combination*> gen3_speaker_combinations(int32_t t) {
    if (t == 6)
        return {comb::channel_1_speaker(), comb::channel_2_speaker(), comb::channel_1_sub(),
                comb::channel_2_sub()};
    std::vector<const speaker_combination*> out = {comb::fronts(), comb::centers(), comb::surrounds()};
    if (has_wides(t))
        out.push_back(comb::wides());
    out.insert(out.end(), {comb::backs(), comb::heights_1()});
    if (t >= 1 && t <= 4)
        out.push_back(comb::heights_2());
    if (has_wides(t))
        out.push_back(comb::heights_3());
    out.push_back(comb::subwoofer_1());
    if (has_wides(t))
        out.push_back(comb::subwoofer_2());
    if (t == 4)
        out.insert(out.end(), {comb::subwoofer_3(), comb::subwoofer_4()});
    return out;
}

measurement_settings make_gen3_measurement_settings(int32_t model_type) {
    measurement_settings s = common_measurement_settings(1, 2.0, 20000.0);
    s.max_filters = 15;
    s.supports_measurement = true;
    s.option_flag_1 = false;
    // The three phase options go together and are off for the two-channel model alone.
    s.has_phase_filter = model_type != 6;
    s.phase_filter_has_frequency = model_type != 6;
    s.upload_sends_phase = model_type != 6;
    s.measures_delays = true;
    s.max_profile_name_length = 8;
    s.sampling_frequencies = gen3_sampling_frequencies();
    s.speaker_profiles = gen3_speaker_profiles(model_type);
    s.speakers = gen3_speakers(model_type);
    s.speaker_combinations = gen3_speaker_combinations(model_type);
    // Keys 2 and 3 are the device's own distance steps (2 in and 5 cm); 0 and
    // 1 are inches shown as feet and inches and centimetres shown as metres.
    s.distance_units.add({2, 0, 180, 1.0, 6.75195, "{}", 1.0});
    s.distance_units.add({3, 0, 180, 1.0, 6.86, "{}", 1.0});
    // Each display unit spans the same length as its device unit: 180 steps of 2 in are 360 in,
    // and 180 steps of 5 cm are 900 cm. A change to one range has to be carried over to the other.
    s.distance_units.add({0, 0, 360, 2.0, 13.5, "{}' {}\"", 12.0});
    // The remainder is padded to two digits, so 305 cm reads 3.05 m and not 3.5 m.
    s.distance_units.add({1, 0, 900, 5.0, 34.3, "{}.{:02} m", 100.0});
    return s;
}

// Single subwoofers are multiples of 16, from 16 for the first to 64 for the fourth, and 0 stands
// for the joint combination. The speaker and subwoofer forms of a channel share a code, so 1
// cannot be turned back into a combination without knowing the channel's type.
const gen3_code_table<speaker_combination, int>& gen3_combination_codes() {
    static const gen3_code_table<speaker_combination, int> table = {
        {comb::subwoofers(), 0},    {comb::channel_1_speaker(), 1},
        {comb::channel_1_sub(), 1}, {comb::channel_2_speaker(), 2},
        {comb::channel_2_sub(), 2}, {comb::fronts(), 5},
        {comb::wides(), 6},         {comb::centers(), 7},
        {comb::surrounds(), 8},     {comb::backs(), 9},
        {comb::heights_1(), 10},    {comb::heights_2(), 11},
        {comb::heights_3(), 12},    {comb::subwoofer_1(), 16},
        {comb::subwoofer_2(), 32},  {comb::subwoofer_3(), 48},
        {comb::subwoofer_4(), 64},
    };
    return table;
}

// After '9' the characters continue with 'A', up to 'J' for the nineteenth speaker. The channels
// of the two-channel model reuse '1' and '2' of the first two subwoofers, so a character is unique
// within one model but not across the table.
const gen3_code_table<speaker, char>& gen3_speaker_channel_chars() {
    static const gen3_code_table<speaker, char> table = {
        {spk::subwoofer_1(), '1'},
        {spk::subwoofer_2(), '2'},
        {spk::subwoofer_3(), '3'},
        {spk::subwoofer_4(), '4'},
        {spk::front_left(), '5'},
        {spk::front_right(), '6'},
        {spk::channel_1_speaker(), '1'},
        {spk::channel_1_sub(), '1'},
        {spk::channel_2_speaker(), '2'},
        {spk::channel_2_sub(), '2'},
        {spk::left_wide(), '7'},
        {spk::right_wide(), '8'},
        {spk::center(), '9'},
        {spk::surround_left(), 'A'},
        {spk::surround_right(), 'B'},
        {spk::back_left(), 'C'},
        {spk::back_right(), 'D'},
        {spk::height_1_left(), 'E'},
        {spk::height_1_right(), 'F'},
        {spk::height_2_left(), 'G'},
        {spk::height_2_right(), 'H'},
        {spk::height_3_left(), 'I'},
        {spk::height_3_right(), 'J'},
    };
    return table;
}

// One bit for each receiver speaker, so masks can be combined with OR: both fronts and the center
// give 0x130. The bits follow the order of the channel characters, with '5' at 0x10 and 'J' at
// 0x40000. The two-channel model differs: its channels have the characters '1' and '2' but the
// bits of the front pair. spk::none(), the filler in upload_speakers, is 0 and adds no bit.
const gen3_code_table<speaker, uint32_t>& gen3_speaker_masks() {
    static const gen3_code_table<speaker, uint32_t> table = {
        {spk::none(), 0x0},
        {spk::subwoofer_1(), 0x1},
        {spk::subwoofer_2(), 0x2},
        {spk::subwoofer_3(), 0x4},
        {spk::subwoofer_4(), 0x8},
        {spk::front_left(), 0x10},
        {spk::channel_1_speaker(), 0x10},
        {spk::channel_1_sub(), 0x10},
        {spk::front_right(), 0x20},
        {spk::channel_2_speaker(), 0x20},
        {spk::channel_2_sub(), 0x20},
        {spk::left_wide(), 0x40},
        {spk::right_wide(), 0x80},
        {spk::center(), 0x100},
        {spk::surround_left(), 0x200},
        {spk::surround_right(), 0x400},
        {spk::back_left(), 0x800},
        {spk::back_right(), 0x1000},
        {spk::height_1_left(), 0x2000},
        {spk::height_1_right(), 0x4000},
        {spk::height_2_left(), 0x8000},
        {spk::height_2_right(), 0x10000},
        {spk::height_3_left(), 0x20000},
        {spk::height_3_right(), 0x40000},
    };
    return table;
}

// Counts from 1. initial_profile_layout uses the number as an index into its names, so the values
// must stay within that array.
const gen3_code_table<speaker_profile, int>& gen3_profile_indexes() {
    static const gen3_code_table<speaker_profile, int> table = {
        {basic_speaker_profile::profile_1(), 1},
        {basic_speaker_profile::profile_2(), 2},
        {basic_speaker_profile::profile_3(), 3},
        {basic_speaker_profile::profile_4(), 4},
    };
    return table;
}

// Filter coefficients fit one sampling rate only, so there is a separate pair of sections for each
// of the nine rates; an entry must not be reused for another rate.
const gen3_code_table<sampling_frequency, std::array<biquad, 2>>& gen3_fixed_biquads() {
    using sections = std::array<biquad, 2>;
    static const gen3_code_table<sampling_frequency, sections> table = {
        {rate::fs_48k(), sections{{{0.9495188263, -1.0842109408, 0.5415192233, -1.0564061362, 0.5224899958},
                                   {0.6879167214, -0.0820442113, 0.0024462455, 0.2889172385, 0.0602320585}}}},
        {rate::fs_44k1(),
         sections{{{0.9435036767, -0.9907897774, 0.5064111533, -0.9574367585, 0.4838624039},
                   {0.6724903832, -0.1224908577, 0.0055777787, 0.2107386427, 0.0111026939}}}},
        {rate::fs_32k(), sections{{{0.924056617, -0.5393241969, 0.3981350095, -0.4750548142, 0.3919133511},
                                   {0.7062042628, 0.1718152017, 0.0104503984, 0.5258924105, 0.0691407069}}}},
        {rate::fs_96k(), sections{{{0.8222839357, -1.1773970587, 0.460912128, -1.1073516596, 0.3532414628},
                                   {0.990241171, -0.6240377278, 0.5173394743, -0.5902846683, 0.5413337048}}}},
        {rate::fs_88k2(),
         sections{{{0.9697693161, -1.5444247177, 0.7213382838, -1.5472756305, 0.7151171499},
                   {0.8352794966, -0.6350291087, 0.1588933066, -0.4196463243, 0.1961417774}}}},
        {rate::fs_64k(), sections{{{0.959607055, -1.3285889288, 0.6224940476, -1.3132636523, 0.6056832182},
                                   {0.7705290242, -0.2165621443, 0.0152165463, 0.1144269827, 0.113899465}}}},
        {rate::fs_192k(),
         sections{{{0.8980681019, -1.5370116109, 0.6722646669, -1.5141687834, 0.5931755962},
                   {1.0031053586, -1.4434432674, 0.7259556059, -1.4351466631, 0.7373575688}}}},
        {rate::fs_176k4(),
         sections{{{0.8901323314, -1.5009612705, 0.6494370936, -1.4745092504, 0.5660214452},
                   {1.0028456607, -1.3759287888, 0.7057132206, -1.3662171888, 0.7182704813}}}},
        {rate::fs_128k(),
         sections{{{0.82904674, -1.2857071177, 0.517278863, -1.2447080812, 0.3873246396},
                   {1.0530225766, -0.6930304551, 0.1399037771, -0.6813732575, 0.2045835513}}}},
    };
    return table;
}

// Returns null for a rate without an entry, which callers must check. Otherwise the pointer refers
// to the static table itself, so it needs no release and stays valid. The rate is matched by
// address, not by frequency.
const std::array<biquad, 2>* gen3_fixed_biquads_for(const sampling_frequency* rate) {
    for (const auto& [key, sections] : gen3_fixed_biquads())
        if (key == rate)
            return &sections;
    return nullptr;
}

} // namespace zov
