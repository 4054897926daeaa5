#pragma once
// The wizard's step planner: a step that needs a connection, a microphone or
// a finished calculation is reached through the steps that provide them. The
// plan lists the steps still to go (the next one last) and the step they lead
// to; finishing the next planned step moves the plan on, and going back
// retraces the steps already done.

#include <vector>

#include "core/progress_stage.h"
#include "qml_cpp/data/enum_wrappers.h"

namespace zov3_qml_cpp {

using RUN_ZOV_STATE = RUN_ZOV_STATE_WRAPPER::RUN_ZOV_STATE;

struct run_zov_plan {
    bool active = false;
    std::vector<RUN_ZOV_STATE> steps; // still to go, the next one last
    RUN_ZOV_STATE target = RUN_ZOV_STATE::DISCOVERY;
    std::vector<RUN_ZOV_STATE> history; // done under this plan, oldest first

    // Replaces the plan whole; returns the first step to enter.
    RUN_ZOV_STATE start(std::vector<RUN_ZOV_STATE> new_steps, RUN_ZOV_STATE new_target);
};

// What the planner reads of the back end.
struct planner_conditions {
    bool connected = false;
    bool microphone_ready = false;
    bool device_chosen = false;
    bool has_context = false;
    // The lowest stage among the document's listed profiles; 0 when none is listed.
    int lowest_progress = 0;
};

// Updates `plan` for a request of `requested` while `current` is shown and
// returns the step to enter.
RUN_ZOV_STATE resolve_run_zov_state(run_zov_plan& plan, RUN_ZOV_STATE current, RUN_ZOV_STATE requested,
                                    const planner_conditions& conditions);

// The step where a profile at `stage` goes on.
RUN_ZOV_STATE run_zov_state_for_stage(zov::progress_stage stage);

} // namespace zov3_qml_cpp
