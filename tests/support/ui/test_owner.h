#pragma once
// A test double of the back end for screen tests: its own GUI-thread context
// and worker pool, the one prompt, the screen tables, and setters that switch
// screens the way the back end does (a busy screen is never left, the
// current screen may take a change over with intercept_leave; the old screen
// is deactivated before the new one is activated). Every move is written to
// `moves` ("RUN_ZOV_STATE.LEVELS", "next", "back"). Never shipped.
//
//   test_owner owner;                                  // first: it outlives the screens
//   my_screen screen(owner, ...);                      // registers in owner's tables
//   owner.show(RUN_ZOV_STATE::LEVELS);                 // makes it current, activates it
//   screen.continue_button()->invoke_action();
//   EXPECT_EQ(owner.moves, (QStringList{"next"}));
//
// GUI thread only.

#include <QStringList>

#include "core/worker_threadpool.h"
#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/screens/back_end_base.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov::testing {

// Built before the back end's base, which keeps references to them.
struct test_owner_services {
    zov3_qml_cpp::context own_gui;
    zov::worker_threadpool own_pool{2, std::chrono::milliseconds(200)};
};

class test_owner : private test_owner_services, public zov3_qml_cpp::back_end_base {
public:
    // Also installs its context as the process-wide GUI-thread context.
    test_owner();
    ~test_owner() override;

    // Makes the state's screen current without the guards of a move, and activates it.
    template <zov3_qml_cpp::workflow_state State> void show(State state) { switch_to(screen_for(state)); }
    zov3_qml_cpp::qscreen_base* current() const { return current_; }

    void set_current_state(zov3_qml_cpp::APP_STATE state, std::function<void()> done) override;
    void set_current_run_zov_state(zov3_qml_cpp::RUN_ZOV_STATE state,
                                   const zov::speaker_profile* profile) override;
    void set_current_quick_measure_state(zov3_qml_cpp::QUICK_MEASURE_STATE state) override;
    void set_current_reset_equalization_state(zov3_qml_cpp::RESET_EQUALIZATION_STATE state) override;
    void set_current_firmware_update_state(zov3_qml_cpp::FIRMWARE_UPDATE_STATE state) override;
    void set_current_pairing_tool_state(zov3_qml_cpp::PAIRING_TOOL_STATE state) override;
    void set_current_data_terminal_state(zov3_qml_cpp::DATA_TERMINAL_STATE state) override;
    // Only written down: the wizard's order belongs to the back end.
    void go_to_next_state() override;
    void go_back() override;

    // Every move asked for, in order; a move a busy screen refused ends in " (refused)".
    QStringList moves;

private:
    template <zov3_qml_cpp::workflow_state State> void move(State state, std::function<void()> done = {});
    void switch_to(zov3_qml_cpp::qscreen_base* next);

    zov3_qml_cpp::context* previous_context_;
    zov3_qml_cpp::qscreen_base* current_ = nullptr;
};

} // namespace zov::testing
