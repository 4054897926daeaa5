// The settings a generation-1 or generation-2 context offers: which exist
// per model type, the choice chains of the height and amplifier selections,
// and the availability of the speaker groups.

#include <gtest/gtest.h>

#include "profiles/vlt_gen2/vlt_gen2_measurement_context.h"

namespace zov::gen2_priv {
namespace {

using comb = basic_speaker_combination;
using results = measurement_context::customize_results;
using strings = std::vector<std::string>;
using BA = Gen2BackAmpSelection;
using H2A = Gen2Height2AmpSelection;
using H1 = Gen2Height1Selection;
using H2 = Gen2Height2Selection;

// The profile maps are keyed by these pointers, so the at() lookups below match a profile by its
// address, not by its content.
const speaker_profile* const profile_1 = basic_speaker_profile::profile_1();
const speaker_profile* const profile_2 = basic_speaker_profile::profile_2();

// Keeps the order of the list, so every comparison against the result also fixes the order in
// which the settings are shown.
strings names(const results::binding_list& list) {
    strings out;
    for (const auto& b : list)
        out.push_back(b->name.get());
    return out;
}

// Returns the first binding that has both the name and the type T. The reference points into an
// object held by the list, so the customize results must outlive it; the tests therefore keep them
// in a local r.
template <class T> T& find(const results::binding_list& list, const std::string& name) {
    for (const auto& b : list)
        if (b->name.get() == name)
            if (auto* typed = dynamic_cast<T*>(b.get()))
                return *typed;
    // Also reached when the name exists but its binding is of another type, so a wrong template
    // argument is reported as a missing setting.
    throw std::runtime_error("no setting " + name);
}

using toggle = basic_bool_type_erased_binding;
template <class E> using ranged = basic_ranged_type_erased_binding<E>;

TEST(vlt_gen2_customize, settings_offered_per_model_type) {
    {
        vlt_measurement_context c(0);
        const results r = c.customize();
        // Type 0 has four profiles and no amplifier or height choice, so its settings are all per
        // profile and the general list stays empty.
        EXPECT_TRUE(r.bindings.empty());
        ASSERT_EQ(r.profile_bindings.size(), 4u);
        EXPECT_EQ(names(r.profile_bindings.at(profile_1)),
                  (strings{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Subwoofers"}));
        // Profile 2 differs from profile 1 only by the leading "Enabled" switch; profile 1 is
        // offered without one.
        EXPECT_EQ(names(r.profile_bindings.at(profile_2)),
                  (strings{"Enabled", "Name", "Number of positions", "Fronts", "Centers", "Surrounds",
                           "Subwoofers"}));
        // Availability and value are separate: the group is listed, but its switch cannot be
        // operated.
        EXPECT_FALSE(find<toggle>(r.profile_bindings.at(profile_1), "Fronts").enabled.get());
        // A disabled profile shows its settings unavailable.
        EXPECT_FALSE(find<toggle>(r.profile_bindings.at(profile_2), "Centers").enabled.get());
        EXPECT_TRUE(find<toggle>(r.profile_bindings.at(profile_2), "Enabled").enabled.get());
    }
    {
        vlt_measurement_context c(6);
        const results r = c.customize();
        // With a single profile there is no per-profile list; the same six settings move into the
        // general one.
        EXPECT_TRUE(r.profile_bindings.empty());
        EXPECT_EQ(names(r.bindings),
                  (strings{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Subwoofers"}));
        for (const char* group : {"Fronts", "Centers", "Surrounds", "Subwoofers"})
            EXPECT_FALSE(find<toggle>(r.bindings, group).enabled.get()) << group;
        // The locked switch does not mean that the group is off: centers stay on in the layout
        // while their setting is unavailable.
        EXPECT_TRUE(c.values.profiles.at(profile_1).centers);
    }
    {
        vlt_measurement_context c(1);
        const results r = c.customize();
        EXPECT_EQ(names(r.bindings), (strings{"Back Amp", "Height 1", "Height 2"}));
        EXPECT_EQ(find<ranged<BA>>(r.bindings, "Back Amp").labels.get(),
                  (strings{"Main Back", "Zone 2", "Height 1"}));
        // Nine labels equal the choices in the table of the height 2 test further down, without
        // error and not_set.
        EXPECT_EQ(find<ranged<H1>>(r.bindings, "Height 1").labels.get().size(), 9u);
        EXPECT_EQ(names(r.profile_bindings.at(profile_1)),
                  (strings{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Backs",
                           "Heights 1", "Heights 2", "Subwoofers"}));
    }
    // The context is a temporary that dies at the end of the statement. That is enough here,
    // because names() copies the texts out of the bindings.
    EXPECT_EQ(names(vlt_measurement_context(2).customize().bindings),
              (strings{"Back Amp", "Height 2 Amp", "Height 1", "Height 2"}));
    EXPECT_EQ(names(vlt_measurement_context(3).customize().bindings), (strings{"Height 1", "Height 2"}));
    EXPECT_EQ(
        names(vlt_measurement_context(10).customize().profile_bindings.at(profile_1)),
        (strings{"Name", "Number of positions", "Fronts", "Centers", "Surrounds", "Backs", "Subwoofers"}));
}

// Both amplifier choices can name zone 2, but just one may hold it. The back amplifier wins:
// choosing zone 2 there moves the other selection to its own height 2 channels and locks it.
TEST(vlt_gen2_customize, a_back_amp_on_zone_2_takes_the_height_2_amp_off_zone_2) {
    vlt_measurement_context c(2);
    c.values.backAmpSelection = BA::main_back;
    c.values.height2AmpSelection = H2A::zone_2;
    const results r = c.customize();
    auto& back = find<ranged<BA>>(r.bindings, "Back Amp");
    auto& h2a = find<ranged<H2A>>(r.bindings, "Height 2 Amp");
    int announced = 0;
    h2a.value.add_handler([&](H2A) { ++announced; });
    // Selects by position in the label list, as a user interface would; position 1 is zone 2,
    // which the next check confirms.
    back.index.assign(1);
    EXPECT_EQ(c.values.backAmpSelection, BA::zone_2);
    EXPECT_FALSE(h2a.enabled.get());
    EXPECT_EQ(c.values.height2AmpSelection, H2A::height_2);
    // The forced move from zone_2 to height_2 has to reach the listeners of the dependent setting,
    // and exactly once.
    EXPECT_EQ(announced, 1);
    back.index.assign(0);
    EXPECT_TRUE(h2a.enabled.get());
    // Giving zone 2 back unlocks the height 2 amplifier but does not restore its earlier zone_2,
    // hence no second announcement.
    EXPECT_EQ(announced, 1);
}

// Height 2 has to lie behind height 1: a front position leaves the middle and back ones, a middle
// position leaves the back ones, and a back position or off leaves nothing but "Off". The two
// special values follow a neighbour: not_set acts like a front position, error like a middle one.
TEST(vlt_gen2_customize, height_2_offers_what_height_1_leaves) {
    struct row {
        H1 height_1;
        strings offered;
    };
    const strings front = {"Middle In-Ceiling", "Middle Dolby", "Back In-Ceiling",
                           "Back Dolby",        "Back On-Wall", "Off"};
    const strings back_only = {"Back In-Ceiling", "Back Dolby", "Back On-Wall", "Off"};
    const row rows[] = {
        {H1::front_in_ceiling, front},  {H1::front_dolby, front},
        {H1::front_on_wall, front},     {H1::middle_in_ceiling, back_only},
        {H1::middle_dolby, back_only},  {H1::error, back_only},
        {H1::back_in_ceiling, {"Off"}}, {H1::back_dolby, {"Off"}},
        {H1::back_on_wall, {"Off"}},    {H1::off, {"Off"}},
        {H1::not_set, front},
    };
    for (const row& r : rows) {
        // The number of the enumerator identifies the failing row, since all rows run through the
        // same check.
        SCOPED_TRACE(static_cast<int>(r.height_1));
        strings labels;
        for (const H2 v : gen2_height_2_choices(r.height_1))
            labels.push_back(gen3_priv::label_of(v));
        EXPECT_EQ(labels, r.offered);
    }
}

TEST(vlt_gen2_customize, height_1_back_dolby_leaves_height_2_with_off_only) {
    vlt_measurement_context c(3);
    // A valid start: front_dolby still allows middle_dolby, so height 2 offers all six labels
    // before the change.
    c.values.height1Selection = H1::front_dolby;
    c.values.height2Selection = H2::middle_dolby;
    auto& l = c.values.profiles.at(profile_1);
    l.heights_1 = l.heights_2 = true;
    const results r = c.customize();
    auto& h1 = find<ranged<H1>>(r.bindings, "Height 1");
    auto& h2 = find<ranged<H2>>(r.bindings, "Height 2");
    EXPECT_EQ(h2.labels.get().size(), 6u);
    int refreshed = 0;
    r.speakers->add_handler([&](const std::vector<const speaker*>&) { ++refreshed; });

    h1.value.set(H1::back_dolby);
    EXPECT_EQ(h2.labels.get(), strings{"Off"});
    EXPECT_FALSE(h2.enabled.get());
    // middle_dolby is no longer among the choices, so the stored selection falls back to off
    // instead of keeping a value that the list does not contain.
    EXPECT_EQ(c.values.height2Selection, H2::off);
    // Only the fact of a refresh is required, not how many a single change causes.
    EXPECT_GT(refreshed, 0);

    h1.value.set(H1::front_dolby);
    EXPECT_EQ(h2.labels.get().size(), 6u);
    EXPECT_TRUE(h2.enabled.get());
    // The wider choice returns, but the selection lost on the way stays off.
    EXPECT_EQ(c.values.height2Selection, H2::off);
}

TEST(vlt_gen2_customize, switching_groups_off_cascades_to_the_groups_that_hang_off_them) {
    vlt_measurement_context c(1);
    auto& l = c.values.profiles.at(profile_1);
    l.surrounds = l.backs = l.heights_1 = l.heights_2 = l.subwoofers = true;
    const results r = c.customize();
    const auto& list = r.profile_bindings.at(profile_1);
    auto& surrounds = find<toggle>(list, "Surrounds");
    auto& backs = find<toggle>(list, "Backs");
    auto& heights_1 = find<toggle>(list, "Heights 1");
    auto& heights_2 = find<toggle>(list, "Heights 2");
    EXPECT_TRUE(backs.enabled.get());
    const std::size_t before = r.profile_speakers.at(profile_1)->get().size();

    surrounds.value.set(false);
    EXPECT_FALSE(l.backs);
    EXPECT_FALSE(backs.enabled.get());
    // Two pairs leave the list: the surrounds, and the backs that cannot stay without them.
    EXPECT_EQ(r.profile_speakers.at(profile_1)->get().size(), before - 4);
    heights_1.value.set(false);
    EXPECT_FALSE(l.heights_2);
    EXPECT_FALSE(heights_2.enabled.get());
    surrounds.value.set(true);
    EXPECT_TRUE(backs.enabled.get());
    // Switching the parent group on again only makes the backs available; they stay off until they
    // are switched on themselves.
    EXPECT_FALSE(l.backs);

    // A disabled profile keeps only its "Enabled" switch available.
    const auto& second = r.profile_bindings.at(profile_2);
    auto& enabled = find<toggle>(second, "Enabled");
    enabled.value.set(true);
    // Looks the settings up by their base type, because the list mixes texts, ranges and switches.
    for (const char* name :
         {"Name", "Number of positions", "Centers", "Surrounds", "Heights 1", "Subwoofers"})
        EXPECT_TRUE(find<type_erased_binding>(second, name).enabled.get()) << name;
    EXPECT_EQ(r.speakers->get().size(), c.profile_speakers(nullptr).size());
    enabled.value.set(false);
    for (const char* name : {"Name", "Number of positions", "Centers", "Surrounds", "Backs", "Heights 1",
                             "Heights 2", "Subwoofers", "Fronts"})
        EXPECT_FALSE(find<type_erased_binding>(second, name).enabled.get()) << name;
    // If this switch were locked too, the profile could not be enabled again.
    EXPECT_TRUE(enabled.enabled.get());
}

TEST(vlt_gen2_customize, wireless_per_profile_settings_go_into_the_general_list) {
    vlt_measurement_context c(4);
    const results r = c.customize();
    auto& name = find<basic_text_type_erased_binding>(r.bindings, "Name");
    EXPECT_TRUE(name.enabled.get());
    EXPECT_EQ(name.value.get(), "Measurement A");
    // The speaker lists remain keyed by profile even though the settings are not.
    EXPECT_EQ(r.profile_speakers.size(), 1u);
}

TEST(vlt_gen2_customize, a_profile_outside_the_tables_throws) {
    vlt_measurement_context c(0);
    // A null key matches no known profile, so customize() must refuse it rather than build a list
    // for it.
    c.values.profiles.insert_or_assign(nullptr, gen2_profile_layout{});
    EXPECT_THROW(c.customize(), std::invalid_argument);
}

} // namespace
} // namespace zov::gen2_priv
