#pragma once
// The levels stage of one speaker profile: each speaker's measured level, the
// reference level the system is calibrated to and each speaker's trim towards
// it, clamped to the device's level span. Speakers are measured as separate
// pool tasks; the functors block until all of them are done.

#include "calculations/calculator_base.h"
#include "calculations/levels_t.h"
#include "calculations/speaker_curves.h"

namespace zov::calculations {

// The reference of a profile's levels as {reference, 0}. Only the settings'
// reference speakers count (all speakers when the list is empty); with none
// counted the reference is the settings' reference level.
level_entry get_reference_level(named_logger& logger, const measurement_settings& settings,
                                const speaker_levels& entries, const speaker_profile* profile);

// The common steps of the level functors.
class level_functor : public calculator_base {
public:
    using calculator_base::calculator_base;

protected:
    // The trim for a level difference: rounded to the settings' steps and
    // clamped to the level span.
    double trim_for(double difference) const;
    // One entry per curve, in order; a speaker found in `known` keeps its
    // measured level, every other one is measured on the pool.
    speaker_levels measure(const speaker_curves& curves, const speaker_profile* profile,
                           const speaker_levels& known);
};

// New levels for a profile from its combined curves.
class make_levels : public level_functor {
public:
    using level_functor::level_functor;
    levels_t operator()(const speaker_curves& curves, const speaker_profile* profile);
};

// A speaker's trim for the current reference (including the user's shift of
// it); std::out_of_range when the speaker has no entry.
class level_trim : public level_functor {
public:
    using level_functor::level_functor;
    double operator()(const levels_t& levels, const speaker* who) const;
};

// New levels after measurements were added or removed, keeping the user's
// adjustments: each known speaker keeps how far its trim was moved away from
// the automatic one, and the user's shift of the reference stays.
class fill_missing_levels : public level_functor {
public:
    using level_functor::level_functor;
    levels_t operator()(const levels_t& previous, const speaker_curves& curves,
                        const speaker_profile* profile);
};

// fill_missing_levels for every profile that has curves, in the curves'
// order; the other profiles keep their previous levels.
class fill_missing_levels_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    levels_per_profile operator()(const levels_per_profile& previous, const curves_per_profile& curves);
};

} // namespace zov::calculations
