#pragma once
// Callbacks for a procedure's thread that reach a screen on the GUI thread:
// each posts a call of a screen's member, with copies of its arguments, and
// the call is dropped when the screen is gone by then.

#include <type_traits>
#include <utility>

#include <QPointer>

#include "qml_cpp/base/gui_thread_context.h"
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

template <class Screen, class... Args> auto posted_to(Screen* screen, void (Screen::*member)(Args...)) {
    return screen->owner().gui().shim([self = QPointer<Screen>(screen), member](std::decay_t<Args>... args) {
        if (self)
            (self.data()->*member)(args...);
    });
}

// As posted_to, and also dropped when the screen has started another run since (`run` counts the
// screen's runs), so an earlier procedure's calls never reach the next one's. The arguments travel in
// a shared holder and are moved into the call: move-only ones pass too.
template <class Screen, class... Args>
auto posted_to_run(Screen* screen, unsigned Screen::*run, void (Screen::*member)(Args...)) {
    return screen->owner().gui().shim_shared(
        [self = QPointer<Screen>(screen), run, current = screen->*run, member](std::decay_t<Args>... args) {
            if (self && self.data()->*run == current)
                (self.data()->*member)(std::move(args)...);
        });
}

} // namespace zov3_qml_cpp
