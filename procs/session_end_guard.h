#pragma once
// Ends the connection helper's device session when a procedure body is left
// by any road, unless the body ended it cleanly itself.

#include "device/connection/connection_helper.h"

namespace zov {

class session_end_guard {
public:
    explicit session_end_guard(connection_helper& h) : helper(h) {}
    session_end_guard(const session_end_guard&) = delete;
    session_end_guard& operator=(const session_end_guard&) = delete;
    ~session_end_guard() {
        if (ended)
            return;
        try {
            helper.end_session();
        } catch (...) {
            // Nothing may leave a destructor; the device keeps its session at worst.
        }
    }

    // Ends the session now; true when its stop commands went through.
    bool end() {
        ended = helper.end_session();
        return ended;
    }

private:
    connection_helper& helper;
    bool ended = false;
};

} // namespace zov
