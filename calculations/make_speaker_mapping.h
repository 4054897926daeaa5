#pragma once
// The speaker mapping built from the measurements: every profile the device
// offers, enabled when measured, with its name, its source of measurements
// and the speaker combinations that take part; a user's earlier mapping laid
// over it; and the combination enables refreshed after the sources changed.

#include "calculations/calculator_base.h"
#include "calculations/speaker_curves.h"
#include "calculations/speaker_mapping.h"

namespace zov::calculations {

// The combinations of `combinations`, in that order, that have a speaker in
// `source`; each keeps its previous value, a new one is enabled.
void make_speaker_enables(combination_enables_t& output, const combination_enables_t& previous,
                          const std::vector<const speaker_combination*>& combinations,
                          const speaker_measurements& source);

class make_speaker_mapping : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(speaker_mapping& output, const measurements_per_profile& measurements);
};

// The default mapping keeping the existing names, enables and combination
// choices, and the existing sources that are still measured.
class merge_speaker_mapping : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(speaker_mapping& output, const speaker_mapping& existing,
                    const measurements_per_profile& measurements);
};

// The enables of every enabled profile rebuilt from its source's speakers.
// A listed profile without an enable, or an enabled one without a measured
// source, throws std::out_of_range.
class refresh_speaker_enables : public calculator_base {
public:
    using calculator_base::calculator_base;
    void operator()(speaker_mapping& output, const speaker_mapping& mapping,
                    const measurement_context& context, const measurements_per_profile& measurements);
};

} // namespace zov::calculations
