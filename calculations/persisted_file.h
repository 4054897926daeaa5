#pragma once
// The session object: the document followed by the calculation results per
// speaker profile. It has no lock: it is changed either on the GUI thread or
// on a copy inside one background job, never on both at once.

#include <memory>

#include "calculations/calculator_base_args.h"
#include "calculations/file.h"
#include "calculations/optimization_results.h"
#include "device/profile/measurement_settings.h"

namespace zov {

struct persisted_file : file {
    // Null when there is nothing to calculate.
    const speaker_profile* current_profile = nullptr;
    // Measurement settings of the device profile named by the model name.
    const measurement_settings* settings = nullptr;
    curves_per_profile combined_curves;
    curves_per_profile enabled_curves;
    delays_per_profile enabled_delays;
    curves_per_profile balanced_curves;
    curves_per_profile bass_managed_curves;
    curves_per_profile target_curves;
    distances_per_profile speaker_distances;
    rate_filters_per_profile rate_filters;
    curves_per_profile filter_curves;
    dictionary<const speaker_profile*, calculations::optimization_results> optimizations;
    curves_per_profile corrected_curves;

    friend bool operator==(const persisted_file&, const persisted_file&) = default;

    // The lowest stage in profile_progress; customizing_context when it is empty.
    profile_stage current_stage() const;
    // The combined curves `profile` works from: those of the profile whose
    // measurements it uses, its own or another's (combined curves are kept per
    // measured profile). std::out_of_range when there are none.
    const speaker_curves& combined_curves_of(const speaker_profile* profile) const {
        return source_entry(combined_curves, speaker_mapping, profile);
    }

    // --- the calculator: one entry point per step of the wizard ---
    // Each stores the user's choice, reruns what it invalidates (blocking until
    // the pool work is done) and moves the stages. Failures are exceptions
    // that leave the document as it was: the work is done on a copy that
    // replaces the document only once all of it succeeded. The document's
    // members, its context among them, are then the copy's objects: re-read
    // them after an entry point.

    // After a document was read: false (and nothing changed) for a model no
    // registered device profile has. Once `stop` is set it throws
    // calculations::calculation_stopped, nothing changed.
    bool load_file(worker_threadpool& pool, named_logger* logger, const std::atomic<bool>* stop = nullptr);
    void apply_configuration(const calculations::calculator_base_args& args,
                             std::unique_ptr<zov::measurement_context> context);
    void add_measurements(const calculations::calculator_base_args& args, const speaker_profile* profile,
                          zov::measurement_metadata metadata, speaker_measurements curves,
                          speaker_delays delays);
    // Removes the positions marked true; the profile goes back to measuring.
    void remove_measurements(
        const speaker_profile* profile,
        const dictionary<const speaker*, dictionary<const measurement_position*, bool>>& selection);
    void set_speaker_profiles(const calculations::calculator_base_args& args,
                              const zov::speaker_mapping& mapping);
    void set_speaker_enables(const calculations::calculator_base_args& args, const speaker_profile* profile,
                             combination_enables_t enables);
    void set_levels(const calculations::calculator_base_args& args, const speaker_profile* profile,
                    const levels_t& profile_levels, const speaker_curves& balanced,
                    zov::distance_units units);
    void set_targets(const calculations::calculator_base_args& args, const speaker_profile* profile,
                     const customization_info& customization);
    // Runs every profile's pending stages.
    void calculate(const calculations::calculator_base_args& args);
    // Brings the profile's results up to `bound` (a profile past it is left alone).
    void advance_to_stage(const calculations::calculator_base_args& args, const speaker_profile* profile,
                          profile_stage bound);

private:
    // The entry points' work, done on this object directly.
    bool load_file_in_place(worker_threadpool& pool, named_logger* logger, const std::atomic<bool>* stop);
    void apply_configuration_in_place(const calculations::calculator_base_args& args,
                                      std::unique_ptr<zov::measurement_context> context);
    void add_measurements_in_place(const calculations::calculator_base_args& args,
                                   const speaker_profile* profile, zov::measurement_metadata metadata,
                                   speaker_measurements curves, speaker_delays delays);
    void remove_measurements_in_place(
        const speaker_profile* profile,
        const dictionary<const speaker*, dictionary<const measurement_position*, bool>>& selection);
    void set_speaker_profiles_in_place(const calculations::calculator_base_args& args,
                                       const zov::speaker_mapping& mapping);
    void set_speaker_enables_in_place(const calculations::calculator_base_args& args,
                                      const speaker_profile* profile, combination_enables_t enables);
    void set_levels_in_place(const calculations::calculator_base_args& args, const speaker_profile* profile,
                             const levels_t& profile_levels, const speaker_curves& balanced,
                             zov::distance_units units);
    void set_targets_in_place(const calculations::calculator_base_args& args, const speaker_profile* profile,
                              const customization_info& customization);
    void calculate_in_place(const calculations::calculator_base_args& args);
    void advance_to_stage_in_place(const calculations::calculator_base_args& args,
                                   const speaker_profile* profile, profile_stage bound);
    // Runs `step` on a copy of this document, which replaces the document when
    // the step returns; when it throws, the document stays as it was.
    template <class Step, class... Args> auto on_draft(Step step, Args&&... args);

    void run_levels_stage(const speaker_profile* profile, const calculations::calculator_base_args& args);
    void run_targets_stage(const speaker_profile* profile, const calculations::calculator_base_args& args);
    void run_optimize_stage(const speaker_profile* profile, const calculations::calculator_base_args& args);
    // Keeps the stages in step with a mapping that changed from `old`.
    void reconcile_mapping(const zov::speaker_mapping& old);
    // The enabled curves (and delays) and levels of a profile from its mapping.
    void select_and_level(const speaker_profile* profile, const calculations::calculator_base_args& args);
    void update_distances(const calculations::calculator_base_args& args);
    // The first profile of profile_progress at its smallest stage; null when empty.
    const speaker_profile* least_advanced_profile() const;
    // Stages rebuilt from the measurement plan: kept, or measuring where something is missing.
    profile_stages_t stages_from_plan() const;
    // The caller's arguments with this session's settings and context where the caller gave none.
    calculations::calculator_base_args completed(const calculations::calculator_base_args& args) const;
};

} // namespace zov
