/*
 * Builds target responses by starting from a flat curve on the measured grid and multiplying in
 * shelf, crossover and roll-off factors. The pole/zero sections do not have unity gain by
 * themselves, so their reference gains are collected in a norm that finish divides out once. The
 * tilt works in decibels and the sections on magnitudes, and the helpers convert the curve to the
 * form they need. Results are built in a local curve and moved to out last, so out may be the same
 * object as the input.
 */
#include "dsp/model_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/curve.h"
#include "core/named_logger.h"
#include "dsp/high_freq_tilt.h"
#include "dsp/rolloff.h"
#include "dsp/section_model.h"

ZOV_DEFINE_LOGGER(model_curves_log, "CURVE");

namespace zov::response_models {

namespace {
constexpr double quarter_octave_down = 0.8408964152537146; // 2^(-1/4)
constexpr double lowest_fit_hz = 12.613446228805719;       // 15 * 2^(-1/4)
constexpr double sqrt2 = 1.4142135623730951;
constexpr double lowest_fit_top_hz = 226.27416997969522; // 160 * sqrt(2)

// Magnitude 1, phase 0 on the grid's frequencies up to the first one above fs / 2.
CCurve flat_model(const CCurve& grid, double fs) {
    const auto& gx = grid.m_ivIndex.values;
    std::size_t n = 0;
    // A point exactly at fs / 2 is kept. The loop stops at the first higher one, so it relies on
    // ascending frequencies.
    while (n < gx.size() && !(gx[n] > fs / 2.0))
        ++n;
    const std::vector<double> ones(n, 1.0);
    return CCurve(static_cast<unsigned>(n), 0, 1, ones.data(), nullptr, gx.data());
}

// Applies a section and returns the magnitude it is normalised by.
double apply_shelf(CCurve& curve, double fc, double level_db, double fs) {
    const section_model shelf = shelf_section(fc, level_db, fs);
    shelf.apply_magnitude(curve);
    // Dividing by the gain at fs / 2 leaves the shelf at 0 dB there and at its full level towards
    // DC.
    return shelf.magnitude_at(fs / 2.0);
}

void finish(CCurve& curve, double gain_db, double normalisation) {
    curve.Scale(std::pow(10.0, gain_db / 20.0) / normalisation);
    curve.m_cvData.ToDecibels();
}
} // namespace

void speaker_model_curve(const model_context& ctx, CCurve& out, const CCurve& grid,
                         const speaker_info_t& speaker, double gain_db, const room_curve_t& room) {
    const double fs = ctx.sample_rate;
    CCurve curve = flat_model(grid, fs);
    double norm = apply_shelf(curve, room.room_gain_f_mid, room.room_gain_level, fs);
    norm *= apply_shelf(curve, room.deep_bass_boost_fmid, room.deep_bass_boost_level, fs);
    // The tilt is left out of norm because it is already 0 dB at its start.
    calculations::apply_high_freq_tilt(room.high_freq_tilt_freq, room.high_freq_tilt_level, curve);

    const int ordinal = speaker.high_pass_order_ordinal;
    if (ordinal == speaker_info_t::small) {
        // Fourth-order crossover slope: the high-pass section twice.
        const section_model hp = highpass_section(speaker.fx, fs);
        hp.apply_magnitude(curve);
        hp.apply_magnitude(curve);
        // The section was applied twice, so its gain at fs / 2 counts squared.
        const double nyquist = hp.magnitude_at(fs / 2.0);
        norm *= nyquist * nyquist;
    } else if (ordinal >= 2) {
        // Ordinal 2 gives order 1 and ordinal 3 order 2; ordinal 1 gets no high-pass at all.
        apply_highpass_rolloff(rolloff{speaker.fx, static_cast<std::uint32_t>(ordinal - 1)}, curve);
    }

    // The top end is designed at 48 kHz whatever the device's rate is.
    section_model top{2.0, 1.0, 0.0, 0.0, 48000.0};
    top.set_poles(24000.0, speaker.low_pass_q);
    // Changing the rate after set_poles keeps the coefficients and only moves the frequencies at
    // which they are evaluated: with fs = 96000 the shape designed for 24000 Hz lands at 48000 Hz.
    top.sample_rate = fs;
    top.apply_magnitude(curve);
    norm *= top.magnitude_at(0.0);

    finish(curve, gain_db, norm);
    ZOV_DEBUG(model_curves_log, "speaker model: fx {} ordinal {} q {} gain {} on {} points", speaker.fx,
              ordinal, speaker.low_pass_q, gain_db, curve.m_ivIndex.values.size());
    out = std::move(curve);
}

void subwoofer_model_curve(const model_context& ctx, CCurve& out, const CCurve& grid,
                           const subwoofer_info_t& sub, double gain_db, const room_curve_t& room) {
    const double fs = ctx.sample_rate;
    CCurve curve = flat_model(grid, fs);
    if (sub.high_pass_freq != 0) {
        // A negative ordinal would wrap to a huge order in the unsigned cast below.
        const int ordinal = std::max<int>(sub.high_pass_order_ordinal, 0);
        apply_highpass_rolloff(rolloff{sub.high_pass_freq, static_cast<std::uint32_t>(ordinal)}, curve);
    }
    const section_model lp = lowpass_section(sub.fx, fs);
    lp.apply_magnitude(curve);
    lp.apply_magnitude(curve);
    const double dc = lp.magnitude_at(0.0);
    double norm = dc * dc;
    norm *= apply_shelf(curve, room.deep_bass_boost_fmid, room.deep_bass_boost_level, fs);
    calculations::apply_high_freq_tilt(room.high_freq_tilt_freq, room.high_freq_tilt_level, curve);

    // Here the room gain is a flat offset, not a shelf as in the speaker model.
    finish(curve, room.room_gain_level + gain_db, norm);
    ZOV_DEBUG(model_curves_log, "subwoofer model: fx {} high-pass {} Hz order {} gain {} on {} points",
              sub.fx, sub.high_pass_freq, static_cast<int>(sub.high_pass_order_ordinal), gain_db,
              curve.m_ivIndex.values.size());
    out = std::move(curve);
}

void apply_speaker_highpass(const model_context& ctx, CCurve& out, const CCurve& in, freq_t fx,
                            speaker_info_t::order_t high_pass_order_ordinal) {
    CCurve curve = in;
    if (high_pass_order_ordinal == speaker_info_t::small) {
        const double fs = ctx.sample_rate;
        const section_model hp = highpass_section(fx, fs);
        hp.apply_magnitude(curve);
        curve.Scale(1.0 / hp.magnitude_at(fs / 2.0));
    }
    curve.m_cvData.ToDecibels();
    out = std::move(curve);
}

void apply_gain_db(CCurve& out, const CCurve& in, double gain_db) {
    CCurve curve = in;
    curve.Scale(std::pow(10.0, gain_db / 20.0));
    curve.m_cvData.ToDecibels();
    out = std::move(curve);
}

fit_range subwoofer_fit_range(freq_t fx, freq_t min_eq_freq, double lower_limit_1, double lower_limit_2,
                              double upper_limit_1, double upper_limit_2) {
    // The highest of the lower bounds wins: a min_eq_freq of 20 Hz gives 16.8 Hz unless one of the
    // limits is above that.
    const double low =
        std::max({min_eq_freq * quarter_octave_down, lowest_fit_hz, lower_limit_1, lower_limit_2});
    // Before the limits apply, the top is at least 226.27 Hz: fx = 80 would give 113 Hz and is
    // raised, while fx = 200 gives 283 Hz. The upper limits may then lower it.
    const double high = std::min({std::max(fx * sqrt2, lowest_fit_top_hz), upper_limit_1, upper_limit_2});
    return {low, high};
}

} // namespace zov::response_models
