// The calculator: the entry points of the session object that keep every
// profile's results in step with the user's choices.

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "calculations/auto_detect.h"
#include "calculations/make_distances.h"
#include "calculations/make_levels.h"
#include "calculations/make_speaker_mapping.h"
#include "calculations/make_targets.h"
#include "calculations/optimize.h"
#include "calculations/persisted_file.h"
#include "calculations/speaker_curve_stages.h"
#include "device/profile/target_profile_manager.h"

namespace zov {

namespace {

using calculations::calculator_base_args;

// The comparison uses the enumerators' numeric values, so the stage checks here hold only while
// profile_stage declares its stages in order of progress.
bool at_least(profile_stage s, profile_stage bound) {
    return static_cast<int>(s) >= static_cast<int>(bound);
}

// The nearest value of the Q table, the larger one on a tie.
double snapped_q(double q) {
    // The search starts from the first entry, so the table must not be empty.
    double best = low_pass_q_table.front();
    double distance = std::fabs(best - q);
    for (const double candidate : low_pass_q_table) {
        const double d = std::fabs(candidate - q);
        // The strict comparison keeps the earlier entry on a tie. The larger value therefore wins
        // only while the table runs from large to small.
        if (d < distance) {
            distance = d;
            best = candidate;
        }
    }
    return best;
}

// The callers take null to mean that the combination has no options, and then leave its stored
// frequency as it is.
const crossover_options* options_for(const measurement_context& context, const speaker_profile* profile,
                                     const speaker_combination* combination) {
    return context.speaker_info(profile, combination);
}

} // namespace

// Runs a step on a full copy and moves the copy back only once the step has returned. A step that
// throws, for a missing entry or a stopped calculation, leaves this object as it was. Arguments
// may refer to this object's own members, because the step changes the draft and the originals
// stay intact until the final move. The price is one copy of the whole document for each call.
template <class Step, class... Args> auto persisted_file::on_draft(Step step, Args&&... args) {
    persisted_file draft(*this);
    // A step that returns void leaves nothing to hold across the move, so it needs a branch of its
    // own.
    if constexpr (std::is_void_v<std::invoke_result_t<Step, persisted_file&, Args...>>) {
        std::invoke(step, draft, std::forward<Args>(args)...);
        *this = std::move(draft);
    } else {
        // Plain auto drops a reference, so a result that refers into the draft is copied out
        // before the draft is moved from.
        auto result = std::invoke(step, draft, std::forward<Args>(args)...);
        *this = std::move(draft);
        return result;
    }
}

// When the stop flag ends the rebuild, the exception discards the draft and the document stays as
// it was before the call.
bool persisted_file::load_file(worker_threadpool& pool, named_logger* logger, const std::atomic<bool>* stop) {
    return on_draft(&persisted_file::load_file_in_place, pool, logger, stop);
}

void persisted_file::apply_configuration(const calculator_base_args& args,
                                         std::unique_ptr<zov::measurement_context> context) {
    on_draft(&persisted_file::apply_configuration_in_place, args, std::move(context));
}

void persisted_file::add_measurements(const calculator_base_args& args, const speaker_profile* profile,
                                      zov::measurement_metadata metadata, speaker_measurements curves,
                                      speaker_delays delays) {
    on_draft(&persisted_file::add_measurements_in_place, args, profile, std::move(metadata),
             std::move(curves), std::move(delays));
}

void persisted_file::remove_measurements(
    const speaker_profile* profile,
    const dictionary<const speaker*, dictionary<const measurement_position*, bool>>& selection) {
    on_draft(&persisted_file::remove_measurements_in_place, profile, selection);
}

void persisted_file::set_speaker_profiles(const calculator_base_args& args,
                                          const zov::speaker_mapping& mapping) {
    on_draft(&persisted_file::set_speaker_profiles_in_place, args, mapping);
}

void persisted_file::set_speaker_enables(const calculator_base_args& args, const speaker_profile* profile,
                                         combination_enables_t enables) {
    on_draft(&persisted_file::set_speaker_enables_in_place, args, profile, std::move(enables));
}

void persisted_file::set_levels(const calculator_base_args& args, const speaker_profile* profile,
                                const levels_t& profile_levels, const speaker_curves& balanced,
                                zov::distance_units units) {
    on_draft(&persisted_file::set_levels_in_place, args, profile, profile_levels, balanced, units);
}

// The customization may be the profile's own stored entry: the step replaces the draft's entry,
// not the one being read.
void persisted_file::set_targets(const calculator_base_args& args, const speaker_profile* profile,
                                 const customization_info& customization) {
    on_draft(&persisted_file::set_targets_in_place, args, profile, customization);
}

void persisted_file::calculate(const calculator_base_args& args) {
    on_draft(&persisted_file::calculate_in_place, args);
}

// The bound is inclusive: a profile standing exactly at the bound still has that stage run and
// ends beyond it.
void persisted_file::advance_to_stage(const calculator_base_args& args, const speaker_profile* profile,
                                      profile_stage bound) {
    // A profile past the bound is left alone without a copy.
    if (static_cast<int>(profile_progress.at(profile)) > static_cast<int>(bound))
        return;
    on_draft(&persisted_file::advance_to_stage_in_place, args, profile, bound);
}

// Fills in what the caller left out. Applying it to arguments that are already complete changes
// nothing, so steps that call one another can each call it again. Settings and context may still
// be null afterwards; the steps that dereference them check for that themselves.
calculator_base_args persisted_file::completed(const calculator_base_args& args) const {
    calculator_base_args a = args;
    if (a.settings == nullptr)
        a.settings = settings;
    // The document's own context: a context the caller kept may be gone.
    if (measurement_metadata.measurement_context)
        a.context = measurement_metadata.measurement_context.get();
    // The pool has no fallback in the document, so a call without one ends here before any
    // calculation starts.
    if (a.pool == nullptr)
        throw std::logic_error("calculation without a worker pool");
    return a;
}

// On a tie the first profile in the order of profile_progress wins, which is why reconcile_mapping
// sorts that table. The result is null only when the table is empty.
const speaker_profile* persisted_file::least_advanced_profile() const {
    const speaker_profile* least = nullptr;
    profile_stage lowest = profile_stage::done;
    for (const auto& [profile, stage] : profile_progress) {
        // The null test makes the first entry count whatever its stage. Without it, a table whose
        // profiles are all at done would yield null, as none of them lies below the starting
        // value.
        if (least == nullptr || static_cast<int>(stage) < static_cast<int>(lowest)) {
            least = profile;
            lowest = stage;
        }
    }
    return least;
}

// Builds the progress table afresh from the measurement plan. Profiles the plan no longer names
// drop out, those it names carry their old stage over, and a profile with any planned measurement
// missing goes back to measuring.
profile_stages_t persisted_file::stages_from_plan() const {
    const auto& context = measurement_metadata.measurement_context;
    const std::vector<measurement_info> plan =
        context ? context->measurement_plan() : std::vector<measurement_info>{};
    profile_stages_t stages;
    for (const measurement_info& entry : plan) {
        if (stages.try_get(entry.profile) != nullptr)
            continue;
        if (const profile_stage* old = profile_progress.try_get(entry.profile))
            stages.insert_or_assign(entry.profile, *old);
    }
    // This pass must follow the first, since it overwrites carried-over stages. One missing
    // position is enough: a profile at done with two of its three planned positions measured
    // becomes measuring.
    for (const measurement_info& entry : plan) {
        const position_curves* positions = find_nested_value(measurements, entry.profile, entry.speaker);
        bool missing = positions == nullptr || positions->try_get(entry.position) == nullptr;
        // Delays are looked up by speaker, not by position, and count only on devices that measure
        // them.
        if (!missing && measure_delays_ms)
            missing = find_nested_value(delays_ms, entry.profile, entry.speaker) == nullptr;
        if (missing)
            stages.insert_or_assign(entry.profile, profile_stage::measuring);
    }
    return stages;
}

// Derives the enabled curves, the enabled delays and the levels of one profile from its stored
// speaker enables. The enables must therefore be in speaker_mapping before the call, and
// update_distances has to follow it, because the distances are made from the enabled delays.
void persisted_file::select_and_level(const speaker_profile* profile, const calculator_base_args& a) {
    const combination_enables_t& enables = speaker_mapping.spkr_enables.at(profile);
    speaker_curves curves;
    calculations::select_enabled_curves(curves, combined_curves_of(profile), enables);
    const speaker_curves& enabled = enabled_curves.insert_or_assign(profile, std::move(curves));
    if (measure_delays_ms) {
        speaker_delays delays;
        calculations::select_enabled_delays(delays, source_entry(delays_ms, speaker_mapping, profile),
                                            enables);
        enabled_delays.insert_or_assign(profile, std::move(delays));
    }
    // Levels from an earlier pass are the starting point and only their gaps are filled, so going
    // back to the enables does not throw away what the user set.
    if (const levels_t* known = levels.try_get(profile)) {
        calculations::fill_missing_levels fill(a);
        levels.insert_or_assign(profile, fill(*known, enabled, profile));
    } else {
        calculations::make_levels make(a);
        levels.insert_or_assign(profile, make(enabled, profile));
    }
}

// Rebuilds the distances of all profiles together, from the enabled delays and the current unit.
// It must run after either of them changes; a new unit affects other profiles than the one being
// edited.
void persisted_file::update_distances(const calculator_base_args& a) {
    calculations::make_distances_per_profile distances(a);
    speaker_distances = distances(distance_units, speaker_mapping.source_measurements, enabled_delays);
}

void persisted_file::run_levels_stage(const speaker_profile* profile, const calculator_base_args& args) {
    const calculator_base_args a = completed(args);
    select_and_level(profile, a);
    update_distances(a);
    profile_progress.insert_or_assign(profile, profile_stage::customizing_levels);
}

// Balances the enabled curves with the stored levels and proposes the customization from the
// result. It needs the levels and enabled curves that run_levels_stage leaves behind.
void persisted_file::run_targets_stage(const speaker_profile* profile, const calculator_base_args& args) {
    const calculator_base_args a = completed(args);
    const levels_t& profile_levels = levels.at(profile);
    speaker_curves balanced;
    calculations::balance_all balance(a);
    balance(balanced, enabled_curves.at(profile), profile_levels, profile);
    const speaker_curves& stored = balanced_curves.insert_or_assign(profile, std::move(balanced));
    customization_info customization;
    calculations::detect_customization detect(a);
    // The earlier customization, null on the first pass, is read here while the new one is built
    // in a local. The stored entry is replaced only afterwards.
    detect(customization, target_customizations_map.try_get(profile), stored, profile_levels.reference_level,
           profile);
    target_customizations_map.insert_or_assign(profile, std::move(customization));
    profile_progress.insert_or_assign(profile, profile_stage::customizing_targets);
}

// Produces the final results of one profile: bass-managed and target curves, the optimization, and
// the filters and curves derived from it. The balanced curves, customization and levels must
// already be stored. The order matters, because the last three results read the stored
// optimization and the corrected curves also read the stored bass-managed curves.
void persisted_file::run_optimize_stage(const speaker_profile* profile, const calculator_base_args& args) {
    const calculator_base_args a = completed(args);
    // completed() lets missing settings pass, but they are dereferenced further down.
    if (a.settings == nullptr)
        throw std::logic_error("calculation without measurement settings");
    const speaker_curves& balanced = balanced_curves.at(profile);
    const customization_info& customization = target_customizations_map.at(profile);
    const levels_t& profile_levels = levels.at(profile);

    speaker_curves managed;
    calculations::make_bass_managed manage(a);
    manage(managed, balanced, customization, profile_levels);
    const speaker_curves& stored_managed = bass_managed_curves.insert_or_assign(profile, std::move(managed));
    speaker_curves targets;
    calculations::make_targets make(a);
    make(targets, balanced, customization, profile_levels);
    target_curves.insert_or_assign(profile, std::move(targets));

    calculations::optimization_results results;
    calculations::optimize run(a);
    // The optimizer works from the balanced curves, not the bass-managed ones. The latter come in
    // again when the corrected curves are made.
    run(results, balanced, measurement_metadata.mic_eq_range, profile_levels.reference_level, customization,
        profile);
    const calculations::optimization_results& stored =
        optimizations.insert_or_assign(profile, std::move(results));

    calculations::rate_filters per_rate;
    calculations::filters_per_rate(*a.settings, per_rate, stored);
    rate_filters.insert_or_assign(profile, std::move(per_rate));
    speaker_curves responses;
    calculations::filter_responses(*a.settings, responses, stored);
    filter_curves.insert_or_assign(profile, std::move(responses));
    speaker_curves corrected;
    calculations::corrected_curves(*a.settings, corrected, stored_managed, stored);
    corrected_curves.insert_or_assign(profile, std::move(corrected));
    profile_progress.insert_or_assign(profile, profile_stage::done);
}

// Brings progress and selected curves into line with a mapping that has just been stored in
// speaker_mapping; the argument is the mapping it replaced. Levels and target customizations are
// not dropped here, so select_and_level and detect_customization can still start from them when a
// profile returns.
void persisted_file::reconcile_mapping(const zov::speaker_mapping& old) {
    const std::vector<const speaker_profile*> enabled = speaker_mapping.profile_enables.selected_keys();
    const auto is_enabled = [&enabled](const speaker_profile* p) {
        return std::find(enabled.begin(), enabled.end(), p) != enabled.end();
    };
    // A profile missing from either mapping counts as changed, so a newly mapped profile does not
    // inherit a place from before.
    const auto keeps_sources = [&](const speaker_profile* p) {
        const speaker_profile* const* before = old.source_measurements.try_get(p);
        const speaker_profile* const* now = speaker_mapping.source_measurements.try_get(p);
        return before != nullptr && now != nullptr && *before == *now;
    };
    // Only enabled profiles with their sources unchanged keep their place and results.
    const auto drop = [&](const speaker_profile* p, const auto&) {
        // Returning true erases the entry. One predicate serves all three tables, so they lose the
        // same profiles.
        return !is_enabled(p) || !keeps_sources(p);
    };
    profile_progress.erase_if(drop);
    enabled_curves.erase_if(drop);
    enabled_delays.erase_if(drop);

    for (const speaker_profile* p : enabled) {
        const bool* was = old.profile_enables.try_get(p);
        const profile_stage* stage = profile_progress.try_get(p);
        // The null tests stand before the dereferences and must stay there. A profile that was
        // disabled, has no stage or has not yet reached customizing_enables is set to that stage;
        // one further along with its source unchanged keeps its place.
        if (was == nullptr || stage == nullptr || !*was ||
            !at_least(*stage, profile_stage::customizing_enables))
            profile_progress.insert_or_assign(p, profile_stage::customizing_enables);
    }

    // Puts the progress table in the order of the settings' profile list, which decides ties in
    // least_advanced_profile. Without settings the order stays as it is.
    if (settings != nullptr) {
        const auto& order = settings->speaker_profiles;
        // A profile absent from the list gets the list's size as its rank and sorts to the end.
        // With the list A, B, C, the entries C, X, A have ranks 2, 3, 0 and come out as A, C, X.
        const auto rank = [&order](const speaker_profile* p) {
            return static_cast<std::size_t>(std::find(order.begin(), order.end(), p) - order.begin());
        };
        std::vector<std::pair<const speaker_profile*, profile_stage>> entries(profile_progress.begin(),
                                                                              profile_progress.end());
        std::stable_sort(entries.begin(), entries.end(),
                         [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        profile_stages_t sorted;
        for (const auto& [p, s] : entries)
            sorted.insert_or_assign(p, s);
        profile_progress = std::move(sorted);
    }

    // This also covers a current profile of null, which is never among the enabled ones.
    if (!is_enabled(current_profile))
        current_profile = enabled.empty() ? nullptr : enabled.front();
}

// Rebuilds the derived results from what the file holds, each profile as far as its saved stage
// calls for. False means only that the model is unknown; a document without a context or with
// measurements missing still loads and returns true.
bool persisted_file::load_file_in_place(worker_threadpool& pool, named_logger* logger,
                                        const std::atomic<bool>* stop) {
    const target_profile* device = target_profile_manager::lookup(measurement_metadata.model_name);
    if (device == nullptr)
        return false;
    settings = device->measurement_settings();
    const measurement_context* context = measurement_metadata.measurement_context.get();
    if (context == nullptr) {
        profile_progress = {};
        current_profile = nullptr;
        return true;
    }
    // The file keeps no unit: distances show as the device reported them when it was measured.
    distance_units = static_cast<zov::distance_units>(context->profile_value());

    // Moves stored values onto the choices the device offers now, so that each matches an entry of
    // its table. This comes before the targets are made, as those are calculated from these
    // values.
    for (auto& [profile, customization] : target_customizations_map) {
        for (auto& [combination, info] : customization.speaker_combination_infos) {
            info.low_pass_q = snapped_q(info.low_pass_q);
            if (const crossover_options* options = options_for(*context, profile, combination)) {
                // Small speakers choose from a different frequency list than the others, so the
                // stored size decides which list the value is fitted to.
                const bool small = info.high_pass_order_ordinal == speaker_info_t::small;
                // An empty list keeps the stored value.
                info.fx = AutoDetector::nearest_candidate(
                    small ? options->frequency_choices : options->alternate_frequency_choices, info.fx.hz);
            }
        }
        for (auto& [combination, info] : customization.subwoofer_combination_infos) {
            if (const crossover_options* options = options_for(*context, profile, combination))
                info.fx = AutoDetector::nearest_candidate(options->frequency_choices, info.fx.hz);
        }
    }

    // The context may be left null here: completed() puts in the document's own, which was checked
    // above.
    const calculator_base_args a = completed({&pool, logger, settings, nullptr, stop});
    // A reader that has gone needs no more of the rebuild.
    const auto throw_if_stopped = [stop] {
        if (stop != nullptr && stop->load())
            throw calculations::calculation_stopped();
    };
    const std::vector<const speaker_profile*> complete =
        complete_profiles(measurements, delays_ms, measure_delays_ms);
    bool incomplete = false;
    for (const speaker_profile* profile : speaker_profiles()) {
        throw_if_stopped();
        // A profile with gaps is set back to measuring whatever stage the file gave it, and its
        // curves are not combined.
        if (std::find(complete.begin(), complete.end(), profile) == complete.end()) {
            profile_progress.insert_or_assign(profile, profile_stage::measuring);
            incomplete = true;
        } else {
            speaker_curves combined;
            calculations::combine_all combine(a);
            combine(combined, measurements.at(profile), profile);
            combined_curves.insert_or_assign(profile, std::move(combined));
        }
    }
    // A single incomplete profile ends the rebuild for all of them, because the mapping and what
    // follows it are made from the full set of measurements. The load still counts as successful.
    if (incomplete) {
        current_profile = least_advanced_profile();
        return true;
    }
    // With no enables stored there is no mapping to keep, so one is made from the measurements.
    if (speaker_mapping.profile_enables.empty()) {
        calculations::make_speaker_mapping make(a);
        make(speaker_mapping, measurements);
    }
    // Old and new mapping are the same here, so no source counts as changed. The call serves to
    // drop disabled profiles, raise early stages and sort the table.
    reconcile_mapping(zov::speaker_mapping(speaker_mapping));

    // The loop walks a copy because its body writes to profile_progress, also through
    // run_optimize_stage.
    const profile_stages_t stages = profile_progress;
    for (const auto& [profile, stage] : stages) {
        throw_if_stopped();
        const speaker_profile* source = speaker_mapping.source_measurements.at(profile);
        // The checks build on one another: a later stage passes the earlier ones too, and each
        // block reads what the blocks before it stored. A profile at customizing_levels gets
        // enabled and balanced curves but no targets.
        if (at_least(stage, profile_stage::customizing_enables)) {
            const combination_enables_t& enables = speaker_mapping.spkr_enables.at(profile);
            speaker_curves curves;
            calculations::select_enabled_curves(curves, combined_curves_of(profile), enables);
            enabled_curves.insert_or_assign(profile, std::move(curves));
            if (measure_delays_ms) {
                speaker_delays delays;
                calculations::select_enabled_delays(delays, source_entry(delays_ms, speaker_mapping, profile),
                                                    enables);
                enabled_delays.insert_or_assign(profile, std::move(delays));
            }
        }
        if (at_least(stage, profile_stage::customizing_levels)) {
            speaker_curves balanced;
            calculations::balance_all balance(a);
            balance(balanced, enabled_curves.at(profile), levels.at(profile), profile);
            balanced_curves.insert_or_assign(profile, std::move(balanced));
            if (measure_delays_ms) {
                calculations::make_distances distances(a);
                speaker_distances.insert_or_assign(
                    profile, distances(enabled_delays.at(profile), distance_units, source));
            }
        }
        if (at_least(stage, profile_stage::customizing_targets)) {
            // The stored customization is used as it is. Detecting it again could replace choices
            // saved with the file.
            const customization_info& customization = target_customizations_map.at(profile);
            speaker_curves managed, targets;
            calculations::make_bass_managed manage(a);
            manage(managed, balanced_curves.at(profile), customization, levels.at(profile));
            bass_managed_curves.insert_or_assign(profile, std::move(managed));
            calculations::make_targets make(a);
            make(targets, balanced_curves.at(profile), customization, levels.at(profile));
            target_curves.insert_or_assign(profile, std::move(targets));
        }
        if (at_least(stage, profile_stage::done)) {
            // The optimization follows, so this is the last chance in this loop to stop before it
            // starts.
            throw_if_stopped();
            profile_progress.insert_or_assign(profile, profile_stage::done);
            run_optimize_stage(profile, a);
        }
    }
    current_profile = least_advanced_profile();
    return true;
}

// Takes a new measurement setup into the document, keeps the measurements that still fit it and
// recalculates as far as the least advanced profile allows.
void persisted_file::apply_configuration_in_place(const calculator_base_args& args,
                                                  std::unique_ptr<zov::measurement_context> context) {
    auto& current = measurement_metadata.measurement_context;
    // With an equal setup the stored context, date and results stay. Only the stages are worked
    // out again, which sends profiles with missing measurements back to measuring.
    if (current && context && current->equals(*context)) {
        profile_progress = stages_from_plan();
        current_profile = least_advanced_profile();
        return;
    }
    current = std::move(context);
    measurement_metadata.measurement_date = zov::measurement_metadata::now_ticks();
    // This must follow the replacement of the context, so that the calculations see the new one
    // and not a pointer to the old.
    const calculator_base_args a = completed(args);

    const std::vector<measurement_info> plan =
        current ? current->measurement_plan() : std::vector<measurement_info>{};
    const auto in_plan = [&plan](const speaker_profile* p) {
        return std::any_of(plan.begin(), plan.end(),
                           [p](const measurement_info& e) { return e.profile == p; });
    };
    const auto plan_uses = [&plan](const speaker_profile* p, const speaker* who) {
        return std::any_of(plan.begin(), plan.end(), [p, who](const measurement_info& e) {
            return e.profile == p && e.speaker == who;
        });
    };
    // Profiles that left the plan go with all their data; in the profiles that stay, speakers the
    // plan no longer uses are removed. This has to precede stages_from_plan, which judges progress
    // by what is still stored.
    measurements.erase_if([&](const speaker_profile* p, const auto&) { return !in_plan(p); });
    for (auto& [p, speakers] : measurements)
        speakers.erase_if([&, p = p](const speaker* who, const auto&) { return !plan_uses(p, who); });
    delays_ms.erase_if([&](const speaker_profile* p, const auto&) { return !in_plan(p); });
    for (auto& [p, speakers] : delays_ms)
        speakers.erase_if([&, p = p](const speaker* who, const auto&) { return !plan_uses(p, who); });
    if (current)
        distance_units = static_cast<zov::distance_units>(current->profile_value());

    profile_progress = stages_from_plan();
    // Each check below calls this again, because set_speaker_profiles_in_place can change the
    // stages in between.
    const auto least_stage = [this] {
        const speaker_profile* least = least_advanced_profile();
        return least ? profile_progress.at(least) : profile_stage::customizing_context;
    };

    if (at_least(least_stage(), profile_stage::customizing_mappings)) {
        calculations::combine_per_profile combine(a);
        combined_curves = combine(measurements);
        // The merge goes into a local so that speaker_mapping still holds the previous mapping
        // when the next call compares the two.
        zov::speaker_mapping merged;
        calculations::merge_speaker_mapping merge(a);
        merge(merged, speaker_mapping, measurements);
        set_speaker_profiles_in_place(a, merged);
    }
    // The least advanced profile decides for all. If one profile is only at customizing_enables
    // while the others are done, this block and the next are both skipped.
    if (at_least(least_stage(), profile_stage::customizing_levels)) {
        calculations::enabled_curves_per_profile(enabled_curves, combined_curves, speaker_mapping);
        // A device that does not measure delays has none to select.
        if (measure_delays_ms)
            calculations::enabled_delays_per_profile(enabled_delays, delays_ms, speaker_mapping);
        calculations::fill_missing_levels_per_profile fill(a);
        // Each step reads the output of the one before: levels from enabled curves, balanced
        // curves from levels, and further down the customizations, managed curves and targets.
        levels = fill(levels, enabled_curves);
        calculations::balance_per_profile balance(a);
        balanced_curves = balance(enabled_curves, levels);
        update_distances(a);
    }
    if (at_least(least_stage(), profile_stage::customizing_targets)) {
        calculations::detect_customizations detect(a);
        target_customizations_map = detect(target_customizations_map, balanced_curves, levels);
        calculations::bass_managed_per_profile manage(a);
        bass_managed_curves = manage(balanced_curves, target_customizations_map, levels);
        calculations::targets_per_profile targets(a);
        target_curves = targets(balanced_curves, target_customizations_map, levels);
    }
    // The targets may have changed, so finished profiles step back to calculate, and
    // calculate_in_place will run their optimization again.
    for (auto& [p, stage] : profile_progress) {
        if (at_least(stage, profile_stage::done))
            stage = profile_stage::calculate;
    }
    current_profile = least_advanced_profile();
}

void persisted_file::add_measurements_in_place(const calculator_base_args& args,
                                               const speaker_profile* profile,
                                               zov::measurement_metadata metadata,
                                               speaker_measurements curves, speaker_delays delays) {
    // The metadata goes in first, because completed() takes the context from it.
    measurement_metadata = std::move(metadata);
    const speaker_measurements& stored = measurements.insert_or_assign(profile, std::move(curves));
    delays_ms.insert_or_assign(profile, std::move(delays));
    const calculator_base_args a = completed(args);
    speaker_curves combined;
    calculations::combine_all combine(a);
    combine(combined, stored, profile);
    combined_curves.insert_or_assign(profile, std::move(combined));
    // New measurements put the profile back to this stage even if it had gone further. The profile
    // must already have an entry in the progress table.
    profile_progress.at(profile) = profile_stage::customizing_mappings;
    const speaker_profile* least = least_advanced_profile();
    // The mapping covers all profiles, so it is made only once none of them is still behind this
    // stage.
    if (least != nullptr && at_least(profile_progress.at(least), profile_stage::customizing_mappings)) {
        calculations::make_speaker_mapping make(a);
        make(speaker_mapping, measurements);
    }
    current_profile = least_advanced_profile();
}

void persisted_file::remove_measurements_in_place(
    const speaker_profile* profile,
    const dictionary<const speaker*, dictionary<const measurement_position*, bool>>& selection) {
    for (const auto& [who, positions] : selection) {
        for (const auto& [position, marked] : positions) {
            // Positions listed with false stay; the selection may name more than is to be removed.
            if (marked)
                measurements.at(profile).at(who).erase(position);
        }
    }
    // The profile returns to measuring whatever was marked, even if nothing was removed.
    profile_progress.at(profile) = profile_stage::measuring;
    current_profile = least_advanced_profile();
}

void persisted_file::set_speaker_profiles_in_place(const calculator_base_args& args,
                                                   const zov::speaker_mapping& mapping) {
    const calculator_base_args a = completed(args);
    if (a.context == nullptr)
        throw std::logic_error("calculation without a measurement context");
    const zov::speaker_mapping old = speaker_mapping;
    // The mapping passed in may be the document's own, as it is when calculate_in_place calls.
    // Building the result separately keeps the input intact while it is read.
    zov::speaker_mapping refreshed;
    calculations::refresh_speaker_enables refresh(a);
    refresh(refreshed, mapping, *a.context, measurements);
    speaker_mapping = std::move(refreshed);
    reconcile_mapping(old);
}

void persisted_file::set_speaker_enables_in_place(const calculator_base_args& args,
                                                  const speaker_profile* profile,
                                                  combination_enables_t enables) {
    // The result is dropped on purpose: the lookup is there to fail on an unknown profile before
    // anything is changed.
    profile_progress.at(profile);
    const calculator_base_args a = completed(args);
    speaker_mapping.spkr_enables.insert_or_assign(profile, std::move(enables));
    select_and_level(profile, a);
    update_distances(a);
    // This also moves a more advanced profile back, so the later stages run again with the new
    // selection.
    profile_progress.at(profile) = profile_stage::customizing_levels;
}

// The balanced curves come from the caller and are stored without being recalculated, so they must
// have been made with these same levels.
void persisted_file::set_levels_in_place(const calculator_base_args& args, const speaker_profile* profile,
                                         const levels_t& profile_levels, const speaker_curves& balanced,
                                         zov::distance_units units) {
    profile_progress.at(profile);
    const calculator_base_args a = completed(args);
    customization_info customization;
    calculations::detect_customization detect(a);
    detect(customization, target_customizations_map.try_get(profile), balanced,
           profile_levels.reference_level, profile);
    target_customizations_map.insert_or_assign(profile, std::move(customization));
    levels.insert_or_assign(profile, profile_levels);
    balanced_curves.insert_or_assign(profile, balanced);
    // The unit has to be set before the distances are rebuilt, since they are expressed in it.
    distance_units = units;
    update_distances(a);
    profile_progress.at(profile) = profile_stage::customizing_targets;
}

// Recalculates the managed and target curves for the user's choices but runs no optimization. That
// is left to calculate, as it takes much more input than these two curves.
void persisted_file::set_targets_in_place(const calculator_base_args& args, const speaker_profile* profile,
                                          const customization_info& customization) {
    profile_progress.at(profile);
    const calculator_base_args a = completed(args);
    const speaker_curves& balanced = balanced_curves.at(profile);
    const levels_t& profile_levels = levels.at(profile);
    speaker_curves managed, targets;
    calculations::make_bass_managed manage(a);
    manage(managed, balanced, customization, profile_levels);
    calculations::make_targets make(a);
    make(targets, balanced, customization, profile_levels);
    bass_managed_curves.insert_or_assign(profile, std::move(managed));
    target_curves.insert_or_assign(profile, std::move(targets));
    target_customizations_map.insert_or_assign(profile, customization);
    profile_progress.at(profile) = profile_stage::calculate;
}

// Takes each profile from where it stands to done. A profile at customizing_enables passes through
// all three steps in one turn of the loop, one at calculate runs only the optimization, and one
// already done is left alone.
void persisted_file::calculate_in_place(const calculator_base_args& args) {
    const calculator_base_args a = completed(args);
    set_speaker_profiles_in_place(a, speaker_mapping);

    // The stage runs write to profile_progress, so the loop needs its own copy.
    const profile_stages_t stages = profile_progress;
    for (const auto& [profile, initial] : stages) {
        profile_stage s = initial;
        if (s == profile_stage::customizing_enables) {
            run_levels_stage(profile, a);
            s = profile_progress.at(profile);
        }
        if (s == profile_stage::customizing_levels) {
            run_targets_stage(profile, a);
            s = profile_progress.at(profile);
        }
        if (s == profile_stage::customizing_targets || s == profile_stage::calculate)
            run_optimize_stage(profile, a);
    }
}

// Runs stages until the profile is past the bound. Starting from customizing_enables with the
// bound customizing_levels, the levels stage leaves it at customizing_levels, which is not past
// the bound, so the targets stage runs too and the profile stops at customizing_targets.
void persisted_file::advance_to_stage_in_place(const calculator_base_args& args,
                                               const speaker_profile* profile, profile_stage bound) {
    profile_stage s = profile_progress.at(profile);
    if (static_cast<int>(s) > static_cast<int>(bound))
        return;
    const calculator_base_args a = completed(args);
    // Stored results count as well as the stage: a profile further along without levels is taken
    // back through this step, and the stage is read again because the run has changed it.
    if (s == profile_stage::customizing_enables || levels.try_get(profile) == nullptr) {
        run_levels_stage(profile, a);
        s = profile_progress.at(profile);
    }
    if (static_cast<int>(s) > static_cast<int>(bound))
        return;
    if (s == profile_stage::customizing_levels || target_customizations_map.try_get(profile) == nullptr) {
        run_targets_stage(profile, a);
        s = profile_progress.at(profile);
    }
    if (static_cast<int>(s) > static_cast<int>(bound))
        return;
    // A profile already at done gets here only with the bound at done, and is optimized again only
    // if its results are not there.
    if (s == profile_stage::customizing_targets || s == profile_stage::calculate ||
        optimizations.try_get(profile) == nullptr)
        run_optimize_stage(profile, a);
}

} // namespace zov
