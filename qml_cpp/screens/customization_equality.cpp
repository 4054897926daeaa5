/*
 * Compares working copies with the document field by field. The larger types call same() on their
 * members, and overload resolution picks the rule: tolerance for doubles and frequencies, entry by
 * entry for dictionaries, plain == for the rest. The && chains stop at the first difference.
 */
#include "qml_cpp/screens/customization_equality.h"

#include <cmath>

namespace zov3_qml_cpp::equality {

namespace {
// An absolute bound, not scaled to the values. From 128 upwards neighbouring doubles lie at least
// 2.8e-14 apart, so there only identical numbers pass.
constexpr double tolerance = 2.220446049250313e-14;
} // namespace

bool same(double a, double b) {
    // A NaN on either side makes the comparison false, so such a value counts as changed even
    // against itself.
    return std::fabs(a - b) < tolerance;
}

bool same(zov::freq_t a, zov::freq_t b) {
    return zov::freq_t::same(a, b);
}

bool same(const zov::level_entry& a, const zov::level_entry& b) {
    return same(a.db_spl, b.db_spl) && same(a.db_offset, b.db_offset);
}

bool same(const zov::room_curve_t& a, const zov::room_curve_t& b) {
    return same(a.deep_bass_boost_fmid, b.deep_bass_boost_fmid) &&
           same(a.deep_bass_boost_level, b.deep_bass_boost_level) &&
           same(a.room_gain_f_mid, b.room_gain_f_mid) && same(a.room_gain_level, b.room_gain_level) &&
           same(a.high_freq_tilt_freq, b.high_freq_tilt_freq) &&
           same(a.high_freq_tilt_level, b.high_freq_tilt_level);
}

bool same(const zov::speaker_info_t& a, const zov::speaker_info_t& b) {
    // The slope is an ordinal and is compared exactly.
    return same(a.fx, b.fx) && a.high_pass_order_ordinal == b.high_pass_order_ordinal &&
           same(a.low_pass_q, b.low_pass_q) && same(a.max_eq_fs, b.max_eq_fs);
}

bool same(const zov::subwoofer_info_t& a, const zov::subwoofer_info_t& b) {
    return same(a.fx, b.fx) && a.high_pass_order_ordinal == b.high_pass_order_ordinal &&
           same(a.high_pass_freq, b.high_pass_freq) && same(a.min_eq_freq, b.min_eq_freq);
}

bool same(const zov::speaker_mapping& a, const zov::speaker_mapping& b) {
    return same(a.profile_names, b.profile_names) && same(a.profile_enables, b.profile_enables) &&
           same(a.source_measurements, b.source_measurements) && same(a.spkr_enables, b.spkr_enables);
}

bool same(const zov::levels_t& a, const zov::levels_t& b) {
    return same(a.reference_level, b.reference_level) && same(a.speaker_level, b.speaker_level);
}

// A field added to the customization must be added here too, or a change to it alone goes
// unnoticed.
bool same(const zov::customization_info& a, const zov::customization_info& b) {
    return same(a.room_curve, b.room_curve) &&
           same(a.speaker_combination_infos, b.speaker_combination_infos) &&
           same(a.subwoofer_combination_infos, b.subwoofer_combination_infos);
}

} // namespace zov3_qml_cpp::equality
