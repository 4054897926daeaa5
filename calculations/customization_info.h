#pragma once
// The target customization of one speaker profile: its room curve and the
// target settings of each main-speaker and subwoofer combination, with the
// choices the settings offer.

#include <array>
#include <string_view>

#include "core/dictionary.h"
#include "core/speaker_combination.h"
#include "dsp/target_settings.h"

namespace zov {

struct customization_info {
    room_curve_t room_curve;
    dictionary<const speaker_combination*, speaker_info_t> speaker_combination_infos;
    dictionary<const speaker_combination*, subwoofer_info_t> subwoofer_combination_infos;

    friend bool operator==(const customization_info&, const customization_info&) = default;
};

// The choices of speaker_info_t::low_pass_q, largest first; also the
// candidates of the automatic roll-off detection.
inline constexpr std::array<double, 45> low_pass_q_table{
    32.5, 30.0, 27.27, 24.79, 22.54, 20.49, 18.63, 16.93, 15.39, 14.0, 12.72, 11.57, 10.51, 9.56, 8.69,
    7.9,  7.18, 6.53,  5.94,  5.4,   4.91,  4.46,  4.05,  3.69,  3.35, 3.05,  2.77,  2.52,  2.29, 2.08,
    1.89, 1.72, 1.56,  1.42,  1.29,  1.17,  1.07,  0.97,  0.88,  0.8,  0.73,  0.66,  0.6,   0.55, 0.5,
};

// Where the automatic detection starts every profile's room curve.
inline constexpr room_curve_t detection_start_room_curve{freq_t{50}, 0.0, freq_t{200}, 0.0, freq_t{100}, 0.0};

inline constexpr int speaker_order_count = 8;    // "Small", "Flat", "1st" to "6th"
inline constexpr int subwoofer_order_count = 17; // "Flat", "1st" to "16th"

// The label of an order on the targets screen; empty outside the range.
std::string_view order_label(speaker_info_t::order_t order);
std::string_view order_label(subwoofer_info_t::order_t order);

} // namespace zov
