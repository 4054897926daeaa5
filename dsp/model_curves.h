#pragma once
// Model curves: the response a speaker or a subwoofer should have, built on
// the frequency grid of a measured curve from its target settings.

#include "dsp/target_settings.h"

namespace zov {
class CCurve;
}

namespace zov::response_models {

// The sample rate the model curves are built for (the device profile's highest rate).
struct model_context {
    double sample_rate{48000.0};
};

// The subwoofer fit band of the optimisation, in Hz.
struct fit_range {
    double low;
    double high;
};

// The speaker model in decibels on the grid's frequencies up to fs / 2.
void speaker_model_curve(const model_context& ctx, CCurve& out, const CCurve& grid,
                         const speaker_info_t& speaker, double gain_db, const room_curve_t& room);

// The subwoofer model in decibels on the grid's frequencies up to fs / 2.
void subwoofer_model_curve(const model_context& ctx, CCurve& out, const CCurve& grid,
                           const subwoofer_info_t& sub, double gain_db, const room_curve_t& room);

// The input with the bass-management high-pass of a "Small" speaker (ordinal 0),
// normalised at fs / 2; other ordinals leave it unchanged. The output is in decibels.
void apply_speaker_highpass(const model_context& ctx, CCurve& out, const CCurve& in, freq_t fx,
                            speaker_info_t::order_t high_pass_order_ordinal);

// The input scaled by 10^(gain / 20), in decibels.
void apply_gain_db(CCurve& out, const CCurve& in, double gain_db);

fit_range subwoofer_fit_range(freq_t fx, freq_t min_eq_freq, double lower_limit_1, double lower_limit_2,
                              double upper_limit_1, double upper_limit_2);

} // namespace zov::response_models
