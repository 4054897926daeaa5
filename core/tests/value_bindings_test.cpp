/*
 * Checks the bindings that tie a plain variable to properties a control can show: a range, a list
 * of choices with an index, a bare value and a computed text. Ranges and choices come from
 * provider functions, which are asked again on update_range() or refresh_choices(); the variable
 * is then moved to a permitted value and the handlers run. The tests also fix what happens with an
 * empty provider, an empty list and a moved binding.
 */
#include "core/value_bindings.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace zov {
namespace {

enum class units { metric, imperial };

// Range handler and value handler counters over a range binding.
template <class T> struct range_probe {
    // The handlers capture this, so the probe must stay at the same address and outlive every
    // update of the binding.
    explicit range_probe(range_binding<T>& b) {
        b.range.add_handler([this](value_descriptor_t<T>) { ++range_calls; });
        b.value.add_handler([this](T) { ++value_calls; });
    }
    int range_calls = 0;
    int value_calls = 0;
};

TEST(RangeBinding, UpdateRangeClampsAndSnaps) {
    struct row {
        value_descriptor_t<unsigned> before, after;
        unsigned value, expected;
    };
    // The grid starts at the minimum and values fall to the step below: 23 is 10 + 2 * 5 + 3 and
    // becomes 20. In the last row 100 is the maximum but 90 above the minimum, which holds 12
    // whole steps of 7, so it becomes 10 + 84 = 94.
    const std::vector<row> rows = {
        {{15, 80, 1}, {15, 60, 1}, 70, 60},   // above the new maximum
        {{10, 100, 5}, {10, 100, 5}, 23, 20}, // snapped down
        {{10, 100, 5}, {10, 100, 5}, 25, 25}, // on the grid: unchanged, handlers still run
        {{10, 100, 5}, {10, 100, 5}, 5, 10},  // below the minimum
        {{10, 100, 0}, {10, 100, 0}, 23, 23}, // step 0: unsnapped
        {{10, 100, 7}, {10, 100, 7}, 100, 94},
    };
    for (const auto& r : rows) {
        unsigned v = r.value;
        value_descriptor_t<unsigned> current = r.before;
        range_binding<unsigned> b(&v, std::function<value_descriptor_t<unsigned>()>([&] { return current; }));
        EXPECT_EQ(b.range.get(), r.before);
        range_probe<unsigned> probe(b);
        // The provider reads current by reference, so update_range() finds the new range here.
        current = r.after;
        b.update_range();
        EXPECT_EQ(v, r.expected) << r.value;
        EXPECT_EQ(b.range.get(), r.after);
        EXPECT_EQ(probe.range_calls, 1);
        EXPECT_EQ(probe.value_calls, 1);
    }
}

TEST(RangeBinding, FixedRangesAndFrequencyDescriptors) {
    unsigned hz = 85;
    range_binding<unsigned> b(&hz, value_descriptor_t<freq_t>{20, 80, 5});
    EXPECT_EQ(b.range.get(), (value_descriptor_t<unsigned>{20, 80, 5}));
    b.update_range();
    EXPECT_EQ(hz, 80u);

    double level = 0.3;
    // 0.3 lies 123 steps above -12, but in binary the quotient can come out just under 123, and
    // cutting it down would then give 0.2.
    range_binding<double> d(&level, value_descriptor_t<double>{-12.0, 12.0, 0.1});
    d.update_range();
    EXPECT_NEAR(level, 0.3, 1e-9) << "a value on the grid keeps its step";
    EXPECT_THROW(
        {
            range_binding<double> empty(&level, value_descriptor_t<double>{0, 1, 0});
            empty.range_provider = nullptr;
            empty.update_range();
        },
        std::bad_function_call);
}

TEST(ValueDescriptor, ClampOnFrequencies) {
    // The stored room curve is brought onto the target sliders' grids this way.
    const value_descriptor_t<freq_t> boost{20, 80, 5}, gain{150, 300, 10}, tilt{0, 10000, 50};
    // 83 is cut to the maximum 80. 155 is half a step above 150 and goes down, not up; 125 holds
    // two whole steps of 50.
    EXPECT_EQ(boost.clamp(83).hz, 80u);
    EXPECT_EQ(gain.clamp(155).hz, 150u);
    EXPECT_EQ(tilt.clamp(125).hz, 100u);
    EXPECT_EQ(boost, (value_descriptor_t<freq_t>{20, 80, 5}));
    EXPECT_EQ(fmt::format("{} Hz", freq_t{80}), "80 Hz");
}

TEST(SelectorBinding, BindSelectorFollowsIndex) {
    units u = units::imperial;
    auto b = bind_helper::bind_selector(&u, std::vector<units>{units::metric, units::imperial});
    EXPECT_EQ(b.index.get(), 1);
    int value_calls = 0;
    b.value.add_handler([&](units) { ++value_calls; });
    *b.index.target() = 0;
    b.index.notify();
    EXPECT_EQ(u, units::metric);
    EXPECT_EQ(value_calls, 1);
    EXPECT_EQ(b.choices_provider(), (std::vector<units>{units::metric, units::imperial}));
}

TEST(SelectorBinding, DynamicRefresh) {
    struct row {
        std::vector<freq_t> list;
        unsigned expected;
        int index;
    };
    // The refresh takes the first choice not below the current 90, which is 100 in the first row.
    // When all are below, as in the second, it takes the last one.
    const std::vector<row> rows = {
        {{60, 80, 100, 120}, 100, 2},
        {{40, 50, 60}, 60, 2},
        {{80, 90}, 90, 1}, // equal counts as not below
        {{}, 90, 0},       // no choices: the value stays
    };
    for (const auto& r : rows) {
        freq_t fx = 90;
        std::vector<freq_t> offered{90};
        auto b = bind_helper::bind_dynamic_selector([&] { return offered; }, &fx);
        EXPECT_EQ(b.index.get(), 0);
        int choices_calls = 0, value_calls = 0;
        b.choices.add_handler([&](std::vector<freq_t>) { ++choices_calls; });
        b.value.add_handler([&](freq_t) { ++value_calls; });

        offered = r.list;
        b.refresh_choices();
        EXPECT_EQ(fx.hz, r.expected);
        EXPECT_EQ(b.index.get(), r.index);
        // One call each, even in the rows where the value stays at 90.
        EXPECT_EQ(choices_calls, 1);
        EXPECT_EQ(value_calls, 1);
    }
    freq_t fx = 90;
    // The choices are asked for while binding, so an empty provider throws here and not at the
    // first refresh.
    EXPECT_THROW(bind_helper::bind_dynamic_selector(nullptr, &fx), std::bad_function_call);
}

TEST(SelectorBinding, MovedBindingLeavesHandlersBehind) {
    freq_t fx = 60;
    auto source = bind_helper::bind_selector(&fx, std::vector<freq_t>{40, 60, 80});
    int old_calls = 0;
    source.value.add_handler([&](freq_t) { ++old_calls; });

    // The new binding must connect its own index to fx: choosing index 2 sets 80, while the
    // handler added to the source does not run.
    auto moved = std::make_unique<selector_binding<freq_t>>(std::move(source));
    EXPECT_EQ(moved->index.get(), 1);
    *moved->index.target() = 2;
    moved->index.notify();
    EXPECT_EQ(fx.hz, 80u);
    EXPECT_EQ(moved->index.get(), 2);
    EXPECT_EQ(old_calls, 0);

    bool flag = false;
    binding<bool> b(&flag);
    int calls = 0;
    b.value.add_handler([&](bool) { ++calls; });
    binding<bool> taken(std::move(b));
    taken.value.set(true);
    EXPECT_TRUE(flag);
    EXPECT_EQ(calls, 0);
}

TEST(ReadonlyBinding, HoldsItsComputedText) {
    int source = 3;
    readonly_binding<std::string> b([&] { return std::to_string(source); });
    EXPECT_EQ(b.value.get(), "3");
    source = 4;
    // The text was computed once at construction and does not follow the source by itself;
    // update() computes it again and set() stores it.
    EXPECT_TRUE(b.value.set(b.update()));
    EXPECT_EQ(b.value.get(), "4");
}

} // namespace
} // namespace zov
