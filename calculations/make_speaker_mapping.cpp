/*
 * Builds the default mapping from what was measured, lays an earlier mapping over it, and
 * recomputes which combinations take part once the sources change. Merging runs the default build
 * first and then replaces values only where that build made an entry, so it adds no keys. Each
 * result is assembled in a local and moved into the output last, so an exception on the way leaves
 * the output as it was.
 */
#include "calculations/make_speaker_mapping.h"

#include <algorithm>
#include <string>

namespace zov::calculations {

namespace {

constexpr std::size_t profile_name_length = 8;

bool has_speaker_of(const speaker_measurements& source, const speaker_combination* combination) {
    return std::any_of(source.begin(), source.end(), [combination](const auto& entry) {
        return entry.first->combination() == combination;
    });
}

} // namespace

void make_speaker_enables(combination_enables_t& output, const combination_enables_t& previous,
                          const std::vector<const speaker_combination*>& combinations,
                          const speaker_measurements& source) {
    combination_enables_t enables;
    for (const speaker_combination* combination : combinations) {
        // A combination listed twice is taken once. With A, B, A listed, speakers for both and A
        // earlier set to false, the result is A false, B true. One dropped here loses its stored
        // choice and comes back enabled.
        if (!has_speaker_of(source, combination) || enables.try_get(combination) != nullptr)
            continue;
        const bool* earlier = previous.try_get(combination);
        enables.insert_or_assign(combination, earlier ? *earlier : true);
    }
    output = std::move(enables);
}

void make_speaker_mapping::operator()(speaker_mapping& output, const measurements_per_profile& measurements) {
    const std::vector<const speaker_profile*> measured = measurements.keys();
    const measurement_context& context = required_context();
    speaker_mapping mapping;
    for (const speaker_profile* p : context.speaker_profiles(measured)) {
        const bool is_measured = measurements.try_get(p) != nullptr;
        mapping.profile_enables.insert_or_assign(p, is_measured);
        mapping.profile_names.insert_or_assign(p, shorten_name(std::string(p->name()), profile_name_length));
        if (is_measured) {
            mapping.source_measurements.insert_or_assign(p, p);
            combination_enables_t& enables = mapping.spkr_enables[p];
            make_speaker_enables(enables, combination_enables_t(enables),
                                 required_settings().speaker_combinations, measurements.at(p));
        } else {
            // An unmeasured profile gets no combination enables, which is why merging has to skip
            // profiles missing from that table.
            mapping.source_measurements.insert_or_assign(p, context.default_speaker_profile(p));
        }
    }
    output = std::move(mapping);
}

void merge_speaker_mapping::operator()(speaker_mapping& output, const speaker_mapping& existing,
                                       const measurements_per_profile& measurements) {
    speaker_mapping merged;
    make_speaker_mapping make(args());
    make(merged, measurements);
    for (const auto& [p, enables] : existing.spkr_enables) {
        combination_enables_t* own = merged.spkr_enables.try_get(p);
        if (own == nullptr)
            continue;
        for (const auto& [combination, value] : enables) {
            if (bool* mine = own->try_get(combination))
                *mine = value;
        }
    }
    // The earlier enable wins over the measured state, so a profile can stay enabled after its own
    // measurement is gone.
    for (const auto& [p, value] : existing.profile_enables) {
        if (bool* mine = merged.profile_enables.try_get(p))
            *mine = value;
    }
    for (const auto& [p, name] : existing.profile_names) {
        if (std::string* mine = merged.profile_names.try_get(p))
            *mine = name;
    }
    for (const auto& [p, source] : existing.source_measurements) {
        const speaker_profile** mine = merged.source_measurements.try_get(p);
        // If p took its data from q and q is no longer measured, the source from the default build
        // stays: p itself when measured, otherwise its default profile.
        if (mine != nullptr && measurements.try_get(source) != nullptr)
            *mine = source;
    }
    output = std::move(merged);
}

void refresh_speaker_enables::operator()(speaker_mapping& output, const speaker_mapping& mapping,
                                         const measurement_context& context,
                                         const measurements_per_profile& measurements) {
    speaker_mapping refreshed = mapping;
    for (const speaker_profile* p : context.speaker_profiles(measurements.keys())) {
        // A disabled profile keeps its stored enables, and its source is not looked up, so that
        // source need not be measured.
        if (!refreshed.profile_enables.at(p))
            continue;
        combination_enables_t& enables = refreshed.spkr_enables[p];
        const speaker_profile* source = refreshed.source_measurements.at(p);
        // The speakers come from the source profile, so a profile without measurements of its own
        // can get combinations here.
        make_speaker_enables(enables, combination_enables_t(enables),
                             required_settings().speaker_combinations, measurements.at(source));
    }
    output = std::move(refreshed);
}

} // namespace zov::calculations
