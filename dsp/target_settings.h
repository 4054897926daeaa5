#pragma once
// The target settings that shape the model curves of speakers and subwoofers.
// Plain records: the calculation keeps, edits and stores them; the model
// builders only read them.

#include <cstdint>

#include "core/freq_t.h"

namespace zov {

// Target settings of one main-speaker combination.
struct speaker_info_t {
    // 0 "Small" (crossed over to the subwoofers at fx), 1 "Flat" (full range),
    // 2 to 7 "1st" to "6th" (full range with a roll-off of order value - 1 at fx).
    enum order_t : std::int32_t { small = 0, flat = 1 };

    freq_t fx{};
    order_t high_pass_order_ordinal{small};
    double low_pass_q{};
    freq_t max_eq_fs{};

    // The lowest frequency the correction may reach given the low end: below
    // the crossover of a "Small" speaker, 15 Hz for "Flat", and below the
    // roll-off point for the others (further the steeper the roll-off).
    freq_t lowest_eq_frequency() const;

    friend bool operator==(const speaker_info_t&, const speaker_info_t&) = default;
};

// Target settings of one subwoofer combination.
struct subwoofer_info_t {
    // 0 "Flat", 1 to 16 "1st" to "16th": order of the low-frequency roll-off.
    enum order_t : std::int32_t { flat = 0 };

    freq_t fx{};
    order_t high_pass_order_ordinal{flat};
    freq_t high_pass_freq{};
    freq_t min_eq_freq{};

    friend bool operator==(const subwoofer_info_t&, const subwoofer_info_t&) = default;
};

// The room curve of one speaker profile.
struct room_curve_t {
    freq_t deep_bass_boost_fmid{};
    double deep_bass_boost_level{};
    freq_t room_gain_f_mid{};
    double room_gain_level{};
    freq_t high_freq_tilt_freq{};
    double high_freq_tilt_level{};

    friend bool operator==(const room_curve_t&, const room_curve_t&) = default;
};

} // namespace zov
