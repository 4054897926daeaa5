/*
 * Decides which wizard state to show when one is requested, inserting the states that must come
 * first. A plan keeps the pending steps and the final target between calls; each call first
 * advances the plan, then checks the outcome against the present conditions, which may start a
 * fresh plan. The caller passes in the same plan every time.
 */
#include "qml_cpp/back_end/run_zov_planner.h"

namespace zov3_qml_cpp {

using R = RUN_ZOV_STATE;

// Steps are a stack, listed last to first: {CONNECTING, RECONNECTING_TO} with target UPLOAD shows
// RECONNECTING_TO, then CONNECTING, then UPLOAD. The list must not be empty, because back() is
// taken from it.
RUN_ZOV_STATE run_zov_plan::start(std::vector<RUN_ZOV_STATE> new_steps, RUN_ZOV_STATE new_target) {
    active = true;
    steps = std::move(new_steps);
    target = new_target;
    history.clear();
    return steps.back();
}

namespace {

// A connection is needed: through reconnecting and connecting unless there is one.
R connection_rule(run_zov_plan& plan, R requested, const planner_conditions& c) {
    // CONNECTING passes once a device is chosen; otherwise the plan's own connecting step would
    // start the plan over.
    if (c.connected || (c.device_chosen && requested == R::CONNECTING))
        return requested;
    return plan.start({R::CONNECTING, R::RECONNECTING_TO}, requested);
}

R measurement_rule(run_zov_plan& plan, R requested, const planner_conditions& c) {
    if (c.connected || (c.device_chosen && requested == R::CONNECTING)) {
        if (c.microphone_ready || requested != R::MEASUREMENT)
            return requested;
        return plan.start({R::MICROPHONE_SELECTION}, R::MEASUREMENT);
    }
    if (c.has_context)
        return plan.start({R::CONNECTING, R::RECONNECTING_TO}, requested);
    // Without a context the order is DISCOVERY, CONNECTING, CONFIGURATION, then the requested
    // state.
    return plan.start({R::CONFIGURATION, R::CONNECTING, R::DISCOVERY}, requested);
}

R phase_adjust_rule(run_zov_plan& plan, const planner_conditions& c) {
    if (!c.connected)
        return plan.start({R::CONNECTING, R::RECONNECTING_TO}, R::PHASE_ADJUST);
    if (c.microphone_ready)
        return R::PHASE_ADJUST;
    return plan.start({R::MICROPHONE_SELECTION}, R::PHASE_ADJUST);
}

// Also true for an intermediate step of an active plan, so the target's rule judges the steps
// leading to it.
bool aims_at(const run_zov_plan& plan, R requested, R state) {
    return requested == state || (plan.active && plan.target == state);
}

} // namespace

RUN_ZOV_STATE resolve_run_zov_state(run_zov_plan& plan, RUN_ZOV_STATE current, RUN_ZOV_STATE requested,
                                    const planner_conditions& conditions) {
    if (plan.active) {
        // Leaving the step on top counts as completing it, and the plan's next state replaces
        // whatever was requested.
        if (!plan.steps.empty() && current == plan.steps.back()) {
            plan.history.push_back(current);
            plan.steps.pop_back();
            if (plan.steps.empty()) {
                requested = plan.target;
                plan.active = false;
            } else {
                requested = plan.steps.back();
            }
        } else if (requested == plan.target) {
            // Asking for the target directly ends the plan, though the rules below may start
            // another.
            plan.active = false;
        }
    }
    for (;;) {
        if (aims_at(plan, requested, R::MEASUREMENT))
            return measurement_rule(plan, requested, conditions);
        if (requested == R::MEASUREMENT_REVIEW && conditions.lowest_progress <= 1) {
            // Goes round again so that the measurement rule checks connection and microphone too.
            requested = R::MEASUREMENT;
            continue;
        }
        break;
    }
    if (aims_at(plan, requested, R::MICROPHONE_SELECTION))
        return connection_rule(plan, requested, conditions);
    if (requested == R::REVIEW && conditions.lowest_progress < static_cast<int>(zov::progress_stage::done))
        return plan.start({R::CALCULATING}, R::REVIEW);
    if (aims_at(plan, requested, R::UPLOAD))
        return connection_rule(plan, requested, conditions);
    if (requested == R::PHASE_ADJUST)
        return phase_adjust_rule(plan, conditions);
    return requested;
}

RUN_ZOV_STATE run_zov_state_for_stage(zov::progress_stage stage) {
    switch (stage) {
    case zov::progress_stage::customizing_context:
        return R::CONFIGURATION;
    case zov::progress_stage::measuring:
        return R::MEASUREMENT;
    case zov::progress_stage::customizing_mappings:
        return R::SPEAKER_PROFILES;
    case zov::progress_stage::customizing_enables:
        return R::SPEAKER_ENABLES;
    case zov::progress_stage::customizing_levels:
        return R::LEVELS;
    case zov::progress_stage::customizing_targets:
        return R::TARGETS;
    case zov::progress_stage::calculate:
        return R::CALCULATING;
    // Stages without a case, done among them, open the review.
    default:
        return R::REVIEW;
    }
}

} // namespace zov3_qml_cpp
