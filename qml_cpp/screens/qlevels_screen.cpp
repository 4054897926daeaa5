/*
 * Edits one profile's levels and distance units on working copies. Binding copies them out of the
 * document and builds the graph pages, the comparison tells whether the copies still match the
 * document, and the apply step balances the curves again and writes levels and units back. The
 * profile pointer stored by binding is the key for the later steps, so binding has to come first.
 */
#include "qml_cpp/screens/qlevels_screen.h"

#include <exception>

#include "calculations/speaker_curve_stages.h"
#include "qml_cpp/binders/levels_binder.h"
#include "qml_cpp/screens/customization_equality.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(qlevels_screen_log, "qlevels_screen");
} // namespace

qlevels_screen::qlevels_screen(back_end_base& owner, document_access document)
    : qcustomization_screen(owner, RUN_ZOV_STATE::LEVELS, std::move(document), qlevels_screen_log) {}

void qlevels_screen::show_help() {
    owner().prompt().show_ok(
        tr("Speaker Levels Help"),
        tr("Speaker Levels allows you to adjust the target level for the system as a whole "
           "and also for each individual speaker in the system, relative to the target "
           "level."),
        [] {});
}

std::optional<zov::profile_stage> qlevels_screen::stage_needed() const {
    return zov::profile_stage::customizing_enables;
}

void qlevels_screen::bind(const zov::persisted_file& document,
                          zov::calculations::calculator_base_args& args) {
    profile_ = document.current_profile;
    levels_ = document.levels.at(profile_);
    units_ = document.distance_units;
    // A profile without distances shows none rather than failing the step.
    const zov::speaker_distances_t* distances = document.speaker_distances.try_get(profile_);
    distances_ = distances ? *distances : zov::speaker_distances_t{};
    adopt_pages<QSettingsGraph>(bind_levels(args, this, document, units_, distances_, levels_, legend_));
}

bool qlevels_screen::unchanged(const zov::persisted_file& document) const {
    return units_ == document.distance_units && equality::same(levels_, document.levels.at(profile_));
}

qcustomization_screen::apply_step qlevels_screen::make_apply() const {
    // Captures values and not the screen, so the step keeps the levels and units as they were when
    // it was made, and later edits do not reach it.
    return [profile = profile_, levels = levels_, units = units_](
               zov::persisted_file& document, const zov::calculations::calculator_base_args& args) {
        zov::speaker_curves balanced;
        zov::calculations::balance_all balance(args);
        balance(balanced, document.enabled_curves.at(profile), levels, profile);
        // The balancing works through futures, so the curves are complete only after this wait. A
        // failure is thrown here, before set_levels, and the document then keeps its old levels.
        if (std::exception_ptr failure = balance.futures.wait_all())
            std::rethrow_exception(failure);
        document.set_levels(args, profile, levels, balanced, units);
    };
}

void qlevels_screen::release() {
    legend_.removeAll();
}

} // namespace zov3_qml_cpp
