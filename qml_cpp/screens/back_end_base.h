#pragma once
// What the screens know of the back end that owns them: the one prompt, the
// GUI-thread context, the screen tables of the seven workflows, and the
// calls that move a workflow on. The back end implements the moves; the
// screens register themselves in the tables when they are built.
// GUI thread only.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <QObject>

#include "qml_cpp/controls/qprompt.h"
#include "qml_cpp/data/enum_wrappers.h"

namespace zov {
class speaker_profile;
class worker_threadpool;
} // namespace zov

namespace zov3_qml_cpp {

class context;
class qscreen_base;

using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using RUN_ZOV_STATE = RUN_ZOV_STATE_WRAPPER::RUN_ZOV_STATE;
using QUICK_MEASURE_STATE = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RESET_EQUALIZATION_STATE = RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
using FIRMWARE_UPDATE_STATE = FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
using PAIRING_TOOL_STATE = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
using DATA_TERMINAL_STATE = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// The state enumeration of one of the seven workflows.
template <class S>
concept workflow_state = std::is_same_v<S, APP_STATE> || std::is_same_v<S, RUN_ZOV_STATE> ||
    std::is_same_v<S, QUICK_MEASURE_STATE> || std::is_same_v<S, RESET_EQUALIZATION_STATE> ||
    std::is_same_v<S, FIRMWARE_UPDATE_STATE> || std::is_same_v<S, PAIRING_TOOL_STATE> ||
    std::is_same_v<S, DATA_TERMINAL_STATE>;

// The screens of one workflow, in the order they were built.
template <workflow_state State> using screen_table = std::vector<std::pair<State, qscreen_base*>>;

class back_end_base : public QObject {
    Q_OBJECT

public:
    // The context and the pool outlive the back end and its screens.
    back_end_base(context& gui, zov::worker_threadpool& pool);
    ~back_end_base() override;

    qprompt& prompt() { return prompt_; }
    context& gui() const { return gui_; }
    zov::worker_threadpool& pool() const { return pool_; }

    // Appends (state, screen) to the table of the state's workflow.
    template <workflow_state State> void register_screen(State state, qscreen_base* screen) {
        table<State>().emplace_back(state, screen);
    }
    template <workflow_state State> screen_table<State>& table() {
        return std::get<screen_table<State>>(tables_);
    }
    template <workflow_state State> const screen_table<State>& table() const {
        return std::get<screen_table<State>>(tables_);
    }
    // The first screen registered for `state`, or null.
    template <workflow_state State> qscreen_base* screen_for(State state) const {
        for (const auto& [s, screen] : table<State>())
            if (s == state)
                return screen;
        return nullptr;
    }

    // The workflows' setters; `done` runs once the change has been made.
    virtual void set_current_state(APP_STATE state, std::function<void()> done) = 0;
    virtual void set_current_run_zov_state(RUN_ZOV_STATE state,
                                           const zov::speaker_profile* profile = nullptr) = 0;
    virtual void set_current_quick_measure_state(QUICK_MEASURE_STATE state) = 0;
    virtual void set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state) = 0;
    virtual void set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state) = 0;
    virtual void set_current_pairing_tool_state(PAIRING_TOOL_STATE state) = 0;
    virtual void set_current_data_terminal_state(DATA_TERMINAL_STATE state) = 0;
    // The wizard's step after the current one, and the way back from it.
    virtual void go_to_next_state() = 0;
    virtual void go_back() = 0;
    // The system asked the program to end: nobody reads what a screen tells or answers a question.
    virtual bool nobody_answers() const { return false; }

    // The setter of the state's workflow, with no completion and no profile.
    void enter(APP_STATE state) { set_current_state(state, {}); }
    void enter(RUN_ZOV_STATE state) { set_current_run_zov_state(state); }
    void enter(QUICK_MEASURE_STATE state) { set_current_quick_measure_state(state); }
    void enter(RESET_EQUALIZATION_STATE state) { set_current_reset_equalization_state(state); }
    void enter(FIRMWARE_UPDATE_STATE state) { set_current_firmware_update_state(state); }
    void enter(PAIRING_TOOL_STATE state) { set_current_pairing_tool_state(state); }
    void enter(DATA_TERMINAL_STATE state) { set_current_data_terminal_state(state); }

private:
    context& gui_;
    zov::worker_threadpool& pool_;
    qprompt prompt_;
    std::tuple<screen_table<APP_STATE>, screen_table<RUN_ZOV_STATE>, screen_table<QUICK_MEASURE_STATE>,
               screen_table<RESET_EQUALIZATION_STATE>, screen_table<FIRMWARE_UPDATE_STATE>,
               screen_table<PAIRING_TOOL_STATE>, screen_table<DATA_TERMINAL_STATE>>
        tables_;
};

} // namespace zov3_qml_cpp
