#pragma once
// A time source whose sleeps advance a shared virtual time at once.

#include <memory>
#include <mutex>

#include "core/time_source.h"

namespace zov::testing {

class virtual_clock final : public time_source {
public:
    clock::time_point now() override;
    void sleep_for(clock::duration d) override;
    void sleep_until(clock::time_point t) override;

    void advance(clock::duration d) { sleep_for(d); }
    // Virtual time passed since the clock was made.
    clock::duration elapsed();

private:
    std::mutex mutex;
    clock::duration offset{0};
};

// Installs a virtual clock for its lifetime and restores the previous source.
class scoped_virtual_clock {
public:
    scoped_virtual_clock();
    ~scoped_virtual_clock();
    scoped_virtual_clock(const scoped_virtual_clock&) = delete;
    scoped_virtual_clock& operator=(const scoped_virtual_clock&) = delete;

    virtual_clock& operator*() { return *clock; }
    virtual_clock* operator->() { return clock.get(); }
    // For a user that keeps its own clock (a connection helper).
    const std::shared_ptr<virtual_clock>& shared() const { return clock; }

private:
    std::shared_ptr<virtual_clock> clock;
    std::shared_ptr<time_source> previous;
};

} // namespace zov::testing
