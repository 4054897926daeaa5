#pragma once
// The bindings of one speaker profile's calculation settings that depend on
// the device and on the settings themselves: crossover selectors, the
// subwoofer's frequency sliders (never above its crossover), read-only phase
// and distance texts, and the symmetric level and distance sliders.
//
// The bound records must outlive the bindings. Bindings are made and used on
// the GUI thread; the binder itself is not referred to afterwards.

#include <string>

#include "core/distance_units.h"
#include "core/distance_units_table.h"
#include "core/freq_t.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"
#include "core/value_bindings.h"
#include "device/profile/measurement_context.h"
#include "dsp/target_settings.h"

namespace zov {

class pi_binder {
public:
    // Spans in the value's own unit; a slider's step is 1 / steps_per_unit.
    pi_binder(double distance_span, double level_span, double steps_per_unit,
              distance_units_table distance_table);

    // The crossover of a speaker combination: the context's first list of
    // frequencies while the speaker is "Small" (order 0), else its second
    // list. Refresh the choices after the order changes.
    static selector_binding<freq_t> bind_crossover(const measurement_context& context,
                                                   const speaker_profile* profile,
                                                   const speaker_combination* combination,
                                                   speaker_info_t& info);
    // The crossover of a subwoofer combination: always the first list.
    static selector_binding<freq_t> bind_crossover(const measurement_context& context,
                                                   const speaker_profile* profile,
                                                   const speaker_combination* combination,
                                                   subwoofer_info_t& info);

    // From 15 Hz up to the subwoofer's crossover at the time of a range
    // update, in steps of 1 Hz.
    static range_binding<unsigned> bind_sub_hpf(const measurement_context& context,
                                                const speaker_profile* profile,
                                                const speaker_combination* combination,
                                                subwoofer_info_t& info);
    static range_binding<unsigned> bind_sub_min_eq_fs(const measurement_context& context,
                                                      const speaker_profile* profile,
                                                      const speaker_combination* combination,
                                                      subwoofer_info_t& info);

    // Texts of the bound number, formatted with "{}".
    static readonly_binding<std::string> bind_phase_value(double& value);
    static readonly_binding<std::string> bind_phase_freq(freq_t& frequency);
    // The bound distance in the bound unit, formatted with the binder's units table.
    readonly_binding<std::string> bind_distance(const distance_units* units, const double* distance) const;
    // A distance in `units`, formatted with the binder's units table.
    std::string format_bound_distance(double distance, distance_units units) const;

    // -span / 2 to +span / 2 in steps of 1 / steps_per_unit.
    range_binding<double> make_distance_range_binding(double* distance) const;
    range_binding<double> make_level_range_binding(double* level) const;

private:
    range_binding<double> symmetric(double* value, double span) const;

    double distance_span_;
    double level_span_;
    double steps_per_unit_;
    distance_units_table distance_table_;
};

} // namespace zov
