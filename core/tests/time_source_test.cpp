/*
 * Checks that a scoped virtual clock takes the place of the current time source, moves time by
 * exactly the slept amount, and gives the earlier source back when its scope ends.
 */
#include "core/time_source.h"

#include <gtest/gtest.h>

#include "tests/support/core/virtual_clock.h"

namespace zov {
namespace {

using namespace std::chrono_literals;

TEST(time_source, virtual_clock_is_installed_and_restored) {
    const auto production = time_source::current();
    {
        testing::scoped_virtual_clock clock;
        EXPECT_NE(time_source::current(), production);
        const auto t0 = time_now();
        sleep_for(1500ms);
        EXPECT_EQ(time_now() - t0, 1500ms);
        // Sleeping until a past instant costs nothing; a later one advances to it.
        clock->sleep_until(t0);
        EXPECT_EQ(clock->elapsed(), 1500ms);
        clock->sleep_until(t0 + 2s);
        EXPECT_EQ(clock->elapsed(), 2s);
        // A negative sleep counts as none, so the total stays at 2s.
        sleep_for(-5ms);
        EXPECT_EQ(clock->elapsed(), 2s);
    }
    EXPECT_EQ(time_source::current(), production);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_GE(time_now(), before);
}

} // namespace
} // namespace zov
