/*
 * Holds the default answers of a measurement context and two ways to lay out its measuring order.
 * Both plans combine the speakers and position counts that the context reports, and differ only in
 * which loop is outermost. With profile A (speakers L and R, two positions) and profile B (L, one
 * position), the first gives A-L1, A-R1, B-L1, A-L2, A-R2, and the second gives A-L1, A-R1, A-L2,
 * A-R2, B-L1.
 */
#include "device/profile/measurement_context.h"

#include <algorithm>

#include "core/measurement_position.h"
#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(measurement_context_log, "MEASUREMENT_CONTEXT");

namespace zov {
namespace measurement_context_customization {

const speaker_profile* basic_measurement_context::default_speaker_profile(const speaker_profile*) const {
    return basic_speaker_profile::profile_1();
}

std::vector<const speaker_profile*>
basic_measurement_context::speaker_profiles(const std::vector<const speaker_profile*>&) const {
    return {basic_speaker_profile::profile_1()};
}

int basic_measurement_context::adjust_count(const speaker_profile*, const speaker_combination*,
                                            const measurement_context&, int count) const {
    return count;
}

} // namespace measurement_context_customization

std::vector<measurement_info> position_ordered_plan(const measurement_context& context) {
    const auto per_profile = context.speakers();
    // The largest count sets the outer loop; profiles with fewer positions drop out of the later
    // rounds. With no profiles it stays 0 and the plan is empty.
    unsigned most = 0;
    for (const auto& [profile, speakers] : per_profile)
        most = std::max(most, context.number_of_positions(profile));
    std::vector<measurement_info> plan;
    for (unsigned k = 1; k <= most; ++k) {
        const measurement_position* position = basic_measurement_position::position(static_cast<int>(k));
        // Position numbers start at 1. A count beyond the known positions shortens the plan with a
        // warning, so no entry carries a null position.
        if (!position) {
            ZOV_WARN(measurement_context_log, "no position {}: the plan stops at position {}", k, k - 1);
            break;
        }
        for (const auto& [profile, speakers] : per_profile) {
            if (k > context.number_of_positions(profile))
                continue;
            for (const speaker* s : speakers)
                plan.push_back({profile, s, position});
        }
    }
    return plan;
}

std::vector<measurement_info> profile_ordered_plan(const measurement_context& context) {
    std::vector<measurement_info> plan;
    for (const auto& [profile, speakers] : context.speakers()) {
        const unsigned positions = context.number_of_positions(profile);
        for (const measurement_position* position : all_measurement_positions) {
            // Skips and does not stop, so the selection doesn't depend on the table being sorted,
            // though the measuring order follows the table.
            if (static_cast<unsigned>(position->index()) > positions)
                continue;
            for (const speaker* who : speakers)
                plan.push_back({profile, who, position});
        }
    }
    return plan;
}

} // namespace zov
