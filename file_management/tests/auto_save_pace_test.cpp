#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "file_management/auto_save_pace.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using clock_t_ = auto_save_pace::clock;

// Input at the given offsets from the start, the timer restarted by each to what the pace says;
// returns the offsets at which the timer fired.
std::vector<clock_t_::duration> fired(const std::vector<clock_t_::duration>& inputs) {
    auto_save_pace pace;
    const clock_t_::time_point start{};
    std::vector<clock_t_::duration> fires;
    std::optional<clock_t_::time_point> due;
    for (const auto at : inputs) {
        if (due && *due <= start + at) {
            fires.push_back(*due - start);
            pace.kept();
        }
        due = start + at + pace.after_input(start + at);
    }
    if (due)
        fires.push_back(*due - start);
    return fires;
}

std::vector<clock_t_::duration> every(clock_t_::duration step, clock_t_::duration until) {
    std::vector<clock_t_::duration> at;
    for (clock_t_::duration t{}; t < until; t += step)
        at.push_back(t);
    return at;
}

TEST(AutoSavePace, InputAtRestIsKeptTwoSecondsLaterAndSteadyInputAtLeastEveryTenSeconds) {
    struct road {
        const char* name;
        std::vector<clock_t_::duration> inputs;
        std::vector<clock_t_::duration> fires;
    };
    const std::vector<road> roads{
        {"one input", {0s}, {2s}},
        {"a burst then rest", {0s, 500ms, 1s, 1500ms}, {3500ms}},
        {"input after a rest starts a new span", {0s, 5s, 6s}, {2s, 8s}},
        // A Level changed every 0.6 s for 25 s: kept at 10 s, then 10 s after the first input that
        // came after that, then 2 s after the last.
        {"steady input", every(600ms, 25s), {10s, 20200ms, 26600ms}},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fired(r.inputs), r.fires);
    }
}

TEST(AutoSavePace, AnInputPastTheCeilingIsDueAtOnce) {
    auto_save_pace pace(2s, 10s);
    const clock_t_::time_point start{};
    EXPECT_EQ(pace.after_input(start), 2s);
    // The timer could not fire in time (a busy window): the next input asks for it now.
    EXPECT_EQ(pace.after_input(start + 12s), 0s);
    pace.kept();
    EXPECT_EQ(pace.after_input(start + 13s), 2s);
    pace.set_rest(30s);
    EXPECT_EQ(pace.after_input(start + 14s), 9s);
}

} // namespace
} // namespace zov
