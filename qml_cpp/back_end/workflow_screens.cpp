#include "qml_cpp/back_end/workflow_screens.h"

namespace zov3_qml_cpp {

void workflow_step_screen::end_cancels_at_once() {
    // Queued: the cancel is shown whole before it ends.
    connect(
        this, &qscreen_base::busy_changed, this,
        [this] {
            if (work_state() == cancelling)
                set_state(cancelled);
        },
        Qt::QueuedConnection);
}

} // namespace zov3_qml_cpp
