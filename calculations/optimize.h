#pragma once
// Correction optimisation of one speaker profile: each speaker's correction
// filter fitted to its target inside the band it may be corrected in, the
// profile's error figures, and what the rest of the system derives from the
// filters (every device rate, their responses, the corrected curves).

#include <utility>

#include "calculations/calculator_base.h"
#include "calculations/customization_info.h"
#include "calculations/iir_cascade.h"
#include "calculations/levels_t.h"
#include "calculations/optimization_results.h"
#include "calculations/speaker_curves.h"
#include "core/biquad_set.h"

namespace zov::calculations {

class optimize_speaker : public calculator_base {
public:
    using calculator_base::calculator_base;

    template <class Info> struct optimization_payload {
        const Info* info = nullptr;
        const CCurve* curve = nullptr; // balanced
        int kind = 1;                  // speaker::kind()
        int sections = 0;
        const speaker* who = nullptr;
        level_entry reference_level;
        room_curve_t room_curve;
        std::pair<double, double> microphone_range{5.0, 20000.0};
        double sample_rate = 48000.0;
    };

    struct result {
        biquad_set filter;
        CCurve curve; // the desired correction of the fit, in dB
        const speaker* who = nullptr;
        double error_before = 0.0;
        double error_after = 0.0;
    };

    // Where and how a speaker's filter is fitted.
    struct fit_plan {
        double lo = 0.0; // Hz
        double hi = 0.0; // Hz
        iir_cascade::fit_options options;
    };
    static fit_plan plan(const measurement_settings& settings,
                         const optimization_payload<speaker_info_t>& payload);
    static fit_plan plan(const measurement_settings& settings,
                         const optimization_payload<subwoofer_info_t>& payload);

    result operator()(const optimization_payload<speaker_info_t>& payload) const;
    result operator()(const optimization_payload<subwoofer_info_t>& payload) const;
};

// The root mean square over the speakers of the errors before and after
// their fits: {0, 0} without speakers.
std::pair<double, double> rms_errors(const std::vector<optimize_speaker::result>& results);

class optimize : public calculator_base {
public:
    using calculator_base::calculator_base;
    // A combination without settings of its kind throws std::out_of_range and
    // leaves `output` unchanged.
    void operator()(optimization_results& output, const speaker_curves& balanced,
                    std::pair<double, double> microphone_range, const level_entry& reference,
                    const customization_info& customization, const speaker_profile* profile);
};

// (before - after) / before in percent, rounded down to one decimal; 0 when
// there was no error before.
double improvement_percent(std::pair<double, double> rms);

using rate_filters = dictionary<const speaker*, dictionary<const sampling_frequency*, biquad_set>>;

// Each filter re-mapped from the design rate to every rate of the settings, in their order.
void filters_per_rate(const measurement_settings& settings, rate_filters& output,
                      const optimization_results& results);
// Each filter's magnitude, in dB.
void filter_responses(const measurement_settings& settings, speaker_curves& output,
                      const optimization_results& results);
// Each bass-managed curve through its filter, in dB; a filter without a
// bass-managed curve throws std::out_of_range.
void corrected_curves(const measurement_settings& settings, speaker_curves& output,
                      const speaker_curves& bass_managed, const optimization_results& results);

} // namespace zov::calculations
