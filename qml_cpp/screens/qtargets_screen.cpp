/*
 * Edits one profile's targets on a working copy and leaves the document alone until an apply step
 * runs. bind copies the customization and phase filters into members and builds the pages from
 * them. unchanged compares that copy with the document, and make_apply packs it into a step. Both
 * rely on the profile_ that bind stored, so bind has to come first.
 */
#include "qml_cpp/screens/qtargets_screen.h"

#include "qml_cpp/screens/customization_equality.h"

namespace zov3_qml_cpp {

namespace {
ZOV_DEFINE_LOGGER(qtargets_screen_log, "qtargets_screen");
} // namespace

qtargets_screen::qtargets_screen(back_end_base& owner, document_access document)
    : qcustomization_screen(owner, RUN_ZOV_STATE::TARGETS, std::move(document), qtargets_screen_log) {}

void qtargets_screen::show_help() {
    owner().prompt().show_ok(
        tr("Target Help"),
        tr("Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV "
           "will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q "
           "factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to "
           "which ZOV will apply."),
        [] {});
}

std::optional<zov::profile_stage> qtargets_screen::stage_needed() const {
    return zov::profile_stage::customizing_levels;
}

void qtargets_screen::bind(const zov::persisted_file& document,
                           zov::calculations::calculator_base_args& args) {
    profile_ = document.current_profile;
    customization_ = document.target_customizations_map.at(profile_);
    // A profile with no stored phase filters starts from a default-constructed set.
    const phase_filters_t* filters = document.phase_filters.try_get(profile_);
    phase_filters_ = filters ? *filters : phase_filters_t{};
    adopt_pages<QSettingsGraph>(bind_targets(args, this, document, customization_, phase_filters_, legend_));
}

bool qtargets_screen::unchanged(const zov::persisted_file& document) const {
    return equality::same(customization_, document.target_customizations_map.at(profile_));
}

qcustomization_screen::apply_step qtargets_screen::make_apply() const {
    // The customization is captured by value, so later edits on the screen do not reach a step
    // already made. The profile is captured as a pointer and must outlive the step.
    return [profile = profile_, customization = customization_](
               zov::persisted_file& document, const zov::calculations::calculator_base_args& args) {
        document.set_targets(args, profile, customization);
    };
}

void qtargets_screen::release() {
    legend_.removeAll();
}

} // namespace zov3_qml_cpp
