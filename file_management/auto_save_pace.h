#pragma once
// When the auto-save of the work shown follows the user's input: once the input has rested for a
// short delay, and while input goes on without rest, no later than a ceiling after the first input
// it has not kept yet, so that a crash during steady editing loses no more than that.

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/time_source.h"

namespace zov {

class auto_save_pace {
public:
    using clock = time_source::clock;

    explicit auto_save_pace(clock::duration rest = std::chrono::seconds(2),
                            clock::duration ceiling = std::chrono::seconds(10))
        : rest_(rest), ceiling_(ceiling) {}

    // After an input at `now`: how long until the auto-save is due.
    clock::duration after_input(clock::time_point now) {
        if (!first_)
            first_ = now;
        const clock::time_point due = std::min(now + rest_, *first_ + ceiling_);
        return std::max(due - now, clock::duration::zero());
    }
    // The auto-save came due (written or not needed): the next input starts a new span.
    void kept() { first_.reset(); }

    void set_rest(clock::duration rest) { rest_ = rest; }

private:
    clock::duration rest_;
    clock::duration ceiling_;
    std::optional<clock::time_point> first_;
};

} // namespace zov
