/*
 * Checks the fixed model objects: speakers, their combinations, profiles, measurement positions
 * and sampling frequencies. Each kind is reached either by an accessor function or by a lookup on
 * its name, and both ways must lead to the same object, so the tests compare pointers. Failed name
 * lookups throw a shared lookup_error, whose name member holds the text that was asked for. The
 * speaker lookups run from a parameter table; the other tests loop over short lists of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/measurement_position.h"
#include "core/sampling_frequency.h"
#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "core/speaker_profile.h"

namespace {

using zov::basic_speaker;
using zov::basic_speaker_combination;
using lookup_error = zov::target_profile_serializer::lookup_error;

struct speaker_case {
    std::string name;
    // Holding a function instead of its result puts the accessor call off until the test body
    // runs.
    const zov::speaker* (*expected)(); // null: not found
};

void PrintTo(const speaker_case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.name);
}

class SpeakerLookup : public ::testing::TestWithParam<speaker_case> {};

TEST_P(SpeakerLookup, NamesAliasesAndMisses) {
    const auto& c = GetParam();
    if (c.expected != nullptr) {
        // Pointer equality, not equal names: an alias has to give the very object that the
        // accessor returns.
        EXPECT_EQ(basic_speaker::lookup(c.name), c.expected()) << c.name;
        return;
    }
    try {
        (void)basic_speaker::lookup(c.name);
        FAIL() << "found '" << c.name << "'";
    } catch (const lookup_error& e) {
        EXPECT_STREQ(e.what(), "Invalid name lookup in basic_speaker::lookup");
        // The message is fixed, so the failing text can be learned only from the name member.
        EXPECT_EQ(e.name, c.name);
    }
}

// The accessors return basic_speaker pointers, and a function pointer does not convert to one with
// another return type. This wrapper converts the result instead, and each accessor given as F
// yields a plain function that fits the table.
template <const basic_speaker* (*F)()> const zov::speaker* as_speaker() {
    return F();
}

// "Tarnel" and "Tarnels" forms lead to the same speaker. The misses show that matching is exact:
// other case, a doubled blank or a trailing blank all fail. "None" is a miss too, although the
// none() accessor exists.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeakerLookup,
    ::testing::Values(speaker_case{"Front Left", as_speaker<&basic_speaker::front_left>},
                      speaker_case{"Height 3 Right", as_speaker<&basic_speaker::height_3_right>},
                      speaker_case{"Channel 2 (Sub)", as_speaker<&basic_speaker::channel_2_sub>},
                      speaker_case{"Quessa R4", as_speaker<&basic_speaker::quessa_r4>},
                      speaker_case{"Tarnel T12", as_speaker<&basic_speaker::tarnel_t12>},
                      speaker_case{"Tarnels T12", as_speaker<&basic_speaker::tarnel_t12>},
                      speaker_case{"Tarnel T12 - Left", as_speaker<&basic_speaker::tarnel_t12_left>},
                      speaker_case{"Tarnels T12 - Left", as_speaker<&basic_speaker::tarnel_t12_left>},
                      speaker_case{"Tarnels T12 - Right", as_speaker<&basic_speaker::tarnel_t12_right>},
                      speaker_case{"Speaker", nullptr}, speaker_case{"None", nullptr},
                      speaker_case{"front left", nullptr}, speaker_case{"Front  Left", nullptr},
                      speaker_case{"Front Left ", nullptr}, speaker_case{"", nullptr}));

TEST(SpeakerModel, BandsKindsAndGroups) {
    struct expect {
        const basic_speaker* s;
        bool sub;
        double low, high;
        int kind;
    };
    // is_sub and kind are separate properties: left_woofer counts as a sub but has kind 2, while
    // the subs with the band 30 to 120 have kind 0. none() carries the same values as front_left,
    // so code that reads a band from it gets usable numbers.
    for (const auto& e : {expect{basic_speaker::front_left(), false, 300, 3000, 1},
                          expect{basic_speaker::subwoofer_left(), true, 30, 120, 0},
                          expect{basic_speaker::channel_1_sub(), true, 30, 120, 0},
                          expect{basic_speaker::left_woofer(), true, 200, 400, 2},
                          expect{basic_speaker::quessa_r4(), true, 50, 300, 2},
                          expect{basic_speaker::tarnel_t12(), true, 40, 150, 2},
                          expect{basic_speaker::none(), false, 300, 3000, 1}}) {
        EXPECT_EQ(e.s->is_sub(), e.sub) << e.s->name();
        EXPECT_EQ(e.s->band().first, e.low) << e.s->name();
        EXPECT_EQ(e.s->band().second, e.high) << e.s->name();
        EXPECT_EQ(e.s->kind(), e.kind) << e.s->name();
    }
    EXPECT_EQ(basic_speaker::tarnel_t12()->combination(), basic_speaker_combination::tarnels_t12());
    EXPECT_EQ(basic_speaker::generic_speaker()->combination(), basic_speaker_combination::fronts());
    // Even none() has a combination that can be dereferenced; it is an object named "None", not a
    // null pointer.
    EXPECT_EQ(basic_speaker::none()->combination()->name(), "None");
}

TEST(SpeakerModel, CombinationLookup) {
    // The trailing blank belongs to this name. Names are not trimmed, and "Subwoofer 2 " with the
    // same blank is among the misses below.
    EXPECT_EQ(basic_speaker_combination::lookup("Subwoofer 1 "), basic_speaker_combination::subwoofer_1());
    EXPECT_EQ(basic_speaker_combination::lookup("Tarnel(s) T12"), basic_speaker_combination::tarnels_t12());
    EXPECT_TRUE(basic_speaker_combination::lookup("Channel 2 (Sub)")->is_sub());
    EXPECT_FALSE(basic_speaker_combination::lookup("Heights 2")->is_sub());
    for (const char* miss : {"Subwoofer 2 ", "None", "fronts", "Subwoofer 5"}) {
        try {
            (void)basic_speaker_combination::lookup(miss);
            ADD_FAILURE() << miss;
        } catch (const lookup_error& e) {
            EXPECT_STREQ(e.what(), "Invalid name lookup in basic_speaker_combination::lookup");
            EXPECT_EQ(e.name, miss);
        }
    }
}

TEST(SpeakerModel, ProfilesPositionsAndRates) {
    EXPECT_EQ(zov::basic_speaker_profile::lookup("Profile 3"), zov::basic_speaker_profile::profile_3());
    EXPECT_THROW((void)zov::basic_speaker_profile::lookup("Profile 5"), lookup_error);

    // Asserting the size first keeps the loop from indexing past the end of the list.
    ASSERT_EQ(zov::all_measurement_positions.size(), 20u);
    for (int k = 1; k <= 20; ++k) {
        // The list counts from 0 and positions from 1, so k = 1 reads element 0, which must be
        // "Position 1" with index 1. Name lookup and position(k) must both return that same
        // object.
        const auto* p = zov::all_measurement_positions[static_cast<size_t>(k - 1)];
        EXPECT_EQ(p->index(), k);
        EXPECT_EQ(p->name(), "Position " + std::to_string(k));
        EXPECT_EQ(zov::basic_measurement_position::lookup(p->name()), p);
        EXPECT_EQ(zov::basic_measurement_position::position(k), p);
    }
    EXPECT_EQ(zov::basic_measurement_position::lookup("Position 7")->index(), 7);
    // Out of range, the two ways differ: position(21) returns null, which callers have to test
    // for, while looking up "Position 21" throws.
    EXPECT_EQ(zov::basic_measurement_position::position(21), nullptr);
    try {
        (void)zov::basic_measurement_position::lookup("Position 21");
        ADD_FAILURE();
    } catch (const lookup_error& e) {
        EXPECT_STREQ(e.what(), "Invalid name lookup in basic_measurement_position::lookup");
        EXPECT_EQ(e.name, "Position 21");
    }

    // Names are in kHz but value() is in Hz, so "44.1 kHz" gives 44100.
    EXPECT_EQ(zov::basic_sampling_frequency::lookup("44.1 kHz")->value(), 44100.0);
    EXPECT_EQ(zov::basic_sampling_frequency::lookup("46.875 kHz"),
              zov::basic_sampling_frequency::fs_46k875());
    EXPECT_EQ(zov::basic_sampling_frequency::lookup("3 kHz")->value(), 3000.0);
    // The blank before the unit is part of the name, so "48kHz" is not found.
    EXPECT_THROW((void)zov::basic_sampling_frequency::lookup("48kHz"), lookup_error);
}

} // namespace
