/*
 * Checks that a shim turns a property holding one value, plus a list of choices, into an int
 * property holding that value's position in the list. Changes travel both ways: notifying the
 * index writes the chosen value to the target, and a changed target moves the index. In the
 * fixture, make() has to run before watch_index(), which uses the shim it creates.
 */
#include "core/basic_property_shim.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zov {
namespace {

enum class letter { A, B, C, D };

// A target, its choices and a shim over them, with counters on index and target.
struct shim_fixture {
    explicit shim_fixture(letter initial, std::vector<letter> list = {letter::A, letter::B, letter::C})
        : value(initial), choices(std::move(list)) {
        // The lambda keeps this, so the fixture must not be moved once built.
        target.add_handler([this](letter) { ++target_calls; });
    }
    basic_property_shim<letter>& make() {
        shim = std::make_unique<basic_property_shim<letter>>(&target, &choices);
        return *shim;
    }
    void watch_index() {
        shim->add_handler([this](int) { ++index_calls; });
    }

    letter value;
    basic_property<letter> target{&value};
    stored_basic_property<std::vector<letter>> choices;
    // Declared after target and choices, so it is destroyed first, while the two pointers it was
    // given are still valid.
    std::unique_ptr<basic_property_shim<letter>> shim;
    int target_calls = 0;
    int index_calls = 0;
};

TEST(BasicPropertyShim, InitialIndex) {
    struct row {
        letter value;
        std::vector<letter> choices;
        int index;
    };
    // D is missing from the three choices, so its index is 3, the list size; with an empty list
    // the same rule gives 0.
    const std::vector<row> rows = {
        {letter::B, {letter::A, letter::B, letter::C}, 1},
        {letter::A, {letter::A, letter::B, letter::C}, 0},
        {letter::D, {letter::A, letter::B, letter::C}, 3},
        {letter::D, {}, 0},
    };
    for (const auto& r : rows) {
        shim_fixture f(r.value, r.choices);
        auto& shim = f.make();
        EXPECT_EQ(shim.get(), r.index);
        EXPECT_EQ(f.value, r.value) << "the target keeps its value";
        EXPECT_EQ(f.target_calls, 0);
    }
}

TEST(BasicPropertyShim, WritingTheIndex) {
    struct row {
        int written;
        letter expected;
        int target_calls;
    };
    const std::vector<row> rows = {
        {2, letter::C, 1}, // selects C
        {1, letter::B, 0}, // already B: nothing written
        {5, letter::B, 0}, // out of range
        {-1, letter::B, 0},
    };
    for (const auto& r : rows) {
        shim_fixture f(letter::B);
        auto& shim = f.make();
        f.watch_index();
        *shim.target() = r.written;
        // The write above goes through a plain pointer and runs no handler, so this call delivers
        // the new index.
        shim.notify();
        EXPECT_EQ(f.value, r.expected) << r.written;
        EXPECT_EQ(f.target_calls, r.target_calls) << r.written;
        EXPECT_EQ(f.index_calls, 1) << "the index is not notified a second time";
    }
}

TEST(BasicPropertyShim, IndexFollowsTheTarget) {
    shim_fixture f(letter::B);
    auto& shim = f.make();
    f.watch_index();
    f.target.set(letter::C);
    EXPECT_EQ(shim.get(), 2);
    EXPECT_EQ(f.index_calls, 1);
    f.target.set(letter::B);
    EXPECT_EQ(shim.get(), 1);
    EXPECT_EQ(f.index_calls, 2);
}

TEST(BasicPropertyShim, NewChoicesWaitForTheValue) {
    shim_fixture f(letter::B);
    auto& shim = f.make();
    f.watch_index();
    // B is at 1 in both lists, so the bare notify leaves the index alone; C goes from 2 to 0,
    // which shows the new list in use.
    f.choices.set({letter::C, letter::B});
    EXPECT_EQ(shim.get(), 1) << "a change of the choices alone does not move the index";
    f.target.notify();
    EXPECT_EQ(shim.get(), 1);
    EXPECT_EQ(f.index_calls, 0);
    f.target.set(letter::C);
    EXPECT_EQ(shim.get(), 0);
    EXPECT_EQ(f.index_calls, 1);
}

TEST(BasicPropertyShim, FrequencyEquality) {
    std::vector<freq_t> list{60, 80, 100};
    for (auto [hz, index] : std::vector<std::pair<unsigned, int>>{{80, 1}, {81, 3}, {60, 0}}) {
        freq_t f = hz;
        basic_property<freq_t> target(&f);
        stored_basic_property<std::vector<freq_t>> choices(list);
        basic_property_shim<freq_t> shim(&target, &choices);
        EXPECT_EQ(shim.get(), index) << hz;
    }
    // There is no tolerance: 81 does not match 80, hence index 3 above.
    EXPECT_TRUE(freq_t::same(80, 80));
    EXPECT_FALSE(freq_t::same(80, 81));
    EXPECT_FALSE(freq_t::same(0, 0xFFFFFFFFu));
}

} // namespace
} // namespace zov
