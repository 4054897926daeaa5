/*
 * Derives a reference level and per-speaker trims from measured curves. Levels are measured first,
 * through queued helpers that are joined before anything reads them; the reference is then chosen
 * from the speakers that count towards it, and each trim is the rounded difference to that
 * reference, limited to the level span. Filling in missing levels follows the same path but reuses
 * known levels and carries the user's changes over to the new reference.
 */
#include "calculations/make_levels.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calculations/speaker_level_helper.h"

namespace zov::calculations {

namespace {

bool counts_towards_reference(const measurement_settings& settings, const speaker* who) {
    const auto& counted = settings.reference_speakers;
    // An empty list means that every speaker counts.
    return counted.empty() || std::find(counted.begin(), counted.end(), who) != counted.end();
}

double rounded_to_steps(double value, double steps_per_db) {
    // With 2 steps per dB, 1.3 becomes lround(2.6) / 2 = 1.5; halves round away from zero.
    return static_cast<double>(std::lround(value * steps_per_db)) / steps_per_db;
}

} // namespace

level_entry get_reference_level(named_logger& logger, const measurement_settings& settings,
                                const speaker_levels& entries, const speaker_profile* profile) {
    double lowest = 1e300;
    double highest = -1e300;
    bool any_counted = false;
    for (const auto& [who, entry] : entries) {
        if (!counts_towards_reference(settings, who))
            continue;
        any_counted = true;
        lowest = std::min(lowest, entry.db_spl);
        highest = std::max(highest, entry.db_spl);
        ZOV_INFO(logger, "{} min = {}, max = {}", profile->name(), lowest, highest);
    }
    ZOV_INFO(logger, "Final {} min = {}, max = {}", profile->name(), lowest, highest);
    if (!any_counted) {
        ZOV_WARN(logger, "{}: no measured speaker decides the reference, using {} dB", profile->name(),
                 settings.reference_level_db);
        return {settings.reference_level_db, 0.0};
    }

    const double mid = (lowest + highest) * 0.5;
    const double spread = std::fabs(lowest - highest);
    // Outside mode 1 the quietest counted speaker is the reference, so the counted speakers are
    // only ever turned down or left alone.
    double reference = lowest;
    if (settings.level_mode == 1) {
        const double target = settings.reference_level_db;
        // Distance of the middle plus half the spread is how far the farthest counted speaker lies
        // from the target, and 1 dB is kept spare. With a span of 12 and a target of 75, levels 72
        // and 76 give 1 + 1 + 2 = 4 < 6, so the target holds; 68 and 76 give 3 + 1 + 4 = 8, so the
        // reference becomes 72.
        if (settings.level_span_db * 0.5 > std::fabs(mid - target) + 1.0 + spread * 0.5) {
            reference = target;
        } else {
            reference = rounded_to_steps(mid, settings.level_steps_per_db);
            ZOV_INFO(logger,
                     "{} has been calibrated to {} dB SPL because 75 dB reference could not be set with your "
                     "amp/speaker/room combination.",
                     profile->name(), reference);
        }
    }
    return {reference, 0.0};
}

double level_functor::trim_for(double difference) const {
    const measurement_settings& s = required_settings();
    return std::clamp(rounded_to_steps(difference, s.level_steps_per_db), -s.level_span_db, s.level_span_db);
}

speaker_levels level_functor::measure(const speaker_curves& curves, const speaker_profile* profile,
                                      const speaker_levels& known) {
    speaker_levels entries;
    for (const auto& [who, curve] : curves) {
        // The entry must exist before its helper is queued, because the helper writes through a
        // reference to it.
        level_entry& entry = entries.insert_or_assign(who, level_entry{});
        // Only the level is taken over; the trim stays 0 for the caller to set.
        if (const level_entry* previous = known.try_get(who))
            entry.db_spl = previous->db_spl;
        else
            chain_helper<speaker_level_helper>(std::cref(curve), profile, who, std::ref(entry.db_spl));
    }
    // The entries live in a deque, so the queued helpers' outputs stay put while they run.
    join();
    return entries;
}

levels_t make_levels::operator()(const speaker_curves& curves, const speaker_profile* profile) {
    levels_t levels;
    levels.speaker_level = measure(curves, profile, {});
    levels.reference_level = get_reference_level(log(), required_settings(), levels.speaker_level, profile);
    for (auto& [who, entry] : levels.speaker_level)
        entry.db_offset = trim_for(levels.reference_level.db_spl - entry.db_spl);
    return levels;
}

double level_trim::operator()(const levels_t& levels, const speaker* who) const {
    const level_entry& reference = levels.reference_level;
    return trim_for(reference.db_spl + reference.db_offset - levels.speaker_level.at(who).db_spl);
}

levels_t fill_missing_levels::operator()(const levels_t& previous, const speaker_curves& curves,
                                         const speaker_profile* profile) {
    levels_t levels;
    levels.speaker_level = measure(curves, profile, previous.speaker_level);
    const double reference =
        get_reference_level(log(), required_settings(), levels.speaker_level, profile).db_spl;
    // The reference is chosen anew from old and new levels together, while the user's shift of it
    // is kept.
    levels.reference_level = {reference, previous.reference_level.db_offset};

    const measurement_settings& s = required_settings();
    for (auto& [who, entry] : levels.speaker_level)
        entry.db_offset = rounded_to_steps(reference - entry.db_spl, s.level_steps_per_db);
    for (const auto& [who, old] : previous.speaker_level) {
        level_entry* entry = levels.speaker_level.try_get(who);
        // A speaker without a curve now is dropped, along with its old trim.
        if (entry == nullptr)
            continue;
        // The automatic trim before the span clamp: a user's trim away from a
        // clamped one keeps its distance from the true automatic trim, and
        // only the final trim is clamped.
        const double would_have =
            rounded_to_steps(previous.reference_level.db_spl - old.db_spl, s.level_steps_per_db);
        ZOV_INFO(log(), "would_have_chosen: {}", would_have);
        // With an old reference of 75, a level of 72 and a trim of 4, the automatic trim was 3 and
        // the user added 1. If the new reference is 74, the trim becomes 2 + 1 = 3.
        const double adjustment = old.db_offset - would_have;
        ZOV_INFO(log(), "adjustment: {}", adjustment);
        entry->db_offset += adjustment;
    }
    for (auto& [who, entry] : levels.speaker_level)
        entry.db_offset = std::clamp(entry.db_offset, -s.level_span_db, s.level_span_db);
    return levels;
}

levels_per_profile fill_missing_levels_per_profile::operator()(const levels_per_profile& previous,
                                                               const curves_per_profile& curves) {
    static const levels_t no_levels;
    // Starting from a copy keeps the levels of profiles that have no curves here.
    levels_per_profile result = previous;
    for (const auto& [profile, profile_curves] : curves) {
        const levels_t* known = previous.try_get(profile);
        fill_missing_levels fill(args());
        result.insert_or_assign(profile, fill(known ? *known : no_levels, profile_curves, profile));
    }
    return result;
}

} // namespace zov::calculations
