/*
 * Stands in for the back end in screen tests. The state setters all go through move, which records
 * the request, applies the guards of the current screen and then lets switch_to change screens,
 * while show reaches switch_to directly.
 */
#include "tests/support/ui/test_owner.h"

#include <utility>

#include <QMetaEnum>

namespace zov::testing {

using namespace zov3_qml_cpp;

namespace {

template <workflow_state State> QString name_of(State state) {
    const QMetaEnum e = QMetaEnum::fromType<State>();
    return QString::fromLatin1(e.name()) + QLatin1Char('.') + QString::fromLatin1(e.valueToKey(state));
}

} // namespace

// The earlier process-wide context is remembered and put back by the destructor, so owners must
// end in the reverse order of their creation.
test_owner::test_owner() : back_end_base(own_gui, own_pool), previous_context_(gui_context) {
    gui_context = &own_gui;
}

test_owner::~test_owner() {
    gui_context = previous_context_;
}

template <workflow_state State> void test_owner::move(State state, std::function<void()> done) {
    // Written down before the guards, so a refused or intercepted move is in the list as well.
    moves.push_back(name_of(state));
    if (current_ && current_->busy()) {
        moves.back() += QStringLiteral(" (refused)");
        return;
    }
    // Holds its own copies of the state and of done, so it does not depend on this call's
    // arguments.
    auto proceed = [this, state, done = std::move(done)] {
        switch_to(screen_for(state));
        if (done)
            done();
    };
    // On true the screen has taken the move over: nothing switches here, and done runs only if
    // proceed is called.
    if (current_ && current_->intercept_leave(proceed))
        return;
    proceed();
}

void test_owner::switch_to(qscreen_base* next) {
    if (current_)
        current_->deactivate();
    // Set before activate, so that code run by the activation already finds the new screen in
    // current(). A null next leaves no screen current.
    current_ = next;
    if (next)
        next->activate();
}

void test_owner::set_current_state(APP_STATE state, std::function<void()> done) {
    move(state, std::move(done));
}
void test_owner::set_current_run_zov_state(RUN_ZOV_STATE state, const zov::speaker_profile*) {
    move(state);
}
void test_owner::set_current_quick_measure_state(QUICK_MEASURE_STATE state) {
    move(state);
}
void test_owner::set_current_reset_equalization_state(RESET_EQUALIZATION_STATE state) {
    move(state);
}
void test_owner::set_current_firmware_update_state(FIRMWARE_UPDATE_STATE state) {
    move(state);
}
void test_owner::set_current_pairing_tool_state(PAIRING_TOOL_STATE state) {
    move(state);
}
void test_owner::set_current_data_terminal_state(DATA_TERMINAL_STATE state) {
    move(state);
}

void test_owner::go_to_next_state() {
    moves.push_back(QStringLiteral("next"));
}
void test_owner::go_back() {
    moves.push_back(QStringLiteral("back"));
}

} // namespace zov::testing
