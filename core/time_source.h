#pragma once
// The process-wide source of time for pauses and fixed waits. Production uses
// the steady clock; tests install a virtual clock so that waits cost nothing.

#include <chrono>
#include <memory>

namespace zov {

class time_source {
public:
    using clock = std::chrono::steady_clock;

    virtual ~time_source() = default;
    virtual clock::time_point now() = 0;
    virtual void sleep_for(clock::duration d) = 0;
    virtual void sleep_until(clock::time_point t) = 0;

    // The installed source (the steady clock unless a test installed another).
    static std::shared_ptr<time_source> current();
    // Installs `source` (null: the steady clock) and returns the one it replaces.
    static std::shared_ptr<time_source> install(std::shared_ptr<time_source> source);
};

class steady_time_source final : public time_source {
public:
    clock::time_point now() override;
    void sleep_for(clock::duration d) override;
    void sleep_until(clock::time_point t) override;
};

// Shorthands over the installed source.
inline time_source::clock::time_point time_now() {
    return time_source::current()->now();
}
inline void sleep_for(time_source::clock::duration d) {
    time_source::current()->sleep_for(d);
}

} // namespace zov
