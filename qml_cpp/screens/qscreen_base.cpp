/*
 * Supplies the answers of a screen that overrides nothing: no unsaved changes, leaving goes ahead
 * at once, and busy work is not stopped for a command.
 */
#include "qml_cpp/screens/qscreen_base.h"

namespace zov3_qml_cpp {

bool qscreen_base::shown_document(shown_document_handler) {
    return false;
}

bool qscreen_base::intercept_leave(std::function<void()>) {
    return false;
}

bool qscreen_base::stop_for_quit() {
    return false;
}

bool qscreen_base::stop_for_leave() {
    return false;
}

void qscreen_base::show_help() {}

void qscreen_base::set_busy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    emit busy_changed();
}

} // namespace zov3_qml_cpp
