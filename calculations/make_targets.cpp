/*
 * Computes the target curves for one profile or for several. The per-profile functor runs a
 * make_targets for each profile; that one walks the speakers, lets with_model_parameters choose
 * between main speaker and subwoofer settings, and hands the matching model function the measured
 * curve as grid. One reference level is shared by the speakers of a profile.
 */
#include "calculations/make_targets.h"

#include <string>

#include "dsp/model_curves.h"

namespace zov::calculations {

namespace {

// The offset shifts the reference itself: 75 dB with an offset of -2.5 gives targets at 72.5 dB.
double target_gain(const level_entry& reference) {
    return reference.db_spl + reference.db_offset;
}

void name_target(CCurve& target, const speaker_combination* combination) {
    target.m_Text = std::string(combination->name()) + " Target";
}

} // namespace

void make_targets::speaker_target(CCurve& output, const CCurve& grid, const level_entry& reference,
                                  const speaker_parameters& parameters) const {
    response_models::speaker_model_curve({design_rate()}, output, grid, parameters.info,
                                         target_gain(reference), parameters.room_curve);
    // The name is set after the model call, so it does not depend on what that call leaves in the
    // curve.
    name_target(output, parameters.combination);
}

void make_targets::subwoofer_target(CCurve& output, const CCurve& grid, const level_entry& reference,
                                    const subwoofer_parameters& parameters) const {
    response_models::subwoofer_model_curve({design_rate()}, output, grid, parameters.info,
                                           target_gain(reference), parameters.room_curve);
    name_target(output, parameters.combination);
}

void make_targets::operator()(speaker_curves& output, const speaker_curves& curves,
                              const customization_info& customization, const levels_t& levels) {
    const level_entry& reference = levels.reference_level;
    for_each_speaker(output, curves, [&](const speaker* who, const CCurve& curve, CCurve& out) {
        with_model_parameters(
            who, customization,
            [&](const speaker_parameters& p) { speaker_target(out, curve, reference, p); },
            [&](const subwoofer_parameters& p) { subwoofer_target(out, curve, reference, p); });
    });
}

curves_per_profile targets_per_profile::operator()(const curves_per_profile& curves,
                                                   const target_customizations_map& customizations,
                                                   const levels_per_profile& levels) {
    // The lookups are made for their exceptions: a profile lacking levels or customization throws
    // here, before any target is computed, rather than halfway through the calculation.
    for (const auto& [profile, profile_curves] : curves) {
        levels.at(profile);
        customizations.at(profile);
    }
    return for_each_profile<speaker_curves>(
        curves,
        [&](const speaker_profile* profile, const speaker_curves& profile_curves, speaker_curves& out) {
            make_targets targets(args());
            targets(out, profile_curves, customizations.at(profile), levels.at(profile));
        });
}

} // namespace zov::calculations
