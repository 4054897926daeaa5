/*
 * Simulates time as an offset that moves only when someone sleeps, so waits return at once; a
 * scoped object installs this clock as the time source and puts the previous one back.
 */
#include "tests/support/core/virtual_clock.h"

#include "core/named_logger.h"

ZOV_DEFINE_LOGGER(virtual_clock_log, "virtual_clock");

namespace zov::testing {

time_source::clock::time_point virtual_clock::now() {
    std::lock_guard lock(mutex);
    return clock::time_point{} + offset;
}

void virtual_clock::sleep_for(clock::duration d) {
    if (d <= clock::duration::zero())
        return;
    std::lock_guard lock(mutex);
    offset += d;
}

void virtual_clock::sleep_until(clock::time_point t) {
    std::lock_guard lock(mutex);
    // Time never runs backwards: at an offset of 5 s, sleeping until 3 s changes nothing.
    if (t - clock::time_point{} > offset)
        offset = t - clock::time_point{};
}

time_source::clock::duration virtual_clock::elapsed() {
    std::lock_guard lock(mutex);
    return offset;
}

scoped_virtual_clock::scoped_virtual_clock()
    : clock(std::make_shared<virtual_clock>()), previous(time_source::install(clock)) {
    ZOV_DEBUG(virtual_clock_log, "virtual clock installed");
}

scoped_virtual_clock::~scoped_virtual_clock() {
    // Nested scopes must end in reverse order for the right clock to return.
    time_source::install(previous);
}

} // namespace zov::testing
