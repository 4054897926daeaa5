/*
 * Turns measured curves into bass-managed ones in four steps: combine, select, balance,
 * bass-manage. Combined curves leave as linear magnitudes, balancing converts them to decibels,
 * and bass management works on those decibel curves, so the steps cannot be swapped. Each step has
 * a form for one profile and one that runs over a map of profiles. Results are built in locals or
 * through the base class's fan-out helpers, and missing trims, levels or customizations are looked
 * for before tasks start.
 */
#include "calculations/speaker_curve_stages.h"

#include <algorithm>
#include <stdexcept>

#include "calculations/level_conversions.h"
#include "dsp/model_curves.h"

namespace zov::calculations {

namespace {

template <class V>
void select_enabled(dictionary<const speaker*, V>& output, const dictionary<const speaker*, V>& values,
                    const combination_enables_t& enables) {
    // Filling a local first leaves `output` untouched when a lookup throws, and lets `output` and
    // `values` be the same object.
    dictionary<const speaker*, V> selected;
    for (const auto& [who, value] : values) {
        // at() is evaluated first, so a combination missing from the enables throws instead of
        // counting as disabled. Should a speaker occur twice, its first value is kept.
        if (enables.at(who->combination()) && selected.try_get(who) == nullptr)
            selected.insert_or_assign(who, value);
    }
    output = std::move(selected);
}

template <class V>
void enabled_per_profile(dictionary<const speaker_profile*, dictionary<const speaker*, V>>& output,
                         const dictionary<const speaker_profile*, dictionary<const speaker*, V>>& sources,
                         const speaker_mapping& mapping) {
    dictionary<const speaker_profile*, dictionary<const speaker*, V>> result;
    for (const auto& [profile, enabled] : mapping.profile_enables) {
        // A disabled profile gets no entry at all, whereas an enabled profile whose speakers are
        // all disabled gets an empty one.
        if (!enabled)
            continue;
        auto& entry = result.insert_or_assign(profile, dictionary<const speaker*, V>{});
        const combination_enables_t& enables = mapping.spkr_enables.at(profile);
        // The values come from the source profile but are stored under `profile` and filtered by
        // its own enables, so two profiles can share one set of measurements and still select
        // different speakers.
        select_enabled(entry, source_entry(sources, mapping, profile), enables);
    }
    output = std::move(result);
}

} // namespace

speaker_grouping group_by_speaker(const speaker_measurements& measurements) {
    speaker_grouping groups;
    for (const auto& [who, positions] : measurements) {
        // A linear search in a vector, rather than a keyed container, keeps the speakers in
        // first-seen order.
        auto group =
            std::find_if(groups.begin(), groups.end(), [who = who](const auto& g) { return g.first == who; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {who, {}});
        // The groups hold pointers into `measurements`, which must outlive them. A speaker without
        // positions still leaves an empty group behind, which combine_all relies on to reject it.
        for (const auto& [position, curve] : positions)
            group->second.push_back(&curve);
    }
    return groups;
}

void combine_all::operator()(speaker_curves& output, const speaker_measurements& measurements,
                             const speaker_profile*) {
    const speaker_grouping groups = group_by_speaker(measurements);
    for (const auto& [who, curves] : groups) {
        // Checked for all speakers before the first task is queued, because the tasks call front()
        // on these vectors.
        if (curves.empty())
            throw std::out_of_range("invalid vector subscript");
    }
    speaker_curves results;
    for (const auto& [who, curves] : groups) {
        // The tasks write through this reference while the loop goes on inserting, so entries of
        // `results` must keep their addresses. Each speaker has one group, hence no two tasks
        // share an `out`.
        CCurve& out = results.insert_or_assign(who, CCurve{});
        queue_task([who = who, &curves = curves, &out] {
            out = *curves.front();
            out.Square(); // power and phase
            accumulate(who, out, curves);
        });
    }
    // The tasks refer to `groups` and `results`, so they have to be finished before the results
    // are moved out and the locals end.
    join();
    output = std::move(results);
}

void combine_all::accumulate(const speaker* who, CCurve& out, const std::vector<const CCurve*>& curves) {
    // Starts at 1 because `out` already holds the first curve. With magnitudes 1 and 3 at some
    // frequency the power sum is 1 + 9 = 10, the mean 5 and the combined magnitude about 2.24, not
    // the plain average of 2.
    for (std::size_t i = 1; i < curves.size(); ++i) {
        // AccumulatePower works on a copy, so the stored measurement stays as it is.
        CCurve next = *curves[i];
        out.AccumulatePower(next);
    }
    if (curves.size() >= 2)
        out.Scale(1.0 / static_cast<double>(curves.size()));
    // Brings the mean power back to magnitude; the smoothing that follows therefore acts on
    // magnitudes, not on powers.
    out.Sqrt();
    out.Smooth(6.0, 50.0);
    out.m_Text = std::string(who->name());
}

curves_per_profile combine_per_profile::operator()(const measurements_per_profile& measurements) {
    return for_each_profile<speaker_curves>(
        measurements,
        [this](const speaker_profile* profile, const speaker_measurements& measured, speaker_curves& out) {
            // Each profile gets its own combine_all, so the queue_task and join calls of different
            // profiles go to separate objects.
            combine_all combine(args());
            combine(out, measured, profile);
        });
}

void select_enabled_curves(speaker_curves& output, const speaker_curves& curves,
                           const combination_enables_t& enables) {
    select_enabled(output, curves, enables);
}

void select_enabled_delays(speaker_delays& output, const speaker_delays& delays,
                           const combination_enables_t& enables) {
    select_enabled(output, delays, enables);
}

void enabled_curves_per_profile(curves_per_profile& output, const curves_per_profile& combined,
                                const speaker_mapping& mapping) {
    enabled_per_profile(output, combined, mapping);
}

void enabled_delays_per_profile(delays_per_profile& output, const delays_per_profile& delays,
                                const speaker_mapping& mapping) {
    enabled_per_profile(output, delays, mapping);
}

void balance_one::operator()(CCurve& output, const CCurve& curve, double trim_db) const {
    output = curve;
    // The trim becomes a linear factor and has to be applied before the conversion: multiplying is
    // a shift in decibels only while the data is linear. A trim of 0 dB gives the factor 1. The
    // input must not be in decibels already.
    output.Scale(from_db(trim_db));
    output.m_cvData.ToDecibels();
}

void balance_all::operator()(speaker_curves& output, const speaker_curves& curves, const levels_t& levels,
                             const speaker_profile*) {
    // Every trim is looked up before anything runs, so a missing one fails at once.
    dictionary<const speaker*, double> trims;
    for (const auto& [who, curve] : curves)
        trims.insert_or_assign(who, levels.speaker_level.at(who).db_offset);
    // One object serves all speakers, since its call operator is const and writes to nothing but
    // the output it is given.
    const balance_one balance(args());
    for_each_speaker(output, curves, [&](const speaker* who, const CCurve& curve, CCurve& out) {
        balance(out, curve, trims.at(who));
    });
}

curves_per_profile balance_per_profile::operator()(const curves_per_profile& enabled,
                                                   const levels_per_profile& levels) {
    // The result is dropped on purpose: at() throws for a profile without levels before any work
    // is handed out.
    for (const auto& [profile, curves] : enabled)
        levels.at(profile);
    return for_each_profile<speaker_curves>(
        enabled,
        [this, &levels](const speaker_profile* profile, const speaker_curves& curves, speaker_curves& out) {
            balance_all balance(args());
            balance(out, curves, levels.at(profile), profile);
        });
}

void make_bass_managed::speaker_curve(CCurve& output, const CCurve& curve,
                                      const speaker_parameters& parameters) const {
    response_models::apply_speaker_highpass({design_rate()}, output, curve, parameters.info.fx,
                                            parameters.info.high_pass_order_ordinal);
}

void make_bass_managed::subwoofer_curve(CCurve& output, const CCurve& curve,
                                        const subwoofer_parameters& parameters) const {
    // The balanced curve is already in decibels, so the room gain is passed on as a decibel value,
    // without from_db.
    response_models::apply_gain_db(output, curve, parameters.room_curve.room_gain_level);
}

void make_bass_managed::operator()(speaker_curves& output, const speaker_curves& curves,
                                   const customization_info& customization, const levels_t&) {
    // with_model_parameters picks one of the two lambdas for each speaker, passing the settings
    // found in the customization. The unnamed levels argument has no influence on the result.
    for_each_speaker(output, curves, [&](const speaker* who, const CCurve& curve, CCurve& out) {
        with_model_parameters(
            who, customization, [&](const speaker_parameters& p) { speaker_curve(out, curve, p); },
            [&](const subwoofer_parameters& p) { subwoofer_curve(out, curve, p); });
    });
}

curves_per_profile bass_managed_per_profile::operator()(const curves_per_profile& balanced,
                                                        const target_customizations_map& customizations,
                                                        const levels_per_profile& levels) {
    for (const auto& [profile, curves] : balanced) {
        // Levels are required for each profile here, even though make_bass_managed does not use
        // them.
        levels.at(profile);
        customizations.at(profile);
    }
    return for_each_profile<speaker_curves>(
        balanced, [&](const speaker_profile* profile, const speaker_curves& curves, speaker_curves& out) {
            make_bass_managed manage(args());
            manage(out, curves, customizations.at(profile), levels.at(profile));
        });
}

} // namespace zov::calculations
