/*
 * Fits correction filters to a profile's speakers and derives further data from them. The optimize
 * functor queues one optimize_speaker task per balanced curve, waits for them, then stores
 * filters, desired curves and the RMS errors. A task builds a target, prepares the measured curve,
 * plans the band and runs the cascade fit. The free functions at the end take the finished results
 * and produce filters for the other sampling rates, filter responses and corrected curves. They
 * add to a copy of the output, so entries for speakers not in the results survive.
 */
#include "calculations/optimize.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

#include "calculations/iir_cascade.h"
#include "dsp/model_curves.h"

namespace zov::calculations {

namespace {

// The cascade must already have its sections and its target. Only an empty band is handled here;
// any other exception from the fit goes on to the caller.
optimize_speaker::result finish_fit(iir_cascade& cascade, const CCurve& measured,
                                    const optimize_speaker::fit_plan& plan, const speaker* who,
                                    named_logger& log) {
    try {
        const iir_cascade::fit_result fitted = cascade.fit(measured, plan.lo, plan.hi, plan.options);
        return {cascade.get_filter(), cascade.desired(), who, fitted.initial_error, fitted.final_error};
    } catch (const iir_cascade::empty_band& e) {
        // Settings that leave no band to correct leave the speaker as it is; the others go on.
        ZOV_WARN(log, "'{}' is not corrected: {} ({} .. {} Hz); its filter passes the signal unchanged.",
                 who != nullptr ? who->name() : std::string_view(), e.what(), plan.lo, plan.hi);
        // The replacement set has as many sections as a fitted one would. Its zero errors still
        // count in the profile's mean: errors of 3 and 0 give an RMS of about 2.12, not 3.
        return {biquad_set(cascade.size()), CCurve{}, who, 0.0, 0.0};
    }
}

// A negative count becomes 0; cast directly, -1 would turn into a huge unsigned number.
std::size_t section_count(int sections) {
    return static_cast<std::size_t>(std::max(sections, 0));
}

// Kind 0 (subwoofer band) and 2 (own band) fit the same for every speaker.
bool fixed_options_for(int kind, iir_cascade::fit_options& options) {
    if (kind == 0) {
        options = {false, true, true};
        return true;
    }
    if (kind == 2) {
        options = {false, false, true};
        return true;
    }
    // Other kinds keep the options already present, so the caller has to fill them in before the
    // call.
    return false;
}

} // namespace

optimize_speaker::fit_plan optimize_speaker::plan(const measurement_settings& settings,
                                                  const optimization_payload<speaker_info_t>& payload) {
    const speaker_info_t& info = *payload.info;
    fit_plan plan;
    // The band is the overlap of the limits: the highest lower bound and the lowest upper bound.
    // With lower bounds of 20, 40 and 30 Hz it starts at 40. The bounds may cross, for example 200
    // to 150 Hz; they are returned as they are, and finish_fit deals with an empty band.
    plan.lo = std::max({payload.microphone_range.first, static_cast<double>(info.lowest_eq_frequency().hz),
                        settings.correction_min_hz});
    plan.hi = std::min({settings.correction_max_hz, payload.microphone_range.second,
                        static_cast<double>(info.max_eq_fs.hz)});
    const bool small = info.high_pass_order_ordinal == speaker_info_t::small;
    // A small speaker gets the flags a subwoofer starts with; any other size gets the same flags
    // as kind 2.
    plan.options = {small, false, !small};
    fixed_options_for(payload.kind, plan.options);
    return plan;
}

optimize_speaker::fit_plan optimize_speaker::plan(const measurement_settings& settings,
                                                  const optimization_payload<subwoofer_info_t>& payload) {
    const subwoofer_info_t& info = *payload.info;
    const response_models::fit_range band = response_models::subwoofer_fit_range(
        info.fx, info.min_eq_freq, payload.microphone_range.first, settings.correction_min_hz,
        payload.microphone_range.second, settings.correction_max_hz);
    fit_plan plan{band.low, band.high, {true, false, false}};
    fixed_options_for(payload.kind, plan.options);
    return plan;
}

optimize_speaker::result
optimize_speaker::operator()(const optimization_payload<speaker_info_t>& payload) const {
    // Checked before any work, so a task that was still queued when the stop came ends without
    // fitting.
    throw_if_stopped();
    const speaker_info_t& info = *payload.info;
    iir_cascade cascade(payload.sample_rate);
    cascade.reset(section_count(payload.sections));

    const response_models::model_context model{payload.sample_rate};
    CCurve target;
    response_models::speaker_model_curve(model, target, *payload.curve, info,
                                         payload.reference_level.db_spl + payload.reference_level.db_offset,
                                         payload.room_curve);
    cascade.set_target(target);
    CCurve measured;
    // The fit sees the speaker as it plays behind its high-pass, while the raw curve serves as the
    // target's grid.
    response_models::apply_speaker_highpass(model, measured, *payload.curve, info.fx,
                                            info.high_pass_order_ordinal);
    return finish_fit(cascade, measured, plan(required_settings(), payload), payload.who, log());
}

optimize_speaker::result
optimize_speaker::operator()(const optimization_payload<subwoofer_info_t>& payload) const {
    throw_if_stopped();
    iir_cascade cascade(payload.sample_rate);
    cascade.reset(section_count(payload.sections));

    CCurve target;
    response_models::subwoofer_model_curve({payload.sample_rate}, target, *payload.curve, *payload.info,
                                           payload.reference_level.db_spl + payload.reference_level.db_offset,
                                           payload.room_curve);
    cascade.set_target(target);
    CCurve measured;
    // A subwoofer gets the room gain added to its measured curve here, where a main speaker gets
    // its high-pass.
    response_models::apply_gain_db(measured, *payload.curve, payload.room_curve.room_gain_level);
    return finish_fit(cascade, measured, plan(required_settings(), payload), payload.who, log());
}

// Squares are averaged before the root, so large errors weigh more: 3 and 4 give the root of 12.5,
// about 3.54.
std::pair<double, double> rms_errors(const std::vector<optimize_speaker::result>& results) {
    if (results.empty())
        return {0.0, 0.0}; // nothing to average: no error either way
    double sum_before = 0.0;
    double sum_after = 0.0;
    for (const optimize_speaker::result& r : results) {
        sum_before += r.error_before * r.error_before;
        sum_after += r.error_after * r.error_after;
    }
    const auto n = static_cast<double>(results.size());
    return {std::sqrt(sum_before / n), std::sqrt(sum_after / n)};
}

void optimize::operator()(optimization_results& output, const speaker_curves& balanced,
                          std::pair<double, double> microphone_range, const level_entry& reference,
                          const customization_info& customization, const speaker_profile* profile) {
    const double fs = design_rate();
    const measurement_settings& s = required_settings();
    worker_threadpool_waiter<optimize_speaker::result> waiter(*pool);
    for (const auto& [who, curve] : balanced) {
        const int sections =
            required_context().adjust_count(profile, who->combination(), required_context(), s.max_filters);
        // The curve is captured by reference because its address goes into the payload; it must be
        // that of the entry in `balanced`, not of a copy inside the lambda. The two settings maps
        // hold different types, and the type found here selects the matching task overload.
        const auto queue_fit = [&, who = who, &curve = curve](const auto& infos) {
            const auto& info = infos.at(who->combination());
            using info_t = std::decay_t<decltype(info)>;
            chain_on<optimize_speaker>(waiter, optimize_speaker::optimization_payload<info_t>{
                                                   &info, &curve, who->kind(), sections, who, reference,
                                                   customization.room_curve, microphone_range, fs});
        };
        if (who->is_sub())
            queue_fit(customization.subwoofer_combination_infos);
        else
            queue_fit(customization.speaker_combination_infos);
    }
    // The payloads point into `balanced` and `customization`, so both must stay unchanged until
    // this returns.
    const std::vector<optimize_speaker::result> results = waiter.get_all();

    // Starting from the old output keeps entries of speakers that were not fitted now, whereas the
    // RMS values below cover this run alone.
    optimization_results fitted = output;
    for (const optimize_speaker::result& r : results) {
        ZOV_INFO(log(), "After optimizing '{} {}' @ {} Hz, error improved from {:.4f} to {:.4f}.",
                 profile->name(), r.who->name(), fs, r.error_before, r.error_after);
        fitted.filters.insert_or_assign(r.who, r.filter);
        fitted.curves.insert_or_assign(r.who, r.curve);
    }
    std::tie(fitted.rms_before, fitted.rms_after) = rms_errors(results);
    if (results.empty()) {
        ZOV_INFO(log(), "After optimizing {} @ {} Hz, there was no speaker to optimize.", profile->name(),
                 fs);
    } else {
        ZOV_INFO(log(),
                 "After optimizing {} @ {} Hz, overall RMS error improved from {:.4f} to {:.4f} ({:.1f}% "
                 "improvement)",
                 profile->name(), fs, fitted.rms_before, fitted.rms_after,
                 improvement_percent({fitted.rms_before, fitted.rms_after}));
    }
    output = std::move(fitted);
}

double improvement_percent(std::pair<double, double> rms) {
    const auto [before, after] = rms;
    // Without a usable starting error there is no ratio to form, and 0 is reported instead of
    // infinity or NaN.
    if (!(before != 0.0) || !std::isfinite(before) || !std::isfinite(after))
        return 0.0;
    // Rounded down to one decimal: 3 to 2 gives 33.3. A worse result is negative and also rounds
    // down, so 3 to 4 gives -33.4.
    return std::floor((before - after) * 100.0 / before * 10.0) / 10.0;
}

void filters_per_rate(const measurement_settings& settings, rate_filters& output,
                      const optimization_results& results) {
    const double fs = highest_sampling_frequency(settings)->value();
    iir_cascade cascade(fs);
    rate_filters converted = output;
    for (const auto& [who, filter] : results.filters) {
        auto& per_rate = converted[who];
        for (const sampling_frequency* rate : settings.sampling_frequencies) {
            // The cascade still holds the previous rate and its converted filter. Restoring both
            // makes each conversion start from the original filter; otherwise conversions would
            // build on one another.
            cascade.set_sample_rate(fs);
            cascade.set_filter(filter);
            cascade.retarget_sample_rate(rate->value());
            per_rate.insert_or_assign(rate, cascade.get_filter());
        }
    }
    output = std::move(converted);
}

void filter_responses(const measurement_settings& settings, speaker_curves& output,
                      const optimization_results& results) {
    iir_cascade cascade(highest_sampling_frequency(settings)->value());
    speaker_curves responses = output;
    for (const auto& [who, filter] : results.filters) {
        cascade.set_filter(filter);
        CCurve response = cascade.response();
        response.m_cvData.ToDecibels();
        responses.insert_or_assign(who, std::move(response));
    }
    output = std::move(responses);
}

void corrected_curves(const measurement_settings& settings, speaker_curves& output,
                      const speaker_curves& bass_managed, const optimization_results& results) {
    iir_cascade cascade(highest_sampling_frequency(settings)->value());
    speaker_curves corrected = output;
    for (const auto& [who, filter] : results.filters) {
        cascade.set_filter(filter);
        // A speaker with a filter but no bass-managed curve throws here, before the output is
        // touched.
        CCurve curve = bass_managed.at(who);
        CCurve response = cascade.response();
        // Multiplication has to come before the change to decibels: a level of 0.5 times a filter
        // gain of 2 gives 1, which is 0 dB. Multiplying decibel values would be meaningless.
        curve.Multiply(response);
        curve.m_cvData.ToDecibels();
        corrected.insert_or_assign(who, std::move(curve));
    }
    output = std::move(corrected);
}

} // namespace zov::calculations
