#pragma once
// Target curves: each speaker's model curve from its combination's settings,
// the room curve and the reference level, on the grid of its measured curve,
// named "<combination> Target".

#include "calculations/calculator_base.h"
#include "calculations/customization_info.h"
#include "calculations/levels_t.h"
#include "calculations/model_parameters.h"
#include "calculations/speaker_curves.h"

namespace zov::calculations {

class make_targets : public calculator_base {
public:
    using calculator_base::calculator_base;
    // `grid` only gives the frequencies.
    void speaker_target(CCurve& output, const CCurve& grid, const level_entry& reference,
                        const speaker_parameters& parameters) const;
    void subwoofer_target(CCurve& output, const CCurve& grid, const level_entry& reference,
                          const subwoofer_parameters& parameters) const;
    // A combination without settings of its kind throws std::out_of_range.
    void operator()(speaker_curves& output, const speaker_curves& curves,
                    const customization_info& customization, const levels_t& levels);
};

// A profile without levels or customization throws std::out_of_range.
class targets_per_profile : public calculator_base {
public:
    using calculator_base::calculator_base;
    curves_per_profile operator()(const curves_per_profile& curves,
                                  const target_customizations_map& customizations,
                                  const levels_per_profile& levels);
};

} // namespace zov::calculations
