/*
 * Checks the bindings that tie edit controls to the fields of speaker and subwoofer records. A
 * binding works on the caller's record, so the tests change that record directly or through a
 * second binding and then ask the first one to update or refresh. At that point ranges and choices
 * are worked out again, and a value that no longer fits is moved and written back to the record.
 * Until that call a binding may still show the old state.
 */
#include "calculations/pi_binder.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

// A context whose crossover lists the test chooses.
class crossover_context : public testing::test_measurement_context {
public:
    // The arguments are ignored, which is why the tests can pass null for profile and combination.
    // A null result stands for an unknown combination.
    const crossover_options* speaker_info(const speaker_profile*, const speaker_combination*) const override {
        return known ? &options : nullptr;
    }
    // The two lists differ so that a test can tell which one was offered: a speaker of order 3
    // gets the second.
    crossover_options options{false, {60, 80, 100, 120}, {40, 50, 60}, 80};
    bool known = true;
};

distance_units_table metres_and_feet() {
    distance_units_table t;
    t.add({static_cast<int32_t>(distance_units::metric), 0, 1000, 1, 34.3, "{}.{:02} m", 100});
    t.add({static_cast<int32_t>(distance_units::imperial), 0, 400, 1, 13.5, "{}' {}\"", 12});
    return t;
}

pi_binder binder() {
    return pi_binder(10.0, 24.0, 2.0, metres_and_feet());
}

std::vector<unsigned> hz(const std::vector<freq_t>& list) {
    return {list.begin(), list.end()};
}

TEST(PiBinder, SubwooferFrequenciesAreClampedToTheCrossoverOnARangeUpdate) {
    crossover_context context;
    subwoofer_info_t sub;
    sub.fx = 80;
    sub.high_pass_freq = 70;
    sub.min_eq_freq = 20;
    auto hpf = binder().bind_sub_hpf(context, nullptr, nullptr, sub);
    auto min_eq = binder().bind_sub_min_eq_fs(context, nullptr, nullptr, sub);
    // The upper end of the range is the subwoofer's crossover, 80 Hz at this point.
    EXPECT_EQ(hpf.range.get(), (value_descriptor_t<unsigned>{15, 80, 1}));
    int range_runs = 0, value_runs = 0;
    hpf.range.add_handler([&](const value_descriptor_t<unsigned>&) { ++range_runs; });
    hpf.value.add_handler([&](unsigned) { ++value_runs; });

    // The crossover moves down: the high-pass follows, the minimum stays.
    auto crossover = binder().bind_crossover(context, nullptr, nullptr, sub);
    // Index 0 is 60 Hz in the first list, and the assignment writes it to sub.fx. The high-pass
    // binding learns of it only through update_range.
    crossover.index.assign(0);
    EXPECT_EQ(sub.fx.hz, 60u);
    hpf.update_range();
    min_eq.update_range();
    EXPECT_EQ(sub.high_pass_freq.hz, 60u);
    EXPECT_EQ(sub.min_eq_freq.hz, 20u);
    EXPECT_EQ(hpf.range.get(), (value_descriptor_t<unsigned>{15, 60, 1}));
    EXPECT_EQ(range_runs, 1);
    // The value handler runs once, for the move from 70 to 60. The minimum of 20 Hz already lies
    // within 15 to 60 and stays.
    EXPECT_EQ(value_runs, 1);
}

TEST(PiBinder, SpeakerCrossoverOffersTheListOfItsOrder) {
    crossover_context context;
    speaker_info_t speaker;
    speaker.fx = 90;
    auto crossover = binder().bind_crossover(context, nullptr, nullptr, speaker);
    EXPECT_EQ(hz(crossover.choices.get()), (std::vector<unsigned>{60, 80, 100, 120}));

    crossover.refresh_choices();
    // 90 Hz is not in the list and lies midway between 80 and 100; the tie goes to the higher
    // entry.
    EXPECT_EQ(speaker.fx.hz, 100u);
    EXPECT_EQ(crossover.index.get(), 2);

    speaker.high_pass_order_ordinal = static_cast<speaker_info_t::order_t>(3);
    crossover.refresh_choices();
    EXPECT_EQ(hz(crossover.choices.get()), (std::vector<unsigned>{40, 50, 60}));
    // The new list ends at 60, the entry nearest to the previous 100.
    EXPECT_EQ(speaker.fx.hz, 60u);
}

TEST(PiBinder, SubwooferCrossoverAlwaysOffersTheFirstList) {
    crossover_context context;
    subwoofer_info_t sub;
    sub.fx = 80;
    sub.high_pass_order_ordinal = static_cast<subwoofer_info_t::order_t>(4);
    auto crossover = binder().bind_crossover(context, nullptr, nullptr, sub);
    EXPECT_EQ(hz(crossover.choices.get()), (std::vector<unsigned>{60, 80, 100, 120}));
    EXPECT_EQ(crossover.index.get(), 1);
}

TEST(PiBinder, AnUnknownCombinationOffersNoCrossover) {
    crossover_context context;
    context.known = false;
    speaker_info_t speaker;
    speaker.fx = 80;
    auto crossover = binder().bind_crossover(context, nullptr, nullptr, speaker);
    EXPECT_TRUE(crossover.choices.get().empty());
    crossover.refresh_choices();
    // With nothing to choose from, the refresh must leave the stored frequency alone.
    EXPECT_EQ(speaker.fx.hz, 80u);
}

TEST(PiBinder, LevelAndDistanceSlidersAreSymmetric) {
    double level = 0.0, distance = 0.0;
    const auto b = binder();
    // The binder was built with spans of 24 and 10, which are split evenly around zero into -12 to
    // 12 and -5 to 5.
    EXPECT_EQ(b.make_level_range_binding(&level).range.get(), (value_descriptor_t<double>{-12.0, 12.0, 0.5}));
    EXPECT_EQ(b.make_distance_range_binding(&distance).range.get(),
              (value_descriptor_t<double>{-5.0, 5.0, 0.5}));
}

TEST(PiBinder, ReadonlyTextsFollowTheirSourceOnUpdate) {
    double phase = 0.1;
    freq_t at = 85;
    auto value = pi_binder::bind_phase_value(phase);
    auto freq = pi_binder::bind_phase_freq(at);
    EXPECT_EQ(value.value.get(), "0.1");
    EXPECT_EQ(freq.value.get(), "85");
    phase = 180;
    EXPECT_EQ(value.update(), "180");

    distance_units units = distance_units::metric;
    double cm = 199.6;
    auto text = binder().bind_distance(&units, &cm);
    // 199.6 is rounded to 200 before it is split by 100, so the text reads 2.00 and not 1.99 or
    // 1.100.
    EXPECT_EQ(text.value.get(), "2.00 m");
    units = distance_units::imperial;
    cm = 30;
    // The number is not converted when the unit changes: 30 is now read as inches, 2 * 12 + 6.
    EXPECT_EQ(text.update(), "2' 6\"");
}

} // namespace
} // namespace zov
