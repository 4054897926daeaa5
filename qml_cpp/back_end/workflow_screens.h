#pragma once
// The screens a workflow controller builds where no screen class of the step
// exists yet: they stand for their state in the back end's tables, carry the
// step's Continue and Cancel targets and options, and do no work of their
// own. A screen class that serves the step replaces one through the
// controllers' screen factories (workflow_controllers.h). GUI thread only.

#include <functional>

#include <QString>

#include "qml_cpp/controls/qbutton.h"
#include "qml_cpp/data/qt_device_information.h"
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

// A workflow's discovery step: the intro text, the Back button and the
// action that connects to the device the user picked.
class discovery_step_screen : public qscreen_base {
    Q_OBJECT
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qbutton* back_button READ back_button CONSTANT)
    Q_PROPERTY(zov3_qml_cpp::qt_device_information* device READ device CONSTANT)

public:
    // Back disables its button (while enabled) and then goes back.
    template <workflow_state S>
    discovery_step_screen(back_end_base& owner, S state, qt_device_information& device, QString message,
                          std::function<void()> connect_action)
        : qscreen_base(owner, state), device_(device), message_(std::move(message)),
          connect_action_(std::move(connect_action)) {
        connect(&back_button_, &qbutton::invoked, this, &discovery_step_screen::on_back);
    }

    QString message() const { return message_; }
    qbutton* back_button() { return &back_button_; }
    qt_device_information* device() const { return &device_; }

    void activate() override { back_button_.set_enabled(true); }
    void deactivate() override {}

    // The user picked a device.
    Q_INVOKABLE void connect_to() { connect_action_(); }

private:
    void on_back();

    qt_device_information& device_;
    QString message_;
    std::function<void()> connect_action_;
    qbutton back_button_{this, tr("Back")};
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
