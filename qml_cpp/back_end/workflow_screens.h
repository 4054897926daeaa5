#pragma once
// The screens a workflow controller builds where no screen class of the step
// exists yet: they stand for their state in the back end's tables, carry the
// step's Continue and Cancel targets and options, and do no work of their
// own. A screen class that serves the step replaces one through the
// controllers' screen factories (workflow_controllers.h). GUI thread only.

#include <functional>

#include <QString>

#include "qml_cpp/screens/qsub_screen.h"

namespace zov3_qml_cpp {

// A step with Continue and Cancel: Continue finishes it at once and moves on.
class workflow_step_screen : public qsub_screen {
    Q_OBJECT

public:
    using options = qsub_screen::sub_screen_options;

    // Continue goes to the wizard's next step, Cancel back.
    workflow_step_screen(back_end_base& owner, RUN_ZOV_STATE state, options given)
        : qsub_screen(owner, state, given) {
        end_cancels_at_once();
    }
    // Continue goes to the wizard's next step, Cancel to `cancel_state`.
    template <workflow_state S, workflow_state K>
    workflow_step_screen(back_end_base& owner, S state, K cancel_state, options given)
        : qsub_screen(owner, state, cancel_state, given) {
        end_cancels_at_once();
    }
    // Continue to `continue_state`, Cancel to `cancel_state`.
    template <workflow_state S, workflow_state K, workflow_state C>
    workflow_step_screen(back_end_base& owner, S state, K cancel_state, C continue_state, options given)
        : qsub_screen(owner, state, cancel_state, continue_state, given) {
        end_cancels_at_once();
    }
    // Actions of the caller's own.
    template <workflow_state S>
    workflow_step_screen(back_end_base& owner, S state, options given, std::function<void()> continue_action,
                         std::function<void()> cancel_action)
        : qsub_screen(owner, state, given, std::move(continue_action), std::move(cancel_action)) {
        end_cancels_at_once();
    }

protected:
    // Waits for Continue instead of starting work.
    void on_ready() override {}
    void do_work() override { on_work_finished(); }
    void clean_up() override {}

private:
    // With no work to stop, a cancel is complete as soon as it is asked for.
    void end_cancels_at_once();
};

// A step that shows its workflow's tool and has no Continue or Cancel.
class workflow_view_screen : public qscreen_base {
    Q_OBJECT

public:
    template <workflow_state S>
    workflow_view_screen(back_end_base& owner, S state) : qscreen_base(owner, state) {}
    void activate() override {}
    void deactivate() override {}
};

} // namespace zov3_qml_cpp
