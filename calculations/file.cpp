/*
 * Works out what is left to measure by walking the measurement context's plan. The profile list
 * and the pending list read the plan directly, and the completed list runs the pending check on
 * each listed profile, so all three keep plan order. The plan is fetched anew on each call, and
 * without a context every answer is empty.
 */
#include "calculations/file.h"

#include <algorithm>

namespace zov {

std::vector<measurement_info> file::plan() const {
    const auto& context = measurement_metadata.measurement_context;
    return context ? context->measurement_plan() : std::vector<measurement_info>{};
}

std::vector<measurement_info> file::pending_measurements(const speaker_profile* profile,
                                                         const speaker_measurements& measurements,
                                                         bool check_curves, const speaker_delays& delays,
                                                         bool check_delays) const {
    std::vector<measurement_info> pending;
    const measurement_position* last_position = nullptr;
    for (const measurement_info& entry : plan()) {
        if (entry.profile != profile)
            continue;
        bool is_pending = false;
        // A missing curve is enough by itself; a missing delay counts only while nothing is
        // pending yet or at the last pending position. With all curves present and no delays, a
        // plan of L and R at A, then L and R at B, yields just the two entries at A.
        if (check_curves && find_nested_value(measurements, entry.speaker, entry.position) == nullptr)
            is_pending = true;
        else if (check_delays && !delays.contains(entry.speaker) &&
                 (pending.empty() || entry.position == last_position))
            is_pending = true;
        if (is_pending) {
            pending.push_back(entry);
            last_position = entry.position;
        }
    }
    return pending;
}

std::vector<const speaker_profile*> file::complete_profiles(const measurements_per_profile& measurements,
                                                            const delays_per_profile& delays,
                                                            bool measure_delays) const {
    static const speaker_delays no_delays;
    std::vector<const speaker_profile*> complete;
    for (const speaker_profile* profile : speaker_profiles()) {
        const speaker_measurements* measured = measurements.try_get(profile);
        const speaker_delays* profile_delays = delays.try_get(profile);
        if (measured == nullptr || (measure_delays && profile_delays == nullptr))
            continue;
        if (pending_measurements(profile, *measured, true, profile_delays ? *profile_delays : no_delays,
                                 measure_delays)
                .empty())
            complete.push_back(profile);
    }
    return complete;
}

std::vector<const speaker_profile*> file::speaker_profiles() const {
    std::vector<const speaker_profile*> profiles;
    for (const measurement_info& entry : plan()) {
        // A linear search keeps first-seen order, which a set sorted by pointer would lose.
        if (std::find(profiles.begin(), profiles.end(), entry.profile) == profiles.end())
            profiles.push_back(entry.profile);
    }
    return profiles;
}

} // namespace zov
