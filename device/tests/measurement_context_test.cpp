/*
 * Exercises a measurement context through a test implementation: its default answers, the order of
 * the measurement plan, and the controls that edit it. The plan is worked out from the enabled
 * speakers per profile and the number of positions, so the tests change those and ask for it
 * again. The controls from customize() write straight into the context they came from, while a
 * clone keeps its own values. Two small types log their destruction to show the order in which a
 * set of controls is torn down.
 */
#include "device/profile/measurement_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/measurement_position.h"
#include "tests/support/device/test_profile.h"

namespace zov {
namespace {

using testing::test_measurement_context;

// Repeated calls give the same pointer; the tests compare profiles by address and use them as
// keys.
const speaker_profile* p1() {
    return basic_speaker_profile::profile_1();
}
const speaker_profile* p2() {
    return basic_speaker_profile::profile_2();
}

TEST(measurement_context_test, DefaultsOfTheInterfaceAndTheBase) {
    test_measurement_context c;
    const distance_reference reference = c.profile_setup(p1());
    EXPECT_EQ(reference.offset, 0.0);
    EXPECT_EQ(reference.unit, 1);
    // Having no reference speaker is expressed by an object named None, not by a null pointer, so
    // callers can use it without a check.
    ASSERT_NE(reference.reference_speaker, nullptr);
    EXPECT_EQ(reference.reference_speaker->name(), "None");
    EXPECT_EQ(c.profile_value(), 1);
    EXPECT_EQ(c.room_region(p1(), basic_speaker::center()), region_of_room::AUDIO_DEVICE);
    for (const speaker* s :
         {basic_speaker::front_left(), basic_speaker::subwoofer(), basic_speaker::height_1_left()})
        EXPECT_TRUE(c.accepts_speaker(p1(), s->combination()));

    // Asking with the second profile still gives the first, and the list below is cut down to it
    // as well.
    EXPECT_EQ(c.default_speaker_profile(p2()), p1());
    EXPECT_EQ(c.speaker_profiles({p1(), p2()}), std::vector<const speaker_profile*>{p1()});
    // The default setter drops the value, so the offset still reads 0.
    c.set_chirp_level_offset(-6.0);
    EXPECT_EQ(c.chirp_level_offset(), 0.0);
    EXPECT_EQ(c.adjust_count(p1(), basic_speaker::center()->combination(), c, 15), 15);
}

TEST(measurement_context_test, PlanGoesPositionByPositionThroughEnabledSpeakers) {
    test_measurement_context c;
    const speaker* fl = basic_speaker::front_left();
    const speaker* sub = basic_speaker::subwoofer();
    c.enabled[p1()] = {fl, sub};
    const auto plan = c.measurement_plan();
    // Two speakers at the five default positions.
    ASSERT_EQ(plan.size(), 10u);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].profile, p1());
        // Speakers change fastest and positions count from 1: entry 3 is the subwoofer at position
        // 2.
        EXPECT_EQ(plan[i].speaker, i % 2 == 0 ? fl : sub) << i;
        EXPECT_EQ(plan[i].position->index(), static_cast<int>(i / 2 + 1)) << i;
    }

    // Profiles with fewer positions drop out of the later positions.
    c.enabled[p2()] = {basic_speaker::center()};
    // The override limits the second profile to 2 positions while the first gets 3, so the plan
    // has 3 * 2 + 2 * 1 = 8 entries.
    c.positions_override[p2()] = 2;
    c.positions.set(3);
    std::vector<std::string> order;
    for (const auto& m : c.measurement_plan())
        order.push_back(std::string(m.position->name()) + "/" + std::string(m.speaker->name()));
    EXPECT_EQ(order,
              (std::vector<std::string>{"Position 1/Front Left", "Position 1/Subwoofer", "Position 1/Center",
                                        "Position 2/Front Left", "Position 2/Subwoofer", "Position 2/Center",
                                        "Position 3/Front Left", "Position 3/Subwoofer"}));

    // Positions alone give no measurements; without enabled speakers the plan is empty rather than
    // an error.
    c.enabled.clear();
    EXPECT_TRUE(c.measurement_plan().empty());
}

// Counts a binding going away.
struct counted_binding : basic_bool_type_erased_binding {
    counted_binding(bool* target, std::vector<std::string>* log_, std::string tag_)
        : basic_bool_type_erased_binding("<NOTR>x", target, true), log(log_), tag(std::move(tag_)) {}
    // Writes through a plain pointer, so the log has to outlive the binding.
    ~counted_binding() override { log->push_back(tag); }
    std::vector<std::string>* log;
    std::string tag;
};

struct counted_property : speaker_list_property {
    counted_property(std::vector<std::string>* log_, std::string tag_) : log(log_), tag(std::move(tag_)) {}
    ~counted_property() override { log->push_back(tag); }
    std::vector<std::string>* log;
    std::string tag;
};

TEST(customize_results_test, EmptyResultsAndReverseDestruction) {
    { measurement_context::customize_results nothing; }

    // Declared outside the inner block, because the destructors at its end still write to the log
    // and the binding refers to the flag.
    std::vector<std::string> log;
    bool flag = false;
    {
        measurement_context::customize_results r;
        r.bindings.push_back(std::make_unique<counted_binding>(&flag, &log, "bindings"));
        r.profile_bindings[p1()].push_back(
            std::make_unique<counted_binding>(&flag, &log, "profile_bindings"));
        r.speakers = std::make_unique<counted_property>(&log, "speakers");
        r.profile_speakers.insert_or_assign(p1(),
                                            std::make_unique<counted_property>(&log, "profile_speakers"));
        // Results travel by value.
        measurement_context::customize_results moved = std::move(r);
        EXPECT_EQ(moved.bindings.size(), 1u);
    }
    // Members go in reverse order of declaration, whatever order they were filled in. The moved-to
    // object goes first and the source has handed its contents over, so each tag appears once.
    EXPECT_EQ(log,
              (std::vector<std::string>{"profile_speakers", "speakers", "profile_bindings", "bindings"}));
}

TEST(customize_results_test, ControlsEditTheContext) {
    test_measurement_context c;
    c.enabled[p1()] = {basic_speaker::front_left()};
    auto controls = c.customize();
    ASSERT_EQ(controls.bindings.size(), 1u);
    // The list holds base pointers, so the cast is needed to reach the value; it gives null if the
    // control is of another type, and the assertion then stops the test.
    auto* positions = dynamic_cast<basic_ranged_type_erased_binding<unsigned>*>(controls.bindings[0].get());
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->name.get(), "Number of positions");
    positions->value.set(8);
    EXPECT_EQ(c.number_of_positions(p1()), 8u);
    // One enabled speaker at 8 positions gives 8 entries, which shows that the plan follows the
    // control at once.
    EXPECT_EQ(c.measurement_plan().size(), 8u);

    auto copy = c.clone();
    EXPECT_TRUE(copy->equals(c));
    // The control still belongs to the original, so this raises the original to 9 and leaves the
    // copy at 8.
    positions->value.set(9);
    EXPECT_FALSE(copy->equals(c));
    EXPECT_EQ(copy->number_of_positions(p1()), 8u);
}

} // namespace
} // namespace zov
