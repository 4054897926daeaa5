/*
 * Builds the bindings behind the crossover, subwoofer, phase, distance and level controls. What
 * may still change, such as a bound value, a unit or a crossover, is captured by pointer and read
 * when the binding calls its lambda. What is settled at binding time, the context's frequency
 * lists and the units table, is copied into the lambda. The two subwoofer sliders share one range
 * helper, and the distance and level sliders share another.
 */
#include "calculations/pi_binder.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

namespace zov {
namespace {

constexpr unsigned lowest_sub_frequency = 15;

struct crossover_lists {
    std::vector<freq_t> first;
    std::vector<freq_t> second;
};

// The iterator pair selects the vector's range constructor, which converts each unsigned value to
// a freq_t.
std::vector<freq_t> as_frequencies(const std::vector<unsigned>& hz) {
    return {hz.begin(), hz.end()};
}

// A context that knows no such combination offers no choices.
crossover_lists lists_of(const measurement_context& context, const speaker_profile* profile,
                         const speaker_combination* combination) {
    const crossover_options* options = context.speaker_info(profile, combination);
    // Both lists stay empty here, so a selector bound for such a combination has nothing to offer
    // but can still be created.
    if (!options)
        return {};
    return {as_frequencies(options->frequency_choices), as_frequencies(options->alternate_frequency_choices)};
}

// The upper bound is read through `info` each time the lambda runs: with the crossover at 80 Hz
// the range is 15 to 80, and after a change to 120 Hz the next evaluation gives 15 to 120. The
// record therefore has to stay at its address as long as the binding lives.
range_binding<unsigned> up_to_crossover(freq_t* target, const subwoofer_info_t* info) {
    return range_binding<unsigned>(&target->hz, [info] {
        return value_descriptor_t<unsigned>{lowest_sub_frequency, info->fx.hz, 1};
    });
}

} // namespace

pi_binder::pi_binder(double distance_span, double level_span, double steps_per_unit,
                     distance_units_table distance_table)
    : distance_span_(distance_span), level_span_(level_span), steps_per_unit_(steps_per_unit),
      distance_table_(std::move(distance_table)) {}

selector_binding<freq_t> pi_binder::bind_crossover(const measurement_context& context,
                                                   const speaker_profile* profile,
                                                   const speaker_combination* combination,
                                                   speaker_info_t& info) {
    // Both lists are fetched once and kept in the lambda, while the order is read through this
    // pointer at each evaluation. A change of order thus switches lists without asking the context
    // again.
    const speaker_info_t* order_source = &info;
    return bind_helper::bind_dynamic_selector(
        [lists = lists_of(context, profile, combination), order_source] {
            return order_source->high_pass_order_ordinal == speaker_info_t::small ? lists.first
                                                                                  : lists.second;
        },
        &info.fx);
}

selector_binding<freq_t> pi_binder::bind_crossover(const measurement_context& context,
                                                   const speaker_profile* profile,
                                                   const speaker_combination* combination,
                                                   subwoofer_info_t& info) {
    // The init capture keeps a copy of the first list alone; the temporary pair returned by
    // lists_of is gone once the binding is made.
    return bind_helper::bind_dynamic_selector(
        [first = lists_of(context, profile, combination).first] { return first; }, &info.fx);
}

range_binding<unsigned> pi_binder::bind_sub_hpf(const measurement_context&, const speaker_profile*,
                                                const speaker_combination*, subwoofer_info_t& info) {
    return up_to_crossover(&info.high_pass_freq, &info);
}

range_binding<unsigned> pi_binder::bind_sub_min_eq_fs(const measurement_context&, const speaker_profile*,
                                                      const speaker_combination*, subwoofer_info_t& info) {
    return up_to_crossover(&info.min_eq_freq, &info);
}

readonly_binding<std::string> pi_binder::bind_phase_value(double& value) {
    const double* source = &value;
    return readonly_binding<std::string>([source] { return fmt::format("{}", *source); });
}

readonly_binding<std::string> pi_binder::bind_phase_freq(freq_t& frequency) {
    const freq_t* source = &frequency;
    return readonly_binding<std::string>([source] { return fmt::format("{}", source->hz); });
}

readonly_binding<std::string> pi_binder::bind_distance(const distance_units* units,
                                                       const double* distance) const {
    // Value and unit are both dereferenced when the text is produced, so switching the unit
    // changes the text without a new binding. The table is copied because capturing the member
    // directly would capture `this` and tie the binding to the binder's lifetime.
    return readonly_binding<std::string>(
        [table = distance_table_, units, distance] { return format_distance(table, *distance, *units); });
}

std::string pi_binder::format_bound_distance(double distance, distance_units units) const {
    return format_distance(distance_table_, distance, units);
}

range_binding<double> pi_binder::make_distance_range_binding(double* distance) const {
    return symmetric(distance, distance_span_);
}

range_binding<double> pi_binder::make_level_range_binding(double* level) const {
    return symmetric(level, level_span_);
}

range_binding<double> pi_binder::symmetric(double* value, double span) const {
    // A span of 20 with 2 steps per unit gives -10 to 10 in steps of 0.5. steps_per_unit_ is a
    // divisor and must not be zero.
    return range_binding<double>(value,
                                 value_descriptor_t<double>{-span / 2, span / 2, 1.0 / steps_per_unit_});
}

} // namespace zov
