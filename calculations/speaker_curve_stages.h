#pragma once
// The stages a profile's measured curves pass before the correction:
// combination of the positions into one curve per speaker, selection of the
// speakers the mapping enables, balancing by the trims, and bass management.
// The functors fan one task per speaker (or profile) out over the pool and
// fill their output only when every task has succeeded.

#include <vector>

#include "calculations/calculator_base.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/model_parameters.h"
#include "calculations/speaker_curves.h"
#include "calculations/speaker_mapping.h"

namespace zov::calculations {

// Each speaker's curves in position order, speakers in first-seen order.
using speaker_grouping = std::vector<std::pair<const speaker*, std::vector<const CCurve*>>>;
speaker_grouping group_by_speaker(const speaker_measurements& measurements);

// One curve per speaker: the RMS magnitude over the positions with the
// power-weighted mean phase, smoothed to 1/6 octave and named after the speaker.
class combine_all : public calculator_base {
public:
    using calculator_base::calculator_base;
    // std::out_of_range for a speaker without curves.
    void operator()(speaker_curves& output, const speaker_measurements& measurements,
                    const speaker_profile* profile);
    // Adds the speaker's further curves to `out` (which holds the first one as
    // power and phase), then finishes the combined curve.
    static void accumulate(const speaker* who, CCurve& out, const std::vector<const CCurve*>& curves);
};

// combine_all for every profile, one pool task per profile.
class combine_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    curves_per_profile operator()(const measurements_per_profile& measurements);
};

// The curves (or delays) whose speaker's combination is enabled; a combination
// missing from the enables throws std::out_of_range.
void select_enabled_curves(speaker_curves& output, const speaker_curves& curves,
                           const combination_enables_t& enables);
void select_enabled_delays(speaker_delays& output, const speaker_delays& delays,
                           const combination_enables_t& enables);
// The same for every enabled profile of the mapping, from its source profile.
void enabled_curves_per_profile(curves_per_profile& output, const curves_per_profile& combined,
                                const speaker_mapping& mapping);
void enabled_delays_per_profile(delays_per_profile& output, const delays_per_profile& delays,
                                const speaker_mapping& mapping);

// A curve shifted by a trim, in decibels.
class balance_one : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(CCurve& output, const CCurve& curve, double trim_db) const;
};

// Every curve shifted by its speaker's trim; a speaker without levels throws
// std::out_of_range.
class balance_all : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(speaker_curves& output, const speaker_curves& curves, const levels_t& levels,
                    const speaker_profile* profile);
};

class balance_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    curves_per_profile operator()(const curves_per_profile& enabled, const levels_per_profile& levels);
};

// The crossover high-pass of "Small" main speakers and the room gain of the
// subwoofers, applied to the balanced curves.
class make_bass_managed : public calculator_base {
public:
    using calculator_base::calculator_base;
    void speaker_curve(CCurve& output, const CCurve& curve, const speaker_parameters& parameters) const;
    void subwoofer_curve(CCurve& output, const CCurve& curve, const subwoofer_parameters& parameters) const;
    // A combination without settings of its kind throws std::out_of_range.
    void operator()(speaker_curves& output, const speaker_curves& curves,
                    const customization_info& customization, const levels_t& levels);
};

class bass_managed_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    curves_per_profile operator()(const curves_per_profile& balanced,
                                  const target_customizations_map& customizations,
                                  const levels_per_profile& levels);
};

} // namespace zov::calculations
