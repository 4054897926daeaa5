/*
 * Checks how a requested screen state is turned into the state actually entered, given a stored
 * plan of intermediate steps and the current conditions. Each table row feeds a plan, a current
 * state, a request and a set of conditions to the resolver, which returns the state to enter and
 * rewrites the plan in place. Plans are read as a stack, with the step to do now at the back and
 * the target reached after the front one is done. Two smaller tests cover what the table leaves
 * out: the plan's history and the mapping from document stage to state.
 */
#include <gtest/gtest.h>

#include <QMetaEnum>

#include "qml_cpp/back_end/run_zov_planner.h"

namespace zov3_qml_cpp {
namespace {

using R = RUN_ZOV_STATE;

// Looks the enumerator's text up in Qt's meta-object data. A value with no key gives null, and
// names() appends the result to a std::string, so the states passed there must be declared
// enumerators.
const char* name(R state) {
    return QMetaEnum::fromType<R>().valueToKey(state);
}

// Joins the states in order, so {CONFIGURATION, CONNECTING} becomes "CONFIGURATION,CONNECTING" and
// an empty list becomes "". Comparing this text makes a failed check print readable names and
// still catches a wrong order.
std::string names(const std::vector<R>& states) {
    std::string text;
    for (R s : states)
        text += std::string(text.empty() ? "" : ",") + name(s);
    return text;
}

// The rows' shorthand for the planner's input. Both this struct and planner_conditions are filled
// by position, so the field order here, in get() and in the constants below must agree: two
// swapped flags would still compile.
struct condition_set {
    bool connected, microphone, device, context;
    int progress;
    planner_conditions get() const { return {connected, microphone, device, context, progress}; }
};
constexpr condition_set nothing{false, false, false, false, 0};
// The context flag is what separates this from having nothing at all: a measurement request then
// plans RECONNECTING_TO and CONNECTING, where without a context it plans DISCOVERY, CONNECTING and
// CONFIGURATION.
constexpr condition_set opened{false, false, false, true, 7}; // a document read from a file
constexpr condition_set linked{true, false, true, false, 0};  // connected, no microphone
constexpr condition_set ready{true, true, true, true, 7};     // everything there
constexpr condition_set chosen{false, false, true, false, 0}; // a device picked, not connected
// Progress 3 lies between two rules: a REVIEW request is still sent to CALCULATING, while
// MEASUREMENT_REVIEW is already entered directly. At progress 7 REVIEW opens at once.
constexpr condition_set half_done{true, true, true, true, 3}; // some profile still customizing

// One call of the resolver: the fields up to conditions are its input, the rest the expected
// outcome. History is not among the expectations, so a row cannot detect a change to it.
struct planner_case {
    const char* what;
    run_zov_plan plan;
    R current;
    R requested;
    condition_set conditions;
    // May differ from the request, because an active plan decides where a "continue" leads: from
    // CONNECTING, a request for REVIEW enters UPLOAD when that is the plan's target.
    R entered;
    bool active_after;
    // While the plan stays active, the last entry is the state just entered. Ending a plan need
    // not empty the list: when the target is asked for directly from a state that is not the
    // pending step, the old step remains although the plan is inactive.
    std::vector<R> steps_after;
    // Rows that start from none() and need no detour expect DISCOVERY, which pins the default
    // target of an untouched plan. A finished plan keeps the target it had.
    R target_after;
};

run_zov_plan none() {
    return {};
}
// Builds an active plan. Steps are given in reverse order of execution: {CONFIGURATION,
// CONNECTING, DISCOVERY} starts with DISCOVERY and ends with CONFIGURATION.
run_zov_plan planned(std::vector<R> steps, R target, std::vector<R> history = {}) {
    return {true, std::move(steps), target, std::move(history)};
}

TEST(RunZovPlanner, ResolvesEachRequestByItsRule) {
    // The first rows follow one journey. A measurement request with nothing connected enters
    // DISCOVERY; picking a device drops that step and enters CONNECTING; continuing enters
    // CONFIGURATION. Once that last step is done the target is checked again, and a missing
    // microphone starts a new plan holding only MICROPHONE_SELECTION.
    const planner_case cases[] = {
        {"new file without a device",
         none(),
         R::DISCOVERY,
         R::MEASUREMENT,
         nothing,
         R::DISCOVERY,
         true,
         {R::CONFIGURATION, R::CONNECTING, R::DISCOVERY},
         R::MEASUREMENT},
        {"picking a device finishes discovery",
         planned({R::CONFIGURATION, R::CONNECTING, R::DISCOVERY}, R::MEASUREMENT),
         R::DISCOVERY,
         R::CONNECTING,
         chosen,
         R::CONNECTING,
         true,
         {R::CONFIGURATION, R::CONNECTING},
         R::MEASUREMENT},
        {"continue from connecting",
         planned({R::CONFIGURATION, R::CONNECTING}, R::MEASUREMENT, {R::DISCOVERY}),
         R::CONNECTING,
         R::CONFIGURATION,
         linked,
         R::CONFIGURATION,
         true,
         {R::CONFIGURATION},
         R::MEASUREMENT},
        {"plan done, no microphone",
         planned({R::CONFIGURATION}, R::MEASUREMENT),
         R::CONFIGURATION,
         R::MEASUREMENT,
         linked,
         R::MICROPHONE_SELECTION,
         true,
         {R::MICROPHONE_SELECTION},
         R::MEASUREMENT},
        {"microphone chosen",
         planned({R::MICROPHONE_SELECTION}, R::MEASUREMENT),
         R::MICROPHONE_SELECTION,
         R::MEASUREMENT,
         ready,
         R::MEASUREMENT,
         false,
         {},
         R::MEASUREMENT},
        {"target asked directly from configuration",
         planned({R::MICROPHONE_SELECTION}, R::MEASUREMENT),
         R::CONFIGURATION,
         R::MEASUREMENT,
         ready,
         R::MEASUREMENT,
         false,
         {R::MICROPHONE_SELECTION},
         R::MEASUREMENT},
        {"target asked directly, still no microphone",
         planned({R::MICROPHONE_SELECTION}, R::MEASUREMENT),
         R::CONFIGURATION,
         R::MEASUREMENT,
         linked,
         R::MICROPHONE_SELECTION,
         true,
         {R::MICROPHONE_SELECTION},
         R::MEASUREMENT},
        {"measurement with a document context",
         none(),
         R::REVIEW,
         R::MEASUREMENT,
         opened,
         R::RECONNECTING_TO,
         true,
         {R::CONNECTING, R::RECONNECTING_TO},
         R::MEASUREMENT},
        {"measurement when connected with microphone",
         none(),
         R::CONFIGURATION,
         R::MEASUREMENT,
         ready,
         R::MEASUREMENT,
         false,
         {},
         R::DISCOVERY},
        {"upload of an opened document",
         none(),
         R::REVIEW,
         R::UPLOAD,
         opened,
         R::RECONNECTING_TO,
         true,
         {R::CONNECTING, R::RECONNECTING_TO},
         R::UPLOAD},
        {"reconnect picks the device",
         planned({R::CONNECTING, R::RECONNECTING_TO}, R::UPLOAD),
         R::RECONNECTING_TO,
         R::CONNECTING,
         chosen,
         R::CONNECTING,
         true,
         {R::CONNECTING},
         R::UPLOAD},
        {"continue from connecting enters upload",
         planned({R::CONNECTING}, R::UPLOAD, {R::RECONNECTING_TO}),
         R::CONNECTING,
         R::REVIEW,
         ready,
         R::UPLOAD,
         false,
         {},
         R::UPLOAD},
        {"upload when connected", none(), R::REVIEW, R::UPLOAD, ready, R::UPLOAD, false, {}, R::DISCOVERY},
        {"review before the calculation",
         none(),
         R::TARGETS,
         R::REVIEW,
         half_done,
         R::CALCULATING,
         true,
         {R::CALCULATING},
         R::REVIEW},
        {"continue from the calculation",
         planned({R::CALCULATING}, R::REVIEW),
         R::CALCULATING,
         R::REVIEW,
         ready,
         R::REVIEW,
         false,
         {},
         R::REVIEW},
        {"review when all done", none(), R::TARGETS, R::REVIEW, ready, R::REVIEW, false, {}, R::DISCOVERY},
        {"measurement review at progress 0",
         none(),
         R::CONFIGURATION,
         R::MEASUREMENT_REVIEW,
         nothing,
         R::DISCOVERY,
         true,
         {R::CONFIGURATION, R::CONNECTING, R::DISCOVERY},
         R::MEASUREMENT},
        {"measurement review at progress 1 acts as measurement",
         none(),
         R::MEASUREMENT,
         R::MEASUREMENT_REVIEW,
         {true, true, true, true, 1},
         R::MEASUREMENT,
         false,
         {},
         R::DISCOVERY},
        {"measurement review past measuring",
         none(),
         R::SPEAKER_PROFILES,
         R::MEASUREMENT_REVIEW,
         half_done,
         R::MEASUREMENT_REVIEW,
         false,
         {},
         R::DISCOVERY},
        {"microphone selection needs a connection",
         none(),
         R::CONFIGURATION,
         R::MICROPHONE_SELECTION,
         opened,
         R::RECONNECTING_TO,
         true,
         {R::CONNECTING, R::RECONNECTING_TO},
         R::MICROPHONE_SELECTION},
        {"phase adjust without connection",
         none(),
         R::REVIEW,
         R::PHASE_ADJUST,
         opened,
         R::RECONNECTING_TO,
         true,
         {R::CONNECTING, R::RECONNECTING_TO},
         R::PHASE_ADJUST},
        {"phase adjust without microphone",
         none(),
         R::REVIEW,
         R::PHASE_ADJUST,
         linked,
         R::MICROPHONE_SELECTION,
         true,
         {R::MICROPHONE_SELECTION},
         R::PHASE_ADJUST},
        {"phase adjust ready",
         none(),
         R::REVIEW,
         R::PHASE_ADJUST,
         ready,
         R::PHASE_ADJUST,
         false,
         {},
         R::DISCOVERY},
        {"phase adjust reached after reconnecting, no microphone",
         planned({R::CONNECTING}, R::PHASE_ADJUST),
         R::CONNECTING,
         R::REVIEW,
         linked,
         R::MICROPHONE_SELECTION,
         true,
         {R::MICROPHONE_SELECTION},
         R::PHASE_ADJUST},
        {"a plain step passes", none(), R::LEVELS, R::TARGETS, nothing, R::TARGETS, false, {}, R::DISCOVERY},
        {"another step under a measurement plan follows rule M",
         planned({R::MICROPHONE_SELECTION}, R::MEASUREMENT),
         R::LEVELS,
         R::UPLOAD,
         opened,
         R::RECONNECTING_TO,
         true,
         {R::CONNECTING, R::RECONNECTING_TO},
         R::UPLOAD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The resolver modifies the plan it is given and the table is const, so each row works on
        // its own copy.
        run_zov_plan plan = c.plan;
        // Has to run before the checks below, which read the plan it leaves behind. The
        // expectations are non-fatal, so one wrong row does not hide the results of later ones.
        EXPECT_STREQ(name(resolve_run_zov_state(plan, c.current, c.requested, c.conditions.get())),
                     name(c.entered));
        EXPECT_EQ(plan.active, c.active_after);
        EXPECT_EQ(names(plan.steps), names(c.steps_after));
        EXPECT_STREQ(name(plan.target), name(c.target_after));
    }
}

TEST(RunZovPlanner, ANewPlanForgetsTheOldHistory) {
    run_zov_plan plan = planned({R::CONFIGURATION}, R::MEASUREMENT, {R::DISCOVERY, R::CONNECTING});
    // CONFIGURATION was the last step, but the target still lacks a microphone, so the plan is
    // replaced rather than finished.
    EXPECT_EQ(resolve_run_zov_state(plan, R::CONFIGURATION, R::MEASUREMENT, linked.get()),
              R::MICROPHONE_SELECTION);
    // Neither the two earlier entries nor the CONFIGURATION step just left may carry over into the
    // new plan.
    EXPECT_TRUE(plan.history.empty());
}

TEST(RunZovPlanner, EachStageHasItsStep) {
    // The list is written out by hand, so a stage added to the enum is not checked until it gets a
    // row here.
    const std::pair<zov::progress_stage, R> cases[] = {
        {zov::progress_stage::customizing_context, R::CONFIGURATION},
        {zov::progress_stage::measuring, R::MEASUREMENT},
        {zov::progress_stage::customizing_mappings, R::SPEAKER_PROFILES},
        {zov::progress_stage::customizing_enables, R::SPEAKER_ENABLES},
        {zov::progress_stage::customizing_levels, R::LEVELS},
        {zov::progress_stage::customizing_targets, R::TARGETS},
        {zov::progress_stage::calculate, R::CALCULATING},
        {zov::progress_stage::done, R::REVIEW},
    };
    // The stage's number is added to the message because the comparison itself prints only state
    // names, which would not tell which stage was mapped wrongly.
    for (auto [stage, state] : cases)
        EXPECT_STREQ(name(run_zov_state_for_stage(stage)), name(state)) << static_cast<int>(stage);
}

} // namespace
} // namespace zov3_qml_cpp
