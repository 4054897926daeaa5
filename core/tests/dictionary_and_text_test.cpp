/*
 * Tests two independent helpers: the insertion-ordered dictionary and device_safe_text. The
 * dictionary tests go from lookups on an empty container, through growth, overwriting and erasing,
 * to nested dictionaries, with speaker pointers as keys that are compared by address. The text
 * tests are a parameter table in which every case is checked for its exact result and for two
 * general rules, no separators and no excess length.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/device_safe_text.h"
#include "core/dictionary.h"
#include "core/speaker.h"

namespace {

using zov::basic_speaker;

TEST(Dictionary, EmptyLookups) {
    zov::dictionary<const zov::speaker*, int> d;
    try {
        (void)d.at(basic_speaker::center());
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "container does not have an element with the specified key");
    }
    // Only at() throws for a missing key; try_get answers with null and find with end(). None of
    // these lookups adds an entry, so the size is still 0.
    EXPECT_EQ(d.try_get(basic_speaker::center()), nullptr);
    EXPECT_EQ(d.find(basic_speaker::center()), d.end());
    EXPECT_FALSE(d.contains(basic_speaker::center()));
    EXPECT_EQ(d.size(), 0u);
}

TEST(Dictionary, InsertionOrderAndStableEntries) {
    const auto* a = basic_speaker::front_left();
    const auto* b = basic_speaker::front_right();
    const auto* c = basic_speaker::center();
    zov::dictionary<const zov::speaker*, int> d;
    d[b] = 2;
    int& held = d[a]; // binders keep such references while entries are appended
    held = 1;
    d[c] = 3;
    EXPECT_EQ(d.keys(), (std::vector<const zov::speaker*>{b, a, c}));
    EXPECT_EQ(d[a], 1);
    EXPECT_EQ(d.size(), 3u);
    for (int i = 0; i < 1000; ++i) {
        // The keys are made-up addresses that serve only as distinct values; they must never be
        // dereferenced.
        d.insert_or_assign(reinterpret_cast<const zov::speaker*>(static_cast<uintptr_t>(0x1000 + 16 * i)), i);
    }
    // After 1000 more entries the reference still points at the same element, so growth must not
    // move stored values.
    EXPECT_EQ(&held, d.try_get(a));
    // Assigning to an existing key overwrites the value in place: the held reference sees -10 and
    // the key keeps its position, index 1.
    d.insert_or_assign(a, -10);
    EXPECT_EQ(held, -10);
    EXPECT_EQ(d.keys()[1], a);

    EXPECT_TRUE(d.erase(b));
    EXPECT_FALSE(d.erase(b));
    // The loop stored 0 to 999, of which 997 are at least 3; the entry for c, also 3, makes 998.
    // What stays keeps its order.
    EXPECT_EQ(d.erase_if([](const zov::speaker*, int v) { return v >= 3; }), 998u);
    EXPECT_EQ(d.keys(), (std::vector<const zov::speaker*>{a, reinterpret_cast<const zov::speaker*>(0x1000),
                                                          reinterpret_cast<const zov::speaker*>(0x1010),
                                                          reinterpret_cast<const zov::speaker*>(0x1020)}));
}

TEST(Dictionary, SelectedKeysAndNestedValues) {
    const auto* fronts = zov::basic_speaker_combination::fronts();
    const auto* subs = zov::basic_speaker_combination::subwoofers();
    zov::dictionary<const zov::speaker_combination*, bool> enables;
    enables[subs] = true;
    enables[fronts] = false;
    // Selected keys are those whose value is true, so fronts is left out although it is present.
    EXPECT_EQ(enables.selected_keys(), std::vector<const zov::speaker_combination*>{subs});

    zov::dictionary<int, zov::dictionary<const zov::speaker*, double>> nested;
    nested[1][basic_speaker::center()] = -3.5;
    EXPECT_EQ(*zov::find_nested_value(nested, 1, static_cast<const zov::speaker*>(basic_speaker::center())),
              -3.5);
    // A missing inner key and, below, a missing outer key both give null, so callers need not tell
    // them apart.
    EXPECT_EQ(zov::find_nested_value(nested, 1, static_cast<const zov::speaker*>(basic_speaker::left())),
              nullptr);
    EXPECT_EQ(zov::find_nested_value(nested, 2, static_cast<const zov::speaker*>(basic_speaker::center())),
              nullptr);
    const auto& cnested = nested;
    EXPECT_NE(zov::find_nested_value(cnested, 1, static_cast<const zov::speaker*>(basic_speaker::center())),
              nullptr);
}

struct safe_case {
    std::string in;
    size_t max;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup and prints the input text in place of the raw
// bytes of the struct.
void PrintTo(const safe_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.in);
}

class DeviceSafeText : public ::testing::TestWithParam<safe_case> {};

TEST_P(DeviceSafeText, StripsSeparatorsAndCutsAtCodePoints) {
    const auto& c = GetParam();
    const std::string out = zov::device_safe_text(c.in, c.max);
    EXPECT_EQ(out, c.out);
    // The explicit length 4 makes the NUL part of the searched set; without it the set would end
    // before the NUL.
    EXPECT_EQ(out.find_first_of(std::string(";\r\n\0", 4)), std::string::npos);
    EXPECT_LE(out.size(), c.max);
}

// Cyrillic letters take two bytes, so a limit of 5 keeps two letters (4 bytes), as a third would
// need 6. A three-byte character under a limit of 2 leaves nothing. Of an escape sequence only the
// control byte goes; "[0m" stays.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceSafeText,
    ::testing::Values(safe_case{"x;Z1POW0", 16, "xZ1POW0"}, safe_case{"Living\r\nRoom", 16, "LivingRoom"},
                      safe_case{std::string("a\0b", 3), 16, "ab"}, safe_case{"a\tb\x1b[0m\x7f", 16, "ab[0m"},
                      safe_case{"Профиль", 16, "Профиль"}, safe_case{"Профиль", 5, "Пр"},
                      safe_case{"用户", 4, "用"}, safe_case{"用户", 2, ""}, safe_case{"abc", 0, ""},
                      safe_case{"Cinéma 7.1", 16, "Cinéma 7.1"}));

} // namespace
